// The tool bar: its collection and pictures, the common start of every
// button, leaving, copying, saving with and without the check, building the
// statement, and the run and alignment buttons.

#include "designer_commands_support.h"

#include "shell/designer_messages.h"

#include "common_dialog/common_dialog.h"
#include "grid/flex_grid.h"
#include "richtext/rich_text_box.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextCursor>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

#include <memory>

namespace veltra::qry::testing {
namespace {

// Tests read what a command did from records kept by the fixture: boxes holds the message boxes
// shown, events the events raised and saveModes the modes of the saves. Replies to questions are
// queued in answers before the click.
class ToolbarCommandsTest : public DesignerCommandTest {
protected:
    void SetUp() override {
        DesignerCommandTest::SetUp();
        start();
        // Boxes shown during start-up are dropped, so that a test counts its own only.
        boxes.clear();
    }
    // Calls the handler directly, so a disabled button's command runs as well.
    void click(const char* key) { editor->Toolbar1_ButtonClick(QString::fromLatin1(key)); }
    // Two characters of different sizes, both selected.
    void mixedSizes() {
        statement(QStringLiteral("ab"));
        richtext::RichTextBox& box = *editor->txt_formula;
        box.select(0, 1);
        box.setSelFontSize(10);
        box.select(1, 1);
        box.setSelFontSize(14);
        box.select(0, 2);
        // A selection of several sizes reports no size at all, which is the state the callers
        // need. A failed assertion leaves only this helper, not the test that called it.
        ASSERT_FALSE(box.selFontSize().has_value());
    }
    // A copy confirmed in the copy window and accepted by the host: entry
    // 120's query 55 of zeev, to be saved as query 56.
    void copied() {
        editor->clear_hataka_win();
        editor->tipul_fram_hataka(true);
        editor->txt_knisa->setText(QStringLiteral("120"));
        QVariant number = QStringLiteral("55"), name = QStringLiteral("source");
        bool status = false;
        QString user = QStringLiteral("zeev"), automatic = u("ל"), longName = QStringLiteral("source long");
        int generator = -1, type = 0;
        editor->add_num_sheilta_to_copy(number, name, status, user, generator, automatic, type, longName);
        editor->refresh_list_user_and_sheilta_2_copy();
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the signal is emitted by hand for each list.
        for (QComboBox* list : {editor->combo_user_to_copy, editor->combo_sheilta_to_copy}) {
            list->setCurrentIndex(0);
            emit list->activated(0);
        }
        editor->txt_num_sheilta_to_copy->setText(QStringLiteral("56"));
        editor->txt_teur_sheilta_to_copy->setText(QStringLiteral("copied"));
        editor->cmd_ok_Click();
        editor->close_hataka_win();
        // The flag is the proof that the copy was accepted; it stays set until the query is saved
        // or the user agrees to leave without saving.
        ASSERT_TRUE(editor->state().sw_copy_not_saved) << boxTexts().join(QLatin1Char('|')).toStdString();
    }
    // Supplies what the save checks of a plain query ask for: a column, a name and a statement
    // that begins with SELECT.
    void completeQuery(const QString& text = QStringLiteral("SELECT orders.order_no FROM orders")) {
        output(1, QStringLiteral("orders"), QStringLiteral("order_no"));
        named(QStringLiteral("sales"));
        statement(text);
    }
};

TEST_F(ToolbarCommandsTest, TheCollectionHoldsItsButtonsAndPicturesAtTheirPlaces) {
    const QList<QAction*> members = editor->Toolbar1->actions();
    // Separators count as members: 28 to 31 are separators and the help button is the last, at 32.
    // A button put in or taken out moves these places.
    ASSERT_EQ(members.size(), 33);
    EXPECT_EQ(members[3]->objectName(), QStringLiteral("t_save_and_check"));
    EXPECT_EQ(members.last()->objectName(), QStringLiteral("t_help"));
    for (int i = 28; i < 32; ++i)
        EXPECT_TRUE(members[i]->isSeparator()) << i;
    EXPECT_EQ(editor->toolButton(QStringLiteral("t_left"))->toolTip(), u("ישור לשמאל"));
    // A button's picture key need not be its own key; this button borrows the picture of
    // t_edit_sh.
    EXPECT_EQ(editor->toolImage(QStringLiteral("t_load_from_file")), QStringLiteral("t_edit_sh"));
    EXPECT_EQ(editor->ImageList1.count(), 30);
    EXPECT_EQ(ToolbarImageList::keys().first(), QStringLiteral("t_save"));
    EXPECT_EQ(ToolbarImageList::keys().last(), QStringLiteral("t_about"));
    for (const QString& key : ToolbarImageList::keys()) {
        const QPixmap picture = editor->ImageList1.picture(key);
        EXPECT_EQ(picture.size(), QSize(25, 25)) << key.toStdString();
        EXPECT_FALSE(picture.toImage() == QPixmap(25, 25).toImage()) << key.toStdString();
    }
    // The run button follows its picture key: off after start-up.
    QAction* run = editor->toolButton(QStringLiteral("t_run_sh"));
    EXPECT_FALSE(run->isEnabled());
    EXPECT_EQ(editor->toolImage(QStringLiteral("t_run_sh")), QStringLiteral("t_run_sh_dis"));
    // Pixmaps have no comparison of their own, so their images are compared. This shows that the
    // icon itself changed and not just the recorded key.
    EXPECT_EQ(run->icon().pixmap(25, 25).toImage(),
              editor->ImageList1.picture(QStringLiteral("t_run_sh_dis")).toImage());
    QStringList help;
    // Joining key and caption checks the order, the keys and the texts of the menu in one
    // comparison.
    for (QAction* item : editor->toolButton(QStringLiteral("t_help"))->menu()->actions())
        help << item->objectName() + QLatin1Char('=') + item->text();
    EXPECT_EQ(help, (QStringList{QStringLiteral("t_help_html=HTML"), u("t_help_idx=אינדקס"), u("t_about=אודות")}));
}

// The keys are read from the bar itself, so a button added later is tested too and must keep to
// the common start.
TEST_F(ToolbarCommandsTest, EveryButtonFirstClearsTheHostsMessageLineAndEvensAMixedSize) {
    QStringList keys;
    for (QAction* member : editor->Toolbar1->actions())
        if (!member->isSeparator())
            keys << member->objectName();
    // The first is an entry of the help menu, not a member of the bar. The unknown key shows that
    // the common start does not depend on the key being recognised.
    keys << QStringLiteral("t_about") << QStringLiteral("no_such_key");
    // The two file buttons ask for their file; the dialogs are closed.
    auto dialogs = std::make_shared<QStringList>();
    // The answerer shares ownership of the list, so the list lives as long as the answerer does.
    // Only the kind of each dialog is noted.
    commondialog::setAnswerer([dialogs](const commondialog::Request& r) {
        *dialogs << QString::fromLatin1(r.kind == commondialog::Kind::Save   ? "save"
                                        : r.kind == commondialog::Kind::Open ? "open"
                                                                             : "other");
        return commondialog::Answer{};
    });
    for (const QString& key : keys) {
        dialogs->clear();
        // Rebuilt for every key, because the command before has already evened the sizes and may
        // have changed the text.
        mixedSizes();
        events.clear();
        // No is queued anew for each key, so a command that asks a question is declined.
        answers = {int(msgbox::No), int(msgbox::No)};
        editor->Toolbar1_ButtonClick(key);
        ASSERT_FALSE(events.isEmpty()) << key.toStdString();
        EXPECT_EQ(events.first(), QStringLiteral("DelHodaa")) << key.toStdString();
        EXPECT_EQ(events.count(QStringLiteral("DelHodaa")), 1) << key.toStdString();
        const QStringList dialog = key == QLatin1String("t_save_to_file")     ? QStringList{QStringLiteral("save")}
                                   : key == QLatin1String("t_load_from_file") ? QStringList{QStringLiteral("open")}
                                                                               : QStringList{};
        EXPECT_EQ(*dialogs, dialog) << key.toStdString();
        // The size commands step from 8; the others leave the 8.
        const double expected = key == QLatin1String("font_big") ? 9 : key == QLatin1String("font_sml") ? 7 : 8;
        // These three can change the text itself, so the two characters may no longer be there to
        // measure. For the rest, 10 and 14 must both have become 8 before the command acts:
        // font_big then gives 9 and font_sml 7.
        if (key != QLatin1String("t_new") && key != QLatin1String("t_cut") && key != QLatin1String("t_paste")) {
            // The command may have moved the selection, so both characters are selected again. A
            // size still mixed has no value and fails as -1.
            editor->txt_formula->select(0, 2);
            EXPECT_EQ(editor->txt_formula->selFontSize().value_or(-1), expected) << key.toStdString();
        }
        // Closes whatever window the command opened, so that the next key starts from the plain
        // designer.
        editor->open_or_close_modal_win(false);
        editor->tipul_fram_hataka(false);
    }
}

// Leaving has two separate reasons to ask, an edited statement and an unsaved copy, and each has
// its own question. The test brings them up one at a time.
TEST_F(ToolbarCommandsTest, ExitAsksOnlyAboutTheStatementTrimmedAndAboutACopy) {
    statement(QStringLiteral("SELECT a"));
    // statement() sets a text that counts as unchanged, while setting the box directly leaves the
    // comparison text behind. Here the two differ by the outer blanks alone.
    editor->txt_formula->setText(QStringLiteral("  SELECT a  "));
    click("t_exit");
    EXPECT_TRUE(boxes.isEmpty()) << "blanks at the ends are no change";
    EXPECT_EQ(events.count(QStringLiteral("CloseEditor")), 1);
    // The copy command compares without trimming: it asks, and No stops it.
    answers = {int(msgbox::No)};
    click("t_hataka");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, u("התבצעו בשאילתה שינויים שטרם נשמרו, האם להמשיך ?"));
    EXPECT_EQ(boxes[0].style, msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2 | msgbox::RightToLeft);
    EXPECT_EQ(boxes[0].title, u("אשף השאילתות"));
    // The copy window has not opened: the status would otherwise be HATAKA.
    EXPECT_EQ(editor->StatusForRead(), QStringLiteral("REGULAR"));
    // Yes opens the copy window with its fields emptied.
    editor->txt_knisa->setText(QStringLiteral("9"));
    answers = {int(msgbox::Yes)};
    click("t_hataka");
    EXPECT_EQ(editor->StatusForRead(), QStringLiteral("HATAKA"));
    EXPECT_EQ(editor->txt_knisa->text(), QString());
    EXPECT_FALSE(editor->Toolbar1->isEnabled());
    // The bar is disabled while the copy window is open, so the window is closed before going on.
    editor->tipul_fram_hataka(false);

