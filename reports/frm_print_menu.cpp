/*
 * Runs a tool window that shows the registry's tabs as a column of labels, each with a picture
 * behind it, and turns a click on one into focusing its window or a message to the session.
 * Element 0 of each widget list is a hidden template that Form_Load styles; load_tab_entry copies
 * it for tabs from 1 up, and focus_lbl_tab_print places, marks and shows them. The current tab
 * number is shared through g_print_tab_idx in the report state. Closing the window is normally
 * refused and passed to the main window's exit command.
 */
#include "frm_print_menu.h"

#include "VORIREV.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "loaded_forms.h"
#include "mdl_Maintenance_caption.h"
#include "mdl_arr_window.h"
#include "mdl_resulation.h"
#include "mdl_system.h"
#include "mdl_tabs.h"
#include "reports_state.h"
#include "station_settings.h"
#include "twips_place.h"
#include "window_registry_state.h"

#include "geometry/twips.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>

namespace veltra {
namespace {

// Points to the newest window without owning it. The constructor sets it, the destructor clears
// it, and loaded() checks it against the loaded forms before handing it out.
frm_print_menu* loadedInstance = nullptr;

// Names are joined in the session messages without separators, so this fixed width is what keeps
// them apart.
constexpr int kNameWidth = 20;
// The sets window of the host.
const QString kSetsWindow = QStringLiteral("סטים");

// Pads or cuts to 20 characters. Names are compared in this form too, so both sides of a
// comparison must go through it.
QString fixedName(const QString& text) { return vb::Fixed(text, kNameWidth); }

// Where the tab frame and the picture behind the tabs stand on the design
// screen (800 x 600 pixels), twips; the right-to-left window scales them to
// the screen in use.
constexpr design_rect kTabFrameDesign{3300, 8280, 7500, 300};
constexpr design_rect kTabBackgroundDesign{3600, 8160, 8100, 120};

// The picture is created hidden and belongs to the parent; for real tabs focus_lbl_tab_print shows
// it later.
QLabel* tabPictureTemplate(QWidget* parent, const char* name) {
    auto* picture = new QLabel(parent);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setFrameShape(QFrame::StyledPanel);
    picture->setAutoFillBackground(true);
    picture->hide();
    return picture;
}

// The colour number of a colour name of the language ("vbBlue").
QColor namedColour(const char* name) {
    // Needs g_general to be set already, as it is used without a test.
    return vb::colorFromNumber(foundationState().g_general->convert_constants(QString::fromLatin1(name)));
}

// Tabs count from 1, so with g_num_tabs at 3 the indexes 0 and 4 give nullptr. The result points
// into the registry's own list and is good only until that list changes.
const tab_details* tabAt(int index) {
    const WindowRegistryState& registry = windowRegistryState();
    return index >= 1 && index <= registry.g_num_tabs && index < registry.arr_tabs.size() ? &registry.arr_tabs.at(index)
                                                                                           : nullptr;
}

} // namespace

// Makes element 0 of each list, registers the window and then loads it. loadedInstance is set
// before Form_Load, so code called from there can already find the window through loaded().
frm_print_menu::frm_print_menu(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("frm_print_menu"));
    bkrnd = new QLabel(this);
    bkrnd->setObjectName(QStringLiteral("bkrnd"));
    PrntWinBkrnd = new QLabel(this);
    PrntWinBkrnd->setObjectName(QStringLiteral("PrntWinBkrnd"));
    TabFrame = new QFrame(this);
    TabFrame->setObjectName(QStringLiteral("TabFrame"));
    lbl_teur = new QLabel(this);
    lbl_teur->setObjectName(QStringLiteral("lbl_teur"));
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("lbl_tab_print"));
    label->setFixedHeight(20);
    label->hide();
    auto* shape = new QFrame(this);
    shape->setObjectName(QStringLiteral("shp_tab_print"));
    shape->setFrameShape(QFrame::Box);
    shape->hide();
    lbl_tab_print.append(label);
    shp_tab_print.append(shape);
    img_tab_print.append(tabPictureTemplate(this, "img_tab_print"));
    img_tab_print_eng.append(tabPictureTemplate(this, "img_tab_print_eng"));
    loadedForms().load(this);
    loadedInstance = this;
    Form_Load();
}

