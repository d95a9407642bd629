/*
 * Prepares and shows one window that serves three purposes, and draws its negative-number sample.
 * open_general_window creates the form, sets the shared captions, lets one prepare function
 * arrange the controls, then sizes, centres and shows it modally. Positions are in twips and
 * depend, like the layout direction, on sw_rtl in the foundation state. set_prop_lbl_example takes
 * no window but finds it through frm_general_window::loaded(), so the form must count as loaded
 * when prepareDesign calls it, which is before the window is shown.
 */
#include "mdl_Maintenance_general_window.h"

#include "CaptionModule.h"
#include "event_guard.h"
#include "form_dimensions.h"
#include "foundation_state.h"
#include "frm_general_window.h"
#include "geometry/twips.h"
#include "input_screen_state.h"
#include "mdl_system.h"
#include "station_settings.h"

#include "vb/vb_color.h"
#include "vb/vb_values.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace veltra {
namespace {

Qt::LayoutDirection direction() { return foundationState().sw_rtl ? Qt::RightToLeft : Qt::LeftToRight; }

// The text alignment of a control: right (1) in the right-to-left interface,
// left (0) otherwise.
void align(QWidget* control) {
    // The "Alignment" property is set on whatever control is passed, but the Qt alignment only on
    // labels; for check boxes and option buttons nothing but the property changes here.
    const bool rtl = foundationState().sw_rtl;
    control->setProperty("Alignment", rtl ? 1 : 0);
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

// Picks the left position for the current interface direction, so that each call site keeps both
// layouts side by side.
double side(double rightToLeft, double leftToRight) { return foundationState().sw_rtl ? rightToLeft : leftToRight; }

void prepareArrange(frm_general_window& w) {
    const FoundationState& f = foundationState();
    w.setWindowTitle(f.g_frm_general_window_caption2);
    w.fram_win->setTitle(GetCaption(QStringLiteral("GeneralWindowFrame2Caption"), QStringLiteral("סדר")));
    w.fram_win->setLayoutDirection(direction());
    // The two arrays run in step with Option1: entry i of each belongs to option i, so a change of
    // order must be made in both.
    const char* keys[] = {"GeneralWindowOption0Caption", "GeneralWindowOption1Caption", "GeneralWindowOption2Caption"};
    const char* defaults[] = {"מדורג", "אופקית", "אנכית"};
    for (int i = 0; i < 3; ++i) {
        // The Hebrew defaults need fromUtf8, while the keys are plain ASCII, for which fromLatin1
        // is enough.
        w.Option1[i]->setText(GetCaption(QString::fromLatin1(keys[i]), QString::fromUtf8(defaults[i])));
        w.Option1[i]->setLayoutDirection(direction());
    }
    for (QRadioButton* option : w.Option1)
        setDimension(option, "Left", side(1440, 120));
    // Frame and buttons swap sides with the direction: right to left the buttons stand at 0 and
    // the frame starts at 960, left to right the frame starts at 120 and the buttons at 2880.
    setDimension(w.fram_win, "Left", side(960, 120));
    setDimension(w.cmd_op[0], "Left", side(0, 2880));
    setDimension(w.cmd_op[1], "Left", side(0, 2880));
    for (QRadioButton* option : w.Option1)
        align(option);
}

void prepareDesign(frm_general_window& w) {
    const FoundationState& f = foundationState();
    setDimension(w.cmd_color_nag, "Left", side(2160, 120));
    setDimension(w.chk_bracket_nag, "Left", side(1200, 120));
    setDimension(w.fram_win, "Left", side(960, 120));
    setDimension(w.cmd_op[0], "Left", side(0, 2880));
    setDimension(w.cmd_op[1], "Left", side(0, 2880));
    w.setWindowTitle(f.g_frm_general_window_caption1);
    w.fram_win->setTitle(
        GetCaption(QStringLiteral("GeneralWindowFrame1Caption"), QStringLiteral("עיצוב למסםרים שליליים")));
    w.fram_win->setLayoutDirection(direction());
    for (QWidget* control : std::initializer_list<QWidget*>{w.lbl_example, w.chk_bracket_nag, w.lbl_color_nag})
        control->setLayoutDirection(direction());
    for (QWidget* control : std::initializer_list<QWidget*>{w.lbl_example, w.lbl_color_nag, w.chk_bracket_nag})
        align(control);
    w.chk_bracket_nag->setText(GetCaption(QStringLiteral("GeneralWindowChkBracketNagCaption"), QStringLiteral("סוגריים")));
    w.lbl_color_nag->setText(
        GetCaption(QStringLiteral("GeneralWindowLblColorNagCaption"), QStringLiteral("צבע מספרים שליליים")));
    // The arranging and design modes share the frame, so this mode shows its own controls and
    // hides the options below. prepareArrange changes no visibility and relies on the state in
    // which the form is created.
    for (QWidget* control : std::initializer_list<QWidget*>{w.cmd_color_nag, w.lbl_color_nag, w.chk_bracket_nag,
                                                            w.lbl_example})
        control->setVisible(true);
    const bool brackets = inputScreenState().sw_bracket_nag;
    w.chk_bracket_nag->setChecked(brackets);
    for (QRadioButton* option : w.Option1)
        option->setVisible(false);
    // The sample is drawn from the stored settings, with the same bracket value as the check box,
    // so the two agree when the window appears. The colour is stored as text and goes through Val
    // to become a number.
    set_prop_lbl_example(brackets, vb::Val(stationSettings().g_display_negative_numbers));
}

// Width and height are the caller's variables: this mode replaces the default 4030 by 3330 with
// 6000 by 2000, and the caller applies them afterwards.
void prepareOpenProgram(frm_general_window& w, double& width, double& height) {
    width = 6000;
    height = 2000;
    for (int i = 2; i >= 0; --i) {
        QPushButton* button = w.cmd_op[i];
        // Button 2 lands at 1300, button 1 at 2600 and button 0 at 3900. With a width of 975 that
        // leaves gaps of 325, and the last button ends at 4875, inside the window's 6000.
        setDimension(button, "Left", (3 - i) * 1300);
        setDimension(button, "Top", 1100);
        setDimension(button, "Width", 975);
        setDimension(button, "Height", 375);
        button->setVisible(true);
    }
    w.cmd_op[2]->setText(GetCaption(QStringLiteral("GeneralWindowCmdOp2Caption"), QStringLiteral("תפריט")));
    w.cmd_op[2]->setLayoutDirection(direction());
    w.txt_op->setVisible(true);
    w.setWindowTitle(foundationState().g_frm_general_window_caption3);
    w.fram_win->setVisible(false);
}

} // namespace

void open_general_window(const QVariant& mode) {
    guarded(QStringLiteral("open_general_window--- mdl_Maintenance"), [&] {
        const FoundationState& f = foundationState();
        auto* window = new frm_general_window;
        window->setLayoutDirection(direction());
        window->cmd_op[0]->setText(f.g_general_window_cmd_op0_caption);
        window->cmd_op[1]->setText(f.g_general_window_cmd_op1_caption);
        window->cmd_op[0]->setLayoutDirection(direction());
        window->cmd_op[1]->setLayoutDirection(direction());
        // The size for the arranging and design modes and for an unknown mode; only
        // prepareOpenProgram receives these variables to change them.
        double width = 4030;
        double height = 3330;

        const QString kind = mode.toString();
        if (kind == QLatin1String("arrange_window"))
            prepareArrange(*window);
        else if (kind == QLatin1String("design_fields"))
            prepareDesign(*window);
        else if (kind == QLatin1String("open_program"))
            prepareOpenProgram(*window, width, height);

        // The size must be final before this point, since the centring below uses the same two
        // values.
        setDimension(window, "Width", width);
        setDimension(window, "Height", height);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            // On a screen 28800 twips wide the default window gets (28800 - 4030) / 2 = 12385. The
            // screen's own left edge is added because it need not be 0.
            setDimension(window, "Left", twips::fromPixels(area.left()) + (twips::fromPixels(area.width()) - width) / 2);
            setDimension(window, "Top", twips::fromPixels(area.top()) + (twips::fromPixels(area.height()) - height) / 2);
        }
        // The form may be gone when this call returns, so the pointer is only compared with
        // loaded() afterwards and used again only when both are the same.
        show_frm_keep_stop_process(window, true, true, nullptr, true);
        // The buttons unload the window; closing it otherwise does too.
        if (frm_general_window* still = frm_general_window::loaded(); still == window)
            unloadForm(window);
    });
}

void set_prop_lbl_example(const QVariant& brackets, const QVariant& colour) {
    guarded(QStringLiteral("set_prop_lbl_example--- mdl_Maintenance"), [&] {
        frm_general_window* window = frm_general_window::loaded();
        // Without a loaded window there is no label to draw on, so the error is raised here rather
        // than a null pointer followed.
        if (!window)
            throw vb::VbError(vb::ObjectNotSet);
        QLabel* sample = window->lbl_example;
        sample->setText(QStringLiteral("-12"));
        QPalette palette = sample->palette();
        // A colour that is not numeric falls back to 0, and a fraction is cut off by the
        // conversion to an integer.
        palette.setColor(QPalette::WindowText, vb::colorFromNumber(qint64(vb::numericValue(colour).value_or(0))));
        sample->setPalette(palette);
        // A truth value and a check box state can arrive as different numbers, so both vb::True
        // and 1 select the brackets. Any other value, or one that is not numeric, leaves "-12".
        const std::optional<double> value = vb::numericValue(brackets);
        if (value && (*value == vb::True || *value == 1))
            sample->setText(QStringLiteral("(12)"));
    });
}

} // namespace veltra
