// The report preview window's life (load, activation, unload), the keys and
// file links of its preview, and its zoom, go-to-page and find dialogs.

#include "frm_print.h"

#include "CaptionModule.h"
#include "command_toolbar.h"
#include "MsgBoxModule.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "loaded_forms.h"
#include "main_commands.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_opening.h"
#include "mdl_Maintenance_session.h"
#include "mdl_arr_doch.h"
#include "mdl_arr_window.h"
#include "mdl_nihul_windows.h"
#include "mdl_printers.h"
#include "mdl_screen_event.h"
#include "mdl_system.h"
#include "mdl_word.h"
#include "reports_state.h"
#include "session_state.h"
#include "station_settings.h"

#include "flex_grid.h"
#include "geometry/twips.h"
#include "folders/folders.h"
#include "keyboard/virtual_keys.h"
#include "message_box/input_box.h"
#include "message_box/message_box.h"
#include "office/desktop_opener.h"
#include "print/page_document.h"
#include "print/print_preview.h"
#include "vb/vb_values.h"

#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>

#include <utility>

namespace veltra {
namespace {

// Joins the procedure's name to the window's, so Form_Load becomes "Form_Load---frm_print", the
// label that guarded gets for each handler here.
QString frmPrintProc(const char* name) { return QString::fromLatin1(name) + QStringLiteral("---frm_print"); }

// Left and width are in twips and a negative width keeps the present one. Top and height are left
// alone, so the label must already have them from the constructor.
void placeLabel(QLabel* label, int left, int width) {
    label->setGeometry(twips::toPixels(left), label->y(), width < 0 ? label->width() : twips::toPixels(width),
                       label->height());
}

} // namespace

// The children are made by the initialisers, then named, filled and connected, and Form_Load runs
// last because it writes into them. picBtn5 stays null until the button loop is done.
frm_print::frm_print(QWidget* parent)
    : QWidget(parent), vp(new Preview(this)), Frame1(new QFrame(this)), Label1(new QLabel(Frame1)),
      lbl_num_pages(new QLabel(Frame1)), Label2(new QLabel(Frame1)), Label3(new QLabel(this)),
      Frame1Caption(new QLabel(Frame1)), picBtn5(nullptr), flex_vp_to_excel(new grid::FlexGrid(this)) {
    setObjectName(QStringLiteral("frm_print"));
    // The bar's tips show on hover also while another window is the active
    // one, as the main window stays beside a preview: the tips are the
    // window's to allow, not its buttons'.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // Registering comes before the objectNameChanged connection below, whose handler takes a
    // window missing from the loaded forms for an unloaded one.
    loadedForms().load(this);
    vp->setObjectName(QStringLiteral("vp"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    // The please-wait frame is opaque: the page count it shows while a long
    // report builds repaints the frame alone, not the page text beneath it.
    Frame1->setAutoFillBackground(true);
    Frame1->setGeometry(0, 0, twips::toPixels(4800), twips::toPixels(900));
    // The three labels start in the same box. Form_Load later moves them sideways with placeLabel,
    // which relies on the top and height given here.
    for (QLabel* label : {Label1, lbl_num_pages, Label2})
        label->setGeometry(0, twips::toPixels(360), twips::toPixels(1000), twips::toPixels(300));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    lbl_num_pages->setObjectName(QStringLiteral("lbl_num_pages"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->hide();
    Frame1->hide();
    flex_vp_to_excel->setObjectName(QStringLiteral("flex_vp_to_excel"));
    flex_vp_to_excel->setFixedRows(0);
    flex_vp_to_excel->setFixedCols(0);
    flex_vp_to_excel->setRows(0);
    flex_vp_to_excel->setCols(0);
    flex_vp_to_excel->hide();
    // The export table is never drawn: it keeps its drawing off, so the
    // report's every field and line leave its views alone.
    flex_vp_to_excel->setRedraw(0);
    // The pictures must exist before the loop, which hands img[i] to button i, and before button 5
    // gets img_play.
    makePictures();
    for (int i = 0; i < kButtons; ++i) {
        auto* button = new PreviewPictureButton(i, this);
        button->setObjectName(QStringLiteral("picBtn%1").arg(i));
        button->setPicture(img[size_t(i)]);
        picBtn[size_t(i)] = button;
        // The index is captured by value, so one pair of handlers serves all the buttons and still
        // knows which one was pressed.
        connect(button, &PreviewPictureButton::pressed, this, [this, i](int b) { picBtn_MouseDown(i, b); });
        connect(button, &PreviewPictureButton::released, this,
                [this, i](int b, bool inside) { picBtn_MouseUp(i, b, inside); });
    }
    // picBtn5 is a second name for picBtn[5], not a further button. Its play pictures replace the
    // one the loop gave it, and it starts disabled, showing img_play_dis.
    picBtn5 = picBtn[5];
    picBtn5->setPicture(img_play);
    picBtn5->setDisabledPicture(img_play_dis);
    picBtn5->setEnabled(false);
    connect(vp, &print::PrintPreview::KeyDown, this, [this](int key, int shift) { vp_KeyDown(key, shift); });
    connect(vp, &print::PrintPreview::MouseDown, this,
            [this](int button, int, double x, double y) { vp_MouseDown(button, x, y); });
    connect(vp, &print::PrintPreview::MouseMove, this, [this](int, int, double x, double y) { vp_MouseMove(x, y); });
    connect(vp, &print::PrintPreview::MouseUp, this, [this](int, int, double, double) { vp_MouseUp(); });
    // Unloading takes the window's name: the report state is reset then, in
    // order, also for a window out of sight, which no hiding tells.
    connect(this, &QObject::objectNameChanged, this, [this] {
        // A name change alone means nothing while the window is still registered; it counts as
        // unloading once the window has left the loaded forms.
        if (loadedForms().indexOf(this) < 0)
            Form_Unload();
    });
    Form_Load();
}

// The child widgets are still alive here, since the base class destroys them after this body, so
// Form_Unload may still use vp. If the window was unloaded earlier, the call does nothing.
frm_print::~frm_print() { Form_Unload(); }

// Gives nullptr when no form of that name is loaded, and also when the form found is of another
// class.
frm_print* frm_print::loaded() { return qobject_cast<frm_print*>(loadedForm(QStringLiteral("frm_print"))); }

// Runs once, from the constructor. It sets texts and places by the interface direction, chooses
// the printer and raises sw_frm_print_loaded, which Form_Unload reads to decide what happens to
// the word processor.
void frm_print::Form_Load() {
    guarded(frmPrintProc("Form_Load"), [this] {
        ReportsState& r = reportsState();
        const FoundationState& f = foundationState();
        SessionState& s = sessionState();
        r.g_doch_grid_col = 0;
        const Qt::LayoutDirection direction = f.sw_rtl ? Qt::RightToLeft : Qt::LeftToRight;
        Frame1->setLayoutDirection(direction);
        Label1->setLayoutDirection(direction);
        Label2->setLayoutDirection(direction);
        setWindowTitle(GetCaption(QStringLiteral("frmPrintCaption"), QStringLiteral("דו\"ח")));
        Frame1Caption->setText(GetCaption(QStringLiteral("frmPrintFrame1Caption"), QStringLiteral("אנא המתן")));
        Frame1Caption->setGeometry(twips::toPixels(120), 2, twips::toPixels(4500), twips::toPixels(300));
        Label1->setText(GetCaption(QStringLiteral("frmPrintLabel1Caption"), QStringLiteral("מכין דף מספר")));
        Label2->setText(GetCaption(QStringLiteral("frmPrintLabel2Caption"), QStringLiteral("להדפסה")));
        // The order of the three labels is mirrored so that the sentence reads correctly in either
        // direction. Both layouts end inside the frame's 4800 twips: right to left at 2400 + 1935
        // = 4335, left to right at 3000 + 1575 = 4575. The count passes -1 and so keeps its
        // constructor width.
        if (f.sw_rtl) {
            placeLabel(Label1, 2400, 1935);
            placeLabel(Label2, 360, 1095);
            placeLabel(lbl_num_pages, 1800, -1);
        } else {
            placeLabel(Label1, 120, 2175);
            placeLabel(Label2, 3000, 1575);
            placeLabel(lbl_num_pages, 2280, -1);
        }
        vp->setGeometry(rect());
        // The entry's own printer becomes the client's default printer, and
        // the preview prints on the default.
        const QString entryPrinter = get_printer_to_doch(s.login_user, s.curr_knisa);
        // An entry with a blank printer name changes neither the client's default printer nor the
        // preview's device.
        if (!vb::Trim(entryPrinter).isEmpty()) {
            SetPrinterAsDefault(entryPrinter);
            vp->setDevice(QString());
        }
        SetPrinterDialog();
        // The lines below write into element 0, so an empty list first gets one blank entry. The
        // printer name is stored there even when it is blank.
        if (r.arr_doch_printers.isEmpty())
            r.arr_doch_printers.append(doch_printer{});
        r.arr_doch_printers[0].from_page = 1;
        r.arr_doch_printers[0].printer_name = entryPrinter;
        r.sw_frm_print_loaded = true;
        s.g_hodaa_sof_bizua.clear();
    }, false);
    placeButtons();
}

// Runs at every activation of the window, not just the first, so its steps must bear repeating.
void frm_print::Form_Activate() {
    guarded(frmPrintProc("Form_Activate"), [this] {
        update_globals_for_continue(QString(), QString(), QString(), QString(), QString(), QString());
        ipus_active_deactive_parms();
        ReportsState& r = reportsState();
        // Only a visible window whose report output is "bizua" goes on to change the main window's
        // commands; for the others the two calls above are all that happens.
        if (r.g_doch_output != QLatin1String("bizua") || !isVisible())
            return;
        r.sw_bizua = true;
        hide_all_kelet_win(QStringLiteral("כ"));
        // The menu command and its toolbar button are switched off together, so neither way of
        // starting f_bizua stays open.
        screen_event(QStringLiteral("enabled"), mainCommand(QStringLiteral("f_bizua")), false);
        screen_event(QStringLiteral("enabled"), mainToolbarButton(QStringLiteral("t_bizua")), false);
        enabled_all_files(true, QStringLiteral("frm_print"));
    }, false);
}

// Reached from the name change, from the hide event and from the destructor. The first call sets
// unloaded_ and does the work; later ones return at once, so they can't wipe the state of a report
// that has started since.
void frm_print::Form_Unload() {
    if (std::exchange(unloaded_, true))
        return;
    guarded(frmPrintProc("Form_Unload"), [this] {
        ReportsState& r = reportsState();
        SessionState& s = sessionState();
        StationSettings& station = stationSettings();
        r.g_printer_dialog_obj.reset();
        // A printer chosen in the preview stays the report printer, unless
        // the entry has a printer of its own.
        if (station.g_printer_name == get_printer_to_doch(s.login_user, s.curr_knisa) && !vp->Device().isEmpty())
            station.g_printer_name = vp->Device();
        vp->doc().KillDoc();
        setWindowState(Qt::WindowNoState);
        // The target is compared before the rest of the state is reset. Targets other than
        // "printer" and "email" pass no CLOSE_PROG.
        if (r.g_print_target == QLatin1String("printer") || r.g_print_target == QLatin1String("email"))
            update_globals_for_continue(QStringLiteral("CLOSE_PROG"), QString(), QString(), QString(), QString(),
                                        QString());
        s.sw_hide = false;
        r.sw_doc_started = false;
        r.g_doch_output.clear();
        r.g_doch_max_pages = 0;
        r.g_frm_print_closed = 1;
        ipus_arr_dataarrivel();
        // The page list goes back to one blank entry, not to an empty list, so element 0 still
        // exists.
        r.arr_doch_pages = {doch_page{}};
        r.arr_doch_cell_types.reset();
        reset_arr_doch_printers();
        r.g_doch_word_mode.clear();
        nihul_doch(QStringLiteral("IPUS_FIX_TOP"), QString(), QString());
        // Form_Load set this flag. If it is still set, word_quit_doc is called; if other code has
        // cleared it meanwhile, just the two references are dropped. It must therefore be tested
        // before it is cleared below.
        if (r.sw_frm_print_loaded) {
            word_quit_doc(false);
        } else {
            // The word processor keeps the report's document open.
            r.g_word_sel.reset();
            r.g_word_doc.reset();
        }
        r.sw_frm_print_loaded = false;
    }, false);
    foundationState().sw_back_from_preview = true;
}

// The base class handles the event first and its answer is returned, so the calls below add to the
// normal handling without replacing it.
bool frm_print::event(QEvent* e) {
    const bool handled = QWidget::event(e);
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    // An unloaded window resets the report state at once, not when it is
    // destroyed later: the next report may already be arriving (a window
    // taken out of the loaded forms and then hidden).
    if (e->type() == QEvent::Hide && loadedForms().indexOf(this) < 0)
        Form_Unload();
    return handled;
}

// The preview fills the whole window and the buttons lie over its top edge, so both are placed
// again after each change of size.
void frm_print::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    vp->setGeometry(rect());
    placeButtons();
}

// QLabel has no signal for a changed text, so whoever sets lbl_num_pages must call this to keep
// the hidden Label3 equal to it.
void frm_print::lbl_num_pages_Change() { Label3->setText(lbl_num_pages->text()); }

// --- Keys and file links -----------------------------------------------------

void frm_print::vp_KeyDown(int key_code, int) {
    guarded(frmPrintProc("vp_KeyDown"), [&] {
        const int page = vp->PreviewPage();
        if (key_code == keyboard::vk::Next) {
            if (page < vp->PageCount())
                vp->setPreviewPage(page + 1);
        } else if (key_code == keyboard::vk::Prior) {
            if (page >= 2)
                vp->setPreviewPage(page - 1);
        } else if (key_code == keyboard::vk::Escape) {
            tipul_picBtn_click(4);
        }
    }, false);
}

// A page below 1 means the pointer is over no page, and the text is then empty. Otherwise the raw
// link text comes back, its fields parted by '|', and the callers cut out the part they need.
QString frm_print::linkUnder(double x, double y) const {
    const int page = vp->mousePage();
    return page < 1 ? QString() : vp->doc().linkAt(page, x, y);
}

void frm_print::vp_MouseMove(double x, double y) {
    guarded(frmPrintProc("vp_MouseMove"), [&] {
        const QString text = linkUnder(x, y);
        QString link;
        bool is_link = false;
        if (!text.isEmpty()) {
            // Fields count from 0, so this takes the second one: "a|b.doc|c" gives "b.doc". A text
            // without '|' gives an empty link.
            link = text.section(QLatin1Char('|'), 1, 1);
            check_whether_doc_or_address(link, is_link);
        }
        // g_doch_link carries the link under the pointer over to vp_MouseUp. It is cleared as soon
        // as the pointer leaves the link, so a release elsewhere opens nothing.
        if (is_link) {
            vp->viewport()->setCursor(Qt::PointingHandCursor);
            g_doch_link = link;
        } else {
            vp->viewport()->unsetCursor();
            g_doch_link.clear();
        }
    }, false);
}

void frm_print::vp_MouseDown(int button, double x, double y) {
    // Cleared before the button is tested, so that a mark left by an earlier press can't suppress
    // the opening on this press's release.
    pressOpened_ = false;
    if (button != 1)
        return;
    guarded(frmPrintProc("vp_MouseDown"), [&] {
        const QString text = linkUnder(x, y);
        if (text.isEmpty())
            return;
        // The folder and the link's second field are joined as they are, so g_belonging_path has
        // to bring its own closing separator.
        const QString path = stationSettings().g_belonging_path + text.section(QLatin1Char('|'), 1, 1);
        // A result above 32 counts as opened, as with the Windows ShellExecute call. A missing
        // file or a lower result leaves pressOpened_ false, and the release may still open the
        // link.
        if (QFileInfo(folders::toNativePath(path)).isFile())
            pressOpened_ = desktop::openDocument(path) > 32;
    }, false);
}

void frm_print::vp_MouseUp() {
    guarded(frmPrintProc("vp_MouseUp"), [&] {
        // One click opens the link once: the press opened it already.
        const bool opened = std::exchange(pressOpened_, false);
        if (opened || g_doch_link.isEmpty())
            return;
        bool is_link = false;
        check_whether_doc_or_address(g_doch_link, is_link);
        if (!is_link)
            return;
        // The path handling works on a copy, so g_doch_link stays as vp_MouseMove stored it.
        QString path = g_doch_link;
        tipul_path_shaich_file(path, QStringLiteral("open"));
        open_doc_file(path, QString());
    }, false);
}

// --- Dialogs -------------------------------------------------------------------

void frm_print::set_multi_page_view() {
    vp->setMultiPage(true);
    vp->doc().setOrientation(print::kLandscape);
}

void frm_print::change_step_zoom() {
    guarded(frmPrintProc("change_step_zoom"), [this] {
        ReportsState& r = reportsState();
        const QString answer = msgbox::InputBox(
            this, GetMessage(QStringLiteral("61"), QStringLiteral("בחר אחוזי הגדלה / הקטנה")),
            GetCaption(QStringLiteral("ZoomInputBoxCaption"), QStringLiteral("אחוזי הגדלה/הקטנה")),
            QString::number(r.g_preview_mode));
        // A cancelled or empty box and a text that is no number leave the zoom as it was.
        if (answer.isEmpty() || !vb::IsNumeric(answer))
            return;
        vp->setZoomStep(vb::CInt(vb::Val(answer)));
        // The step is read back from the preview, so g_preview_mode holds what the preview really
        // uses, and the next dialog offers that value.
        r.g_preview_mode = int16_t(vp->ZoomStep());
    }, false);
}

void frm_print::go_to_page() {
    guarded(frmPrintProc("go_to_page"), [this] {
        const QString answer = msgbox::InputBox(this, GetMessage(QStringLiteral("62"), QStringLiteral("עבור לעמוד")),
                                                QString(), QString::number(vp->PreviewPage()));
        const double page = vb::Val(answer);
        // Numbers outside 0 to the page count are ignored. With 12 pages, 13 does nothing, 2.9
        // shows page 2, and 0.5 is cut to 0 and so shows page 1.
        if (page < 0 || page > vp->PageCount())
            return;
        // Page 0 (an empty answer) shows the first page.
        vp->setPreviewPage(std::max(1, int(page)));
    }, false);
}

// Looks for the text, draws a frame round the hit on its page and scrolls there. A page below 1 in
// the result means not found, and the user is told so.
void frm_print::find_str_in_doch() {
    guarded(frmPrintProc("find_str_in_doch"), [this] {
        const QString text =
            msgbox::InputBox(this, GetMessage(QStringLiteral("60"), QStringLiteral("מחרוזת לחיפוש:")),
                             GetCaption(QStringLiteral("SearchInputBoxCaption"), QStringLiteral("חיפוש")));
        print::PageDocument& doc = vp->doc();
        const print::FindResult found = doc.FindText(text);
        if (found.page < 1) {
            MsgBox(GetMessage(QStringLiteral("43"), QStringLiteral("המחרוזת '$1' לא נמצאה"), text),
                   msgbox::Information | (foundationState().sw_rtl ? msgbox::MsgBoxRtlReading : 0));
            return;
        }
        // The frame stands 100 units clear of the hit on each side: a hit from 1000,2000 to
        // 1500,2200 is framed from 900,1900 to 1600,2300.
        const QRectF around = found.rect.adjusted(-100, -100, 100, 100);
        doc.StartOverlay(found.page);
        // Red is in the lowest byte, as in Basic colour numbers: red 200, green 50, blue 50.
        doc.PenColor = 200 | (50 << 8) | (50 << 16);
        doc.PenWidth = 80;
        doc.DrawRectangle(around.left(), around.top(), around.right(), around.bottom(), 200);
        // The pen goes back to 0 before the overlay ends, so later drawing doesn't inherit the
        // thick red line. Earlier pen settings are not restored.
        doc.PenColor = 0;
        doc.PenWidth = 0;
        doc.EndOverlay();
        vp->setPreviewPage(found.page);
        // The margin of 200 is wider than the frame's 100, so the frame comes into view together
        // with the text.
        vp->showRect(found.page, found.rect.adjusted(-200, -200, 200, 200));
    }, false);
}

} // namespace veltra
