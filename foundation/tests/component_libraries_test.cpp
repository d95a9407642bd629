// Every class the client's code asks the object factory for can be created
// once the component libraries are registered the way the program registers
// them. The identifiers are read off the client's own sources, so a new
// request for a class nobody registers fails here instead of on a user's
// screen as error 429.

#include "component_libraries.h"
#include "object_factory/object_factory.h"
#include "testing/test_support.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <memory>

namespace {

using veltra::ObjectFactory;

// The client's folders (the libraries below them register, they do not ask).
const QStringList kClientFolders = {"app", "foundation", "session", "shell", "input_screen", "reports", "queries"};

QStringList sourceFiles(const QStringList& folders) {
    QStringList files;
    for (const QString& folder : folders) {
        QDirIterator it(veltra::testing::sourceDir() + QLatin1Char('/') + folder, {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (!file.contains(QStringLiteral("/tests/")))
                files.append(file);
        }
    }
    return files;
}

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The text of a named identifier constant anywhere in the sources
// (`NAME[] = "..."` or `NAME = QStringLiteral("...")`).
QString constantText(const QString& name) {
    const QRegularExpression definition(QRegularExpression::escape(name) +
                                        QStringLiteral(R"re((?:\[\])?\s*=\s*(?:QStringLiteral\()?"([^"]+)")re"));
    for (const QString& file : sourceFiles({"platform", "controls", "foundation", "session", "shell"})) {
        const QRegularExpressionMatch m = definition.match(readText(file));
        if (m.hasMatch())
            return m.captured(1);
    }
    return QString();
}

struct Request {
    QString where;
    QString argument;
    QString progId;
};

// Every call that creates by identifier, with the identifier it names.
QList<Request> clientRequests() {
    const QRegularExpression call(
        QStringLiteral(R"re((?:ObjectFactory::(?:create|createAs<[^>]*>|canCreate)|addControl(?:As<[^>]*>)?)\(\s*([^,;]*?)\s*[,;])re"));
    QList<Request> requests;
    for (const QString& file : sourceFiles(kClientFolders)) {
        const QString text = readText(file);
        for (auto it = call.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            Request r{file.mid(veltra::testing::sourceDir().size() + 1) + QLatin1Char(':') +
                          QString::number(text.left(m.capturedStart()).count(QLatin1Char('\n')) + 1),
                      m.captured(1), QString()};
            const QRegularExpressionMatch literal = QRegularExpression(QStringLiteral(R"re("([^"]+)")re")).match(r.argument);
            const QRegularExpressionMatch constant =
                QRegularExpression(QStringLiteral(R"re(\b(k[A-Za-z0-9_]*Id)\b)re")).match(r.argument);
            if (literal.hasMatch())
                r.progId = literal.captured(1);
            else if (constant.hasMatch())
                r.progId = constantText(constant.captured(1));
            requests.append(r);
        }
    }
    return requests;
}

TEST(ComponentLibraries, EveryClassTheClientAsksForCanBeCreated) {
    veltra::register_component_libraries();
    const QList<Request> requests = clientRequests();
    QSet<QString> asked;
    for (const Request& r : requests) {
        // The optional programs and dialogs are asked through the
        // object-factory check by key; a station may lack them, and the check
        // tells the user so.
        if (r.argument.contains(QStringLiteral("component->progId")))
            continue;
        ASSERT_FALSE(r.progId.isEmpty()) << r.where.toStdString() << ": cannot tell which class "
                                         << r.argument.toStdString() << " names";
        asked.insert(r.progId);
        std::unique_ptr<QObject> object(ObjectFactory::create(r.progId));
        // The outside mail and fax programs of another platform are asked
        // for and never there: the client takes its failure path.
        if (r.progId == QLatin1String("Outlook.Application") || r.progId == QLatin1String("WinFax.SDKSend")) {
            EXPECT_EQ(object, nullptr) << r.where.toStdString() << ": " << r.progId.toStdString()
                                       << " is registered, so its failure path is never taken";
            continue;
        }
        EXPECT_NE(object, nullptr) << r.where.toStdString() << " asks for " << r.progId.toStdString()
                                   << ", which the program cannot create";
    }
    // The helper object, the busy window's animation, the message pane, the
    // on-screen keyboard, the language helper and the formula parser at least.
    for (const char* id : {"Veltra_z2u_func.c_general", "BusyTicker.Tik_Animation", "Notice_Pane.NoticePane",
                           "PagerPane.Iturit_win", "KeyboardTongue.InputLanguageHelper", "MathParser.clsMathParser"})
        EXPECT_TRUE(asked.contains(QString::fromLatin1(id))) << id << " was not found among the requests";
}

// The libraries the client hosts on its forms or hands to other programs
// by identifier are registered too, though no client source names them.
TEST(ComponentLibraries, TheHostedControlLibrariesAreRegistered) {
    veltra::register_component_libraries();
    for (const char* id : {"VeltraButtonProject.VeltraButton", "RtfPad.Z2U_word", "recordStepper.navigation",
                           "TovrelWinSock.WinSockCtl", "Veltra_z2u_func.c_mouse"}) {
        std::unique_ptr<QObject> object(ObjectFactory::create(QString::fromLatin1(id)));
        EXPECT_NE(object, nullptr) << id;
    }
}

} // namespace
