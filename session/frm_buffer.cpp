#include "frm_buffer.h"

#include "event_guard.h"
#include "foundation_state.h"
#include "loaded_forms.h"
#include "mdl_system.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>
#include <QVBoxLayout>

namespace veltra {
namespace {
frm_buffer* loadedInstance = nullptr;

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& toolTip) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(toolTip);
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
    lines.setAlignment(Qt::AlignLeading);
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
    resize(640, 420);
    loadedInstance = this;
}

frm_buffer::~frm_buffer() {
    if (loadedInstance == this)
        loadedInstance = nullptr;
}

frm_buffer* frm_buffer::loaded() { return loadedInstance; }

void frm_buffer::cmd_end_Click() {
    // The fault window shows, so the handler ends the session and the program.
    tipul_vb_err(0, r_buffer->toPlainText(), QStringLiteral("Takalat_4gl"), true);
}

void frm_buffer::closeEvent(QCloseEvent* event) {
    if (!cmd_end->isHidden()) {
        event->ignore();
        guarded(QStringLiteral("Form_Unload--- frm_buffer"), [this] { cmd_end_Click(); });
        return;
    }
    QDialog::closeEvent(event);
}

void frm_buffer::reject() {
    // Escape closes the window as any other close does.
    if (!cmd_end->isHidden()) {
        guarded(QStringLiteral("Form_Unload--- frm_buffer"), [this] { cmd_end_Click(); });
        return;
    }
    QDialog::reject();
}

} // namespace veltra
