#include "Tree.h"

#include "StackModule.h"
#include "VORIREV.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "loaded_forms.h"
#include "mdl_Maintenance.h"
#include "session_state.h"

#include "codepage/codepage.h"
#include "vb/vb_values.h"

#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace veltra {
namespace {

Tree* loadedInstance = nullptr;

constexpr qsizetype kWorkWidth = 60;
constexpr qsizetype kDescriptionWidth = 50;
constexpr qsizetype kRunParameterWidth = 10;
constexpr qsizetype kCacheObjWidth = 20;

bool isEntryType(const QString& type) {
    return type == QLatin1String("d") || type == QLatin1String("r") || type == QLatin1String("a") ||
           type == QLatin1String("p");
}

QMdiSubWindow* frameOf(QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }

} // namespace

Tree::Tree(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Tree"));
    setWindowTitle(QStringLiteral("Tree"));
    combo_knisot = new QComboBox(this);
    combo_knisot->setObjectName(QStringLiteral("combo_knisot"));
    combo_knisot->setEditable(true);
    flex_tree = new QListWidget(this);
    flex_tree->setObjectName(QStringLiteral("flex_tree"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(combo_knisot);
    layout->addWidget(flex_tree, 1);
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
    frame->hide();
    return *tree;
}

QString Tree::menu_cache_path() {
    return general().get_windows_temporary_path(vb::RTrim(sessionState().login_user) +
                                                QStringLiteral("_menu_tree.z2u"));
}

void Tree::build_tree(QString& OBJ, QString& DATA, const QString& caller) {
    const QString work = DATA.left(kWorkWidth).leftJustified(kWorkWidth);
    const QString run_parameter = work.mid(kDescriptionWidth, kRunParameterWidth);
    DATA = work.left(kDescriptionWidth).leftJustified(kWorkWidth);
    QString shown = DATA;
    if (!OBJ.startsWith(QLatin1String("EOF")))
        shown = OBJ.mid(5, 5) + QString(5, QLatin1Char(' ')) + FixTeur_kelet(DATA, true);

    const QString parent = vb::Trim(OBJ.left(5));
    const QString type = OBJ.mid(11, 1);
    const bool live = caller == QLatin1String("nihul_windows");
    if (records_.isEmpty() && parent == QLatin1String("NULL") && live) {
        menu_file_.close();
        menu_file_.setFileName(menu_cache_path());
        menu_file_.remove();
        menu_file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    if (live)
        writeCacheLine(OBJ, work.left(kDescriptionWidth), type, run_parameter);

    records_.append({OBJ, DATA});
    flex_tree->addItem(shown.left(kDescriptionWidth));
}

void Tree::writeCacheLine(const QString& obj, const QString& description, const QString& type,
                          const QString& run_parameter) {
    if (!menu_file_.isOpen())
        return;
    QString content = obj.leftJustified(kCacheObjWidth, QLatin1Char(' '), true) +
                      QString(description).replace(QLatin1Char('"'), QLatin1Char('\''));
    if (isEntryType(type))
        content += run_parameter;
    menu_file_.write(codepage::encode(QLatin1Char('"') + content + QStringLiteral("\"\r\n")));
}

void Tree::end_build_tree(const QString& caller) {
    const StackScope trace(QStringLiteral("Tree_end_build_tree"));
    if (caller == QLatin1String("nihul_big_arrival"))
        menu_file_.close();

    VORIREV& main = VORIREV::get();
    if (!main.isVisible())
        main.showMaximized();
    if (QMdiSubWindow* frame = frameOf(this)) {
        frame->showMaximized();
        main.mdi->setActiveSubWindow(frame);
    }
    show();
    if (flex_tree->count() > 0)
        flex_tree->setCurrentRow(0);
    combo_knisot->setFocus();

    frm_tikshoret* session = frm_tikshoret::loaded();
    if (!session)
        return;
    if (sessionState().sw_keep_connection)
        session->send_data(QStringLiteral("OK"), QString(), QString(), QString(), QString(), true);
    else
        session->tcpclient_Close(false, 1);
}

void Tree::build_tree_from_file() {
    const StackScope trace(QStringLiteral("Tree_build_tree_from_file"));
    bool replay = false;
    QString unused;
    GetDetailsFromMenuFile(replay, unused);
}

bool Tree::nihul_masach(QString&, QString&, QString&, QString&) { return false; }

} // namespace veltra
