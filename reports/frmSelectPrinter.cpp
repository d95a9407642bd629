/*
 * Lets the user pick, type or clear the printer of the session's current entry. The constructor
 * builds and captions the widgets, fills the list through ProfileLoadWinIniList and then shows the
 * stored printer. Saving and deleting write to the same ini section and key, the session's user
 * and entry, which entryPrinter() also looks up by. Those two values are read again at the moment
 * of use, so they have to stay unchanged while the window is open for the heading and the stored
 * choice to agree.
 */
#include "frmSelectPrinter.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "loaded_forms.h"
#include "mdl_printers.h"
#include "reports_state.h"
#include "session_state.h"
#include "station_settings.h"

#include "folders/folders.h"
#include "message_box/message_box.h"
#include "print/printer_registry.h"
#include "vb/vb_values.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltra {
namespace {

// Makes the place name handed to guarded(): "Form_Load" gives "Form_Load---frmSelectPrinter".
QString selectPrinterProc(const char* name) { return QString::fromLatin1(name) + QStringLiteral("---frmSelectPrinter"); }

QString entryPrinter() {
    const SessionState& s = sessionState();
    return get_printer_to_doch(s.login_user, s.curr_knisa);
}

} // namespace

frmSelectPrinter::frmSelectPrinter(QWidget* parent)
    : QDialog(parent), cmbPrinter(new QComboBox(this)), cmdSave(new QPushButton(this)),
      cmdDel(new QPushButton(this)), cmdExit(new QPushButton(this)), lblCaption(new QLabel(this)) {
    setObjectName(QStringLiteral("frmSelectPrinter"));
    loadedForms().load(this);
    cmbPrinter->setObjectName(QStringLiteral("cmbPrinter"));
    // setEditText() has an effect only on an editable box, so without this neither a typed name
    // nor a stored printer outside the list could be shown.
    cmbPrinter->setEditable(true);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdDel->setObjectName(QStringLiteral("cmdDel"));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdDel);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption);
    layout->addWidget(cmbPrinter);
    layout->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });

    guarded(selectPrinterProc("Form_Load"), [this] {
        const bool rtl = foundationState().sw_rtl;
        const Qt::LayoutDirection direction = rtl ? Qt::RightToLeft : Qt::LeftToRight;
        for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(cmdSave), static_cast<QWidget*>(cmdDel),
                           static_cast<QWidget*>(cmdExit), static_cast<QWidget*>(lblCaption)})
            w->setLayoutDirection(direction);
        lblCaption->setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        setWindowTitle(GetCaption(QStringLiteral("frmSelectPrinterCaption"), QStringLiteral("בחירת מדפסת לדוח")));
        QString heading =
            GetCaption(QStringLiteral("frmSelectPrinterLblCaption"), QStringLiteral("בחירת מדפסת לדוח בכניסה: $1"));
        // The entry code takes the place of $1 here, after the caption is fetched, so a translated
        // heading must keep the $1 mark to show the entry.
        heading.replace(QStringLiteral("$1"), sessionState().curr_knisa);
        lblCaption->setText(heading);
        cmdSave->setText(GetCaption(QStringLiteral("frmSelectPrinterCmdSaveCaption"), QStringLiteral("אישור")));
        cmdDel->setText(GetCaption(QStringLiteral("frmSelectPrinterCmdDelCaption"), QStringLiteral("שחזר ברירת מחדל")));
        cmdExit->setText(GetCaption(QStringLiteral("frmSelectPrinterCmdExitCaption"), QStringLiteral("ביטול")));
        cmdSave->setToolTip(
            GetCaption(QStringLiteral("frmSelectPrinterCmdSaveToolTip"), QStringLiteral("שמירת מדפסת לדו\"ח")));
        cmdDel->setToolTip(
            GetCaption(QStringLiteral("frmSelectPrinterCmdDelToolTip"), QStringLiteral("מחיקת מדפסת לדו\"ח")));
        cmdExit->setToolTip(GetCaption(QStringLiteral("frmSelectPrinterCmdExitToolTip"), QStringLiteral("יציאה ללא שמירה")));
        // With the setting at 1 the window gets a plain colour and background_ stays null, which
        // is what tells paintEvent() to draw no picture. Otherwise the picture follows the reading
        // direction, and one that fails to load also leaves background_ null.
        if (vb::Val(stationSettings().g_background) == 1) {
            QPalette p = palette();
            p.setColor(QPalette::Window, QColor(0xFE, 0xFD, 0xEB));
            setPalette(p);
            setAutoFillBackground(true);
        } else {
            background_.load(folders::programFolder() + QStringLiteral("veltra_pictures/") +
                             (rtl ? QStringLiteral("p_kelet_r.jpg") : QStringLiteral("p_kelet_r_eng.jpg")));
        }
        ProfileLoadWinIniList(*cmbPrinter, QStringLiteral("PrinterPorts"));
        // This has to follow the filling of the list: the first item added to an empty combo box
        // becomes the current one and would replace the text set here.
        cmbPrinter->setEditText(entryPrinter());
    }, false);
}

