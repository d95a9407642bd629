/*
 * Shows a fault and lets the user end the program, print a report or mail it. Printing and mailing
 * share one report, built afresh at each click from the session, the loaded windows and the shown
 * text, while ending hands on the shown text alone. The close button doubles as the window's
 * state: while it is hidden the window closes like a plain dialog, and once it shows, closing or
 * Escape takes the same path as the button.
 */
#include "frm_buffer.h"

#include "VORIREV.h"
#include "directory_user.h"
#include "event_guard.h"
#include "frm_tikshoret.h"
#include "kelet.h"
#include "loaded_forms.h"
#include "main_commands.h"
#include "mdl_system.h"
#include "program_info.h"
#include "report_delivery.h"
#include "session_state.h"
#include "station_settings.h"
#include "status_panel.h"
#include "foundation_state.h"

#include "codepage/codepage.h"
#include "common_dialog/common_dialog.h"
#include "profile/profile_file.h"
#include "vb/vb_values.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QPrinter>
#include <QTextDocument>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTextOption>
#include <QVBoxLayout>

namespace veltra {
namespace {
// The window that loaded() returns: the one constructed last, or null. It does not own the window.
frm_buffer* loadedInstance = nullptr;

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& toolTip) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(toolTip);
    // A push button in a QDialog is auto-default unless told otherwise, so without this the Enter
    // key could press one of them, even the one that ends the program.
    b->setAutoDefault(false);
    return b;
}
} // namespace

frm_buffer::frm_buffer(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_buffer"));
    loadedForms().load(this);
    setWindowTitle(QStringLiteral("VeltraPlus-Error"));
    const Qt::LayoutDirection direction = foundationState().sw_rtl ? Qt::RightToLeft : Qt::LeftToRight;
    setLayoutDirection(direction);

    r_buffer = new QTextEdit(this);
    r_buffer->setObjectName(QStringLiteral("r_buffer"));
    r_buffer->setAcceptRichText(false);
    // Every line reads in the interface's direction, also one that begins
    // with a Latin word (the first two of a program fault do).
    QTextOption lines = r_buffer->document()->defaultTextOption();
    lines.setTextDirection(direction);
    // The leading edge is the left one under left to right and the right one under right to left,
    // so the alignment follows the direction set above.
    lines.setAlignment(Qt::AlignLeading);
    // The option changed above is a copy; the document takes the changes only when it is set back.
    r_buffer->document()->setDefaultTextOption(lines);
    cmd_end = button(this, "cmd_end", QStringLiteral("סגירת היישום"), QStringLiteral("יציאה מהיישום"));
    cmd_print = button(this, "cmd_print", QStringLiteral("הדפס תוכן תקלה"), QStringLiteral("הדפס תוכן תקלה"));
    cmd_send_email = button(this, "cmd_send_email", QStringLiteral("שלח  תקלה ב  Email"),
                            QStringLiteral(" Email שלח תוכן תקלה  ב "));
    txt_email = new QLineEdit(this);
    txt_email->setObjectName(QStringLiteral("txt_email"));
    txt_email->setReadOnly(true);
    lbl_email = new QLabel(this);
    lbl_email->setObjectName(QStringLiteral("lbl_email"));
    lbl_email->setText(QStringLiteral("Email:"));

    auto* row = new QHBoxLayout;
    row->addWidget(cmd_end);
    row->addWidget(cmd_print);
    row->addWidget(cmd_send_email);
    row->addStretch();
    row->addWidget(lbl_email);
    row->addWidget(txt_email);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(r_buffer, 1);
    layout->addLayout(row);

    // The bottom row shows once a fault has been put into the window.
    for (QWidget* w : {static_cast<QWidget*>(cmd_end), static_cast<QWidget*>(cmd_print),
                       static_cast<QWidget*>(cmd_send_email), static_cast<QWidget*>(txt_email),
                       static_cast<QWidget*>(lbl_email)})
        w->setVisible(false);

    connect(cmd_end, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("cmd_end_Click--- frm_buffer"), [this] { cmd_end_Click(); }); });
    connect(cmd_print, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("cmd_print_Click--- frm_buffer"), [this] { cmd_print_Click(); }); });
    connect(cmd_send_email, &QPushButton::clicked, this, [this] {
        guarded(QStringLiteral("cmd_send_email_Click--- frm_buffer"), [this] { cmd_send_email_Click(); });
    });

    // The receiving path has kept the last record since the start.
    last_data_arrival = sessionState().last_data_arrival.joined();

    // Mailing is offered only with the station's mail gateway and sender.
    guarded(QStringLiteral("Form_Load--- frm_buffer"), [this] {
        txt_email->setText(supportMailbox());
        const StationSettings& station = stationSettings();
        // Both settings are needed, and one made of blanks counts as missing: a gateway of three
        // blanks disables the button and the address.
        const bool mail = !vb::Trim(station.g_gateway).isEmpty() && !vb::Trim(station.g_my_mail).isEmpty();
        cmd_send_email->setEnabled(mail);
        txt_email->setEnabled(mail);
    });
    resize(640, 420);
    // Set last, so code that runs during the construction does not get a half-built window from
    // loaded().
    loadedInstance = this;
}

frm_buffer::~frm_buffer() {
    // If a second window was built after this one, the pointer is already its own and has to
    // survive this destructor.
    if (loadedInstance == this)
        loadedInstance = nullptr;
}

frm_buffer* frm_buffer::loaded() { return loadedInstance; }

void frm_buffer::cmd_end_Click() {
    // The fault window shows, so the handler ends the session and the program.
    tipul_vb_err(0, r_buffer->toPlainText(), QStringLiteral("Takalat_4gl"), true);
}