    // A real change asks; No keeps the designer open.
    boxes.clear();
    events.clear();
    editor->txt_formula->setText(QStringLiteral("SELECT b"));
    answers = {int(msgbox::No)};
    click("t_exit");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, u("התבצעו שינויים שטרם נשמרו, האם לצאת ?"));
    EXPECT_FALSE(events.contains(QStringLiteral("CloseEditor")));

    // After a copy, with the statement unchanged: the copy question; Yes
    // closes and clears the flag, so the next exit asks nothing.
    statement(QStringLiteral("SELECT b"));
    copied();
    boxes.clear();
    events.clear();
    answers = {int(msgbox::No)};
    click("t_exit");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, u("השאילתה שהועתקה לא נשמרה, האם לצאת ?"));
    EXPECT_FALSE(events.contains(QStringLiteral("CloseEditor")));
    // No must leave the flag set, or the next exit would close without asking.
    EXPECT_TRUE(editor->state().sw_copy_not_saved);
    answers = {int(msgbox::Yes)};
    click("t_exit");
    EXPECT_EQ(events.count(QStringLiteral("CloseEditor")), 1);
    EXPECT_FALSE(editor->state().sw_copy_not_saved);
    click("t_exit");
    // The boxes were not cleared since the first copy question, so the count is still that one and
    // the one answered Yes; the third exit added none.
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_EQ(events.count(QStringLiteral("CloseEditor")), 2);
}

