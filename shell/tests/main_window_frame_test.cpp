/*
 * Checks the main window's frame: menus, toolbars, status bar, favourites bar, child windows, the
 * exit path and the list of loaded forms. Tests look up items by object name, trigger them or call
 * a handler directly, then read the widgets and the shared state objects. Message boxes are
 * answered by the answer function and recorded in boxes, while requests to the host are recorded
 * in sent, so an empty list proves that nothing was asked or sent. The expected menus, shortcuts
 * and buttons are tables: a change to the window needs the same change in its table.
 */
#include "program_icon.h"
#include "shell_test_support.h"

#include "image_list.h"
#include "mdl_nihul_windows.h"
#include "mdl_system.h"
#include "status_panel.h"
#include "tab_strip.h"
#include "twips_button.h"
#include "vb/vb_values.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>

namespace veltra::testing {
namespace {

class MainWindowFrameTest : public ShellTest {
protected:
    // The names of a menu's entries in their order.
    QStringList entriesOf(const QString& menu) const {
        QStringList names;
        // An empty name reads the bar itself. Any other name must belong to an item that owns a
        // sub-menu, because its menu() is used without a check.
        const QList<QAction*> actions =
            menu.isEmpty() ? main->menuBar()->actions() : item(menu.toLatin1().constData())->menu()->actions();
        for (QAction* a : actions)
            names << a->objectName();
        return names;
    }
};

TEST_F(MainWindowFrameTest, AChildFormKeepsTheSizeItsLoadGaveItInsideItsFrame) {
    main->show();
    auto* sized = new QWidget;
    // Sized before it is handed over, as a form's load would do. The size belongs to the form, so
    // the frame has to come out wider than 500 to hold its border as well.
    sized->resize(500, 300);
    QMdiSubWindow* frame = main->showChildForm(sized);
    EXPECT_EQ(sized->size(), QSize(500, 300));
    EXPECT_GT(frame->width(), 500);
}

// Grown around its form, a frame keeps the edge its reading starts from:
// the right one in a right-to-left window, the left one otherwise; a form
// wider than the area is placed inside it, as wide as the area.
TEST_F(MainWindowFrameTest, AGrownFrameKeepsTheEdgeItsReadingStartsFrom) {
    // Gives an area that a 500 wide form fits into, so both the fitting and the too-wide case
    // occur.
    main->resize(800, 600);
    main->show();
    for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
        main->setLayoutDirection(direction);
        // Read after the window is shown and the direction set, because the expected edges and the
        // second width are derived from it.
        const QRect area = main->mdi->viewport()->rect();
        // One form fits and one is 100 too wide. With an area of 780, say, the second asks for 880
        // and its frame must end up exactly 780 wide.
        for (const int width : {500, area.width() + 100}) {
            auto* sized = new QWidget;
            sized->resize(width, 300);
            QMdiSubWindow* frame = main->showChildForm(sized);
            if (direction == Qt::RightToLeft)
                EXPECT_EQ(frame->geometry().right(), area.right()) << width;
            else
                EXPECT_EQ(frame->x(), 0) << width;
            // Holds for both widths and both directions: the frame may not stick out on any side,
            // its top and bottom included.
            EXPECT_TRUE(area.contains(frame->geometry())) << width;
            if (width < area.width())
                EXPECT_EQ(sized->width(), width);
            else
                EXPECT_EQ(frame->width(), area.width());
            // The frame takes its form with it when deleted, so the next width starts without the
            // former window in the area.
            frame->close();
            delete frame;
        }
    }
}

// The main window shows the program's own icon, not the toolkit's.
TEST_F(MainWindowFrameTest, TheWindowShowsTheProgramsIcon) {
    // Checked first, since two icons without a picture would give equal empty images and the
    // comparison below would pass. QIcon has no equality of its own, so one rendered size is
    // compared.
    ASSERT_FALSE(main->windowIcon().isNull());
    EXPECT_EQ(main->windowIcon().pixmap(32).toImage(), programIcon().pixmap(32).toImage());
}

TEST_F(MainWindowFrameTest, MenuBarHoldsEveryMenuAndItemInItsPlace) {
    // The entries are object names in menu order, joined by single spaces; separators have names
    // too and count as entries.
    struct Menu {
        const char* name; // empty for the bar itself
        const char* entries;
    };
    // A sub-menu appears twice: as an entry in its parent's row and as a row of its own. f_teuda,
    // for example, stands in the f_edit row and then lists f_sgira and f_ishur. Pop-up menus such
    // as f_sadot hang on the bar as well, though they are hidden.
    const Menu menus[] = {
        {"", "f_file f_edit f_style f_design f_favorites f_instrument f_data f_window f_tile f_sadot f_sheilta "
             "f_doch f_kot f_tipul_hodaa f_DigitalArchive f_help f_toolbar_applications f_help_tree"},
        {"f_file", "f_kod_peula f_tofes f_sep10 f_open_menu f_sep20 f_exit"},
        {"f_edit", "f_undo_row f_sep40 f_teuda f_shura f_sade f_sep45 f_find f_find_next f_sep50 f_hataka "
                   "f_ishur_win f_del_win f_sep60 f_criteria f_sql_st f_more_rows f_original_screen f_sep65 "
                   "f_idkun_orech f_after_idkun_orech"},
        {"f_teuda", "f_sgira f_ishur"},
        {"f_shura", "f_new f_update f_del f_copy_line f_insert_record"},
        {"f_sade", "f_copy_field f_copy_field_no_enter f_copy_prev_field f_prev_sade f_next_sade f_open_mizkar_1 "
                   "f_language"},
        {"f_language", "f_lan_eng_heb f_lan_heb f_lan_eng"},
        {"f_style", "f_status_bar f_zar_rahav f_whole_sade"},
        {"f_design", "f_design_fields f_general_col f_font"},
        {"f_general_col", "f_auto_size_cols"},
        {"f_favorites", "tmpf xxxx f_showFavToolbar f_addCurEnter2Fav"},
        {"f_instrument", "f_tollbars f_explain f_debug mnClearKestroFile f_win_size f_buffer f_unsaved_row "
                         "f_clear_combo_knisot F_chkFastFind f_sep67 f_email_doch_from_bizua f_go_to_page "
                         "f_printer_setup f_print f_print_define_page f_change_zoom f_word_file f_sep68 "
                         "f_work_station f_sep69 f_refresh_tree"},
        {"f_tollbars", "f_application"},
        {"f_debug", "f_write_file f_no_write_file f_send_ErrFile"},
        {"f_data", "f_sort f_ascending f_descending f_sep70 f_cancel_hide_cols f_cancel_frez f_sep80 f_print_flex "
                   "f_grouping f_graph f_sep90 f_excel"},
        {"f_cancel_hide_cols", "f_cancel_hide_all_cols f_cancel_hide_selected_cols"},
        {"f_cancel_frez", "f_cancel_frez_cols f_cancel_frez_rows f_cancel_frez_both"},
        {"f_window", "f_arrange"},
        {"f_tile", "f_vertically f_horizontally f_cascades"},
        {"f_sadot", "f_sheilta_b f_sep93 f_sheilta_last_three f_sep95 f_iturit f_iturit_auto f_sep100 f_open_file "
                    "f_shaich_folder f_shaich_file f_scan f_sep110 f_calander f_open_mizkar_2 f_dial f_sep120 f_cut "
                    "f_copy f_paste f_clear f_sep130 f_typical f_sep140 f_col_frez_col f_col_frez_row "
                    "f_col_frez_both FcancelFreaze f_copy_to_last_line f_sep150 f_calc_column"},
        {"f_sheilta_b", "f_sep92 f_sheilta_3_i"},
        {"FcancelFreaze", "FCancelFreazeCol FcancelFreazeRows FcancelFreazeColAndRows"},
        {"f_sheilta", "f_sheilta_1_i f_sep155 f_sheilta_trying f_sep157 f_sheilta_builder f_sep158 f_pre_operation"},
        {"f_sheilta_trying", "f_sep156 f_sheilta_2_i"},
        {"f_doch", "f_print_prog f_signPdf f_printer_to_doch f_bizua f_print_doch f_text_doch "
                   "f_print_doch_tikshoret f_email_doch f_prev_page f_next_page"},
        {"f_signPdf", "f_signThePdf f_dontSignPdf f_changeSignPdfPwd"},
        {"f_kot", "f_col_hide f_col_locked f_cancel_col_locked"},
        {"f_tipul_hodaa", "f_hide_hodaa"},
        {"f_DigitalArchive", "f_searchDA f_showDA f_addDA f_signSecond"},
        {"f_help", "f_help_knisa f_download_help_files f_web_help f_help_veltra MenuServiceRequest f_help_tecnic "
                   "f_sep160 f_Improv f_GoToTovrelWeb f_about"},
        {"f_toolbar_applications", "f_close_toolbar_applications f_sep170 f_right_toolbar_applications "
                                   "f_left_toolbar_applications f_top_toolbar_applications "
                                   "f_bottom_toolbar_applications"},
        {"f_help_tree", "f_Add2Favorites f_DelFromFavorites f_help_knisa_tree"},
    };
    // The whole row is compared as one string, so a missing, extra or swapped entry fails, and the
    // message names the menu.
    for (const Menu& m : menus)
        EXPECT_EQ(entriesOf(QString::fromLatin1(m.name)).join(QLatin1Char(' ')), QString::fromLatin1(m.entries))
            << "menu " << m.name;
}

TEST_F(MainWindowFrameTest, ItemsStartWithTheirShortcutsAndStates) {
    // An empty shortcut means the item must have none: parsed, it gives an empty key sequence,
    // which equals that of an action without a shortcut.
    struct Item {
        const char* name;
        const char* shortcut;
        bool visible;
        bool enabled;
        bool checked;
    };
    // Visible and enabled are separate here. The pop-up menus are hidden but enabled, f_sql_st is
    // shown but disabled, and f_buffer is both hidden and disabled. Three of the listed items
    // start with a check mark: f_status_bar, f_no_write_file and f_dontSignPdf.
    const Item items[] = {
        {"f_kod_peula", "Ctrl+M", true, true, false},
        {"f_tofes", "Ctrl+Y", true, true, false},
        {"f_open_menu", "F9", true, true, false},
        {"f_exit", "Ctrl+F4", true, true, false},
        {"f_undo_row", "Ctrl+Z", true, true, false},
        {"f_sgira", "Shift+F2", true, true, false},
        {"f_ishur", "F7", true, true, false},
        {"f_new", "F6", true, true, false},
        {"f_update", "Ctrl+U", true, true, false},
        {"f_del", "Shift+F6", true, true, false},
        {"f_copy_line", "Shift+F11", true, true, false},
        {"f_insert_record", "Shift+F7", true, true, false},
        {"f_copy_field", "F5", true, true, false},
        {"f_copy_field_no_enter", "Shift+F5", true, true, false},
        {"f_copy_prev_field", "Ctrl+F5", true, true, false},
        {"f_prev_sade", "F3", true, true, false},
        {"f_next_sade", "Shift+F3", true, true, false},
        {"f_open_mizkar_1", "Ctrl+D", true, false, false},
        {"f_lan_eng_heb", "Ctrl+L", true, true, false},
        {"f_find", "Ctrl+F", true, true, false},
        {"f_hataka", "F11", true, true, false},
        {"f_del_win", "Ctrl+R", true, true, false},
        {"f_criteria", "F12", true, true, false},
        {"f_more_rows", "Shift+F12", true, false, false},
        {"f_zar_rahav", "Ctrl+F11", true, true, false},
        {"f_whole_sade", "Ctrl+W", true, true, false},
        {"f_auto_size_cols", "Ctrl+I", true, true, false},
        {"f_excel", "Ctrl+E", true, true, false},
        {"f_iturit", "F8", true, true, false},
        {"f_cut", "Ctrl+X", true, true, false},
        {"f_paste", "Ctrl+V", true, false, false},
        {"f_print_prog", "Ctrl+H", true, true, false},
        {"f_bizua", "Ctrl+B", true, true, false},
        {"f_print_doch", "Ctrl+P", true, true, false},
        {"f_text_doch", "Ctrl+G", true, true, false},
        {"f_print_doch_tikshoret", "Ctrl+N", true, true, false},
        {"f_help_tecnic", "F1", true, true, false},
        // Hidden: the pop-up menus, the array templates but the last-three
        // one, the two languages and the fault item.
        {"f_tile", "", false, true, false},
        {"f_sadot", "", false, true, false},
        {"f_kot", "", false, true, false},
        {"f_tipul_hodaa", "", false, true, false},
        {"f_toolbar_applications", "", false, true, false},
        {"f_help_tree", "", false, true, false},
        {"tmpf", "", false, true, false},
        {"f_sheilta_1_i", "", false, true, false},
        {"f_sheilta_2_i", "", false, true, false},
        {"f_sheilta_3_i", "", false, true, false},
        {"f_sheilta_last_three", "", true, true, false},
        {"f_lan_heb", "", false, true, false},
        {"f_lan_eng", "", false, true, false},
        {"f_buffer", "", false, false, false},
        {"f_sql_st", "", true, false, false},
        {"f_original_screen", "", true, false, false},
        {"f_idkun_orech", "", true, false, false},
        {"f_after_idkun_orech", "", true, false, false},
        {"F_chkFastFind", "", true, false, false},
        {"f_cancel_hide_cols", "", true, false, false},
        {"f_cancel_frez_cols", "", true, false, false},
        {"f_cancel_frez_rows", "", true, false, false},
        {"f_cancel_frez_both", "", true, false, false},
        {"f_open_mizkar_2", "", true, false, false},
        {"f_prev_page", "", true, false, false},
        {"f_next_page", "", true, false, false},
        {"f_status_bar", "", true, true, true},
        {"f_no_write_file", "", true, true, true},
        {"f_dontSignPdf", "", true, true, true},
        // The document-management menu shows its search only.
        {"f_DigitalArchive", "", true, true, false},
        {"f_searchDA", "", true, true, false},
        {"f_showDA", "", false, true, false},
        {"f_addDA", "", false, true, false},
        {"f_signSecond", "", false, true, false},
    };
    for (const Item& i : items) {
        QAction* a = item(i.name);
        // Asserted because the next lines use the pointer; a missing name ends the test with that
        // name in the message.
        ASSERT_NE(a, nullptr) << i.name;
        EXPECT_EQ(a->objectName(), QString::fromLatin1(i.name));
        EXPECT_EQ(a->shortcut(), QKeySequence::fromString(QString::fromLatin1(i.shortcut))) << i.name;
        const CommandState s = state(i.name);
        EXPECT_EQ(s.visible, i.visible) << i.name;
        EXPECT_EQ(s.enabled, i.enabled) << i.name;
        EXPECT_EQ(s.checked, i.checked) << i.name;
    }
    EXPECT_EQ(item("f_cancel_hide_cols")->text(), QStringLiteral("בטל הסתרת עמודות"));
    // The ampersand marks the access key and the space at the end belongs to the caption; the text
    // is compared exactly.
    EXPECT_EQ(item("f_print_doch_tikshoret")->text(), QStringLiteral("&ת-הדפסת דו\"ח למדפסת תיקשורת "));
    // The window's own member and the lookup by name must give the same action, or a change
    // through one would not show in the other.
    EXPECT_EQ(main->f_buffer, item("f_buffer"));
}

TEST_F(MainWindowFrameTest, ACheckMarkChangesOnlyWhenTheProgramSetsIt) {
    // A checkable action normally flips its own mark when triggered. Here the item starts checked
    // and must stay so, and f_whole_sade must stay unchecked, because the marks are left to the
    // command handlers.
    item("f_no_write_file")->trigger();
    EXPECT_TRUE(item("f_no_write_file")->isChecked());
    item("f_whole_sade")->trigger();
    EXPECT_FALSE(item("f_whole_sade")->isChecked());
    // The socket-log item sets its own mark and its twin's.
    item("f_write_file")->trigger();
    EXPECT_TRUE(item("f_write_file")->isChecked());
    EXPECT_FALSE(item("f_no_write_file")->isChecked());
    EXPECT_TRUE(sessionState().sw_log_to_file);
}

TEST_F(MainWindowFrameTest, MainToolbarHasItsKeyedButtonsInOrderWithTheirPictures) {
    // A null entry is a separator. Toolbar positions count from 1, so position 1 is keys[0]; of
    // the 45 positions 10 are separators, which leaves the 35 keyed buttons counted at the end.
    const char* keys[] = {
        "t_exit", nullptr, "t_update", "t_new", "t_insert_record", "t_del", "t_copy_prev_line", "t_copy_field",
        "t_undo_row", nullptr, "t_criteria", "t_sql_st", "t_original_screen", "t_idkun_orech",
        "t_after_idkun_orech", "t_more_rows", nullptr, "t_ascend", "t_descend", "t_sigma", nullptr, "t_window",
        nullptr, "t_ishur", "t_sgira", "t_ishur_win", "t_del_win", "t_hataka", nullptr, "t_kod_peula", "t_tofes",
        "t_excel", nullptr, "t_bizua", "t_print_doch", "t_direct_bizua", "t_print_doch_tikshoret", "t_email_doch",
        nullptr, "t_next_page", "t_prev_page", nullptr, "t_pre_operation", nullptr, "t_signPdf"};
    CommandToolbar* toolbar = main->Toolbar_main;
    // Asserted, as the loop below walks exactly 45 positions and the array has that many entries.
    ASSERT_EQ(toolbar->ButtonsCount(), 45);
    int keyed = 0;
    for (int position = 1; position <= 45; ++position) {
        ToolbarButton* b = toolbar->Buttons(position);
        const char* key = keys[position - 1];
        // Adds the position to any failure inside the loop, where the checks alone would not tell
        // which button failed.
        SCOPED_TRACE(position);
        if (!key) {
            EXPECT_EQ(b->Style(), ToolbarButton::tbrSeparator);
            EXPECT_TRUE(b->Key().isEmpty());
            EXPECT_TRUE(b->Image().isEmpty()) << "a button without a key keeps having no picture";
            continue;
        }
        ++keyed;
        EXPECT_EQ(b->Key(), QString::fromLatin1(key));
        EXPECT_EQ(b->Image(), b->Key());
        EXPECT_FALSE(b->widget()->icon().isNull());
        // Three pictures are needed for a key: t_new, t_new1 and dis_t_new. The dis_ one is what a
        // dimmed button shows, as the modal window test checks for t_exit.
        for (const QString& look : {b->Key(), b->Key() + QLatin1Char('1'), QStringLiteral("dis_") + b->Key()})
            EXPECT_TRUE(main->img_tollbar->contains(look)) << look.toStdString();
    }
    EXPECT_EQ(keyed, 35);
    EXPECT_EQ(button("t_new")->ToolTipText(), QStringLiteral("F6 <--- רשומה חדשה "));
    // A position past the end, an unknown key and an unknown picture all throw; callers get no
    // null to test for.
    EXPECT_THROW(toolbar->Buttons(46), vb::VbError);
    EXPECT_THROW(toolbar->Buttons(QStringLiteral("t_print_flex")), vb::VbError);
    EXPECT_THROW(main->img_tollbar->picture(QStringLiteral("no_such")), vb::VbError);
}

TEST_F(MainWindowFrameTest, DropDownButtonsCarryTheirItems) {
    struct DropDown {
        const char* button;
        const char* items; // key=tag pairs
    };
    // A pair with nothing after the equals sign has an empty tag. The same key may carry another
    // tag under another button: t_all is 9999 under t_sql_st but 800 under t_more_rows.
    const DropDown dropDowns[] = {
        {"t_criteria", "t_last_criteria= t_DisplayLastCriteria="},
        {"t_sql_st", "t_10=10 t_30=30 t_100=100 t_all=9999 t_other="},
        {"t_more_rows", "t_10=10 t_30=30 t_100=100 t_all=800"},
        {"t_print_doch", "t_direct_email_doch="},
    };
    for (const DropDown& d : dropDowns) {
        ToolbarButton* b = button(d.button);
        EXPECT_EQ(b->Style(), ToolbarButton::tbrDropdown) << d.button;
        QStringList items;
        // The entries count from 1, like the buttons themselves.
        for (int i = 1; i <= b->ButtonMenusCount(); ++i)
            items << b->ButtonMenus(i)->Key() + QLatin1Char('=') + b->ButtonMenus(i)->Tag();
        EXPECT_EQ(items.join(QLatin1Char(' ')), QString::fromLatin1(d.items)) << d.button;
    }
    EXPECT_EQ(button("t_sql_st")->ButtonMenus(QStringLiteral("t_other"))->Text(), QStringLiteral("...אחר"));
    // A button without a drop-down list keeps the default style.
    EXPECT_EQ(button("t_update")->Style(), ToolbarButton::tbrDefault);
}

TEST_F(MainWindowFrameTest, WindowStartsWithToolbarsHiddenAndSevenStatusPanels) {
    // isHidden is asked because the main window was never shown: isVisible would be false for
    // every child, whatever its own setting.
    EXPECT_TRUE(main->Toolbar_main->isHidden());
    EXPECT_TRUE(main->Toolbar_applications->isHidden());
    EXPECT_TRUE(main->Toolbar_win->isHidden());
    EXPECT_TRUE(main->PicBarFav->isHidden()) << "the favourites bar follows f_showFavToolbar";
    main->SetToolBarMain(true, true);
    EXPECT_FALSE(main->Toolbar_main->isHidden());

    // Panels count from 1 to 7 and report their own number; 8 throws and does not return null.
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(main->StatusBar1_Panels(i)->Index(), i);
    EXPECT_THROW(main->StatusBar1_Panels(8), vb::VbError);
    EXPECT_EQ(main->Toolbar_applications->ButtonsCount(), 3);
    EXPECT_EQ(main->Toolbar_applications->Buttons(QStringLiteral("t_dial"))->Image(), QStringLiteral("t_dial"));
    EXPECT_EQ(main->StatusBar1->cursor().shape(), Qt::ForbiddenCursor);
}

TEST_F(MainWindowFrameTest, StatusBarItemFlipsTheBarAndRemembersTheChoice) {
    // The item starts checked, so the first trigger hides the bar and the second brings it back.
    // Mark, bar and the flag in foundationState have to change together each time.
    item("f_status_bar")->trigger();
    EXPECT_FALSE(item("f_status_bar")->isChecked());
    EXPECT_TRUE(main->StatusBar1->isHidden());
    EXPECT_FALSE(foundationState().sw_status_bar_visible);
    item("f_status_bar")->trigger();
    EXPECT_TRUE(item("f_status_bar")->isChecked());
    EXPECT_FALSE(main->StatusBar1->isHidden());
    EXPECT_TRUE(foundationState().sw_status_bar_visible);
}

TEST_F(MainWindowFrameTest, EveryCloseRequestGoesThroughTheExitCommand) {
    // Answered No, the exit command keeps the program running and the
    // window open.
    answer = [](const msgbox::Request&) { return int(msgbox::No); };
    main->show();
    // close() returns false when the window refuses the close event, which is how a No reaches the
    // caller.
    EXPECT_FALSE(main->close());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("האם לצאת מהיישום ?"));
    EXPECT_EQ(boxes[0].style, 292);
    EXPECT_TRUE(main->isVisible());
    // The host hears of the exit only after a Yes.
    EXPECT_TRUE(sent.isEmpty());

