// The applications toolbar: the desktop's calculator, the calendar window
// and the dialler, its pop-up with the docking items, and the menu item
// that shows or hides it.

#include "VORIREV.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "command_toolbar.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "main_command_table.h"
#include "mdl_system_components.h"
#include "station_settings.h"

#include "geometry/twips.h"
#include "message_box/message_box.h"
#include "process/client_spawn.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QStandardPaths>
#include <memory>

namespace veltra {
namespace {

// The desktop's calculator program, or empty when none is installed.
QString calculatorProgram() {
    // The order is the preference: findExecutable returns an empty path for a name not on the
    // PATH, and the first hit ends the loop. With both kcalc and xcalc installed, kcalc is taken.
    for (const char* name : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"})
        if (const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name)); !path.isEmpty())
            return path;
    return QString();
}

// Message 10 when no modem port is set; true when one is.
bool modemPortSet() {
    // A port setting of spaces alone counts as not set.
    if (!stationSettings().g_com_num.trimmed().isEmpty())
        return true;
    FoundationState& f = foundationState();
    // The text also stays in the shared foundation state after the box is closed, because the
    // assignment goes through a reference to it.
    f.g_hodaa_text = GetMessage(QStringLiteral("10"), QStringLiteral("לא הוגדרה יציאת COM למודם "));
    // Right-to-left display adds layout bits to the same base value: 1572880 is 16 + 1572864.
    MsgBox(f.g_hodaa_text, f.sw_rtl ? 1572880 : 16);
    return false;
}

} // namespace

// Shared by the toolbar's dial button, which passes a null string, and the f_dial command, which
// passes the number of the current field. The dialler object belongs to this call and is destroyed
// when it returns.
void VORIREV::dial(const QString& number_text) {
    if (!modemPortSet())
        return;
    const std::unique_ptr<QObject> dialler = create_checked_object(QStringLiteral("MODEMCALL"));
    if (!dialler)
        return;
    // The properties go in before show_frm_dailer is invoked, so the window opens with its port
    // and number already there.
    dialler->setProperty("ModamNumber", stationSettings().g_com_num);
    // Null, not empty, is the test: QString() leaves the dialler's own Text alone, while an empty
    // string that is not null is still written to it.
    if (!number_text.isNull())
        dialler->setProperty("Text", number_text);
    // Found by name at run time, so the component must expose it as a slot or an invokable method.
    QMetaObject::invokeMethod(dialler.get(), "show_frm_dailer");
}

// Dispatches on the button's key, not its position, so buttons can be moved without touching this.
// A key without a branch does nothing.
void VORIREV::Toolbar_applications_ButtonClick(ToolbarButton* button) {
    guarded(QStringLiteral("Toolbar_applications_ButtonClick"), [&] {
        const QString key = button->Key();
        if (key == QLatin1String("t_calc")) {
            // Started by argument list; the result is not checked.
            if (const QString program = calculatorProgram(); !program.isEmpty())
                process::spawnDetached(program, {});
        } else if (key == QLatin1String("t_calander")) {
            if (const std::unique_ptr<QObject> calendar = create_checked_object(QStringLiteral("DATEPAD")))
                QMetaObject::invokeMethod(calendar.get(), "show_frm_calander");
        } else if (key == QLatin1String("t_dial")) {
            dial(QString());
        }
    });
}

// Run once, at the end of connectCommands. The click handler searches for the program again each
// time, so the path is not kept from here.
void VORIREV::offerCalculator() {
    if (!calculatorProgram().isEmpty())
        return;
    Toolbar_applications->Buttons(QStringLiteral("t_calc"))->setEnabled(false);
}

void VORIREV::Toolbar_applications_MouseDown(int button, int, int) {
    guarded(QStringLiteral("Toolbar_applications_MouseDown"), [&] {
        if (button != 2)
            return;
        // popup() returns at once instead of waiting for a choice; the chosen docking item then
        // runs through its own connection made in connectCommands.
        if (QMenu* popup = commands_.item(QStringLiteral("f_toolbar_applications"))->menu())
            popup->popup(QCursor::pos());
    });
}

void VORIREV::setApplicationsAlign(int align) {
    // Indexed by align - 1, so the order here must follow the numeric order of the Align values:
    // top, bottom, left, right.
    static const Qt::ToolBarArea kAreas[] = {Qt::TopToolBarArea, Qt::BottomToolBarArea, Qt::LeftToolBarArea,
                                             Qt::RightToolBarArea};
    if (align < AlignTop || align > AlignRight)
        return;
    const Qt::ToolBarArea area = kAreas[align - 1];
    // Read before removeToolBar, which hides the bar. isHidden() reports the bar's own state, so a
    // bar that is merely waiting for its window to be shown still counts as shown.
    const bool shown = !Toolbar_applications->isHidden();
    removeToolBar(Toolbar_applications);
    // A line of its own, so that along the top or bottom it spans the window.
    addToolBarBreak(area);
    addToolBar(area, Toolbar_applications);
    if (align == AlignLeft || align == AlignRight) {
        Toolbar_applications->setOrientation(Qt::Vertical);
        // Twips are 1440 to the inch, so 600 make 40 pixels at 96 dpi.
        Toolbar_applications->setFixedWidth(twips::toPixels(600));
    } else {
        Toolbar_applications->setOrientation(Qt::Horizontal);
        // setFixedWidth set both the minimum and the maximum, so both must be released, or a bar
        // coming back from the side would stay as narrow as it was there.
        Toolbar_applications->setMinimumWidth(0);
        Toolbar_applications->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // addToolBar does not show a bar that was removed, so the saved state is put back here; a
    // hidden bar can be re-docked without appearing.
    Toolbar_applications->setVisible(shown);
}

void VORIREV::f_application_Click() {
    guarded(QStringLiteral("f_application_Click"), [this] {
        Toolbar_applications->setVisible(Toolbar_applications->isHidden());
        QAction* item = commands_.item(QStringLiteral("f_application"));
        item->setChecked(!item->isChecked());
    });
}

// These entries are merged into commandTable, keyed by name. The docking entries bring their own
// guard because setApplicationsAlign has none, while f_application relies on the one inside its
// handler.
QList<MainCommand> applicationCommands() {
    return {
        {"f_application", [](VORIREV& m) { m.f_application_Click(); }},
        {"f_close_toolbar_applications",
         [](VORIREV& m) { guarded(QStringLiteral("f_close_toolbar_applications_Click"), [&] { m.f_application_Click(); }); }},
        {"f_right_toolbar_applications",
         [](VORIREV& m) { guarded(QStringLiteral("f_right_toolbar_applications_Click"), [&] { m.setApplicationsAlign(VORIREV::AlignRight); }); }},
        {"f_left_toolbar_applications",
         [](VORIREV& m) { guarded(QStringLiteral("f_left_toolbar_applications_Click"), [&] { m.setApplicationsAlign(VORIREV::AlignLeft); }); }},
        {"f_top_toolbar_applications",
         [](VORIREV& m) { guarded(QStringLiteral("f_top_toolbar_applications_Click"), [&] { m.setApplicationsAlign(VORIREV::AlignTop); }); }},
        {"f_bottom_toolbar_applications",
         [](VORIREV& m) { guarded(QStringLiteral("f_bottom_toolbar_applications_Click"), [&] { m.setApplicationsAlign(VORIREV::AlignBottom); }); }},
    };
}

} // namespace veltra
