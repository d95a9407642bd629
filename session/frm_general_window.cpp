/*
 * Builds one dialog with the controls of three modes and carries out the mode that the window
 * title names. The constructor creates all controls, hides those outside the arranging mode and
 * registers the window as loaded. A confirm compares the title with the three captions in the
 * foundation state, reads the controls, unloads the window and then acts on the values it took.
 * The colour being chosen stays in the window until that confirm writes it to the station
 * settings.
 */
#include "frm_general_window.h"

#include "CaptionModule.h"
#include "VORIREV.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "form_dimensions.h"
#include "input_screen_state.h"
#include "loaded_forms.h"
#include "mdl_Maintenance.h"
#include "mdl_arr_window.h"
#include "mdl_system.h"
#include "session_state.h"
#include "station_settings.h"

#include "common_dialog/common_dialog.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace veltra {
namespace {

frm_general_window* loadedInstance = nullptr;

// The window's design, in twips: left, top, width, height.
void place(QWidget* control, double left, double top, double width, double height) {
    setDimension(control, "Width", width);
    setDimension(control, "Height", height);
    setDimension(control, "Left", left);
    setDimension(control, "Top", top);
}

} // namespace

frm_general_window::frm_general_window(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_general_window"));
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("cmd_op"));
        button->setProperty("Index", i);
        // Enter in the code box confirms once, through its own handler.
        button->setAutoDefault(false);
        // The index is captured by value, because the loop variable is gone by the time a button
        // is clicked.
        connect(button, &QPushButton::clicked, this, [this, i] {
            guarded(QStringLiteral("cmd_op_Click--- frm_general_window"), [&] { cmd_op_Click(i); });
        });
        cmd_op.append(button);
    }
    fram_win = new QGroupBox(this);
    fram_win->setObjectName(QStringLiteral("fram_win"));
    for (int i = 0; i < 3; ++i) {
        // The three options share the frame as parent, which makes Qt keep them mutually
        // exclusive, so at most one is checked when the confirm looks for it.
        auto* option = new QRadioButton(fram_win);
        option->setObjectName(QStringLiteral("Option1"));
        option->setProperty("Index", i);
        Option1.append(option);
    }
    chk_bracket_nag = new QCheckBox(fram_win);
    chk_bracket_nag->setObjectName(QStringLiteral("chk_bracket_nag"));
    // Qt emits clicked for a user's click but not for setChecked, so presetting the box from code
    // does not run this handler.
    connect(chk_bracket_nag, &QCheckBox::clicked, this, [this] {
        guarded(QStringLiteral("chk_bracket_nag_Click--- frm_general_window"), [&] { chk_bracket_nag_Click(); });
    });
    cmd_color_nag = new QPushButton(QStringLiteral("..."), fram_win);
    cmd_color_nag->setObjectName(QStringLiteral("cmd_color_nag"));
    connect(cmd_color_nag, &QPushButton::clicked, this, [this] {
        guarded(QStringLiteral("cmd_color_nag_Click--- frm_general_window"), [&] { cmd_color_nag_Click(); });
    });
    lbl_example = new QLabel(fram_win);
    lbl_example->setObjectName(QStringLiteral("lbl_example"));
    lbl_color_nag = new QLabel(fram_win);
    lbl_color_nag->setObjectName(QStringLiteral("lbl_color_nag"));
    txt_op = new QLineEdit(this);
    txt_op->setObjectName(QStringLiteral("txt_op"));
    connect(txt_op, &QLineEdit::returnPressed, this, [this] {
        guarded(QStringLiteral("txt_op_KeyDown--- frm_general_window"), [&] { cmd_op_Click(0); });
    });

    // The design: the frame beside the confirm and cancel buttons; the
    // controls of the other modes hidden.
    place(fram_win, 120, 120, 2760, 2400);
    // The tops come out as 360, 840 and 1320 twips, the same places that the check box, the
    // example and the colour label take below. The two sets must therefore never show together.
    for (int i = 0; i < 3; ++i)
        place(Option1[i], 120, 360 + i * 480, 1200, 300);
    place(chk_bracket_nag, 120, 360, 1500, 300);
    place(lbl_example, 120, 840, 1200, 300);
    place(lbl_color_nag, 120, 1320, 1900, 300);
    place(cmd_color_nag, 120, 1680, 480, 300);
    place(cmd_op[0], 2880, 240, 975, 375);
    place(cmd_op[1], 2880, 720, 975, 375);
    place(cmd_op[2], 2880, 1200, 975, 375);
    place(txt_op, 300, 360, 5400, 375);
    for (QWidget* hidden : std::initializer_list<QWidget*>{chk_bracket_nag, cmd_color_nag, lbl_example, lbl_color_nag,
                                                           txt_op, cmd_op[2]})
        hidden->hide();
    // Starting from the station's number lets a confirm without a visit to the colour dialog write
    // that same colour back.
    chosen_color = qint64(vb::Val(stationSettings().g_display_negative_numbers));

    loadedForms().load(this);
    loadedInstance = this;
}