frm_print_menu::~frm_print_menu() {
    // A newer window may have taken the pointer while this one, already unloaded, was waiting to
    // be destroyed; the pointer is then left to the newer one.
    if (loadedInstance == this)
        loadedInstance = nullptr;
}

// An unloaded window is gone from the loaded forms even before it is
// destroyed.
frm_print_menu* frm_print_menu::loaded() {
    return loadedInstance && loadedForms().indexOf(loadedInstance) >= 0 ? loadedInstance : nullptr;
}

frm_print_menu& frm_print_menu::get() {
    // The new window isn't kept here because its constructor stores it in loadedInstance. A window
    // that was unloaded but not yet destroyed counts as absent, so a fresh one is made.
    if (!loaded())
        new frm_print_menu;
    return *loadedInstance;
}

// Places the window and styles the template label, whose alignment, direction and left edge
// load_tab_entry copies. It must therefore run before the first tab is made.
void frm_print_menu::Form_Load() {
    guarded(QStringLiteral("Form_Load---frm_print_menu"), [this] {
        const bool rtl = foundationState().sw_rtl;
        QLabel* label = lbl_tab_print[0];
        if (!rtl) {
            const bool small = foundationState().g_screen_width == 800;
            placeTwips(this, small ? 700 : 950, small ? 690 : 1000, kEnglishWidth, kEnglishHeight);
            img_tab_print[0]->hide();
            setTwips(label, "Left", 1290);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            // Without a main window these defaults stand: the left-to-right size at the screen's
            // corner.
            int width = kEnglishWidth, height = kEnglishHeight;
            QPoint origin;
            if (VORIREV* main = VORIREV::loaded()) {
                width = twips::fromPixels(main->mdi->width());
                const int bar = twips::fromPixels(main->StatusBar1->height());
                // Leaves room below for 1.4 status bars: an area 9000 high with a bar of 300 gives
                // 9000 - 420 = 8580.
                height = twips::fromPixels(main->mdi->height()) - int(1.4 * bar);
                // This is a top-level window, so the work area's corner has to be turned into
                // screen coordinates.
                origin = main->mdi->mapToGlobal(QPoint(0, 0));
            }
            placeTwips(this, twips::fromPixels(origin.x()), twips::fromPixels(origin.y()), width, height);
            placeTwips(bkrnd, 0, 0, width, height);
            // Scaling gets copies, so the design constants stay as they are for the next load.
            design_rect frame = kTabFrameDesign, background = kTabBackgroundDesign;
            int16_t noBands = 0;
            set_dim_for_res(TabFrame, QVariant(0), frame, noBands);
            set_dim_for_res(PrntWinBkrnd, QVariant(0), background, noBands);
            img_tab_print_eng[0]->hide();
            placeTwips(label, 8370, 690, twipsOf(label, "Width"), 300);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        label->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        // The setting is text read as a number, so an empty one counts as 0 and keeps the normal
        // colours.
        if (vb::Val(stationSettings().g_background) == 1) {
            setAutoFillBackground(true);
            QPalette palette = this->palette();
            palette.setColor(QPalette::Window, vb::colorFromNumber(15465982));
            setPalette(palette);
            set_vorirev_backcolor(1);
        }
        setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        // Tab numbers start at 1, and the first tab counts as current until another is clicked.
        reportsState().g_print_tab_idx = 1;
    });
}

// Makes the widgets of tab n once; a repeated call changes nothing. Numbers below 1 are refused
// because element 0 is the template.
void frm_print_menu::load_tab_entry(int n) {
    if (n < 1)
        return;
    // The four lists grow together and gaps are filled with null: asking for tab 3 first makes
    // them 4 long, with 1 and 2 empty until their own calls. Code that walks the lists must
    // therefore test for null.
    while (lbl_tab_print.size() <= n) {
        lbl_tab_print.append(nullptr);
        shp_tab_print.append(nullptr);
        img_tab_print.append(nullptr);
        img_tab_print_eng.append(nullptr);
    }
    if (lbl_tab_print[n])
        return;
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("lbl_tab_print"));
    label->setFixedHeight(lbl_tab_print[0]->height());
    label->setAlignment(lbl_tab_print[0]->alignment());
    label->setLayoutDirection(lbl_tab_print[0]->layoutDirection());
    // Just the left edge comes from the template. The top isn't chosen here, so it has to be set
    // elsewhere before the tabs are shown.
    label->move(lbl_tab_print[0]->x(), label->y());
    // A QLabel has no click signal, so eventFilter of this window catches the mouse release on the
    // label and on both pictures.
    label->installEventFilter(this);
    auto* shape = new QFrame(this);
    shape->setObjectName(QStringLiteral("shp_tab_print"));
    shape->setFrameShape(shp_tab_print[0]->frameShape());
    lbl_tab_print[n] = label;
    shp_tab_print[n] = shape;
    img_tab_print[n] = tabPictureTemplate(this, "img_tab_print");
    img_tab_print_eng[n] = tabPictureTemplate(this, "img_tab_print_eng");
    img_tab_print[n]->installEventFilter(this);
    img_tab_print_eng[n]->installEventFilter(this);
}