// Each case is complete but for one thing, so the message shown can come from that check alone.
// Both save buttons must refuse in the same way.
TEST_F(ToolbarCommandsTest, ASaveRefusedByItsChecksShowsItsMessageAndRaisesNothing) {
    struct Case {
        const char* what;
        int type;          // chosen before the query is filled
        bool name, column, statementSelect;
        int refusal;       // the message shown
    } const cases[] = {
        {"no name", 0, false, true, true, 7},
        {"pivot without an axis", 1, true, true, true, 12},
        {"report generator without an operation", 2, true, true, true, 13},
        // Complete parameters do not spare the statement its first word.
        {"a statement that is no SELECT", 0, true, true, false, 8},
    };
    for (const Case& c : cases) {
        // A new query for each case keeps the column and name of the case before from satisfying a
        // check.
        editor->new_sheilta();
        chooseType(c.type);
        if (c.column)
            output(1, QStringLiteral("orders"), QStringLiteral("order_no"));
        // The first parameter row is filled in every case, so a refusal does not come from a
        // half-filled parameter.
        editor->Set_flex_parms_text(u("מתאריך"), 1, 1);
        editor->Set_flex_parms_text(QStringLiteral("7"), 1, 2);
        editor->Set_flex_parms_text(QStringLiteral("10"), 1, 4);
        named(c.name ? QStringLiteral("sales") : QString());
        statement(c.statementSelect ? QStringLiteral("SELECT orders.order_no FROM orders") : QStringLiteral("update t"));
        // The extra blank makes the text differ from its saved copy. A save that went through
        // would make them equal again, which is what the last check of the loop looks for.
        editor->txt_formula->setText(editor->txt_formula->text() + QStringLiteral(" "));
        boxes.clear();
        events.clear();
        // Records are cleared after each button, so the second one has to show the message by
        // itself and not inherit it from the first.
        for (const char* key : {"t_save", "t_save_and_check"}) {
            click(key);
            ASSERT_EQ(boxTexts(), QStringList{designerMessageText(c.refusal)}) << c.what << " " << key;
            // The first word's message alone comes with the exclamation icon.
            EXPECT_EQ(boxes[0].style, (c.refusal == 8 ? msgbox::Exclamation : msgbox::Critical) | msgbox::RightToLeft)
                << c.what;
            EXPECT_EQ(events, QStringList{QStringLiteral("DelHodaa")}) << c.what << " " << key;
            EXPECT_NE(editor->txt_back_formula->toPlainText(), editor->txt_formula->toPlainText()) << c.what;
            boxes.clear();
            events.clear();
        }
    }
}

