/*
 * Builds the print window and keeps it in step with the shared choice. The constructor lays out
 * the controls, connects the boxes and buttons, then fills the printer list and the page range
 * from the preset. From then on the change handlers write what the user enters straight into the
 * choice, so it stays there after Cancel as well. Print has to pass choiceIsPrintable first, while
 * the page numbers are worked out from the range text only after the window has ended.
 */
#include "frmPrintDialog.h"

#include "PrinterModule.h"

#include "dialog_library/dialog_captions.h"
#include "geometry/twips.h"
#include "message_box/message_box.h"
#include "print/printer_registry.h"
#include "vb/vb_values.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace veltra::tovrel_printer_dialog {
namespace {

// The up-down's range.
constexpr int kMostCopies = 999;

// The layout below is written in twips; only the two arrow buttons are placed in pixels, from the
// size of the widget that holds them.
QRect at(int left, int top, int width, int height) { return twips::toPixels(left, top, width, height); }


QFont dialogFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    return font;
}

// Takes its rectangle in twips and converts it here, so a caller must not convert it first. The
// parent owns the frame.
QGroupBox* frameAt(QWidget* parent, const QString& caption, const QRect& twipsRect) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setGeometry(at(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height()));
    // Qt hands this font down to the frame's children that set none of their own.
    frame->setFont(dialogFont());
    return frame;
}

QLabel* labelAt(QWidget* parent, const QString& text, const QRect& twipsRect) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(at(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height()));
    return label;
}

// A printer; the default printer's carries a tick.
QIcon printerPicture(bool isDefault) {
    QPixmap picture(32, 32);
    // A new pixmap's contents are undefined, so it is cleared before anything is drawn.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(9, 3, 14, 9));
    painter.setBrush(QColor(0xB0, 0xB0, 0xB0));
    painter.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(9, 20, 14, 9));
    // Drawn last, so the tick lies over the printer.
    if (isDefault) {
        painter.setPen(QPen(QColor(0x00, 0x80, 0x00), 3));
        painter.drawPolyline(QPolygonF{QPointF(16, 22), QPointF(21, 28), QPointF(30, 14)});
    }
    return QIcon(picture);
}

} // namespace

