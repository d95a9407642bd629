/*
 * Shows another screen's rows grouped and totalled in a grid, with merging, tool tips and printing
 * on top. When the window is activated, the main window's active screen is asked by name to run
 * its analysis, and only then are the number of totalled columns read, the outline levels set and
 * the columns fitted. A file-level pointer remembers the window and counts only while the form
 * registry still lists it. Printing rebuilds a hidden preview document from the grid and sends it
 * to a printer.
 */
#include "frm_total.h"

#include "CaptionModule.h"
#include "VORIREV.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frm_cols_to_select.h"
#include "grid_table_print.h"
#include "kelet.h"
#include "loaded_forms.h"
#include "mdl_arr_window.h"
#include "mdl_Maintenance_text_order.h"
#include "station_printer_choice.h"
#include "station_settings.h"

#include "geometry/twips.h"
#include "grid/flex_grid.h"
#include "print/page_document.h"
#include "print/print_preview.h"
#include "vb/vb_values.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

namespace veltra {
namespace {

// The window constructed last. It can outlive the window's registration, so it should be read
// through loaded(), which checks the registry as well.
frm_total* analysisInstance = nullptr;

// The window's title after a procedure's name, as its faults are reported.
QString analysisProcedure(const char* name, const QWidget* w) {
    return QString::fromLatin1(name) + w->windowTitle();
}

} // namespace

frm_total::frm_total(QWidget* parent)
    : QDialog(parent), flex_group(new grid::FlexGrid(this)), chk_merge(new QCheckBox(this)),
      img_print(new QLabel(this)), cmd_close(new QPushButton(this)), print_doc_(new print::PrintPreview(this)) {
    setObjectName(QStringLiteral("frm_total"));
    flex_group->setObjectName(QStringLiteral("flex_group"));
    chk_merge->setObjectName(QStringLiteral("chk_merge"));
    chk_merge->setText(GetCaption(QStringLiteral("frmTotalChkMergeCaption"), QStringLiteral("מיזוג תאים זהים")));
    QFont arial = chk_merge->font();
    arial.setFamily(QStringLiteral("Arial"));
    chk_merge->setFont(arial);
    chk_merge->setGeometry(8, 4, 160, 22);
    img_print->setObjectName(QStringLiteral("img_print"));
    img_print->setToolTip(GetCaption(QStringLiteral("frmTotalImgPrintToolTip"), QStringLiteral("הדפסה")));
    img_print->setText(GetCaption(QStringLiteral("frmTotalImgPrintCaption"), QStringLiteral("הדפסה")));
    img_print->setGeometry(176, 4, 60, 22);
    // A QLabel has no clicked signal, so eventFilter builds the press, release and print behaviour
    // from the raw mouse events.
    img_print->installEventFilter(this);
    // The window's own way out, where no window manager gives it a title
    // bar with a close button.
    cmd_close->setObjectName(QStringLiteral("cmd_close"));
    cmd_close->setText(GetCaption(QStringLiteral("frmTotalCmdCloseCaption"), QStringLiteral("סגירה")));
    cmd_close->setGeometry(244, 4, 80, 22);
    // Enter in the grid or the switch is not a press of it.
    cmd_close->setAutoDefault(false);
    connect(cmd_close, &QPushButton::clicked, this, &QDialog::reject);
    print_doc_->hide();
    gridLeft_ = 8;
    gridTop_ = 30;
    flex_group->setGeometry(gridLeft_, gridTop_, 800 - 2 * gridLeft_, 500 - gridLeft_ - gridTop_);
    // Without tracking, Qt reports moves only while a button is down, and the cell tool tips
    // depend on plain hovering.
    flex_group->setMouseTracking(true);
    // Escape in the grid leaves the window, as the dialog's own key does
    // where the grid does not take the keys.
    flex_group->installEventFilter(this);
    connect(chk_merge, &QCheckBox::clicked, this, [this] { chk_merge_Click(); });
    connect(flex_group, &grid::FlexGrid::MouseMove, this, [this](int, int, int, int) { flex_group_MouseMove(); });
    resize(800, 500);
    loadedForms().load(this);
    analysisInstance = this;
}

frm_total::~frm_total() {
    // A window constructed later may have taken over the pointer, so destroying an earlier one
    // must not clear it.
    if (analysisInstance == this)
        analysisInstance = nullptr;
    unload_unregistered_form(this);
}

frm_total* frm_total::loaded() {
    return analysisInstance && loadedForms().indexOf(analysisInstance) >= 0 ? analysisInstance : nullptr;
}

frm_total& frm_total::get() {
    // The new window has no parent and its pointer is not kept here because the constructor stores
    // it in analysisInstance, which the return below reads.
    if (!loaded())
        new frm_total;
    return *analysisInstance;
}

// The window's own handler runs first and the event still goes on to QDialog, whose result is
// returned, so the dialog's normal handling is not lost.
bool frm_total::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    else if (e->type() == QEvent::Resize)
        Form_Resize();
    return QDialog::event(e);
}

