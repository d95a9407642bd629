// The catalogue lines the host sends while the designer is open go where the
// designer's state says: into the copy window's source list while it is
// open, into the designer's refilled catalogue after the menu-entry box asked
// for another entry's queries, and otherwise into the menus and the
// designer's lists with the header the user works on kept. End to end: the
// designer opened over the stand-in host, the request sent as the user makes
// it, the host's lines answering it.

#include "designer_host_support.h"

#include "catalogue_lines.h"
#include "queries_state.h"
#include "session_state.h"
#include "station_settings.h"
#include "shell/FormulaEditor.h"

#include "command_registry.h"

#include "grid/flex_grid.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <functional>

namespace veltra {
namespace {

using testing::acceptRecord;
using testing::catalogueEnd;
using testing::CatalogueQuery;

class DesignerCatalogueState : public testing::DesignerHostTest {
protected:
    void SetUp() override {
        DesignerHostTest::SetUp();
        queriesOfCompanyZero();
    }
    // The second query menu holding one query of each of two users, as the
    // catalogue left it (caption and tag as the menus keep them).
    void twoUsersInTheMenu() {
        CommandRegistry& commands = main->commands();
        const QString array = QStringLiteral("f_sheilta_2_i");
        ASSERT_EQ(commands.elements(array).size(), 1) << "the menu's own first element";
        for (const auto& [owner, number] : {std::pair{"dana", "120"}, std::pair{"moshe", "35"}}) {
            QAction* action = commands.loadElement(array);
            action->setText(QStringLiteral("   ") + QString::fromLatin1(number).leftJustified(6) +
                            QStringLiteral("   long ") + QString::fromLatin1(number));
            action->setData(QString::fromLatin1(owner).leftJustified(20) + QStringLiteral("7   ") + QStringLiteral("ל") +
                            QStringLiteral("0") + QStringLiteral("q%1").arg(QLatin1String(number)).leftJustified(20));
        }
        queriesState().g_sheilta_idx_2 = 2;
        queriesState().arr_sh_menu_count[1] = 2;
    }
    qry::FormulaEditor* openWithTwoUsers() {
        twoUsersInTheMenu();
        auto* window = new frm_formula_editor(main.get());
        window->show();
        return window->FormulaEditor1();
    }
    static QStringList items(const QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i).trimmed();
        return out;
    }
    // The host's CONTINUE gives the designer back to the user as the modal
    // window it is: once the host has let go and ready holds, look runs from
    // inside the designer's loop and the user leaves the designer. False
    // when that does not come about.
    bool inTheDesigner(qry::FormulaEditor* editor, const std::function<bool()>& ready,
                       const std::function<void()>& look) {
        bool looked = false;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (looked || sessionState().sw_wait_continue || !frm_formula_editor::loaded() ||
                !frm_formula_editor::loaded()->isModal() || !ready())
                return;
            looked = true;
            look();
            emit editor->CloseEditor();
        });
        watch.start();
        return QTest::qWaitFor([&] { return looked && !frm_formula_editor::loaded(); }, 10000);
    }
    int secondMenuCount() const { return int(main->commands().elements(QStringLiteral("f_sheilta_2_i")).size()); }

    // Another entry's catalogue as the host answers the designer's request
    // for it: two users' queries, then the end.
    static QString entryCatalogue(int objectNumber) {
        CatalogueQuery rina{QStringLiteral("300"), QStringLiteral("rina report")};
        rina.owner = QStringLiteral("rina");
        CatalogueQuery avi{QStringLiteral("301"), QStringLiteral("avi sums")};
        avi.owner = QStringLiteral("avi");
        CatalogueQuery rina2{QStringLiteral("302"), QStringLiteral("rina totals")};
        rina2.owner = QStringLiteral("rina");
        return testing::sentAndAcknowledged(acceptRecord(objectNumber, rina) + acceptRecord(objectNumber, avi) +
                                            acceptRecord(objectNumber, rina2) + catalogueEnd());
    }
};

