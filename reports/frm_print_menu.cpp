#include "frm_print_menu.h"

#include "reports_state.h"

#include "loaded_forms.h"

#include <QFrame>
#include <QLabel>

namespace veltra {
namespace {

frm_print_menu* loadedInstance = nullptr;

} // namespace

frm_print_menu::frm_print_menu(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("frm_print_menu"));
    TabFrame = new QFrame(this);
    TabFrame->setObjectName(QStringLiteral("TabFrame"));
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
    loadedForms().load(this);
    loadedInstance = this;
}

frm_print_menu::~frm_print_menu() {
    if (loadedInstance == this)
        loadedInstance = nullptr;
}

// An unloaded window is gone from the loaded forms even before it is
// destroyed.
frm_print_menu* frm_print_menu::loaded() {
    return loadedInstance && loadedForms().indexOf(loadedInstance) >= 0 ? loadedInstance : nullptr;
}

frm_print_menu& frm_print_menu::get() {
    if (!loaded())
        new frm_print_menu;
    return *loadedInstance;
}

void frm_print_menu::load_tab_entry(int n) {
    if (n < 1)
        return;
    while (lbl_tab_print.size() <= n) {
        lbl_tab_print.append(nullptr);
        shp_tab_print.append(nullptr);
    }
    if (lbl_tab_print[n])
        return;
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("lbl_tab_print"));
    label->setFixedHeight(lbl_tab_print[0]->height());
    auto* shape = new QFrame(this);
    shape->setObjectName(QStringLiteral("shp_tab_print"));
    shape->setFrameShape(shp_tab_print[0]->frameShape());
    lbl_tab_print[n] = label;
    shp_tab_print[n] = shape;
}

void frm_print_menu::focus_lbl_tab_print(const QString& win_name) { current_tab_win_ = win_name; }

void frm_print_menu::lbl_tab_print_Click(int16_t index) { reportsState().g_print_tab_idx = index; }

} // namespace veltra