frmPrintDialog::frmPrintDialog() {
    setWindowTitle(dialog_library::caption("frmPrintDialogCaption", "Print"));
    // A fixed dialog frame without minimise and maximise boxes.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips::toPixels(QSize(8760, 5490)));

    // fillPrinterList looks the pictures up by these two names, so both must be in place before it
    // runs further down.
    imgPrinterList.insert(QStringLiteral("DefaultPrinter"), printerPicture(true));
    imgPrinterList.insert(QStringLiteral("NormalPrinter"), printerPicture(false));

    FrmPrinters = frameAt(this, dialog_library::caption("frmPrintDialogFrmPrintersCaption", "Select Printer"), QRect(120, 120, 8520, 2520));
    lstPrinters = new QListWidget(FrmPrinters);
    lstPrinters->setGeometry(at(120, 300, 8280, 2100));
    lstPrinters->setViewMode(QListView::IconMode);
    lstPrinters->setIconSize(QSize(32, 32));
    lstPrinters->setMovement(QListView::Static);
    lstPrinters->setResizeMode(QListView::Adjust);
    lstPrinters->setWordWrap(true);

    frPageRange = frameAt(this, dialog_library::caption("frmPrintDialogFrPageRangeCaption", "Page Range"), QRect(120, 2760, 4200, 1800));
    optPageRanges[0] = new QRadioButton(frPageRange);
    optPageRanges[0]->setGeometry(at(240, 360, 255, 255));
    lblAll = labelAt(frPageRange, dialog_library::caption("frmPrintDialogLblAllCaption", "All"), QRect(540, 360, 1200, 255));
    optPageRanges[1] = new QRadioButton(frPageRange);
    optPageRanges[1]->setGeometry(at(240, 780, 255, 255));
    lblPages = labelAt(frPageRange, dialog_library::caption("frmPrintDialogLblPagesCaption", "Pages:"), QRect(540, 780, 900, 255));
    txtPages = new QLineEdit(frPageRange);
    txtPages->setGeometry(at(1500, 740, 2520, 315));
    lblPageRangeText = labelAt(frPageRange, QString(), QRect(240, 1140, 3840, 600));
    lblPageRangeText->setWordWrap(true);

    frNumCopies = frameAt(this, QString(), QRect(4440, 2760, 4200, 1800));
    lblNumCopies = labelAt(frNumCopies, dialog_library::caption("frmPrintDialogLblNumCopiesCaption", "Number Of copies:"), QRect(240, 420, 2040, 255));
    txtNumCopies = new QLineEdit(QStringLiteral("1"), frNumCopies);
    txtNumCopies->setGeometry(at(2400, 380, 900, 315));
    udNumOfCopies = new QWidget(frNumCopies);
    udNumOfCopies->setGeometry(at(3300, 380, 255, 315));
    udUp = new QToolButton(udNumOfCopies);
    udUp->setArrowType(Qt::UpArrow);
    // Each arrow takes half the holder's height, rounded down: of 21 pixels each gets 10 and the
    // last row stays free.
    udUp->setGeometry(0, 0, udNumOfCopies->width(), udNumOfCopies->height() / 2);
    udDown = new QToolButton(udNumOfCopies);
    udDown->setArrowType(Qt::DownArrow);
    udDown->setGeometry(0, udNumOfCopies->height() / 2, udNumOfCopies->width(), udNumOfCopies->height() / 2);

    OKButton = new QPushButton(dialog_library::caption("frmPrintDialogOKButtonCaption", "Print"), this);
    OKButton->setGeometry(at(5760, 4800, 1335, 375));
    OKButton->setFont(dialogFont());
    // Enter in one of the text boxes therefore acts as Print.
    OKButton->setDefault(true);
    CancelButton = new QPushButton(dialog_library::caption("frmPrintDialogCancelButtonCaption", "Cancel"), this);
    CancelButton->setGeometry(at(7200, 4800, 1335, 375));
    CancelButton->setFont(dialogFont());

    // Connected before the load step, so the text that setUpPageRange puts into the box is stored
    // through here as well.
    connect(txtPages, &QLineEdit::textChanged, this,
            [](const QString& text) { PrinterModule::choice().pageRangeText = text; });
    // Fires for text set by code too, which is how the arrows and the dialog object's setCopies
    // reach the shared choice.
    connect(txtNumCopies, &QLineEdit::textChanged, this, &frmPrintDialog::txtNumCopies_Change);
    connect(udUp, &QToolButton::clicked, this, [this] { stepCopies(1); });
    connect(udDown, &QToolButton::clicked, this, [this] { stepCopies(-1); });
    // The clicked signal does not fire when code checks a button, so selectPageRange calls the
    // handler itself.
    for (int index = 0; index < 2; ++index)
        connect(optPageRanges[index], &QRadioButton::clicked, this, [this, index] { optPageRanges_Click(index); });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        if (!choiceIsPrintable())
            return;
        // ShowPrinter answers with this flag and not with the dialog's result code, so it is set
        // before the window ends.
        PrinterModule::choice().printFlag = true;
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        PrinterModule::choice().printFlag = false;
        reject();
    });

    // The load step.
    fillPrinterList();
    // The close box runs neither button's handler; clearing the flag here is what makes it answer
    // False.
    PrinterModule::choice().printFlag = false;
    // One sentence, which the label wraps to its width.
    lblPageRangeText->setText(dialog_library::caption("frmPrintDialogLblPageRangeText",
                                      "Enter either a single page number or a single page range. For Example, 5-12"));
    setUpPageRange();

    // The user's choice of a printer is the printer, even when the window
    // is then cancelled.
    connect(lstPrinters, &QListWidget::currentItemChanged, this, [](QListWidgetItem* item) {
        // The item is null when the list loses its current item, and the last name then stays.
        // This is connected after the list is filled, so the selection made there does not pass
        // through here.
        if (item)
            PrinterModule::choice().printerName = item->text();
    });
}

QListWidgetItem* frmPrintDialog::itemOfKey(const QString& key) const {
    for (int row = 0; row < lstPrinters->count(); ++row) {
        if (lstPrinters->item(row)->data(KeyRole).toString() == key)
            return lstPrinters->item(row);
    }
    return nullptr;
}

// Every printer of the registry, in its order. The preset printer is
// selected; a preset that is no printer here selects the default printer,
// which then is the choice, and with no default nothing is selected.
void frmPrintDialog::fillPrinterList() {
    PrinterModule::PrinterChoice& choice = PrinterModule::choice();
    const QString defaultName = print::defaultPrinter();
    // Printers are counted from 1, so 0 means that none was found.
    int preset = 0, byDefault = 0, k = 0;
    for (const QString& name : print::printerNames()) {
        ++k;
        const bool isDefault = name.compare(defaultName, Qt::CaseInsensitive) == 0;
        const QString image = isDefault ? QStringLiteral("DefaultPrinter") : QStringLiteral("NormalPrinter");
        // Giving the list as parent appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(imgPrinterList.value(image), name, lstPrinters);
        item->setData(KeyRole, QStringLiteral("Printer%1").arg(k));
        item->setData(ImageRole, image);
        // Case is ignored and the preset keeps its spelling: "LABEL" selects "Label", yet the
        // choice still reads "LABEL" unless the user picks another printer.
        if (name.compare(choice.printerName, Qt::CaseInsensitive) == 0)
            preset = k;
        if (isDefault && !byDefault)
            byDefault = k;
    }
    if (!preset && byDefault) {
        preset = byDefault;
        // Numbers start at 1 and rows at 0: printer 2 sits in row 1.
        choice.printerName = lstPrinters->item(byDefault - 1)->text();
    }
    if (preset)
        lstPrinters->setCurrentItem(itemOfKey(QStringLiteral("Printer%1").arg(preset)));
}

