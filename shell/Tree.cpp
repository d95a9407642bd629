// The menu tree window itself: its controls, its loading and sizing, and
// the setting up of its grid.

#include "Tree.h"

#include "GetGlobalsModule.h"
#include "VORIREV.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "image_list.h"
#include "loaded_forms.h"
#include "mdl_knisut_file.h"
#include "menu_cache.h"
#include "session_state.h"
#include "toolbar_pictures.h"

#include "flex_grid.h"
#include "geometry/twips.h"
#include "keyboard/virtual_keys.h"
#include "vb/vb_values.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace veltra {
namespace {

Tree* loadedInstance = nullptr;

// Twips of the window's design.
constexpr int kGridTop = 480;
constexpr int kComboWidth = 2895;
constexpr int kComboHeight = 375;
constexpr int kMargin = 100;

QString procedure(const char* name) { return QStringLiteral("Tree_") + QString::fromLatin1(name); }

int comboLeft() { return foundationState().sw_rtl ? 5400 : 3360; }

const ImageList& treePictures() {
    static const std::unique_ptr<ImageList> pictures = makeMenuTreeImages();
    return *pictures;
}

} // namespace

Tree::Tree(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Tree"));
    setWindowTitle(QStringLiteral("Tree"));
    BkrnImg = new QLabel(this);
    BkrnImg->setObjectName(QStringLiteral("BkrnImg"));
    BkrnImg->setScaledContents(true);
    FrmMenu = new QFrame(this);
    FrmMenu->setObjectName(QStringLiteral("FrmMenu"));
    FrmMenu->hide();
    combo_knisot = new QComboBox(FrmMenu);
    combo_knisot->setObjectName(QStringLiteral("combo_knisot"));
    combo_knisot->setEditable(true);
    combo_knisot->setInsertPolicy(QComboBox::NoInsert);
    combo_knisot->resize(twips::toPixels(kComboWidth), twips::toPixels(kComboHeight));
    // The box has the focus and hands its keys to its edit line directly,
    // past any filter of the line: its keys are watched on the box.
    combo_knisot->installEventFilter(this);
    flex_tree = new grid::FlexGrid(FrmMenu);
    flex_tree->setObjectName(QStringLiteral("flex_tree"));
    flex_tree->setPictureSource([](const QString& key) {
        return treePictures().contains(key) ? treePictures().picture(key) : QPixmap();
    });
    connect(flex_tree, &grid::FlexGrid::Click, this, [this] {
        guarded(procedure("flex_tree_Click"), [this] { flex_tree_Click(); });
    });
    loadedForms().load(this);
    loadedInstance = this;
}

Tree::~Tree() {
    if (loadedInstance == this)
        loadedInstance = nullptr;
}

Tree* Tree::loaded() { return loadedInstance; }

Tree& Tree::load() {
    if (loadedInstance)
        return *loadedInstance;
    VORIREV& main = VORIREV::get();
    auto* tree = new Tree;
    QMdiSubWindow* frame = main.mdi->addSubWindow(tree);
    frame->setObjectName(tree->objectName());
    frame->hide();
    tree->Form_Load();
    return *tree;
}

QString Tree::menu_cache_path() { return menu_cache_path_of(sessionState().login_user); }

void Tree::Form_Load() {
    guarded(procedure("Form_Load"), [this] {
        const bool rtl = foundationState().sw_rtl;
        setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        flex_tree->setRightToLeft(rtl);
        combo_knisot->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        init_flex_tree();
        read_from_file_knisot();
    });
}

void Tree::init_flex_tree() {
    guarded(procedure("init_flex_tree"), [this] {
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
        font.setBold(vb::Val(setting("MenuFontBold", "1")) != 0);
        font.setItalic(vb::Val(setting("MenuFontItalic", "0")) != 0);
        font.setUnderline(vb::Val(setting("MenuFontUnderLine", "0")) != 0);
        flex_tree->setFont(font);

        flex_tree->setRows(0);
        flex_tree->setFixedRows(0);
        flex_tree->setFixedCols(0);
        flex_tree->setCols(2);
        flex_tree->setColHidden(1, true);
        flex_tree->setColAlignment(0, rtl ? grid::AlignRightCenter : grid::AlignLeftCenter);
        flex_tree->setGeometry(twips::toPixels(rtl ? 50 : 100, kGridTop, 30, 6615));
        flex_tree->setBackColorBkg(flex_tree->BackColor());
        flex_tree->setRedraw(grid::RedrawBuffered);
        flex_tree->setNodeOpenPicture(QStringLiteral("img_open_folders"));
        flex_tree->setNodeClosedPicture(QStringLiteral("img_close_folders"));

        combo_knisot->setEditText(QString());
        combo_knisot->move(twips::toPixels(comboLeft()), 0);
        Form_Resize();
    });
}

void Tree::Form_Resize() {
    BkrnImg->setGeometry(rect());
    FrmMenu->setGeometry(rect());
    const int margin = twips::toPixels(kMargin);
    const int top = twips::toPixels(kGridTop);
    flex_tree->setGeometry(margin, top, std::max(0, width() - 2 * margin), std::max(0, height() - top - margin));
    // The grid's first column takes its width; the type letter stays hidden.
    flex_tree->setColWidth(0, twips::fromPixels(std::max(0, flex_tree->width() - 4)));
    const int comboX = std::min(twips::toPixels(comboLeft()), std::max(0, width() - combo_knisot->width() - margin));
    combo_knisot->move(comboX, 0);
}

void Tree::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    guarded(procedure("Form_Resize"), [this] {
        if (isEnabled())
            Form_Resize();
    });
}

bool Tree::eventFilter(QObject* watched, QEvent* event) {
    if (watched == combo_knisot && event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        int code = keyboard::virtualKeyOf(*key);
        guarded(procedure("combo_knisot_KeyUp"),
                [&] { combo_knisot_KeyUp(code, keyboard::shiftStateOf(key->modifiers())); });
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace veltra
