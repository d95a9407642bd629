// The document archive against the stand-in host: the host opens the
// entry's main screen, whose key fields give the archive its context; the
// user runs the archive commands from the main window's menu, and a
// recorder in the place of ArgRelay.exe keeps the arguments it was started
// with and what came on its standard input.

#include "host_screen_test_support.h"

#include "DigitalArchiveModule.h"
#include "reports_state.h"

#include "folders/folders.h"
#include "testing/test_support.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QPointer>

namespace veltra {
namespace {

using testing::FieldDef;

FieldDef keyField(const char* table) {
    FieldDef f;
    f.key = QStringLiteral("כ");
    f.tavla = QString::fromUtf8(table);
    return f;
}

class DocumentArchiveHost : public testing::HostScreenTest {
protected:
    QString record;
    kelet* screen = nullptr;

    void SetUp() override {
        HostScreenTest::SetUp();
        // The recorder stands where start-up looks for the archive program.
        const QString folder = GetArgRelayFolder();
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::link(testing::launchRecorderProgram(), folder + QStringLiteral("ArgRelay.exe")));
        reportsState().g_arg_relay_path = folder + QStringLiteral("ArgRelay.exe");
        record = folders.path(QStringLiteral("relay"));
        qputenv("VELTRA_LAUNCH_RECORD", record.toLocal8Bit());
        session->conc = QStringLiteral(" 7  ");
        session->hevra = QStringLiteral("02");
        session->shana = QStringLiteral("2026 ");
        sessionState().login_password = QStringLiteral("pw 9").leftJustified(10);
        sessionState().g_help_teur = QStringLiteral("  מסמכי \"לקוח\" ראשי ");
    }
    void TearDown() override {
        qunsetenv("VELTRA_LAUNCH_RECORD");
        HostScreenTest::TearDown();
    }

    // What the archive program was started with by the command just run;
    // none when it was not started. The record is taken away for the next.
    std::optional<testing::LaunchRecord> started() {
        const QString args = record + QStringLiteral(".args");
        if (!QFile::exists(args))
            return std::nullopt;
        std::optional<testing::LaunchRecord> r = testing::waitForLaunchRecord(record, 100);
        QFile::remove(args);
        QFile::remove(record + QStringLiteral(".stdin"));
        return r;
    }
    bool shown(const char* name) const { return item(name)->isVisible(); }
    QStringList base(const char* word) const {
        return {QString::fromLatin1(word), QStringLiteral("dana"), QStringLiteral("-"), QStringLiteral("7"),
                QStringLiteral("02"), QStringLiteral("2026")};
    }

    // The host opens the main screen W_DA with these fields and one record.
    void openMainScreen(const QList<FieldDef>& fields, const QStringList& values, const QString& more = QString()) {
        const QString script =
            QStringLiteral("timeout 8000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
            testing::hostOpensScreen(QStringLiteral("W_DA"), QStringLiteral("P_DA"), fields, {values}) +
            QStringLiteral("expect BEFORE_ROW|*|*|*|*|*|*|*\nrecord CONTINUE\nsend\n") + more;
        // The screens' own row dialogue is answered as it comes.
        ASSERT_TRUE(sim.loadAnswers(QStringLiteral("on *\nrecord CONTINUE\nsend\nend\n")));
        ASSERT_TRUE(connect(script)) << sim.report().toStdString();
        ASSERT_TRUE(hostDone([&] { return (screen = screenNamed(QStringLiteral("W_DA"))) != nullptr; }))
            << sim.report().toStdString();
        ASSERT_TRUE(received(3)) << sim.report().toStdString();
    }
};

TEST_F(DocumentArchiveHost, TheMainScreensRecordGoesToTheArchiveOneValueAnArgument) {
    // Before any screen the record commands are hidden, the search is not.
    EXPECT_TRUE(shown("f_searchDA"));
    EXPECT_FALSE(shown("f_showDA"));
    EXPECT_FALSE(shown("f_addDA"));
    EXPECT_FALSE(shown("f_signSecond"));

    // Two key fields of the table, a key field of no table (ignored), and a
    // field that is no key. A second screen of the entry follows, with key
    // fields of its own: it is not the main screen and changes nothing.
    QList<FieldDef> fields{keyField(" EBT21 "), keyField("ebt21"), keyField(""), FieldDef{}};
    QList<FieldDef> second{keyField("OTHER"), keyField("OTHER")};
    openMainScreen(fields, {"A\\s1", "B", "Z", "x"},
                   testing::hostOpensScreen(QStringLiteral("W_2"), QStringLiteral("P_2"), second, {{"Q", "R"}}) +
                       QStringLiteral("expect BEFORE_ROW|*|*|*|*|*|*|*\nrecord CONTINUE\nsend\n"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(hostDone([&] { return screenNamed(QStringLiteral("W_2")) != nullptr; })) << sim.report().toStdString();
    ASSERT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_EQ(screen->win_num, 1);
    EXPECT_TRUE(shown("f_showDA"));
    EXPECT_TRUE(shown("f_addDA"));
    EXPECT_TRUE(shown("f_signSecond")) << "the table's documents are signed";

    item("f_showDA")->trigger();
    std::optional<testing::LaunchRecord> run = started();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->arguments, (base("show") + QStringList{"EBT21", "מסמכי \"לקוח\" ראשי", "A 1", "B"}));
    EXPECT_EQ(run->input, QByteArray("pw 9\n")) << "the password on the program's input, never its command line";
    EXPECT_TRUE(boxes.isEmpty());

    // Search and sign carry none of the record.
    for (const char* command : {"f_searchDA", "f_signSecond"}) {
        SCOPED_TRACE(command);
        item(command)->trigger();
        run = started();
        ASSERT_TRUE(run);
        EXPECT_EQ(run->arguments, base(QByteArray(command) == "f_searchDA" ? "search" : "sign_doc"));
        EXPECT_EQ(run->input, QByteArray("pw 9\n"));
    }
    EXPECT_TRUE(boxes.isEmpty());

    // A record whose first key is blank starts nothing and says nothing.
    const QString key = screen->flex->TextMatrix(screen->paging.currentRow(), 1);
    screen->flex->setTextMatrix(screen->paging.currentRow(), 1, QStringLiteral("   "));
    for (const char* command : {"f_showDA", "f_addDA"}) {
        item(command)->trigger();
        EXPECT_FALSE(started()) << command;
    }
    EXPECT_TRUE(boxes.isEmpty());
    screen->flex->setTextMatrix(screen->paging.currentRow(), 1, key);

    // Scan: the record, then the user is asked to scan.
    item("f_addDA")->trigger();
    run = started();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->arguments, (base("scan") + QStringList{"EBT21", "מסמכי \"לקוח\" ראשי", "A 1", "B"}));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("נא לסרוק את המסמך"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("ארכיון דיגיטלי"));
    EXPECT_EQ(boxes[0].style & msgbox::Information, msgbox::Information);
}

TEST_F(DocumentArchiveHost, AfterTheMainScreenClosesTheCommandsCarryTheBaseAlone) {
    openMainScreen({keyField("EHT03"), FieldDef{}}, {"K1", "v"},
                   QStringLiteral("expect CLOSE_WIN||||W_DA\nrecord CLOSE_WIN|W_DA\nsend\nack\n"));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(shown("f_signSecond"));
    EXPECT_EQ(reportsState().g_da_key_field, QStringLiteral("fld_1"));
    EXPECT_TRUE(reportsState().g_da_key_field_2.isEmpty()) << "a key of one field";
    item("f_showDA")->trigger();
    std::optional<testing::LaunchRecord> run = started();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->arguments, (base("show") + QStringList{"EHT03", "מסמכי \"לקוח\" ראשי", "K1", ""}))
        << "the empty second key keeps its place";