// No column and no statement are given, which would stop a query of type 0. The long name is never
// set here either, so the value found at the end can only come from the name.
TEST_F(ToolbarCommandsTest, AFolderIsSavedWithoutTheGridChecksAndTheLongNameTakesTheName) {
    chooseType(3);
    named(QStringLiteral("folder"));
    click("t_save");
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(events, (QStringList{QStringLiteral("DelHodaa"), QStringLiteral("SaveEditor")}));
    EXPECT_EQ(saveModes, QStringList{QStringLiteral("ADD")});
    EXPECT_EQ(editor->Long_Name_sheilta(), QStringLiteral("folder"));
}

// The mode depends on both the button and the state of the query. A new query saved with the check
// gives ADD_CHECK and turns the state to UPDATE, so the same button then gives UPD_CHECK and the
// plain one UPDATE.
TEST_F(ToolbarCommandsTest, SaveWithCheckTurnsTheModeAndAPassedSaveCountsTheStatementAsSaved) {
    editor->new_sheilta();
    completeQuery();
    EXPECT_TRUE(editor->t_ok_sql->isHidden());
    click("t_save_and_check");
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(saveModes, QStringList{QStringLiteral("ADD_CHECK")});
    EXPECT_EQ(editor->state().sw_UpAdd, QStringLiteral("UPDATE"));
    // The saved copy now equals the text, so a later exit sees no change in the statement.
    EXPECT_EQ(editor->txt_back_formula->toPlainText(), editor->txt_formula->toPlainText());
    EXPECT_FALSE(editor->t_ok_sql->isHidden());
    EXPECT_TRUE(editor->toolButton(QStringLiteral("t_run_sh"))->isEnabled());
    EXPECT_EQ(editor->toolImage(QStringLiteral("t_run_sh")), QStringLiteral("t_run_sh"));
    click("t_save_and_check");
    click("t_save");
    // The list is not cleared between the clicks, so it also shows that each click saved exactly
    // once.
    EXPECT_EQ(saveModes, (QStringList{QStringLiteral("ADD_CHECK"), QStringLiteral("UPD_CHECK"), QStringLiteral("UPDATE")}));
    // A copied query counts as saved once it is.
    copied();
    click("t_save");
    EXPECT_FALSE(editor->state().sw_copy_not_saved);
}

