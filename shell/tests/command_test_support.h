#pragma once
// Shared by the tests of the main window's commands: an input screen that
// records what the commands ask of it and answers as each test sets, loaded
// and registered as an input screen registers, and the main window shown so
// that its shortcuts reach it.

#include "shell_test_support.h"

#include "mdl_arr_window.h"
#include "mdl_screen_event.h"
#include "mdl_system.h"
#include "mdl_stop_key_board.h"
#include "message_box/input_box.h"
#include "session_state.h"

#include <QApplication>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>

namespace veltra::testing {

class CommandScreen : public kelet {
public:
    QStringList calls;
    bool holdRow = false;     // the user is kept on an unsaved row
    bool emptyRecord = false; // the current record holds no data
    bool badCriteria = false; // a criteria value is refused
    bool deleteAtHost = true; // false: a blank row, taken away here
    QString field = QStringLiteral("kod_lakoach");
    // The command in progress as the unsaved-row check saw it.
    QString commandSeen;

    bool unsaved_lefted_row() override {
        commandSeen = sessionState().g_curr_menu_cmd;
        calls << QStringLiteral("unsaved_lefted_row");
        return holdRow;
    }
    QString get_curr_sade_name() override { return field; }
    bool before_send_del() override { return deleteAtHost; }
    bool check_if_curr_rec_is_empty() override { return emptyRecord; }
    bool check_all_val_before_make_where_st() override {
        calls << QStringLiteral("check_all_val_before_make_where_st");
        return badCriteria;
    }
    void make_where_st() override { calls << QStringLiteral("make_where_st"); }
    void criterion(bool from_toolbar) override { calls << QStringLiteral("criterion %1").arg(from_toolbar); }
    void showLastCriteria() override { calls << QStringLiteral("showLastCriteria"); }
    void back_to_original_screen(const QString& kind, const QString& text) override {
        calls << QStringLiteral("back_to_original_screen ") + kind + text;
    }
    void new_record() override { calls << QStringLiteral("new_record ") + sessionState().g_curr_menu_cmd; }
    void zar_rahav() override { calls << QStringLiteral("zar_rahav"); }
    void after_idkun_orech() override { calls << QStringLiteral("after_idkun_orech"); }
};

class CommandTest : public ShellTest {
protected:
    // One printer, so that printing can go on.
    std::optional<veltra::testing::FilePrinters> printers{std::in_place, QStringList{QStringLiteral("Office")}};

    void SetUp() override {
        ShellTest::SetUp();
        main->show();
        QApplication::setActiveWindow(main.get());
    }

    void TearDown() override {
        ShellTest::TearDown();
    }

    // An input screen for window "win" with every command allowed, loaded,
    // registered and active; program blank unless given.
    CommandScreen* openCommandScreen(const QString& program = QString(), const QString& mode = QStringLiteral("zar")) {
        auto* screen = new CommandScreen;
        window_details record = yesRecord(0, QStringLiteral("win"));
        record.prog_name = program.leftJustified(20);
        screen->state.sw_show = mode;
        screen->win_num = ins_arr_window(record);
        screen->WindowCaptionFrom4gl = QStringLiteral("win");
        screen->state.win_name = record.name;
        screen->state.prog_name = record.prog_name;
        main->showChildForm(screen);
        screen->Form_Activate();
        return screen;
    }

    // The header an input screen of window "win" sends: names, row key,
    // view mode.
    static QString screenHeader(const QString& program = QString(), const QString& mode = QStringLiteral("zar")) {
        return QStringLiteral("win").leftJustified(20) + program.leftJustified(20) + QStringLiteral("1").leftJustified(8) +
               mode.leftJustified(10);
    }

    // A key pressed as the user presses it, in the main window.
    void press(const QKeySequence& keys) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : main.get();
        QTest::keySequence(target, keys);
    }

    // The host is answering: the session takes input again.
    void hostAnswered() {
        unlocked_mouse_and_key_board();
        sessionState().sw_before_row_sent = false;
        main->Toolbar_main->setEnabled(true);
    }

    QStringList ops() const {
        QStringList list;
        for (const ClientRecord& r : sent)
            list << r.op;
        return list;
    }
};

} // namespace veltra::testing
