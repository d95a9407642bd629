#include "mdl_Maintenance.h"

#include "BufferModule.h"
#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "StackModule.h"
#include "VORIREV.h"
#include "foundation_state.h"
#include "frm_buffer.h"
#include "frm_tikshoret.h"
#include "mdl_stop_key_board.h"
#include "mdl_system.h"
#include "mdl_word.h"
#include "folders/folders.h"
#include "message_box/message_box.h"
#include "screen_pointer.h"
#include "session_state.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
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

void set_mdi_caption(int16_t w_mode, const QString& w_code, const QString& w_name) {
    Q_UNUSED(w_code);
    Q_UNUSED(w_name);
    if (w_mode != 0)
        return;
    QString title = GetCaption(QStringLiteral("mdi_caption_0"), QStringLiteral("$1"));
    title.replace(QLatin1String("$1"), sessionState().login_user);
    VORIREV::get().setWindowTitle(title);
}

void set_vorirev_backcolor(const QVariant& w_mode) {
    QWidget* area = VORIREV::get().centralWidget();
    if (!area)
        return;
    const int mode = w_mode.toInt();
    if (mode != 0 && mode != 1)
        return;
    // Colours as the host's numbers give them: blue in the high byte.
    const QColor colour = mode == 0 ? QColor(104, 138, 186) : QColor(254, 253, 235);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, colour);
    area->setPalette(palette);
    area->setAutoFillBackground(true);
}

void del_files() {
    // The fixed work files lie in the temporary folder; one that is already
    // gone is no fault, one that cannot go is noted and the rest still go.
    const QString temp = folders::privateTempFolder();
    QStringList names{QStringLiteral("Veltra_Z2U.RTF")};
    names += QDir(temp).entryList({QStringLiteral("veltra_data*")}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        const QString path = temp + name;
        if (QFileInfo::exists(path) && !QFile::remove(path))
            write_err_doc_line(0, QStringLiteral("cannot delete ") + path + QStringLiteral(" at function del_files"));
    }
}

} // namespace veltra