    // Alt+F4 and the menu item ask the same question; Yes ends the run
    // through the host.
    answer = [](const msgbox::Request&) { return int(msgbox::Yes); };
    foundationState().sw_rtl = true;
    item("f_exit")->trigger();
    ASSERT_EQ(boxes.size(), 2);
    // Right-to-left adds 1572864 to the 292 seen above, giving 1573156; the question is otherwise
    // the same.
    EXPECT_EQ(boxes[1].style, 1573156);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].op, QStringLiteral("CLOSE_MENU"));

    // While the program ends the window lets itself be closed.
    foundationState().sw_end_process = true;
    // With the flag set the close goes through without a question, so the count of boxes stays at
    // 2. The flag is used up by that close: the next close would ask again.
    EXPECT_TRUE(main->close());
    EXPECT_FALSE(foundationState().sw_end_process);
    EXPECT_EQ(boxes.size(), 2);
}

TEST_F(MainWindowFrameTest, ClosingWhileAModalWindowIsOpenDoesNothing) {
    // The flag is tested before the question is put: the close is refused with no box shown and
    // nothing sent.
    windowRegistryState().sw_modaly_win = true;
    main->show();
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(MainWindowFrameTest, FavouritesBarWithOnlyItsTemplate) {
    // False lays the buttons out in a column, true in a row. The template at index 0 takes part in
    // both, so the bar keeps its size even with no favourites.
    main->SetMnuButtonPoz(false);
    ASSERT_EQ(main->MnuButton.size(), 1);
    TwipsButton* first = main->MnuButton[0];
    EXPECT_EQ(first->Left(), 10);
    EXPECT_EQ(first->Top(), 0);
    EXPECT_EQ(first->Height(), 255);
    EXPECT_EQ(main->PicBarFav->width(), 40);

    main->SetMnuButtonPoz(true);
    EXPECT_EQ(first->Left(), 0);
    EXPECT_EQ(first->Width(), 615);
    // The bar's height is in pixels while the button's is in twips: at 15 twips to a pixel, 255
    // twips make 17.
    EXPECT_EQ(main->PicBarFav->height(), 17);
}

TEST_F(MainWindowFrameTest, FavouritesBarButtonsFollowOneAnother) {
    for (int i = 1; i <= 2; ++i) {
        auto* b = new TwipsButton(main->PicBarFav);
        // The widths differ, 701 and 702, so a position worked out from the wrong button's width
        // would show in the row layout.
        b->setWidth(700 + i);
        b->setHeight(300);
        // Put straight into the list that SetMnuButtonPoz walks; the add command and the ini file
        // are not involved.
        main->MnuButton.append(b);
    }
    main->SetMnuButtonPoz(false);
    // In a column a button starts 20 below the end of the one before: 0 + 255 + 20 = 275, then 275
    // + 300 + 20 = 595.
    EXPECT_EQ(main->MnuButton[1]->Top(), 0 + 255 + 20);
    EXPECT_EQ(main->MnuButton[2]->Top(), 275 + 300 + 20);
    EXPECT_EQ(main->MnuButton[2]->Left(), 10);
    main->SetMnuButtonPoz(true);
    // In a row the same rule runs along the width: 0 + 615 + 20 = 635, then 635 + 701 + 20 = 1356,
    // which uses the width of the button before and not its own.
    EXPECT_EQ(main->MnuButton[1]->Left(), 0 + 615 + 20);
    EXPECT_EQ(main->MnuButton[2]->Left(), 635 + 701 + 20);
    EXPECT_EQ(main->MnuButton[2]->Top(), 5);
}

TEST_F(MainWindowFrameTest, RightClickOnAFavouriteOnlyOffersThePopUp) {
    TwipsButton* fav = new TwipsButton(main->PicBarFav);
    fav->setText(QStringLiteral("123"));
    fav->setToolTip(QStringLiteral("מלאי"));
    main->MnuButton.append(fav);
    // Whether a code counts as a favourite is decided from the data of the menu's tmpf elements,
    // so the template is given the button's code.
    item("tmpf")->setData(QStringLiteral("123"));

    // Index 1 is the button appended above, after the template, and 2 is the right mouse button.
    main->MnuButton_MouseDown(1, 2, 0, 0, 0);
    EXPECT_FALSE(state("f_Add2Favorites").enabled) << "already a favourite";
    EXPECT_TRUE(state("f_DelFromFavorites").enabled);
    // The click only prepares the pop-up: no button is removed, and the bar is not brought up.
    EXPECT_EQ(main->MnuButton.size(), 2);
    EXPECT_TRUE(main->PicBarFav->isHidden());
    // The pop-up is put away by hand, as nothing in the test chooses from it.
    item("f_help_tree")->menu()->hide();
}

TEST_F(MainWindowFrameTest, DisplayChangeKeepsTheActiveWindowInTheWorkArea) {
    main->show();
    kelet* screen = openScreen(yesRecord(1));
    QMdiSubWindow* child = main->mdi->currentSubWindow();
    // The handler works on the active child window, so the test first makes sure that this is the
    // screen just opened.
    ASSERT_EQ(child->widget(), screen);
    child->setGeometry(30, 40, 300, 400);

    // The width still fits, the height does not: only top and height change.
    main->SysInfo1_DisplayChanged(0, 150, 9000, 3000);
    EXPECT_EQ(child->geometry(), QRect(30, 10, 300, 200));

    // Neither fits.
    main->SysInfo1_DisplayChanged(75, 15, 1500, 1500);
    EXPECT_EQ(child->geometry(), QRect(5, 1, 100, 100));
}

TEST_F(MainWindowFrameTest, LoadedFormsCloseUpWhenOneUnloads) {
    LoadedForms& forms = loadedForms();
    // The list is shared and already holds the fixture's forms, so the expected positions are
    // counted from here. Positions start at 0, and the next form loaded gets index before.
    const int before = forms.count();
    EXPECT_EQ(forms.indexOf(main.get()), forms.indexOf(session.get()) + 1) << "loaded in that order";

    kelet* first = openScreen(yesRecord(1, QStringLiteral("first")));
    auto* stop = new QWidget;
    // IsLoaded finds forms by object name, so the name is given before the form is loaded.
    stop->setObjectName(QStringLiteral("frm_stop_procees"));
    forms.load(stop);
    kelet* second = openScreen(yesRecord(2, QStringLiteral("second")));
    EXPECT_EQ(forms.count(), before + 3) << "the transient window counts too";
    EXPECT_EQ(forms.indexOf(second), before + 2);
    EXPECT_TRUE(IsLoaded(QStringLiteral("kelet"))) << "a child window is loaded";
    EXPECT_TRUE(IsLoaded(QStringLiteral("frm_tikshoret"))) << "so is the hidden communication form";
    // Both screens have the same name and come back in the order they were loaded.
    EXPECT_EQ(forms.named(QStringLiteral("kelet")), (QList<QObject*>{first, second}));

    unloadForm(stop);
    EXPECT_EQ(forms.indexOf(second), before + 1) << "the forms behind move one place forward";
    EXPECT_FALSE(IsLoaded(QStringLiteral("frm_stop_procees")));
    // Deleting the frame destroys the form inside it, and that alone must take the form off the
    // list; no unload call is made.
    delete first->parentWidget();
    EXPECT_EQ(forms.indexOf(second), before);
    EXPECT_EQ(forms.at(before), second);
    // One past the last index gives null and no error, so a loop over the list may meet a null if
    // forms unload meanwhile.
    EXPECT_EQ(forms.at(forms.count()), nullptr);
}

// A form asked for by name is the first loaded form that has the name now:
// after loads, unloads, renames (an unloading form gives up its name) and a
// form destroyed.
TEST(LoadedFormsByName, FollowsLoadsUnloadsRenamesAndDestruction) {
    // A list of its own, so nothing loaded by a fixture can affect the names. It is declared
    // before the two objects on the stack and so outlives them when the test ends.
    LoadedForms forms;
    QObject first, second;
    // On the heap, because the test destroys it while it is still loaded.
    auto* message = new QObject;
    first.setObjectName(QStringLiteral("kelet"));
    second.setObjectName(QStringLiteral("kelet"));
    message->setObjectName(QStringLiteral("frm_msg"));
    // The objects already have their names, but only loaded forms can be found.
    EXPECT_EQ(forms.byName(QStringLiteral("kelet")), nullptr);
    forms.load(&first);
    forms.load(&second);
    forms.load(message);
    EXPECT_EQ(forms.byName(QStringLiteral("kelet")), &first) << "the first loaded of the name";
    EXPECT_EQ(forms.byName(QStringLiteral("frm_msg")), message);

    // Renamed while loaded: the lookup must go by the present name, so the second kelet moves up
    // to be the first match.
    first.setObjectName(QString());
    EXPECT_EQ(forms.byName(QStringLiteral("kelet")), &second);
    second.setObjectName(QStringLiteral("frm_print"));
    EXPECT_EQ(forms.byName(QStringLiteral("kelet")), nullptr);
    EXPECT_EQ(forms.byName(QStringLiteral("frm_print")), &second);
    // The first takes this name later than the second did, yet it wins: the order of loading
    // decides, not the order of renaming.
    first.setObjectName(QStringLiteral("frm_print"));
    EXPECT_EQ(forms.byName(QStringLiteral("frm_print")), &first) << "loaded before the other";

    forms.unload(&first);
    EXPECT_EQ(forms.byName(QStringLiteral("frm_print")), &second);
    first.setObjectName(QStringLiteral("frm_msg"));
    EXPECT_EQ(forms.byName(QStringLiteral("frm_msg")), message) << "an unloaded form's name does not count";
    // Destroyed without an unload: the list must drop it by itself, or the next lookup would
    // return a dangling pointer.
    delete message;
    EXPECT_EQ(forms.byName(QStringLiteral("frm_msg")), nullptr);
    // The name was given while the form was off the list; loading it again makes it count.
    forms.load(&first);
    EXPECT_EQ(forms.byName(QStringLiteral("frm_msg")), &first);
}

TEST_F(MainWindowFrameTest, ModalWindowDimsTheExitButtonAndLocksTheTabs) {
    // The first argument switches the state: this call enters modal mode and the one further down
    // leaves it. Entering changes the exit button's picture and enabled state, the tabs and the
    // registry flag together, and leaving must undo all four, since the flag also blocks closing
    // the window.
    tipul_modaly_win(QStringLiteral("כ"), 1);
    EXPECT_EQ(button("t_exit")->Image(), QStringLiteral("dis_t_exit"));
    EXPECT_FALSE(button("t_exit")->Enabled());
    EXPECT_FALSE(main->tab_win->isEnabled());
    EXPECT_TRUE(windowRegistryState().sw_modaly_win);
    tipul_modaly_win(QStringLiteral("ל"), 1);
    EXPECT_EQ(button("t_exit")->Image(), QStringLiteral("t_exit"));
    EXPECT_TRUE(button("t_exit")->Enabled());
    EXPECT_TRUE(main->tab_win->isEnabled());
    EXPECT_FALSE(windowRegistryState().sw_modaly_win);
}

} // namespace
} // namespace veltra::testing