frm_general_window::~frm_general_window() {
    // A second window would have taken over the pointer, and the end of the first must not clear
    // it.
    if (loadedInstance == this)
        loadedInstance = nullptr;
    loadedForms().unload(this);
}

// Unloaded, it is no longer loaded, even before it is gone.
frm_general_window* frm_general_window::loaded() {
    return loadedInstance && loadedForms().indexOf(loadedInstance) >= 0 ? loadedInstance : nullptr;
}

void frm_general_window::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    guarded(QStringLiteral("Form_Activate--- frm_general_window"), [&] {
        ipus_active_deactive_parms();
        // The mode is read from the title, so the title has to be set before the window is shown,
        // or the code box does not get the focus.
        if (windowTitle() == foundationState().g_frm_general_window_caption3)
            txt_op->setFocus();
    });
}

int frm_general_window::chk_bracket_nag_Value() const {
    switch (chk_bracket_nag->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

// Index 1 cancels and index 2 opens with an empty code. Any other index confirms, including the 0
// that Enter in the code box passes. A title that matches none of the three captions does nothing
// and leaves the window open.
void frm_general_window::cmd_op_Click(int index) {
    FoundationState& f = foundationState();
    if (index == 1) {
        unloadForm(this);
        return;
    }
    if (index == 2) {
        unloadForm(this);
        open_process_by_shell(QString(), QString());
        return;
    }
    const QString caption = windowTitle();
    if (caption == f.g_frm_general_window_caption1) {
        // Both values are copied into locals before the unload, so nothing is read from the
        // window's controls or fields afterwards.
        const bool brackets = chk_bracket_nag->isChecked();
        const qint64 colour = chosen_color;
        unloadForm(this);
        stationSettings().g_display_negative_numbers = QString::number(colour);
        inputScreenState().sw_bracket_nag = brackets;
    } else if (caption == f.g_frm_general_window_caption2) {
        int arrangement = 0; // cascade unless an option was clicked
        for (int i = 0; i < Option1.size(); ++i)
            if (Option1[i]->isChecked())
                arrangement = i;
        // The window is unloaded before arranging, so it is no longer among the loaded forms when
        // the child windows are laid out.
        unloadForm(this);
        VORIREV::get().Arrange(arrangement);
    } else if (caption == f.g_frm_general_window_caption3) {
        // Outer blanks do not count: with "120" as the current code, " 120 " is refused as well. A
        // refusal leaves the window loaded, so another code can be typed at once.
        const QString code = vb::Trim(txt_op->text());
        if (code != sessionState().curr_knisa) {
            unloadForm(this);
            open_process_by_shell(code, QString());
        } else {
            tipul_hodaa(QStringLiteral("ל"),
                        GetMessage(QStringLiteral("85"), QStringLiteral("פעולה לא חוקית, לא ניתן להכנס שנית לתכנית")),
                        QStringLiteral("ל"));
        }
    }
}

void frm_general_window::chk_bracket_nag_Click() {
    // The colour comes from the example label itself, so toggling the brackets changes the
    // sample's form and keeps the colour it shows.
    set_prop_lbl_example(chk_bracket_nag_Value(), vb::colorNumber(lbl_example->palette().color(QPalette::WindowText)));
}

void frm_general_window::cmd_color_nag_Click() {
    commondialog::Request request;
    request.kind = commondialog::Kind::Color;
    request.flags = commondialog::kColorRgbInit;
    request.color = vb::colorFromNumber(chosen_color);
    const commondialog::Answer answer = commondialog::ask(this, request);
    // A cancelled colour dialog leaves the earlier choice in place, and the example is then
    // redrawn with that.
    if (answer.accepted)
        chosen_color = vb::colorNumber(answer.color);
    set_prop_lbl_example(chk_bracket_nag_Value(), chosen_color);
}

} // namespace veltra
