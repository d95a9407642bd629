// The menu tree window itself: its controls, its loading, activation, sizing
// and closing, the fold toggle of the menu frame and the collapse label.

#include "Tree.h"
#include "tree_procedure.h"

#include "CaptionModule.h"
#include "GetGlobalsModule.h"
#include "VORIREV.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frm_buffer.h"
#include "frm_tikshoret.h"
#include "image_list.h"
#include "input_screen_state.h"
#include "loaded_forms.h"
#include "command_toolbar.h"
#include "main_commands.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_files.h"
#include "mdl_arr_window.h"
#include "mdl_resulation.h"
#include "mdl_knisut_file.h"
#include "mdl_screen_event.h"
#include "mdl_system.h"
#include "menu_cache.h"
#include "session_state.h"
#include "station_settings.h"
#include "menu_tree_pictures.h"
#include "twips_place.h"
#include "window_registry_state.h"

#include "flex_grid.h"
#include "folders/folders.h"
#include "geometry/twips.h"
#include "vb/vb_values.h"

#include <QFontMetrics>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>

#include <map>

namespace veltra {
namespace {

// The registered menu tree window, or null. The constructor sets it, load() hands it out again
// instead of building a second window, and the destructor clears it.
Tree* loadedInstance = nullptr;

// Twips of the window's design.
constexpr int kGridTop = 480;
constexpr int kBoxWidth = 2895;
constexpr int kComboHeight = 375;
constexpr int kMargin = 100;
constexpr int kFrameTop = 650;
// The frame's picture strip, as tall as the fold and collapse labels it
// carries; the frame is 250 twips narrower.
constexpr int kMenuPicWidth = 5250;
constexpr int kFrameLabelHeight = 615;
constexpr int kMenuPicHeight = kFrameLabelHeight;
constexpr int kLineBottom = 9000;

// The light look of the station setting Background = 1: RGB(254, 253, 235).
const QColor kLightBack(254, 253, 235);
// The orange of the frame's labels.
const QColor kLabelOrange(255, 128, 0);

const QString kHomePicture = QStringLiteral("1_home.jpg");
// The language's "Invalid picture": a file that is there but is no picture.
constexpr int kInvalidPicture = 481;

// The design's places along the top, from the left edge of a left-to-right
// window; a right-to-left window is its mirror image.
constexpr int kComboLeft = 3360;
// Counted from the combo's left edge, not the window's: the find box begins at 3360 + 5500 = 8860.
constexpr int kFindFromCombo = 5500;
constexpr int kHintLeft = 6480;
constexpr int kCommandLeft = 600;
constexpr int kHideShowLeft = 0;
constexpr int kMinMenuLeft = 4550;

// Puts a control at its left-to-right design place, mirrored inside its
// parent in the right-to-left interface.
void placeMirrored(QWidget* control, int left, int top, int width, int height) {
    // Mirroring needs the parent's present width, so the place has to be worked out again after a
    // resize. In a parent 12000 twips wide, the combo at 3360 with width 2895 goes to 12000 - 3360
    // - 2895 = 5745.
    if (foundationState().sw_rtl && control->parentWidget())
        left = twips::fromPixels(control->parentWidget()->width()) - left - width;
    placeTwips(control, left, top, width, height);
}

// The tree's pictures at a side, each size drawn once.
const ImageList& treePictures(int side = 16) {
    // Kept for the life of the program, one list per side in pixels. A new side adds an empty slot
    // that is filled at once, so a grid font of another height brings its own list.
    static std::map<int, std::unique_ptr<ImageList>> bySide;
    std::unique_ptr<ImageList>& pictures = bySide[side];
    if (!pictures)
        pictures = makeMenuTreeImages(side);
    return *pictures;
}

QLabel* frameLabel(QWidget* parent, const char* name, const char* tip, int left) {
    auto* label = new QLabel(QStringLiteral("-"), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(18);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kLabelOrange);
    label->setPalette(palette);
    label->setToolTip(QString::fromLatin1(tip));
    // Without tracking, Qt sends mouse moves only while a button is held, and hover_border would
    // never see a plain hover.
    label->setMouseTracking(true);
    placeTwips(label, left, 0, 375, kFrameLabelHeight);
    return label;
}

// The line is a QFrame filled with its Window colour, which needs the auto-fill to show. It starts
// hidden; Form_Load shows the lines its background setting calls for.
QFrame* verticalLine(QWidget* parent, const char* name, int x, const QColor& colour) {
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    placeLine(line, x, 0, x, kLineBottom);
    line->hide();
    return line;
}

void paintBack(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The window's alignment of a text box or label, by the reading direction.
// The side is absolute: a plain right alignment in a right-to-left widget
// would be turned to the left.
Qt::Alignment side(bool right) { return (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter; }
void alignText(QLineEdit* box, bool right) { box->setAlignment(side(right)); }
void alignText(QLabel* label, bool right) { label->setAlignment(side(right)); }

} // namespace

// The controls must exist before they are connected. Form_Load is left to load(), because it sizes
// the MDI frame that holds the window, and that frame is made after the constructor returns.
Tree::Tree(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Tree"));
    createControls();
    connectControls();
    loadedForms().load(this);
    loadedInstance = this;
}

Tree::~Tree() {
    if (loadedInstance == this)
        loadedInstance = nullptr;
}

// Qt stacks later siblings above earlier ones, so the background pictures come first and the frame
// and boxes, made after them, are drawn on top. No signal is connected yet, so texts set here run
// no handler.
void Tree::createControls() {
    BkrnImg = new QLabel(this);
    BkrnImg->setObjectName(QStringLiteral("BkrnImg"));
    BkrnImg->setScaledContents(true);
    // Dragged controls are dropped on the picture; eventFilter sees the drag events only if the
    // label accepts drops.
    BkrnImg->setAcceptDrops(true);
    MenuFrmBkrnd = new QLabel(this);
    MenuFrmBkrnd->setObjectName(QStringLiteral("MenuFrmBkrnd"));
    MenuFrmBkrnd->setScaledContents(true);

    Line1 = verticalLine(this, "Line1", 0, QColor(192, 64, 0));
    Line2 = verticalLine(this, "Line2", 230, QColor(255, 192, 128));
    Line3 = verticalLine(this, "Line3", 690, QColor(255, 224, 192));
    Line4 = verticalLine(this, "Line4", 750, QColor(255, 224, 192));
    Line5 = verticalLine(this, "Line5", 810, QColor(255, 224, 192));
    line_sep = new QFrame(this);
    line_sep->setObjectName(QStringLiteral("line_sep"));
    line_sep->setFrameShape(QFrame::HLine);
    line_sep->hide();

    FrmMenu = new QFrame(this);
    FrmMenu->setObjectName(QStringLiteral("FrmMenu"));
    FrmMenu->hide();
    placeTwips(FrmMenu, 0, 0, kMenuPicWidth - 250, kMenuPicHeight);
    placeTwips(MenuFrmBkrnd, 0, 0, 6000, kMenuPicHeight);
    MenuPic = new QLabel(FrmMenu);
    MenuPic->setObjectName(QStringLiteral("MenuPic"));
    placeTwips(MenuPic, 0, 0, kMenuPicWidth, kMenuPicHeight);
    flex_tree = new grid::FlexGrid(FrmMenu);
    flex_tree->setObjectName(QStringLiteral("flex_tree"));
    // Asked for a picture by name, it measures the grid's font at that moment, so the pictures
    // follow the font init_flex_tree sets later. An unknown name gives an empty pixmap.
    flex_tree->setPictureSource([this](const QString& key) {
        // As tall as the text of the grid's rows.
        const ImageList& pictures = treePictures(QFontMetrics(flex_tree->font()).height());
        return pictures.contains(key) ? pictures.picture(key) : QPixmap();
    });
    HideShowMenu = frameLabel(FrmMenu, "HideShowMenu", "Show/Hide Menu", 0);
    LblMinMenu = frameLabel(FrmMenu, "LblMinMenu", " Minimize Menu", kMinMenuLeft);
    LblMinMenu->hide();

    combo_knisot = new QComboBox(this);
    combo_knisot->setObjectName(QStringLiteral("combo_knisot"));
    combo_knisot->setEditable(true);
    combo_knisot->setInsertPolicy(QComboBox::NoInsert);
    QFont comboFont(QStringLiteral("Arial"));
    comboFont.setPointSizeF(11.25);
    combo_knisot->setFont(comboFont);
    combo_knisot->setLayoutDirection(Qt::RightToLeft);
    placeTwips(combo_knisot, kComboLeft, 0, kBoxWidth, kComboHeight);
    txt_knisot = new QLineEdit(this);
    txt_knisot->setObjectName(QStringLiteral("txt_knisot"));
    txt_knisot->hide();
    combo_knisot1 = new QComboBox(this);
    combo_knisot1->setObjectName(QStringLiteral("combo_knisot1"));
    combo_knisot1->hide();

    FindEntery = new QLineEdit(this);
    FindEntery->setObjectName(QStringLiteral("FindEntery"));
    FindEntery->setLayoutDirection(Qt::RightToLeft);
    alignText(FindEntery, true);
    FindEntery->setText(QStringLiteral("אתר כניסה עפ\"י תאור"));
    placeTwips(FindEntery, 0, 0, kBoxWidth, kComboHeight);
    EntreyFound = new QListWidget(this);
    EntreyFound->setObjectName(QStringLiteral("EntreyFound"));
    QFont listFont(QStringLiteral("Arial"));
    listFont.setPointSize(12);
    listFont.setBold(true);
    EntreyFound->setFont(listFont);
    placeTwips(EntreyFound, 0, kComboHeight, kBoxWidth, 270);
    EntreyFound->hide();

    lbl_msg = new QLabel(this);
    lbl_msg->setObjectName(QStringLiteral("lbl_msg"));
    lbl_msg->hide();

    ExitPic = new QLabel(this);
    ExitPic->setObjectName(QStringLiteral("ExitPic"));
    ExitPic->setPixmap(treePictures().picture(QStringLiteral("MenuImg")));
    placeTwips(ExitPic, kMargin, 0, 375, kComboHeight);
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setIcon(treePictures().picture(QStringLiteral("img_close_folders")));
    placeTwips(Command1, kCommandLeft, 0, 375, kComboHeight);
}

// The signal handlers run through guarded under their own procedure names. Labels have no click
// signal and report hovers and drops only as events, so those controls go through eventFilter
// instead.
void Tree::connectControls() {
    for (QObject* watched : {static_cast<QObject*>(HideShowMenu), static_cast<QObject*>(LblMinMenu),
                             static_cast<QObject*>(ExitPic), static_cast<QObject*>(BkrnImg),
                             static_cast<QObject*>(FindEntery), static_cast<QObject*>(EntreyFound)})
        watched->installEventFilter(this);
    // The box has the focus and hands its keys to its edit line directly,
    // past any filter of the line: its keys are watched on the box, and on
    // its list while the list is open.
    combo_knisot->installEventFilter(this);
    combo_knisot->view()->installEventFilter(this);

    connect(Command1, &QPushButton::clicked, this, [this] { guarded(treeProcedure("Command1_Click"), [this] { Command1_Click(); }); });
    // activated comes for a choice the user makes, even of the entry already chosen, and not when
    // code changes the box, as init_flex_tree does with its edit text.
    connect(combo_knisot, &QComboBox::activated, this,
            [this] { guarded(treeProcedure("combo_knisot_Click"), [this] { combo_knisot_Click(); }); });
    // textChanged also comes for setText in code, so Form_Load's caption for the box runs
    // FindEntery_Change as well when it differs from the text set before.
    connect(FindEntery, &QLineEdit::textChanged, this,
            [this] { guarded(treeProcedure("FindEntery_Change"), [this] { FindEntery_Change(); }); });
    connect(EntreyFound, &QListWidget::itemDoubleClicked, this,
            [this] { guarded(treeProcedure("EntreyFound_DblClick"), [this] { EntreyFound_DblClick(); }); });

    connect(flex_tree, &grid::FlexGrid::GotFocus, this,
            [this] { guarded(treeProcedure("flex_tree_GotFocus"), [this] { flex_tree_GotFocus(); }); });
    connect(flex_tree, &grid::FlexGrid::Click, this,
            [this] { guarded(treeProcedure("flex_tree_Click"), [this] { flex_tree_Click(); }); });
    connect(flex_tree, &grid::FlexGrid::DblClick, this,
            [this] { guarded(treeProcedure("flex_tree_DblClick"), [this] { flex_tree_DblClick(); }); });
    connect(flex_tree, &grid::FlexGrid::KeyDown, this, [this](int& key, int shift) {
        guarded(treeProcedure("flex_tree_KeyDown"), [&] { flex_tree_KeyDown(key, shift); });
    });
    connect(flex_tree, &grid::FlexGrid::MouseMove, this, [this](int button, int shift, int x, int y) {
        guarded(treeProcedure("flex_tree_MouseMove"), [&] { flex_tree_MouseMove(button, shift, x, y); });
    });
    connect(flex_tree, &grid::FlexGrid::MouseDown, this, [this](int button, int shift, int x, int y) {
        guarded(treeProcedure("flex_tree_MouseDown"), [&] { flex_tree_MouseDown(button, shift, x, y); });
    });
    // cancel is answered by reference, which works because a connection within one thread calls
    // the slot before the signal returns; a queued one would answer too late. BeforeCollapse
    // relies on the same.
    connect(flex_tree, &grid::FlexGrid::BeforeRowColChange, this,
            [this](int oldRow, int oldCol, int newRow, int newCol, bool& cancel) {
                guarded(treeProcedure("flex_tree_BeforeRowColChange"),
                        [&] { flex_tree_BeforeRowColChange(oldRow, oldCol, newRow, newCol, cancel); });
            });
    connect(flex_tree, &grid::FlexGrid::BeforeCollapse, this, [this](int row, int state, bool& cancel) {
        guarded(treeProcedure("flex_tree_BeforeCollapse"), [&] { flex_tree_BeforeCollapse(row, state, cancel); });
    });
}

Tree* Tree::loaded() { return loadedInstance; }

Tree& Tree::load() {
    if (loadedInstance)
        return *loadedInstance;
    VORIREV& main = VORIREV::get();
    auto* tree = new Tree;
    // addSubWindow wraps the tree in a frame that becomes its parent. Form_Load looks for that
    // parent, so it must run after this. The frame is hidden at once, so loading alone does not
    // put the window on screen.
    QMdiSubWindow* frame = main.mdi->addSubWindow(tree);
    frame->setObjectName(tree->objectName());
    frame->hide();
    // The activation is handled once the window's showing is done: it may
    // close the link, which waits on the event loop.
    connect(
        main.mdi, &QMdiArea::subWindowActivated, tree,
        [tree, frame, &main](QMdiSubWindow* now) {
            // The queued call comes later than the signal, when another window may already be
            // active; the second test drops such a late activation.
            if (now == frame && main.mdi->activeSubWindow() == frame)
                guarded(treeProcedure("Form_Activate"), [tree] { tree->Form_Activate(); });
        },
        Qt::QueuedConnection);
    tree->Form_Load();
    return *tree;
}

QString Tree::menu_cache_path() { return menu_cache_path_of(sessionState().login_user); }

// Order matters here: the back colour is set before init_flex_tree copies it to the grid's empty
// area, and that method sets the rows to 0 before read_from_file_knisot runs.
void Tree::Form_Load() {
    guarded(treeProcedure("Form_Load"), [this] {
        const bool rtl = foundationState().sw_rtl;
        const Qt::LayoutDirection direction = rtl ? Qt::RightToLeft : Qt::LeftToRight;
        // The window fills the visible part of the MDI area. Outside an MDI frame the cast gives
        // null and the size is left alone.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            const QSize inner = frame->mdiArea() ? frame->mdiArea()->viewport()->size() : frame->size();
            frame->setGeometry(0, 0, inner.width(), inner.height());
        }
        setWindowTitle(GetCaption(QStringLiteral("tree_caption"), QString()));
        setLayoutDirection(direction);
        flex_tree->setRightToLeft(rtl);

        if (vb::Val(stationSettings().g_background) == 1) {
            paintBack(this, kLightBack);
            flex_tree->setBackColor(kLightBack);
            paintBack(lbl_msg, kLightBack);
            // Only the first three lines belong to the light look; Line4 and Line5 stay hidden as
            // they were made. set_dim_for_res wants places for two results, which are not used
            // here.
            for (QFrame* line : {Line1, Line2, Line3}) {
                design_rect unused;
                int16_t band = 0;
                set_dim_for_res(line, 4, unused, band);
                line->show();
            }
        } else {
            for (QFrame* line : {Line1, Line2, Line3, Line4, Line5})
                line->hide();
        }
        load_background();

        lbl_msg->setLayoutDirection(direction);
        combo_knisot->setLayoutDirection(direction);
        // The typed code starts at the reading side of the box.
        if (combo_knisot->lineEdit())
            alignText(combo_knisot->lineEdit(), rtl);

        init_flex_tree();
        read_from_file_knisot();

        lbl_msg->setText(GetCaption(QStringLiteral("tree_lbl_msg"),
                                    QStringLiteral("הקש כניסה רצויה , בחר מתפריט או הקש F8 לאיתורית...    ")));
        // The find box's text until F8 opens it.
        FindEntery->setText(GetCaption(QStringLiteral("FindEnteryCaption"), QStringLiteral("אתר כניסה עפ\"י תאור")));

        FindEntery->setLayoutDirection(direction);
        alignText(FindEntery, rtl);
        alignText(lbl_msg, rtl);
        EntreyFound->setLayoutDirection(direction);
        place_top_row();
    });
}

// Places are worked out from constants and present sizes, so the method can be run any number of
// times: on load, at the end of init_flex_tree and on a resize.
void Tree::place_top_row() {
    placeMirrored(combo_knisot, kComboLeft, 0, kBoxWidth, kComboHeight);
    const int find = kComboLeft + kFindFromCombo;
    placeMirrored(FindEntery, find, 0, kBoxWidth, kComboHeight);
    // The list hangs below the find box, their outer edges together.
    const int listWidth = twipsOf(EntreyFound, "Width");
    // A list wider than the box grows towards the combo. At width 4000 it starts at 8860 - (4000 -
    // 2895) = 7755, and both end at 11755.
    placeMirrored(EntreyFound, find - (listWidth - kBoxWidth), kComboHeight, listWidth,
                  twipsOf(EntreyFound, "Height"));
    placeMirrored(lbl_msg, kHintLeft, 0, twipsOf(lbl_msg, "Width"), twipsOf(lbl_msg, "Height"));
    placeMirrored(ExitPic, kMargin, 0, 375, kComboHeight);
    placeMirrored(Command1, kCommandLeft, 0, 375, kComboHeight);
}

void Tree::load_background() {
    // File names are added straight to this path, so it has to end in its separator.
    const QString pictures = GetCurrentPath(QStringLiteral("veltra_pictures"));
    const QString chosen = stationSettings().g_menu_bkrnd;
    if (!chosen.isEmpty()) {
        if (load_picture(folders::toNativePath(chosen)))
            return;
        // load_picture tells only that it failed. A file that exists was no usable picture, number
        // 481; otherwise the number says it was not found.
        const int number = QFileInfo::exists(folders::toNativePath(chosen)) ? kInvalidPicture : int(vb::FileNotFound);
        write_err_doc_line(number, chosen + QStringLiteral(" Can not find  picture & ") +
                                       QStringLiteral(" -->at  tree:Form_load"));
        // A second failure leaves the window without a background picture.
        load_picture(pictures + kHomePicture);
        return;
    }
    // With no picture chosen, right-to-left takes the home picture and left-to-right one of two
    // others: p_tree_r_eng.jpg at a screen width of 800, p_tree_b_eng.jpg at any other.
    if (foundationState().sw_rtl)
        load_picture(pictures + kHomePicture);
    else
        load_picture(pictures + (foundationState().g_screen_width == 800 ? QStringLiteral("p_tree_r_eng.jpg")
                                                                          : QStringLiteral("p_tree_b_eng.jpg")));
}

bool Tree::load_picture(const QString& file) {
    QPixmap picture;
    if (!picture.load(file)) {
        // On failure both the pixmap and the remembered name are cleared, so bkrn_picture_file_
        // does not go on naming a picture no longer shown.
        BkrnImg->setPixmap(QPixmap());
        bkrn_picture_file_.clear();
        return false;
    }
    BkrnImg->setPixmap(picture);
    bkrn_picture_file_ = file;
    return true;
}

void Tree::init_flex_tree() {
    guarded(treeProcedure("init_flex_tree"), [this] {
        const bool rtl = foundationState().sw_rtl;
        const QString station = station_settings_path(sessionState().login_user);
        auto setting = [&](const char* key, const char* fallback) {
            return general().ReadFromIniFile(QStringLiteral("International"), QString::fromLatin1(key), station,
                                             QString::fromLatin1(fallback));
        };
        // The font's character set has no counterpart here: the grid draws
        // every script.
        QFont font(setting("MenuFontName", "Tahoma"));
        font.setPointSizeF(vb::Val(setting("MenuFontSize", "10")));
        // The settings program writes 1 or 0, the font command True or False.
        auto on = [&](const char* key, const char* fallback) {
            // A number counts as on unless it is zero; other text counts only if it is True in any
            // letter case. So 1 and true give true, while 0, yes and an empty value give false.
            const QString value = vb::Trim(setting(key, fallback));
            return vb::IsNumeric(value) ? vb::Val(value) != 0 : value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
        };
        font.setBold(on("MenuFontBold", "1"));
        font.setItalic(on("MenuFontItalic", "0"));
        font.setUnderline(on("MenuFontUnderLine", "0"));
        // Besides the text, this font sets the size of the node pictures, which the picture source
        // measures from it.
        flex_tree->setFont(font);

        flex_tree->setRows(0);
        flex_tree->setFixedRows(0);
        flex_tree->setFixedCols(0);
        flex_tree->setCols(2);
        flex_tree->setColHidden(1, true);
        flex_tree->setColAlignment(0, rtl ? grid::AlignRightCenter : grid::AlignLeftCenter);
        placeTwips(flex_tree, rtl ? 50 : 100, kGridTop, 30, 6615);
        flex_tree->setBackColorBkg(flex_tree->BackColor());
        flex_tree->setRedraw(grid::RedrawBuffered);
        flex_tree->setNodeOpenPicture(QStringLiteral("img_open_folders"));
        flex_tree->setNodeClosedPicture(QStringLiteral("img_close_folders"));

        combo_knisot->setEditText(QString());
        place_top_row();
    });
}

void Tree::lay_out_menu_frame() {
    // The resolution service leaves the window as designed, where the grid
    // would keep the sliver init_flex_tree gives it: the frame goes across
    // the window below the boxes, the grid under the frame's strip, in
    // either direction (the right-to-left window is the mirror image).
    const int width = twips::fromPixels(this->width());
    const int height = twips::fromPixels(this->height());
    // In a window of 12000 by 9000 twips the frame is 12000 - 200 = 11800 wide and 9000 - 650 -
    // 100 = 8250 high. In a small window the width stops at 0 and the height at the strip's, so
    // neither goes negative.
    placeTwips(FrmMenu, kMargin, kFrameTop, std::max(0, width - 2 * kMargin),
               std::max(twipsOf(MenuPic, "Height"), height - kFrameTop - kMargin));
    // Reads back the frame's new place, so it must follow the call above; the picture then lies
    // exactly behind the frame.
    placeTwips(MenuFrmBkrnd, twipsOf(FrmMenu, "Left"), twipsOf(FrmMenu, "Top"), twipsOf(FrmMenu, "Width"),
               twipsOf(FrmMenu, "Height"));
    const int strip = twipsOf(MenuPic, "Height");
    // The grid is a child of the frame, so its place counts from the frame's corner. With the
    // strip at 615, a frame 8250 high leaves it 7635.
    placeTwips(flex_tree, 0, strip, twipsOf(FrmMenu, "Width"), std::max(0, twipsOf(FrmMenu, "Height") - strip));
    // The strip heads the menu across the frame in the grid's own colour:
    // no band of the window's between the boxes and the menu.
    placeTwips(MenuPic, 0, 0, twipsOf(FrmMenu, "Width"), kMenuPicHeight);
    paintBack(MenuPic, flex_tree->BackColor());
    // The labels mirror inside FrmMenu, so they are placed after the frame has its new width.
    placeMirrored(HideShowMenu, kHideShowLeft, 0, 375, kFrameLabelHeight);
    placeMirrored(LblMinMenu, kMinMenuLeft, 0, 375, kFrameLabelHeight);
    // The grid's first column takes its width; the type letter stays hidden.
    flex_tree->setColWidth(0, std::max(0, twipsOf(flex_tree, "Width") - 60));
}

void Tree::Form_Resize() {
    // isHidden is the fold state: it tells whether the grid itself is hidden, while isVisible
    // would also be false when only a parent is not shown. A folded frame keeps its strip height
    // through a resize.
    if (!flex_tree->isHidden())
        lay_out_menu_frame();
    place_top_row();
    placeTwips(BkrnImg, 0, 0, twips::fromPixels(width()), twips::fromPixels(height()));
    combo_knisot->setEnabled(true);
}

void Tree::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    guarded(treeProcedure("Form_Resize"), [this] {
        if (isEnabled())
            Form_Resize();
    });
}

void Tree::Form_Activate() {
    VORIREV& main = VORIREV::get();
    SessionState& s = sessionState();
    main.SetToolBarMain(false, false);
    ipus_active_deactive_parms();
    enabled_all_files(false, QStringLiteral("Tree"));
    set_exit_pic(QStringLiteral("tree"));
    screen_event(QStringLiteral("enabled"), main.tab_win, true);
    screen_event(QStringLiteral("enabled"), mainToolbarButton(QStringLiteral("t_exit")), true);

    frm_tikshoret* session = frm_tikshoret::loaded();
    // Coming back to the tree closes a loaded session's link, unless one of the three flags holds.
    // Events may be handled while it closes, so state read before this call may be out of date
    // after it.
    if (!s.sw_tipul_open && !s.sw_nituk_tikshoret && !s.sw_keep_connection && session)
        session->tcpclient_Close(false, 1);

    // Read after the close above, so a flag raised during that close is dealt with in this same
    // activation.
    if (s.sw_nituk_tikshoret) {
        // Codes 917 and 919, unless sw_local_knisa is set, go to the exit command and do not lower
        // the flag here. Any other code gets the title and tree made anew, and the flag lowered so
        // that this happens once.
        if ((s.curr_knisa == QLatin1String("917") || s.curr_knisa == QLatin1String("919")) &&
            !inputScreenState().sw_local_knisa) {
            main.f_exit_Click();
        } else {
            if (session)
                session->conc.clear();
            QString caption = GetCaption(QStringLiteral("mdi_caption_0"),
                                         QStringLiteral("ולטרה פלוס      משתמש:  $1"));
            main.setWindowTitle(caption.replace(QStringLiteral("$1"), s.login_user, Qt::CaseInsensitive));
            main.RefreshTree(false);
            s.sw_nituk_tikshoret = false;
        }
    }
    // Qt ignores setFocus on a disabled widget, hence the enabling first.
    combo_knisot->setEnabled(true);
    combo_knisot->setFocus();
}

// cancel starts at 0, so the window closes unless Form_Unload sets it.
void Tree::closeEvent(QCloseEvent* event) {
    int cancel = 0;
    guarded(treeProcedure("Form_Unload"), [&] { Form_Unload(cancel); });
    if (cancel)
        event->ignore();
    else
        event->accept();
}

void Tree::Form_Unload(int& cancel) {
    // While sw_modaly_win is set the close is refused and nothing else is started, not even the
    // exit command.
    if (windowRegistryState().sw_modaly_win) {
        cancel = 1;
        return;
    }
    FoundationState& f = foundationState();
    if (f.sw_end_process)
        return;
    // From here the window does not close by itself: the request turns into the exit command or
    // the fault report, and a later close goes through only when sw_end_process is set.
    cancel = 1;
    VORIREV& main = VORIREV::get();
    if (main.f_buffer->text() != f.g_takalat_menu_caption) {
        main.f_exit_Click();
        return;
    }
    // A host fault is being shown: it is reported again instead.
    frm_buffer* fault = frm_buffer::loaded();
    // Reached when the buffer caption equals the fault caption. Without a loaded frm_buffer the
    // text passed on is empty.
    tipul_vb_err(0, fault ? fault->r_buffer->toPlainText() : QString(), QStringLiteral("Takalat_4gl"), true);
}

void Tree::HideShowMenu_Click() {
    // A disarmed toggle, or a disabled window, uses up the click: it only arms the toggle, and the
    // next click on an enabled window folds or unfolds.
    if (!isEnabled() || !menu_toggle_armed) {
        menu_toggle_armed = true;
        return;
    }
    if (!flex_tree->isHidden()) {
        // Kept before the frame shrinks to its strip, since unfolding puts this height back.
        menu_frame_height = int16_t(twipsOf(FrmMenu, "Height"));
        setTwips(FrmMenu, "Height", twipsOf(MenuPic, "Height"));
        // Hiding the grid is also what records the fold, for this method and Form_Resize.
        flex_tree->hide();
        HideShowMenu->setText(QStringLiteral("+"));
        LblMinMenu->hide();
    } else {
        setTwips(FrmMenu, "Height", menu_frame_height);
        flex_tree->show();
        HideShowMenu->setText(QStringLiteral("-"));
        // A border drawn by hovering over the label before it was hidden would otherwise still be
        // there.
        LblMinMenu->setFrameShape(QFrame::NoFrame);
        LblMinMenu->show();
    }
}

void Tree::LblMinMenu_Click() {
    end_build_tree(QStringLiteral("img_lapsed_Click"));
    // The label comes back with the next unfolding in HideShowMenu_Click.
    LblMinMenu->hide();
}

void Tree::hover_border(QLabel* label, int x, int y) {
    const int w = twipsOf(label, "Width");
    const int h = twipsOf(label, "Height");
    // On the label's designed 375 by 615 twips the border shows for x from 101 to 274 and y from
    // 101 to 314. No leave event is handled, so the border is removed as the pointer crosses the
    // rim on its way out.
    const bool inside = x > 100 && x < w - 100 && y > 100 && y < h - 300;
    label->setFrameShape(inside ? QFrame::Box : QFrame::NoFrame);
    label->setLineWidth(1);
}

void Tree::HideShowMenu_MouseMove(int, int, int x, int y) { hover_border(HideShowMenu, x, y); }
void Tree::LblMinMenu_MouseMove(int, int, int x, int y) { hover_border(LblMinMenu, x, y); }

void Tree::ExitPic_Click() { VORIREV::get().f_exit_Click(); }
void Tree::Command1_Click() { VORIREV::get().f_exit_Click(); }

bool Tree::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    // The combo's box and its open list share one handler, while the find box and the found list
    // have their own. A handler that returns true uses the event up; otherwise it goes on to the
    // control.
    if (watched == combo_knisot || watched == combo_knisot->view())
        return comboEvent(event) || QWidget::eventFilter(watched, event);
    if (watched == FindEntery)
        return findBoxEvent(event) || QWidget::eventFilter(watched, event);
    if (watched == EntreyFound)
        return foundListEvent(event) || QWidget::eventFilter(watched, event);
    if (watched == BkrnImg && (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)) {
        // Enter and move events derive from QDropEvent in Qt, so one cast serves all three.
        // source() is null for a drag from another application, and such a drag is not accepted on
        // entering.
        auto* drop = static_cast<QDropEvent*>(event);
        auto* source = qobject_cast<QWidget*>(drop->source());
        if (type != QEvent::Drop) {
            if (source)
                drop->acceptProposedAction();
            return true;
        }
        const QPoint at = drop->position().toPoint();
        guarded(treeProcedure("BkrnImg_DragDrop"),
                [&] { BkrnImg_DragDrop(source, twips::fromPixels(at.x()), twips::fromPixels(at.y())); });
        drop->acceptProposedAction();
        return true;
    }
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && (type == QEvent::MouseMove || type == QEvent::MouseButtonRelease)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        const int x = twips::fromPixels(at.x());
        const int y = twips::fromPixels(at.y());
        // A click is a left release inside the label: Qt sends the release to the label that was
        // pressed, so moving off it before letting go cancels the click.
        const bool click = type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton &&
                           label->rect().contains(at);
        if (label == HideShowMenu) {
            if (click)
                guarded(treeProcedure("HideShowMenu_Click"), [this] { HideShowMenu_Click(); });
            else if (type == QEvent::MouseMove)
                guarded(treeProcedure("HideShowMenu_MouseMove"), [&] { HideShowMenu_MouseMove(0, 0, x, y); });
        } else if (label == LblMinMenu) {
            if (click)
                guarded(treeProcedure("LblMinMenu_Click"), [this] { LblMinMenu_Click(); });
            else if (type == QEvent::MouseMove)
                guarded(treeProcedure("LblMinMenu_MouseMove"), [&] { LblMinMenu_MouseMove(0, 0, x, y); });
        } else if (label == ExitPic && click) {
            guarded(treeProcedure("ExitPic_Click"), [this] { ExitPic_Click(); });
        }
    }
    // Mouse events on the labels are handled in passing and still reach them.
    return QWidget::eventFilter(watched, event);
}

} // namespace veltra