    // The user closes the screen; the host closes it.
    QPointer<kelet> watched(screen);
    frameOf(screen)->close();
    ASSERT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 8000));
    EXPECT_FALSE(shown("f_showDA"));
    EXPECT_FALSE(shown("f_addDA"));
    EXPECT_FALSE(shown("f_signSecond"));
    EXPECT_TRUE(shown("f_searchDA"));

    // The scan the main window runs without a menu item of its own.
    DigitalArchiveScan();
    run = started();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->arguments, base("scan"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("נא לסרוק את המסמך"));

    // Without the program's path no command does anything.
    reportsState().g_arg_relay_path = QStringLiteral("  ");
    boxes.clear();
    for (void (*command)() : {DigitalArchiveSearch, DigitalArchiveScan, DigitalArchiveShow, DigitalArchiveSignDoc})
        command();
    EXPECT_FALSE(started());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(DocumentArchiveHost, AThirdKeyFieldReplacesTheSecond) {
    openMainScreen({keyField("t1"), keyField("t1"), keyField("t1")}, {"K1", "K2", "K3"});
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(shown("f_signSecond")) << "a table whose documents are not signed";
    item("f_showDA")->trigger();
    std::optional<testing::LaunchRecord> run = started();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->arguments, (base("show") + QStringList{"t1", "מסמכי \"לקוח\" ראשי", "K1", "K3"}));
}

TEST_F(DocumentArchiveHost, TheSigningCommandFollowsTheTableInAnyLetterCase) {
    const struct {
        const char* table;
        bool sign;
    } cases[] = {{" EBT21 ", true}, {"eht03 ", true}, {"Eht03", true}, {"ebt211", false}, {"ebt2", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        ClearDigitalArchiveContext();
        QString table = vb::Fixed(QString::fromLatin1(c.table), 10), description, field = QStringLiteral("k ");
        SetDigitalArchiveContext(table, description, field);
        EXPECT_TRUE(shown("f_showDA"));
        EXPECT_EQ(shown("f_signSecond"), c.sign);
        // A context held is only completed.
        SetDigitalArchiveContext(QStringLiteral("other"), QStringLiteral("x"), QStringLiteral(" k2 "));
        EXPECT_EQ(reportsState().g_da_table, vb::Trim(QString::fromLatin1(c.table)));
        EXPECT_EQ(reportsState().g_da_key_field, QStringLiteral("k"));
        EXPECT_EQ(reportsState().g_da_key_field_2, QStringLiteral("k2"));
    }
    EXPECT_EQ(GetArgRelayFolder(), folders::programFolder() + QStringLiteral("DocumentManagement/"));
}

} // namespace
} // namespace veltra