frmSelectPrinter::~frmSelectPrinter() { loadedForms().unload(this); }

// Stretches the picture over the whole window without keeping its proportions. The child widgets
// paint after their parent, so they stay on top of it.
void frmSelectPrinter::paintEvent(QPaintEvent* event) {
    if (!background_.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(rect(), background_);
    }
    QDialog::paintEvent(event);
}

// Cuts the first item off rest and returns it. With "A", NUL, "B", NUL in rest it returns "A" and
// leaves "B", NUL. When no NUL is left the whole remainder is the item and rest becomes empty,
// which ends the caller's loop.
QString frmSelectPrinter::GetNextToken(QString& rest) {
    const qsizetype end = rest.indexOf(QChar(0));
    const QString item = end < 0 ? rest : rest.left(end);
    rest = end < 0 ? QString() : rest.mid(end + 1);
    return item;
}

int16_t frmSelectPrinter::ProfileLoadWinIniList(QComboBox& list, const QString& section) {
    // The key names of the section, each ended by a NUL character, as the
    // profile functions return them.
    QString names;
    // Other section names leave names empty, so nothing is added for them. The comparison ignores
    // case.
    if (section.compare(QLatin1String("PrinterPorts"), Qt::CaseInsensitive) == 0)
        for (const QString& printer : print::printerNames())
            names += printer + QChar(0);
    while (!names.isEmpty()) {
        const QString item = GetNextToken(names);
        if (!item.isEmpty())
            list.addItem(item);
    }
    // The list is not cleared first, so the count includes items it held before the call.
    return int16_t(list.count());
}

// The user is the section and the entry is the key. DeletePrinterToDoch() must use the same pair
// to reach the value written here.
void frmSelectPrinter::SavePrinterToDoch(const QString& printer) {
    const SessionState& s = sessionState();
    try {
        general().WriteToIniFile(s.login_user, s.curr_knisa, printer, reportsState().g_printer_to_doch_ini_path);
    } catch (...) {
        // The choice is simply not kept.
    }
}

void frmSelectPrinter::DeletePrinterToDoch() {
    const SessionState& s = sessionState();
    try {
        general().WriteToIniFile(s.login_user, s.curr_knisa, QString(), reportsState().g_printer_to_doch_ini_path);
    } catch (...) {
    }
}

// A blank name closes the window and leaves the stored choice as it is. An unknown printer brings
// a message, puts the stored printer back in the box and keeps the window open for another try.
// The trimming serves the blank test alone: the name is checked and saved as typed.
void frmSelectPrinter::cmdSave_Click() {
    guarded(selectPrinterProc("cmdSave_Click"), [this] {
        const QString printer = cmbPrinter->currentText();
        if (vb::Trim(printer).isEmpty()) {
            close();
            return;
        }
        if (!check_exist_printer(printer)) {
            MsgBox(GetMessage(QStringLiteral("111"), QStringLiteral("לא מוגדרת מדפסת בשם: $1"), printer),
                   msgbox::Critical | (foundationState().sw_rtl ? msgbox::RightToLeft : 0));
            cmbPrinter->setEditText(entryPrinter());
            return;
        }
        SavePrinterToDoch(printer);
        close();
    }, false);
}

void frmSelectPrinter::cmdDel_Click() {
    guarded(selectPrinterProc("cmdDel_Click"), [this] {
        DeletePrinterToDoch();
        // Read after the deletion, so the box takes whatever the lookup gives once the entry's own
        // choice has been written over.
        cmbPrinter->setEditText(entryPrinter());
        close();
    }, false);
}

void frmSelectPrinter::cmdExit_Click() { close(); }

} // namespace veltra