// The picture of the interface's direction.
QLabel* frm_print_menu::tabPicture(int n) const {
    // Null is a valid answer, for a number past the end as well as for a gap in the list. Negative
    // numbers are not tested.
    const QList<QLabel*>& pictures = foundationState().sw_rtl ? img_tab_print : img_tab_print_eng;
    return n < pictures.size() ? pictures[n] : nullptr;
}

// Marks the tab of the given window with bold blue text and a wider label, sets the others back to
// plain black, then shows them.
void frm_print_menu::focus_lbl_tab_print(const QString& win_name) {
    current_tab_win_ = win_name;
    guarded(QStringLiteral("focus_lbl_tab_print"), [&] {
        int idx = get_win_name_tab(win_name);
        // A window without a tab of its own gives 0, and the first tab is then marked.
        if (idx == 0)
            idx = 1;
        const int frameLeft = twipsOf(TabFrame, "Left");
        const QColor blue = namedColour("vbBlue");
        const QColor black = namedColour("vbBlack");
        const int16_t tabs = windowRegistryState().g_num_tabs;
        for (int i = 1; i <= tabs; ++i) {
            // The registry can count more tabs than load_tab_entry has made widgets for; those are
            // passed over.
            if (i >= lbl_tab_print.size() || !lbl_tab_print[i])
                continue;
            QLabel* label = lbl_tab_print[i];
            QFont font = label->font();
            font.setBold(i == idx);
            label->setFont(font);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, i == idx ? blue : black);
            label->setPalette(palette);
            // The right edges line up: with the frame at 3300, the current tab runs from 3300 for
            // 3000 and the others from 3900 for 2400, so both end at 6300.
            setTwips(label, "Left", i == idx ? frameLeft : frameLeft + 600);
            setTwips(label, "Width", i == idx ? 3000 : 2400);
            // The picture follows the label's new place and sticks out by 100 twips on the left
            // and 200 on the right, so this must come after the label is moved.
            if (QLabel* picture = tabPicture(i))
                placeTwips(picture, twipsOf(label, "Left") - 100, twipsOf(label, "Top"), twipsOf(label, "Width") + 300,
                           twipsOf(label, "Height") + 20);
            if (i < shp_tab_print.size() && shp_tab_print[i])
                shp_tab_print[i]->setGeometry(label->geometry());
        }
        // A second pass, so nothing appears before all tabs have their places. Raising the label
        // keeps its text above its picture.
        for (int i = 1; i <= tabs; ++i) {
            if (i >= lbl_tab_print.size() || !lbl_tab_print[i])
                continue;
            if (QLabel* picture = tabPicture(i))
                picture->show();
            lbl_tab_print[i]->show();
            lbl_tab_print[i]->raise();
        }
    });
}

