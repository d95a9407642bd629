// The designer's catalogue and copy window end to end: the window opened
// over the stand-in host with the second query menu holding two users'
// queries, a query of the second user chosen in the header, and a source
// entry asked for from the copy window.

#include "designer_host_support.h"

#include "queries_state.h"
#include "session_state.h"
#include "shell/FormulaEditor.h"

#include "command_registry.h"
#include "host_codec.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace veltra {
namespace {

class DesignerCatalogueHost : public testing::DesignerHostTest {
protected:
    void SetUp() override {
        DesignerHostTest::SetUp();
        queriesOfCompanyZero();
    }
    // The second query menu as the catalogue left it: caption columns 4-9
    // the number, 13-62 the long name; tag columns 1-20 the owner, 21-24
    // the generator, 25 the automatic letter, 26 the kind digit, 27-46 the
    // name.
    void menuItem(const char* owner, const char* number, const char* kind, const char* name) {
        CommandRegistry& commands = main->commands();
        const QString array = QStringLiteral("f_sheilta_2_i");
        if (commands.elements(array).isEmpty())
            commands.addElement(array, new QAction(main.get()));
        auto* action = new QAction(QStringLiteral("   ") + QString::fromLatin1(number).leftJustified(6) +
                                       QStringLiteral("   ") + QStringLiteral("long ") + QString::fromLatin1(name),
                                   main.get());
        action->setData(QString::fromLatin1(owner).leftJustified(20) + QStringLiteral("-1  ") + QStringLiteral("ל") +
                        QString::fromLatin1(kind) + QString::fromLatin1(name).leftJustified(20));
        commands.addElement(array, action);
    }
};

TEST_F(DesignerCatalogueHost, ChoosingTheSecondUsersQueryReadsItAndTheCopyWindowAsksForTheEntry) {
    ASSERT_TRUE(connect(QStringLiteral("timeout 8000\n"
                                       "expect SHEILTA|READ||moshe|*||35|ORDERS\n"
                                       // The stored definition would follow; the host lets go.
                                       "record CONTINUE\nsend\n"
                                       "expect SHEILTA|ACCEPT||3|||1|120\n"
                                       "hold\n") +
                        testing::nothingMoreThenAnAcknowledgedMessage()));
    menuItem("dana", "120", "0", "sales");
    menuItem("moshe", "35", "1", "pivot");
    menuItem("moshe", "36", "2", "report");
    queriesState().g_sheilta_idx_2 = 3;
    auto* window = new frm_formula_editor(main.get());
    window->show();
    qry::FormulaEditor* editor = window->FormulaEditor1();
    QList<int> places;
    QObject::connect(editor, &qry::FormulaEditor::AfterNumSheilta, [&](int& place) { places << place; });

    QComboBox* users = editor->combo_user;
    ASSERT_EQ(users->count(), 2);
    EXPECT_EQ(users->currentText(), QStringLiteral("dana"));
    users->setCurrentIndex(1);
    emit users->activated(1);
    ASSERT_EQ(editor->combo_NoSheilta->count(), 2);
    EXPECT_EQ(editor->combo_NoSheilta->itemText(0), QStringLiteral("35   "));

    editor->combo_NoSheilta->setEditText(QString());
    QTest::keyClicks(editor->combo_NoSheilta, QStringLiteral("35"));
    QTest::keyClick(editor->combo_NoSheilta, Qt::Key_Return);
    ASSERT_EQ(places, QList<int>{1}) << "dana's query sorts first";
    EXPECT_EQ(editor->combo_type_sh->currentIndex(), 1);
    EXPECT_EQ(editor->txt_long_NameSheilta->text(), QStringLiteral("long pivot"));
    EXPECT_EQ(editor->Name_sheilta(), QStringLiteral("pivot"));

    // The host lets go and the designer is modal again: the copy window
    // is used from within its loop, and the designer left by its exit.
    bool asked = false, left = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (left)
            return;
        if (!asked) {
            if (sessionState().sw_wait_continue)
                return;
            asked = true;
            editor->clear_hataka_win();
            editor->tipul_fram_hataka(true);
            QTest::keyClicks(editor->txt_knisa, QStringLiteral("120"));
            QTest::keyClick(editor->txt_knisa, Qt::Key_Return);
        } else if (sim.received().size() >= 2) {
            left = true;
            emit editor->CloseEditor();
        }
    });
    watch.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return left; }, 8000)) << sim.report().toStdString();
    sim.proceed();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    ASSERT_EQ(sim.received().size(), 3);
    EXPECT_EQ(sim.received()[2], "OK") << "nothing after the catalogue request";
    const QByteArray accept = host_sim::readClientLine(sim.received()[1]);
    EXPECT_EQ(accept.mid(33, 800).trimmed(), QByteArray("3")) << "the copy window's list";
    EXPECT_EQ(accept.mid(833, 40).trimmed(), QByteArray()) << "no input screen is open";
    EXPECT_EQ(accept.mid(881, 10).trimmed(), QByteArray("120")) << "the header's last 10 columns";
}

} // namespace
} // namespace veltra