// Picks the option and the text from the preset. With 10 pages, 2 to 4 opens on Pages with "2-4",
// 3 to 3 with "3", and 6 to 4, which runs backwards, opens on All with "1-10".
void frmPrintDialog::setUpPageRange() {
    PrinterModule::PrinterChoice& choice = PrinterModule::choice();
    const QString everyPage = QStringLiteral("1-") + QString::number(choice.max);
    if (choice.max == 1) {
        optPageRanges[1]->setEnabled(false);
        selectPageRange(0);
        // Selecting All has just written "1-1" into the box; a single page is shown as "1"
        // instead.
        txtPages->setText(QStringLiteral("1"));
        choice.pageRangeText = QStringLiteral("1");
    } else if (choice.fromPage == 1 && choice.toPage == 1) {
        // Pages 1 to 1 are also the defaults, so they count as no preset and open on every page.
        selectPageRange(0);
        choice.pageRangeText = everyPage;
        txtPages->setText(everyPage);
    } else if (choice.toPage >= choice.fromPage) {
        // Has to come before the text is set: with a box still blank it fills in every page, which
        // the preset range then replaces.
        selectPageRange(1);
        txtPages->setEnabled(true);
        txtPages->setReadOnly(false);
        const QString range = choice.fromPage == choice.toPage
                                  ? QString::number(choice.fromPage)
                                  : QString::number(choice.fromPage) + QLatin1Char('-') + QString::number(choice.toPage);
        choice.pageRangeText = range;
        txtPages->setText(range);
    } else {
        selectPageRange(0);
        choice.pageRangeText = everyPage;
        txtPages->setText(everyPage);
    }
}

// Checking one button unchecks the other, since both sit in the same frame; the handler then sets
// the box to match.
void frmPrintDialog::selectPageRange(int index) {
    optPageRanges[index]->setChecked(true);
    optPageRanges_Click(index);
}

void frmPrintDialog::optPageRanges_Click(int index) {
    const QString everyPage = QStringLiteral("1-") + QString::number(PrinterModule::choice().max);
    // This matters when Pages is chosen over a blank box, which then offers the whole range to
    // edit; for All the text is set again below.
    if (vb::Trim(txtPages->text()).isEmpty())
        txtPages->setText(everyPage);
    if (index == 0) {
        txtPages->setText(everyPage);
        txtPages->setEnabled(false);
        txtPages->setReadOnly(true);
    } else {
        txtPages->setEnabled(true);
        txtPages->setReadOnly(false);
    }
}

// A blank box or "0" is one copy; what is no number, or too large for one,
// is the most the box takes.
void frmPrintDialog::txtNumCopies_Change() {
    const QString text = txtNumCopies->text();
    // Only the exact text "0" is caught here. "00" goes on to CInt, is stored as 0 and is held
    // back by choiceIsPrintable when Print is clicked.
    if (vb::Trim(text).isEmpty() || text == QLatin1String("0")) {
        // Setting the text runs this handler again with "1", and that second pass stores the
        // copies.
        txtNumCopies->setText(QStringLiteral("1"));
        return;
    }
    try {
        // A negative number such as -3 is stored as it is and left to choiceIsPrintable.
        PrinterModule::choice().copies = vb::CInt(QStringView(text));
    } catch (const vb::VbError&) {
        PrinterModule::choice().copies = kMostCopies;
        // This also runs the handler again, which ends there because the new text converts.
        txtNumCopies->setText(QString::number(kMostCopies));
    }
}

// A range or a number of copies that would print nothing is refused with
// the form the box takes, and the box gets the focus again.
bool frmPrintDialog::choiceIsPrintable() {
    // Checked only for Pages, since with All the box holds the range the window wrote itself.
    if (optPageRanges[1]->isChecked() && !PrinterModule::pageRangeAccepted(txtPages->text())) {
        msgbox::show(this, lblPageRangeText->text(), msgbox::Exclamation, windowTitle());
        txtPages->setFocus();
        txtPages->selectAll();
        return false;
    }
    // Looks at the stored number, which the change handler keeps up to date with the box.
    if (PrinterModule::choice().copies < 1) {
        msgbox::show(this, QStringLiteral("Enter a number of copies from 1 to %1.").arg(kMostCopies),
                     msgbox::Exclamation, windowTitle());
        txtNumCopies->setFocus();
        txtNumCopies->selectAll();
        return false;
    }
    return true;
}

// Steps from the stored number and changes only the box; the box's handler does the storing. 999
// plus 1 stays 999, and -3 plus 1 becomes 1.
void frmPrintDialog::stepCopies(int step) {
    const int copies = qBound(1, PrinterModule::choice().copies + step, kMostCopies);
    txtNumCopies->setText(QString::number(copies));
}

} // namespace veltra::tovrel_printer_dialog