void frm_print_menu::lbl_tab_print_Click(int16_t index) {
    // Holds the last step reached, and the error report quotes it.
    int line = 0;
    try {
        line = 10;
        // A current tab the list no longer holds has blank names.
        const tab_details* current = tabAt(reportsState().g_print_tab_idx);
        const QString curr_win = fixedName(current ? current->win_name : QString());
        const QString curr_prog = fixedName(current ? current->prog_name : QString());
        const QString key = vb::Fixed(QStringLiteral("1"), 8);
        line = 20;
        // Set after the names of the tab being left have been read, since the message header needs
        // those and not the clicked tab's.
        reportsState().g_print_tab_idx = index;
        const WindowRegistryState& registry = windowRegistryState();
        if (index < 0 || index >= registry.arr_tabs.size())
            throw vb::VbError(vb::SubscriptOutOfRange);
        const tab_details& clicked = registry.arr_tabs.at(index);
        line = 30;
        // The tab already current is just brought forward and no message goes out.
        if (fixedName(clicked.win_name) == curr_win) {
            focus_win(clicked.win_name, QString());
            return;
        }
        line = 40;
        frm_tikshoret* session = frm_tikshoret::loaded();
        if (!session)
            throw vb::VbError(vb::ObjectNotSet);
        // The header is 20 + 20 + 8 + 10 = 58 characters: the left tab's window and program, the
        // key, and blanks.
        const QString header = curr_win + curr_prog + key + vb::Fixed(QString(), 10);
        // A tab with a window goes out as TAB with window and program name, 40 characters. One
        // without goes out as ICON with its 20-character tab name.
        if (!vb::Trim(clicked.win_name).isEmpty())
            session->send_data(QStringLiteral("TAB"), QString(), QString(),
                               fixedName(clicked.win_name) + fixedName(clicked.prog_name), header, false);
        else
            session->send_data(QStringLiteral("ICON"), QString(), QString(), fixedName(clicked.tab_name), header, false);
    } catch (const vb::VbError& e) {
        // Only VbError ends here, including the two thrown above; other exceptions pass on to the
        // caller.
        reportEscaped(e.number(), e.description(),
                      QStringLiteral("lbl_tab_print_Click, Index = ") + QString::number(index) +
                          QStringLiteral(", At Line ") + QString::number(line),
                      true);
    }
}

bool frm_print_menu::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        // Starts at 1 because the template has no filter. Null gaps never match, as the watched
        // object is never null.
        for (int i = 1; i < lbl_tab_print.size(); ++i) {
            if (watched == lbl_tab_print[i]) {
                lbl_tab_print_Click(int16_t(i));
                return true;
            }
            if (watched == img_tab_print[i] || watched == img_tab_print_eng[i]) {
                // The picture that was hit decides just the procedure name for error reports; both
                // lead to the same click.
                const bool rtlPicture = watched == img_tab_print[i];
                guarded(QString::fromLatin1(rtlPicture ? "img_tab_print_Click" : "img_tab_print_eng_Click"),
                        [&] { lbl_tab_print_Click(int16_t(i)); });
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}

bool frm_print_menu::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    else if (e->type() == QEvent::FocusIn)
        Form_GotFocus();
    // The event goes on to the base class in every case, after the handler has run.
    return QWidget::event(e);
}

void frm_print_menu::mousePressEvent(QMouseEvent* e) {
    Form_Click();
    QWidget::mousePressEvent(e);
}

void frm_print_menu::Form_Activate() {
    guarded(QStringLiteral("Form_Activate---frm_print_menu"), [] { ipus_active_deactive_parms(); });
}

// A click on the window away from the tabs brings the sets window forward;
// nothing else is asked of it.
void frm_print_menu::Form_Click() {
    // Failing to bring the window forward is dropped silently, whatever the exception. An index of
    // -1 means the window isn't listed.
    try {
        if (get_index_arr_window(kSetsWindow) > -1)
            focus_win(kSetsWindow, QString());
    } catch (...) {
    }
}

void frm_print_menu::Form_GotFocus() {
    try {
        // Unlike a click, gaining focus also requires the window "kelet" to be loaded before the
        // sets window is brought forward.
        if (IsLoaded(QStringLiteral("kelet")) && get_index_arr_window(kSetsWindow) > -1)
            focus_win(kSetsWindow, QString());
    } catch (...) {
    }
}

void frm_print_menu::closeEvent(QCloseEvent* e) {
    guarded(QStringLiteral("Form_Unload---frm_print_menu"), [&] {
        // Returning here leaves the event accepted, so the window really closes: when the program
        // ends, when all windows are being hidden, or while "Tree" is loaded.
        if (foundationState().sw_end_process || windowRegistryState().sw_hiding_all_win ||
            IsLoaded(QStringLiteral("Tree")))
            return;
        // Otherwise the window stays open and the main window's exit command decides what follows.
        // Without a main window the close is simply refused.
        e->ignore();
        if (VORIREV* main = VORIREV::loaded())
            main->f_exit_Click();
    });
}

} // namespace veltra