void frm_total::Form_Activate() {
    guarded(analysisProcedure("Form_Activate---", this), [this] {
        VORIREV* main = VORIREV::loaded();
        QWidget* screen = main ? main->ActiveForm() : nullptr;
        // The call goes by name through Qt's meta-object and fails when the screen has no such
        // invokable method. No active screen gives ObjectNotSet; a screen without the method gives
        // ObjectDoesNotSupport.
        if (!screen || !QMetaObject::invokeMethod(screen, "flex_analyze"))
            throw vb::VbError(screen ? vb::ObjectDoesNotSupport : vb::ObjectNotSet);
        const kelet* input = qobject_cast<const kelet*>(screen);
        if (!input)
            throw vb::VbError(vb::ObjectDoesNotSupport);
        // Read after flex_analyze has run, so the count belongs to the analysis just made and not
        // to an earlier activation.
        sum_cols = input->t_idx_sum_cols;
        // Goes from the deepest level outwards: with sum_cols at 2 the calls are Outline(2),
        // Outline(1) and Outline(0).
        for (int level = sum_cols; level >= 0; --level)
            flex_group->Outline(level);
        // The user opens and closes the groups.
        flex_group->setOutlineBar(2);
        // Column 0 keeps its width. The test avoids a backwards range when the grid has no column
        // after it.
        if (flex_group->Cols() > 1)
            flex_group->AutoSize(1, flex_group->Cols() - 1);
    });
}

void frm_total::Form_Resize() {
    guarded(analysisProcedure("Form_Resize---", this), [this] {
        // The left margin is repeated at the right and at the bottom: an 800 by 500 window gives a
        // grid of 784 by 462. A side that would come out zero or negative keeps its last size.
        const int w = width() - 2 * gridLeft_;
        const int h = height() - gridLeft_ - gridTop_;
        QRect r = flex_group->geometry();
        if (w > 0)
            r.setWidth(w);
        if (h > 0)
            r.setHeight(h);
        flex_group->setGeometry(r);
    });
}

int16_t frm_total::set_unique_data_at_cols() {
    const frm_cols_to_select* chooser = frm_cols_to_select::loaded();
    return chooser ? int16_t(chooser->list_selected_cols->count()) : int16_t(0);
}

void frm_total::chk_merge_Click() {
    if (chk_merge->isChecked()) {
        // The group columns start at grid column 1, so three chosen columns mark columns 1 to 3,
        // cut short if the grid has fewer. Switching off changes only the merge mode; the column
        // marks stay set.
        const int groups = set_unique_data_at_cols();
        for (int i = 1; i <= groups && i < flex_group->Cols(); ++i)
            flex_group->setMergeCol(i, true);
        flex_group->setMergeCells(grid::MergeRestricted);
    } else {
        flex_group->setMergeCells(grid::MergeNever);
    }
}

void frm_total::flex_group_MouseMove() {
    guarded(QStringLiteral("flex_group_MouseMove"), [this] {
        const int row = flex_group->MouseRow(), col = flex_group->MouseCol();
        // Over the heading row or column 0 the tool tip is left as it was.
        if (row <= 0 || col <= 0)
            return;
        if (flex_group->ColDataType(flex_group->Col()) == grid::DataTypeBoolean) {
            const QString text = flex_group->TextMatrix(row, col);
            // A non-zero number or the word True in any letter case counts as on; text with no
            // numeric value counts as 0, and so as off.
            const bool on = vb::numericValue(text).value_or(0) != 0 ||
                            text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
            flex_group->setToolTipText(on ? QStringLiteral("כ") : QStringLiteral("ל"));
            return;
        }
        flex_group->setToolTipText(vb::StrReverse(FixTeur_kelet(flex_group->TextMatrix(row, col), true)));
    });
}

void frm_total::img_print_Click() {
    guarded(QStringLiteral("img_print_Click"), [this] {
        print::PageDocument& doc = print_doc_->doc();
        // The same preview object serves each print, so the old document is dropped before a new
        // one is started. The page count used below is read only after EndDoc.
        doc.KillDoc();
        doc.StartDoc();
        grid_table_to_document(doc, *flex_group, foundationState().sw_rtl);
        doc.EndDoc();
        // On the station's printers, through the dialog the station asks for.
        if (stationSettings().g_printer_dialog != 1) {
            int line = 0;
            // An empty choice prints nothing. The line variable is filled in by the choice and
            // handed on with it to the printing call.
            if (const std::optional<PrinterChoice> choice = choose_station_printer(print_doc_->PageCount(), line))
                print_on_station_printer(*print_doc_, *choice, line);
        } else {
            print_doc_->PrintDoc(true);
        }
    });
}

bool frm_total::eventFilter(QObject* watched, QEvent* e) {
    // Returning true consumes Escape, so the grid does not handle the key after the window has
    // been rejected.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
        (watched == flex_group || flex_group->isAncestorOf(qobject_cast<QWidget*>(watched)))) {
        reject();
        return true;
    }
    if (watched == img_print) {
        if (e->type() == QEvent::MouseButtonPress)
            guarded(QStringLiteral("img_print_MouseDown"), [this] { img_print->setFrameStyle(QFrame::Panel | QFrame::Sunken); });
        else if (e->type() == QEvent::MouseButtonRelease) {
            // The frame is restored before printing starts, so the label does not stay sunken
            // while a print dialog is open. A release outside the label cancels the click.
            guarded(QStringLiteral("img_print_MouseUp"), [this] { img_print->setFrameStyle(QFrame::NoFrame); });
            if (img_print->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint()))
                img_print_Click();
        }
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace veltra