TEST_F(DesignerCatalogueState, TheCopyWindowsEntryFillsItsSourceListAndNotTheMenus) {
    ASSERT_TRUE(connect(QStringLiteral("timeout 8000\n"
                                       "expect SHEILTA|ACCEPT||3|||1|120\n") +
                        entryCatalogue(1) + QStringLiteral("hold\n") + testing::nothingMoreThenAnAcknowledgedMessage()));
    qry::FormulaEditor* editor = openWithTwoUsers();
    const int menuItems = secondMenuCount();
    editor->clear_hataka_win();
    editor->tipul_fram_hataka(true);
    ASSERT_EQ(editor->StatusForRead(), QStringLiteral("HATAKA"));
    QTest::keyClicks(editor->txt_knisa, QStringLiteral("120"));
    QTest::keyClick(editor->txt_knisa, Qt::Key_Return);

    EXPECT_TRUE(inTheDesigner(
        editor, [&] { return sim.received().size() >= 1; },
        [&] {
            EXPECT_EQ(items(editor->combo_user_to_copy), QStringList({"avi", "rina"}));
            EXPECT_EQ(editor->flex_sheilta_2_copy->Rows(), 3);
            EXPECT_EQ(editor->focusWidget(), editor->combo_user_to_copy);
            // The designer's own catalogue and the menus are as they were.
            EXPECT_EQ(items(editor->combo_user), QStringList({"dana", "moshe"}));
            EXPECT_EQ(secondMenuCount(), menuItems);
            EXPECT_EQ(editor->StatusForRead(), QStringLiteral("HATAKA"));
        }))
        << sim.report().toStdString();
    sim.proceed();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
}

TEST_F(DesignerCatalogueState, TheMenuEntryBoxRefillsTheCatalogueWithTheEntrysQueries) {
    ASSERT_TRUE(connect(QStringLiteral("timeout 8000\n"
                                       "expect SHEILTA|ACCEPT||3|||1|ORD2\n") +
                        entryCatalogue(1) + QStringLiteral("hold\n") + testing::nothingMoreThenAnAcknowledgedMessage()));
    stationSettings().sw_show_knisa_in_qry = true;
    const auto entryBoxOff = qScopeGuard([] { stationSettings().sw_show_knisa_in_qry = false; });
    qry::FormulaEditor* editor = openWithTwoUsers();
    const int menuItems = secondMenuCount();
    ASSERT_TRUE(editor->TxtMenuEnter->isVisibleTo(editor));
    editor->TxtMenuEnter->setFocus();
    editor->TxtMenuEnter->selectAll();
    QTest::keyClicks(editor->TxtMenuEnter, QStringLiteral("ORD2"));
    QTest::keyClick(editor->TxtMenuEnter, Qt::Key_Return);
    EXPECT_EQ(editor->combo_user->count(), 0) << "the old catalogue goes at once";

    EXPECT_TRUE(inTheDesigner(
        editor, [&] { return sim.received().size() >= 1; },
        [&] {
            EXPECT_EQ(editor->StatusForRead(), QStringLiteral("REGULAR"));
            EXPECT_EQ(items(editor->combo_user), QStringList({"avi", "rina"}));
            EXPECT_EQ(editor->combo_user->currentText(), QStringLiteral("avi"));
            EXPECT_EQ(items(editor->combo_NoSheilta), QStringList({"301"}));
            EXPECT_EQ(secondMenuCount(), menuItems) << "the menus keep the session's entry";
        }))
        << sim.report().toStdString();
    sim.proceed();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
}

TEST_F(DesignerCatalogueState, AQueryTheHostAddsWhileTheDesignerIsOpenJoinsItsListsAndTheHeaderStays) {
    CatalogueQuery added{QStringLiteral("77"), QStringLiteral("new one")};
    added.owner = QStringLiteral("rina");
    ASSERT_TRUE(connect(QStringLiteral("timeout 8000\n"
                                       "expect SHEILTA|READ||moshe|*||35|ORDERS\n") +
                        testing::sentAndAcknowledged(acceptRecord(1, added)) + QStringLiteral("hold\n") +
                        testing::nothingMoreThenAnAcknowledgedMessage()));
    qry::FormulaEditor* editor = openWithTwoUsers();
    ASSERT_EQ(editor->StatusForRead(), QStringLiteral("REGULAR"));
    editor->combo_user->setCurrentIndex(1);
    emit editor->combo_user->activated(1);
    editor->combo_NoSheilta->setEditText(QString());
    ASSERT_EQ(items(editor->combo_NoSheilta), QStringList({"35"}));
    QTest::keyClicks(editor->combo_NoSheilta, QStringLiteral("35"));
    QTest::keyClick(editor->combo_NoSheilta, Qt::Key_Return);

    EXPECT_TRUE(inTheDesigner(
        editor, [&] { return sim.received().size() >= 1; },
        [&] {
            EXPECT_EQ(items(editor->combo_user), QStringList({"dana", "moshe", "rina"}));
            EXPECT_EQ(editor->User_name(), QStringLiteral("moshe"));
            EXPECT_EQ(editor->Num_sheilta().trimmed(), QStringLiteral("35"));
            EXPECT_EQ(editor->Name_sheilta().trimmed(), QStringLiteral("q35"));
            EXPECT_EQ(items(editor->combo_NoSheilta), QStringList({"35"})) << "moshe's queries are listed";
        }))
        << sim.report().toStdString();
    sim.proceed();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    // The menu has it too.
    EXPECT_EQ(queriesState().g_sheilta_idx_2, 3);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
}

} // namespace
} // namespace veltra