QString frm_buffer::supportMailbox() {
    return profile::readString(QStringLiteral("Support"), QStringLiteral("Mailbox"), QString(),
                               installation_settings_path());
}

// Gathers the values first and joins them in one expression. Labels are padded to 21 characters so
// that the values line up: "USER:" has 5 and gets 16 blanks. A window that is not loaded leaves
// its fields empty, but the lines and separators stay, so the layout does not shift.
QString frm_buffer::get_r_bffer_text() const {
    const QString crlf = QStringLiteral("\r\n");
    auto label = [](const char* text) { return QString::fromLatin1(text).leftJustified(21); };
    const SessionState& s = sessionState();
    QString title, concern, company;
    if (const frm_tikshoret* session = frm_tikshoret::loaded()) {
        title = session->init_title;
        concern = vb::Trim(session->conc);
        company = vb::Trim(session->hevra);
    }
    // At most five characters of the panel's text; empty without a main window or that panel.
    QString panel;
    if (const VORIREV* main = VORIREV::loaded())
        if (const StatusPanel* third = main->StatusBar1_Panels(3))
            panel = third->Text().left(5);
    // Read once, so that the date and the time of day belong to the same moment, even at midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const ProgramVersion version = programVersion();
    // Filled only when the active child window is a kelet; the cast gives null for another kind of
    // window or for none.
    QString record;
    if (auto* screen = qobject_cast<kelet*>(activeChildForm()))
        record = screen->get_curr_record_data_to_err_window();
    const QString blanks(3, QLatin1Char(' '));
    // The user name is padded and also cut: one of 25 characters loses its last 5, one of 4 gets
    // 16 blanks.
    return label("USER:") + s.login_user.leftJustified(20, QLatin1Char(' '), true) + crlf + label("Time:") +
           now.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ;  ") +
           now.toString(QStringLiteral("HH:mm:ss")) + crlf + label("KNISA:") + s.curr_knisa + crlf + crlf + title +
           blanks + QStringLiteral(" ; ") + concern + QStringLiteral(" ; ") + blanks + company +
           QStringLiteral(" ; ") + blanks + panel + crlf + label("D.B:Conc:Hevra:") + title + blanks + concern +
           blanks + company + crlf + label("Version Number:") + QStringLiteral("Version ") +
           QString::number(version.major) + QLatin1Char('.') + QString::number(version.minor) + QLatin1Char('.') +
           QString::number(version.revision) + crlf + label("Last DataArrival:") + last_data_arrival + crlf +
           record + crlf;
}

// The upper part ends its lines with CR LF, while toPlainText separates lines with a bare LF, so
// the result mixes the two; the mail command evens them out before writing.
QString frm_buffer::reportDocument() const {
    return get_r_bffer_text() + QStringLiteral("The Erorr: ") + QStringLiteral("\r\n") + r_buffer->toPlainText();
}

void frm_buffer::cmd_print_Click() {
    QPrinter printer;
    commondialog::Request request;
    request.kind = commondialog::Kind::Printer;
    request.flags = commondialog::kPrintReturnDc | commondialog::kPrintNoPageNumbers;
    if (r_buffer->textCursor().hasSelection())
        request.flags |= commondialog::kPrintSelection;
    // The request holds only the address, so the printer has to outlive the dialog; the same
    // object then prints the document.
    request.printer = &printer;
    // A cancelled printer dialog ends the command without a word.
    if (!commondialog::ask(this, request).accepted)
        return;
    // The whole document is printed, a selection or not; the window's own
    // text is never touched.
    QTextDocument document;
    // Set as plain text, so angle brackets in a fault or a record print as they are and are not
    // taken for markup.
    document.setPlainText(reportDocument());
    document.print(&printer);
}

void frm_buffer::cmd_send_email_Click() {
    const QString path = general().get_windows_temporary_path(QStringLiteral("takala_by_email.txt"));
    QFile::remove(path);
    QFile file(path);
    // Throwing here stops the command before the mail step, so no mail is started without a report
    // file.
    if (!file.open(QIODevice::WriteOnly))
        throw vb::VbError(vb::PermissionDenied, file.errorString());
    QString text = reportDocument();
    // Matches only an LF with no CR before it: "a\r\nb\nc" becomes "a\r\nb\r\nc". A plain
    // replacement would turn the existing CR LF into CR CR LF.
    text.replace(QRegularExpression(QStringLiteral("(?<!\r)\n")), QStringLiteral("\r\n"));
    file.write(codepage::encode(text));
    // Closing flushes the buffered bytes, so the file is complete before its path goes to the mail
    // step.
    file.close();
    SendErrorReportMail(false, path);
}

void frm_buffer::closeEvent(QCloseEvent* event) {
    // isHidden tells the button's own state. isVisible would also be false whenever the window
    // itself is not on the screen, and a close would then skip the handler.
    if (!cmd_end->isHidden()) {
        // Refused before the handler runs, so the window stays open if the handler returns.
        event->ignore();
        guarded(QStringLiteral("Form_Unload--- frm_buffer"), [this] { cmd_end_Click(); });
        return;
    }
    QDialog::closeEvent(event);
}

// QDialog::closeEvent also calls this for a visible dialog. The button is hidden on that path, so
// the call goes on to the base class and the handler does not run a second time.
void frm_buffer::reject() {
    // Escape closes the window as any other close does.
    if (!cmd_end->isHidden()) {
        guarded(QStringLiteral("Form_Unload--- frm_buffer"), [this] { cmd_end_Click(); });
        // Leaving without the base call keeps the dialog open, as the refused close event does.
        return;
    }
    QDialog::reject();
}

} // namespace veltra