// An error inside a check must count as a refusal. If it were taken as a pass, a query that was
// never fully checked would reach the host.
TEST_F(ToolbarCommandsTest, ACheckEndingInAnErrorStopsTheSave) {
    completeQuery();
    // Too few rows for the pivot and operation checks to read.
    editor->flex_sadot->setRows(5);
    click("t_save");
    ASSERT_FALSE(boxes.isEmpty());
    // Only the end of the text is compared, the part that names the routine where the error arose.
    // Further boxes may follow the first.
    EXPECT_TRUE(boxes[0].text.endsWith(QStringLiteral(" Ocx_formula_editor --- check_at_list_one_sade_zir")))
        << boxes[0].text.toStdString();
    EXPECT_FALSE(events.contains(QStringLiteral("SaveEditor")));
    EXPECT_TRUE(editor->t_ok_sql->isHidden());
}

TEST_F(ToolbarCommandsTest, BuildingAsksBeforeHandEditsGoAndNeedsADisplayedColumn) {
    // Starts on another tab, so that the return to the first one, checked below, is a real move.
    editor->set_focuse_tab(2);
    click("t_make_sql");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, u("יש לבחור לפחות שדה אחד לתצוגה"));
    EXPECT_EQ(boxes[0].style, int(msgbox::OkOnly));
    EXPECT_EQ(boxes[0].title, QStringLiteral("QryComposer"));
    EXPECT_EQ(editor->SSTab1->currentIndex(), 0);

    // A statement typed by hand: the question first; No keeps it.
    output(1, QStringLiteral("orders"), QStringLiteral("order_no"));
    editor->txt_formula->setText(QStringLiteral("select typed"));
    // Typing alone has changed both the letter and the picture of the button, and they mark the
    // statement as written by hand. After a build both change back.
    ASSERT_EQ(editor->sw_auto(), u("ל"));
    ASSERT_EQ(editor->toolImage(QStringLiteral("t_make_sql")), QStringLiteral("t_make_sql_2"));
    boxes.clear();
    answers = {int(msgbox::No)};
    click("t_make_sql");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, u("שים לב,\r\nשינויים שהתבצעו ידנית ב sql יבוטלו,\r\nהאם להמשיך ?"));
    EXPECT_EQ(boxes[0].style, msgbox::YesNo | msgbox::Question | msgbox::RightToLeft);
    EXPECT_EQ(boxes[0].title, QStringLiteral("QryComposer"));
    EXPECT_EQ(editor->Text(), QStringLiteral("select typed"));
    answers = {int(msgbox::Yes)};
    click("t_make_sql");
    EXPECT_TRUE(editor->Text().contains(QStringLiteral("order_no"))) << editor->Text().toStdString();
    EXPECT_EQ(editor->sw_auto(), u("כ"));
    EXPECT_EQ(editor->toolImage(QStringLiteral("t_make_sql")), QStringLiteral("t_make_sql"));
    // Built, the statement is rebuilt without a question.
    click("t_make_sql");
    // The two boxes are the questions answered No and Yes; this third build added none.
    EXPECT_EQ(boxes.size(), 2);
}

