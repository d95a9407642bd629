#include "kelet.h"

#include "VORIREV.h"
#include "cScrollBars.h"
#include "command_toolbar.h"
#include "event_guard.h"
#include "field_types.h"
#include "frm_tikshoret.h"
#include "grid/flex_grid.h"
#include "VlpTextBox.h"
#include "inner_parts.h"
#include "kelet_grid_layout.h"
#include "kelet_modes.h"
#include "loaded_forms.h"
#include "main_commands.h"
#include "mdl_arr_window.h"
#include "mdl_nihul_windows.h"
#include "mdl_screen_event.h"
#include "navigation.h"
#include "LinkBox.h"
#include "RowPickerWs.h"
#include "session_state.h"
#include "vb/vb_values.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

// Construction and the members the main window and the modules call on the
// active screen.

namespace veltra {

kelet::kelet(QWidget* parent) : QWidget(parent), txtMax(new QLineEdit(this)) {
    setObjectName(QStringLiteral("kelet"));
    loadedForms().load(this);
    txtMax->setObjectName(QStringLiteral("txtMax"));
    // Out of sight, yet able to hold the focus when the screen gives it;
    // Tab never goes there, so the user's focus is always on a control
    // that shows.
    txtMax->setGeometry(-100, -100, 10, 10);
    txtMax->setFocusPolicy(Qt::ClickFocus);

    flex = new grid::FlexGrid(this);
    flex->setObjectName(QStringLiteral("flex"));

    navigation = new ::navigation(this);
    cmd_ishur_win = new QPushButton(QStringLiteral("אישור חלון"), this);
    cmd_ishur_win->setObjectName(QStringLiteral("cmd_ishur_win"));
    cmd_del_win = new QPushButton(QStringLiteral("ביטול חלון"), this);
    cmd_del_win->setObjectName(QStringLiteral("cmd_del_win"));

    ListWs = new RowPickerWs(this);
    ListWs->setObjectName(QStringLiteral("ListWs"));
    ListWs->hide();

    // The window lays its parts out itself, in twips, in both reading
    // directions: no layout moves or mirrors them.
    make_window_parts();
    make_field_event_parts();
    flex->setGeometry(0, 0, 600, 300);
    flex->setRows(2);
    flex->setCols(1);
    flex->setFixedRows(1);
    flex->setFixedCols(1);
    setFocusTimer(std::make_unique<QtScreenTimer>());
    tmFastFind = std::make_unique<QtScreenTimer>();
    connect_fast_find();
    connect_grid_events();
    connect_record_navigation();
    connect_popup_menus();
    connect_link_panel();
    make_print_frame();
}

kelet::~kelet() {
    // The watch of the fields' events reads the screen's members: it goes
    // before the controls it watches are destroyed with the widget.
    delete field_watch_;
    field_watch_ = nullptr;
    delete popup_watch_;
    popup_watch_ = nullptr;
    delete text_window_watch_;
    text_window_watch_ = nullptr;
    delete note_box_watch_;
    note_box_watch_ = nullptr;
    loadedForms().unload(this);
}

kelet& kelet::active() {
    VORIREV* main = VORIREV::loaded();
    if (!main)
        throw vb::VbError(vb::ObjectNotSet);
    auto* screen = qobject_cast<kelet*>(main->ActiveForm());
    if (!screen)
        throw vb::VbError(vb::ObjectDoesNotSupport);
    return *screen;
}

QWidget* kelet::ActiveControl() const {
    // A control whose Validate runs keeps counting as the active one until
    // it lets the focus go.
    if (validating_)
        return validating_;
    QWidget* focus = focusWidget();
    if (!focus || !isAncestorOf(focus))
        return nullptr;
    // The screen's own control: a form field for its inner text box, the
    // grid for its panes and editor.
    QWidget* w = focus;
    while (w->parentWidget() && w->parentWidget() != this && w->parentWidget() != picClient)
        w = w->parentWidget();
    return w;
}

int16_t kelet::calc_col(int16_t& i) { return int16_t(flex->FixedCols() + i - 1); }

} // namespace veltra
