#pragma once
// Shared by the main window's tests: a fresh start as the foundation's tests
// have it, the communication form writing to a recorded host link, the main
// window loaded, and input screens opened as child windows with their window
// records in the window table.

#include "../../foundation/tests/foundation_test_support.h"

#include "VORIREV.h"
#include "command_registry.h"
#include "command_toolbar.h"
#include "kelet.h"
#include "loaded_forms.h"
#include "mdl_system.h"
#include "shell_state.h"
#include "station_settings.h"
#include "window_registry_state.h"

#include <QAction>
#include <QMdiArea>
#include <memory>

namespace veltra::testing {

// A record whose every switch is blank, for window n.
inline window_details blankRecord(int16_t num, const QString& name = QStringLiteral("win")) {
    window_details r;
    r.num = num;
    r.sys_num = num;
    r.name = name.leftJustified(20);
    r.prog_name = QString(20, QLatin1Char(' '));
    r.style = QStringLiteral("     ");
    for (QString* letter :
         {&r.sw_modal, &r.sw_kod_peula, &r.sw_new_rec, &r.del_rec, &r.sw_copy_rec, &r.sw_insert_rec, &r.sw_copy_fld,
          &r.sw_show, &r.sw_idkun, &r.sw_order, &r.sw_update, &r.sw_ishur_win, &r.sw_del_win, &r.sw_hataka,
          &r.sw_undo_row, &r.sw_ishur, &r.sw_navigation, &r.sw_hadpasa, &r.sw_close_win, &r.sw_tofes, &r.sw_sgira})
        *letter = QStringLiteral(" ");
    return r;
}

// A record whose every switch says yes.
inline window_details yesRecord(int16_t num, const QString& name = QStringLiteral("win")) {
    window_details r = blankRecord(num, name);
    for (QString* letter :
         {&r.sw_kod_peula, &r.sw_new_rec, &r.del_rec, &r.sw_copy_rec, &r.sw_insert_rec, &r.sw_copy_fld, &r.sw_show,
          &r.sw_idkun, &r.sw_order, &r.sw_update, &r.sw_ishur_win, &r.sw_del_win, &r.sw_hataka, &r.sw_undo_row,
          &r.sw_ishur, &r.sw_navigation, &r.sw_hadpasa, &r.sw_tofes, &r.sw_sgira})
        *letter = QStringLiteral("כ");
    r.style = QStringLiteral("both ");
    return r;
}

class ShellTest : public FoundationTest {
protected:
    QList<ClientRecord> sent;
    bool linkClosed = false;
    std::unique_ptr<frm_tikshoret> session;
    std::unique_ptr<VORIREV> main;

    void SetUp() override {
        FoundationTest::SetUp();
        shellState().reset();
        stationSettings().reset();
        windowRegistryState().reset();
        sessionState().login_user = QStringLiteral("dana").leftJustified(20);
        session = std::make_unique<frm_tikshoret>();
        session->setRecordWriter(std::make_unique<RecordingWriter>(&sent, &linkClosed));
        main = std::make_unique<VORIREV>();
        main->resize(1000, 700);
        resetProgramEnd();
    }

    void TearDown() override {
        main.reset();
        session.reset();
        // A form a test left loaded (a report's tab window) would still
        // count as loaded in the next test; the program starts with none,
        // as its end leaves them. A form the fixture holds goes with the
        // fixture, before the unloaded forms are destroyed.
        unloadEveryForm();
        shellState().reset();
        stationSettings().reset();
        windowRegistryState().reset();
        resetProgramEnd();
        FoundationTest::TearDown();
    }

    // Registers the record at position num - 1 and shows a screen for it.
    template <class Screen = kelet>
    Screen* openScreen(const window_details& record, const QString& displayMode = QStringLiteral("zar")) {
        windowRegistryState().arr_window[record.num - 1] = record;
        auto* screen = new Screen;
        screen->win_num = record.num;
        screen->state.sw_show = displayMode;
        screen->WindowCaptionFrom4gl = record.name.trimmed();
        screen->state.win_name = record.name.leftJustified(20, QLatin1Char(' '), true);
        screen->state.prog_name = record.prog_name.leftJustified(20, QLatin1Char(' '), true);
        main->showChildForm(screen);
        return screen;
    }

    CommandState state(const char* name) const { return main->commands().state(QString::fromLatin1(name)); }
    QAction* item(const char* name) const { return main->commands().item(QString::fromLatin1(name)); }
    ToolbarButton* button(const char* key) const { return main->Toolbar_main->Buttons(QString::fromLatin1(key)); }

    // Whether a run-time error was reported under that label.
    bool reported(const QString& label) const {
        for (const QString& record : errorRecords())
            if (record.contains(QStringLiteral("proc:  ") + label + QStringLiteral("   ;")))
                return true;
        return false;
    }

    // A child window that is not an input screen (the menu tree's place).
    QWidget* openTree() {
        auto* tree = new QWidget;
        tree->setObjectName(QStringLiteral("Tree"));
        main->showChildForm(tree);
        return tree;
    }

    // The error document's records, its heading left out.
    QStringList errorRecords() const {
        QStringList lines = fileText(foundationState().path_err_log).split(QStringLiteral("\r\n"));
        lines.removeAll(QString());
        if (!lines.isEmpty())
            lines.removeFirst();
        return lines;
    }
};

} // namespace veltra::testing