TEST_F(ToolbarCommandsTest, TheAlignmentButtonsShowTheSelectionsAlignment) {
    statement(QStringLiteral("one\r\ntwo"));
    richtext::RichTextBox& box = *editor->txt_formula;
    // Only the first line is aligned here. The line break counts as one place in the box, so the
    // whole text is 3 + 1 + 3 = 7 characters long.
    box.select(0, 3);
    box.setSelAlignment(1);
    box.select(0, 7);
    ASSERT_FALSE(box.selAlignment().has_value()) << "the two lines differ";
    // Gives one digit for each button in the order left, centre, right, so 010 means that the
    // centre button alone is down.
    const auto pressed = [&] {
        QString keys;
        for (const char* key : {"t_left", "t_center", "t_right"})
            keys += editor->toolButton(QString::fromLatin1(key))->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        return keys;
    };
    click("t_left");
    EXPECT_EQ(pressed(), QStringLiteral("100"));
    click("t_center");
    EXPECT_EQ(pressed(), QStringLiteral("010"));
    box.select(0, 3);
    // Setting the alignment on the box goes past the command, so the buttons are refreshed by
    // hand. The first line differs again, the selection has no single alignment, and the centre
    // button stays down.
    box.setSelAlignment(1);
    box.select(0, 7);
    editor->refresh_alignment();
    EXPECT_EQ(pressed(), QStringLiteral("010")) << "a mixed selection changes no button";
    click("t_right");
    EXPECT_EQ(pressed(), QStringLiteral("001"));
}

// Comparing the whole list shows that each command raises its own event once, after the message
// line is cleared, and nothing more. The run button is off after start-up, but the handler is
// called directly and still raises its event.
TEST_F(ToolbarCommandsTest, TheEventCommandsRaiseTheirEvents) {
    const std::pair<const char*, const char*> cases[] = {
        {"t_search", "SearchAtEditor"}, {"t_del_sh", "DelEditor"}, {"t_edit_sh", "EditEditor"},
        {"t_run_sh", "RunEditor"},      {"t_help", "Help"},
    };
    for (const auto& [key, event] : cases) {
        events.clear();
        click(key);
        EXPECT_EQ(events, (QStringList{QStringLiteral("DelHodaa"), QString::fromLatin1(event)})) << key;
    }
    // Boxes are not cleared in the loop, so this covers all the commands above.
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ToolbarCommandsTest, TheBarSpansTheDesignerAndShowsEveryButtonOnEachScreen) {
    for (const int width : {800, 1280}) {
        // Each width gets a designer of its own, so the second is not scaled from a layout already
        // fitted to the first. The heights keep the 4 to 3 shape: 600 for 800 and 960 for 1280.
        editor.reset(ObjectFactory::createAs<FormulaEditor>(QStringLiteral("QryComposer.FormulaEditor")));
        start(width, width * 3 / 4);
        editor->redraw_acording_to_resolution();
        editor->resize(width, width * 3 / 4);
        editor->show();
        // The bar settles which buttons fit when it is laid out for showing, so the checks wait
        // for the window to be exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        QToolBar* bar = editor->Toolbar1;
        EXPECT_EQ(bar->width(), width) << "across the designer";
        for (QAction* action : bar->actions()) {
            if (action->isSeparator())
                continue;
            const QWidget* button = bar->widgetForAction(action);
            ASSERT_TRUE(button) << action->objectName().toStdString();
            // A button that does not fit is hidden by the tool bar and moved to its extension
            // menu, so being visible means it has a place on the bar.
            EXPECT_TRUE(button->isVisible()) << width << ": " << action->objectName().toStdString()
                                             << " is in the overflow menu";
            // A child's geometry is given in its parent's coordinates, so it is compared with the
            // bar's own rectangle.
            EXPECT_TRUE(bar->rect().contains(button->geometry())) << action->objectName().toStdString();
        }
    }
}

} // namespace
} // namespace veltra::qry::testing
