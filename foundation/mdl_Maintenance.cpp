#include "mdl_Maintenance.h"

#include "BufferModule.h"
#include "MsgBoxModule.h"
#include "StackModule.h"
#include "VORIREV.h"
#include "command_registry.h"
#include "command_toolbar.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frm_buffer.h"
#include "frm_tikshoret.h"
#include "main_commands.h"
#include "mdl_stop_key_board.h"
#include "mdl_system.h"
#include "mdl_word.h"
#include "message_box/message_box.h"
#include "screen_pointer.h"
#include "session_state.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

namespace veltra {
namespace {

void showFaultWindowButtons(frm_buffer& window) {
    window.cmd_end->setVisible(true);
    window.cmd_print->setVisible(true);
    window.cmd_send_email->setVisible(true);
    window.txt_email->setVisible(true);
    window.lbl_email->setVisible(true);
    window.setWindowTitle(QStringLiteral("תוכן ההודעה"));
}

} // namespace

void design_frm_buffer_for_takala(const QVariant& text, QString& kind) {
    VORIREV* main = VORIREV::loaded();
    if (!main)
        return;
    if (!main->isVisible()) {
        unlocked_mouse_and_key_board();
        MsgBox(text, msgbox::Critical | msgbox::RightToLeft, QStringLiteral("תקלת SERVER "));
        stop_and_end_project();
        return;
    }

    frm_buffer* window = frm_buffer::loaded();
    if (!window) {
        closeFrmStopProccess();
        resetScreenPointer();
        main->f_buffer->setText(foundationState().g_takalat_menu_caption);
        main->f_buffer->setVisible(true);
        main->f_buffer->setEnabled(true);
        display_hodaa(QStringLiteral("takalat_4gl"));
        unlocked_mouse_and_key_board();
        unloadForm(loadedForm(QStringLiteral("frm_animation")));
        window = new frm_buffer(main);
        showFaultWindowButtons(*window);
    }

    // Each fault text directly after the earlier ones.
    QTextCursor end(window->r_buffer->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text.toString());

    if (kind != QLatin1String("vb_err")) {
        if (frm_tikshoret* session = frm_tikshoret::loaded())
            session->sw_comm_fault = true;
    }
}

void tipul_hodaa(const QString& source_letter, const QString& text, const QVariant& order_letter) {
    Q_UNUSED(source_letter);
    Q_UNUSED(order_letter);
    VORIREV* main = VORIREV::loaded();
    if (text.trimmed().isEmpty()) {
        force_del_hodaa();
        return;
    }
    if (!foundationState().sw_status_bar_visible || !main)
        return;
    main->Status_Msg_text->setText(text);
    main->Status_Msg_text->setToolTip(text);
    main->StatusBar1->hide();
    main->Status_Msg->show();
    if (!IsLoaded(QStringLiteral("frm_print")))
        main->Timer_Status_Msg->start();
}

void force_del_hodaa() {
    VORIREV* main = VORIREV::loaded();
    if (!main)
        return;
    main->Status_Msg_text->clear();
    main->Status_Msg_text->setToolTip(QString());
    main->Status_Msg->hide();
    main->Timer_Status_Msg->stop();
    main->StatusBar1->setVisible(foundationState().sw_status_bar_visible);
}

void img_Toolbar_main(const QString& button_key, const QString& image_key, const QString& tool_tip) {
    guarded(QStringLiteral("img_Toolbar_main--- mdl_Maintenance"), [&] {
        ToolbarButton* button = mainToolbarButton(button_key);
        button->setImage(image_key);
        if (!tool_tip.isEmpty())
            button->setToolTipText(tool_tip);
    });
}

void img_Toolbar_main_by_sw(const QString& letter, const QString& button_key, const QString& tool_tip) {
    img_Toolbar_main(button_key,
                     letter == QStringLiteral("כ") ? button_key : QStringLiteral("dis_") + button_key.trimmed(),
                     tool_tip);
}

void enabled_all_files(bool enabled, const QString& kind) {
    guarded(QStringLiteral("enabled_all_files--- mdl_Maintenance"), [&] {
        const bool tree = kind == QLatin1String("Tree");
        const bool preview = kind == QLatin1String("frm_print");
        const bool criteria = kind == QLatin1String("criteria");
        const bool special = tree || preview || criteria;
        auto enable = [](const char* name, bool on) { mainMenuItem(QString::fromLatin1(name))->setEnabled(on); };

        for (const char* name :
             {"f_kod_peula", "f_tofes", "f_open_menu", "f_style", "f_window", "f_help", "f_addCurEnter2Fav"})
            enable(name, enabled);
        for (const char* name : {"f_instrument", "f_file", "f_help", "f_design"})
            enable(name, special || enabled);
        if (special)
            enable("f_sheilta", enabled);
        enable("f_data", enabled);
        enable("f_doch", enabled);
        visible_at_instrument(preview);
        enable("f_edit", tree ? false : preview ? enabled : true);
        if (tree)
            enable("f_auto_size_cols", false);
        QAction* fastFind = mainMenuItem(QStringLiteral("F_chkFastFind"));
        if (tree) {
            if (menuItemEnabled(fastFind) && !sessionState().sw_find_with_ws)
                fastFind->setVisible(true);
        } else if (!preview) {
            fastFind->setVisible(false);
        }
        mainMenuItem(QStringLiteral("mnClearKestroFile"))->setVisible(sessionState().sw_msg_log);
    });
}

void visible_at_instrument(bool show) {
    guarded(QStringLiteral("visible_at_instrument--- mdl_Maintenance"), [&] {
        for (const char* name : {"f_sep67", "f_email_doch_from_bizua", "f_go_to_page", "f_printer_setup",
                                 "f_print_define_page", "f_change_zoom", "f_print", "f_word_file"})
            mainMenuItem(QString::fromLatin1(name))->setVisible(show);
        for (const char* name : {"f_win_size", "f_unsaved_row", "f_clear_combo_knisot"})
            mainMenuItem(QString::fromLatin1(name))->setVisible(!show);
    });
}

void update_globals_for_continue(const QString& op, const QString& obj, const QString& obj_num, const QString& data,
                                 const QString& header, const QString& win) {
    SessionState& s = sessionState();
    const bool clearing = op.isEmpty() && obj.isEmpty() && data.isEmpty();
    const bool heldIsProtected = s.g_continue_op == QLatin1String("PRESS_KEY") ||
                                 s.g_continue_data == QLatin1String("FIND") ||
                                 s.g_continue_op == QLatin1String("ISHUR_WIN");
    if (!clearing && heldIsProtected)
        return;
    s.g_continue_op = op;
    s.g_continue_obj = obj;
    s.g_continue_obj_num = obj_num;
    s.g_continue_data = data;
    s.g_continue_header = header;
    s.g_continue_win = win;
}

void end_process(bool fault) {
    const StackScope trace(QStringLiteral("end_process"));
    EndLog();
    StopRecoredBuffer();
    if (IsLoaded(QStringLiteral("frm_print")))
        word_quit(false);
    else
        word_ipus_obj();
    sessionState().sw_takala = fault;

    frm_tikshoret* session = frm_tikshoret::loaded();
    if (!session || session->socketState() != RecordWriter::kConnected) {
        ClearBuffer(true);
        foundationState().sw_is_buffer = false;
        if (session)
            session->tcpclient_Close(true, 1);
        end_project();
        return;
    }
    session->send_data(QStringLiteral("CLOSE_MENU"), QString(), QString(), QString(), QString(), false);
    if (sessionState().curr_knisa == QLatin1String("919")) {
        // Entry 919 does not wait for the host's answer.
        end_project();
    }
}

void open_process_by_shell(const QVariant& entry, const QString& extra) {
    if (const ClientStarter& start = foundationState().client_starter)
        start(entry.toString(), extra);
    sessionState().g_key_list_parms.clear();
}

void setClientStarter(ClientStarter starter) { foundationState().client_starter = std::move(starter); }

} // namespace veltra
