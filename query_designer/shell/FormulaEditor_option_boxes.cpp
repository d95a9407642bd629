// The option boxes while the user works in them: the numeric boxes' keys,
// the number of copies' limit and up-down buttons, the help numbers the
// boxes publish, and the reset of the query lists for a new menu entry.

#include "shell/FormulaEditor_trap.h"

#include "shell/designer_element_watch.h"

#include "grid/flex_grid.h"
#include "keyboard/virtual_keys.h"
#include "message_box/message_box.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

namespace veltra::qry {
namespace {

// Reacts to the user's work in the option boxes and publishes their help numbers.
// connect_option_boxes ties the widgets to the handlers, partly through ElementWatch callbacks and
// partly through Qt signals, so the boxes must exist before it is called. Typed text and arrow
// clicks both end in the text of txt_num_copys, whose change handler enforces the upper limit.
// Focus and F1 store a number in state_.help_idx and then emit, and Return in the menu entry box
// empties the query lists before the client is told.
constexpr double kQryMostCopies = 32767;
constexpr qint32 kQryHelpCopies = 600;
constexpr qint32 kQryHelpTotalColours = 200;
constexpr qint32 kQryHelpLongName = 920;

// The up-down control sits at the middle of three values: a step away from
// it is a click of its up or down arrow, and it goes back to the middle.
constexpr int kQryUpDownRest = 1;

// Fifteen significant digits without padding, so 32767.0 comes out as "32767" with no decimals.
QString qryPlainNumber(double value) { return QString::number(value, 'g', 15); }

} // namespace

// The character code is handed on by reference, so a change made to it by isNumber reaches the
// caller.
void FormulaEditor::txt_font_size_KeyPress(int& KeyAscii) {
    member("txt_font_size_KeyPress", [&] { isNumber(KeyAscii); });
}

void FormulaEditor::txt_num_copys_KeyPress(int& KeyAscii) {
    member("txt_num_copys_KeyPress", [&] { isNumber(KeyAscii); });
}

void FormulaEditor::txt_num_copys_Change() {
    member("txt_num_copys_Change", [&] {
        // Val reads an empty box as 0, so clearing the text passes the test without a message.
        if (vb::Val(txt_num_copys->text()) <= kQryMostCopies)
            return;
        display_msg(14, msgbox::Critical, 0);
        // Setting the text fires textChanged and enters this handler again; the second pass finds
        // exactly 32767 and returns, which ends the recursion. Typing 40000 thus gives one message
        // and leaves 32767.
        txt_num_copys->setText(qryPlainNumber(kQryMostCopies));
    });
}

void FormulaEditor::txt_num_copys_GotFocus() {
    member("txt_num_copys_GotFocus", [&] {
        state_.help_idx = kQryHelpCopies;
        emit UpdHelpIdx();
    });
}

void FormulaEditor::txt_num_copys_KeyDown(int key) {
    member("txt_num_copys_KeyDown", [&] {
        if (key != keyboard::vk::F1)
            return;
        state_.help_idx = kQryHelpCopies;
        emit PopUpHelp();
    });
}

void FormulaEditor::UpDown_num_copys_UpClick() {
    member("UpDown_num_copys_UpClick", [&] {
        // A number above the limit is first cut back and then read again, so 40000 ends at 32767
        // and is not raised further. Below the limit one is added: 5 becomes 6, and an empty box
        // becomes 1.
        if (vb::Val(txt_num_copys->text()) > kQryMostCopies)
            txt_num_copys->setText(qryPlainNumber(kQryMostCopies));
        const double value = vb::Val(txt_num_copys->text());
        if (value < kQryMostCopies)
            txt_num_copys->setText(qryPlainNumber(value + 1));
    });
}

void FormulaEditor::UpDown_num_copys_DownClick() {
    member("UpDown_num_copys_DownClick", [&] {
        const double value = vb::Val(txt_num_copys->text());
        // Zero is the floor: 3 becomes 2, while 0 stays as it is.
        if (value > 0)
            txt_num_copys->setText(qryPlainNumber(value - 1));
    });
}

void FormulaEditor::txt_total_sum_back_color_GotFocus() {
    member("txt_total_sum_back_color_GotFocus", [&] {
        // The total line's two colour boxes publish the same number as the total-sum list, so all
        // three lead to one help topic.
        state_.help_idx = kQryHelpTotalColours;
        emit UpdHelpIdx();
    });
}

void FormulaEditor::txt_total_sum_back_color_KeyDown(int key) {
    member("txt_total_sum_back_color_KeyDown", [&] {
        if (key != keyboard::vk::F1)
            return;
        state_.help_idx = kQryHelpTotalColours;
        emit PopUpHelp();
    });
}

void FormulaEditor::txt_total_sum_fore_color_GotFocus() {
    member("txt_total_sum_fore_color_GotFocus", [&] {
        state_.help_idx = kQryHelpTotalColours;
        emit UpdHelpIdx();
    });
}

void FormulaEditor::txt_total_sum_fore_color_KeyDown(int key) {
    member("txt_total_sum_fore_color_KeyDown", [&] {
        if (key != keyboard::vk::F1)
            return;
        state_.help_idx = kQryHelpTotalColours;
        emit PopUpHelp();
    });
}

void FormulaEditor::txt_long_NameSheilta_GotFocus() {
    member("txt_long_NameSheilta_GotFocus", [&] {
        state_.help_idx = kQryHelpLongName;
        emit UpdHelpIdx();
    });
}

void FormulaEditor::txt_long_NameSheilta_KeyDown(int key) {
    member("txt_long_NameSheilta_KeyDown", [&] {
        if (key != keyboard::vk::F1)
            return;
        state_.help_idx = kQryHelpLongName;
        emit PopUpHelp();
    });
}

void FormulaEditor::TxtMenuEnter_KeyUp(int key) {
    member("TxtMenuEnter_KeyUp", [&] {
        if (key != keyboard::vk::Return)
            return;
        // Set before the signal at the end, so that a slot run by it already sees the new status.
        state_.StatusForRead = QStringLiteral("EnterChanged");
        for (QComboBox* list : {combo_user, combo_NoSheilta, combo_NameSheilta}) {
            // Clearing a list changes its current entry; with its signals blocked, no selection
            // handler runs on a half-emptied set of lists. The block ends with each pass of the
            // loop.
            const QSignalBlocker quiet(list);
            list->clear();
        }
        grid::FlexGrid& catalogue = *flex_sheilta_details;
        catalogue.Clear();
        // One row with a blank first cell remains, so the rows of the former menu entry are gone
        // before the client responds.
        catalogue.setRows(1);
        catalogue.setTextMatrix(0, 0, QString());
        // The signal gets a local copy, so whatever a slot does to it does not alter the box.
        QString text = TxtMenuEnter->text();
        emit AfterEnterChange(text);
    });
}

void FormulaEditor::connect_option_boxes() {
    ElementWatch::of(txt_font_size).keyPress = [this](int& ascii) { txt_font_size_KeyPress(ascii); };
    ElementWatch& copies = ElementWatch::of(txt_num_copys);
    copies.keyPress = [this](int& ascii) { txt_num_copys_KeyPress(ascii); };
    copies.gotFocus = [this] { txt_num_copys_GotFocus(); };
    copies.keyDown = [this](int key) {
        txt_num_copys_KeyDown(key);
        return false;
    };
    // Fires for text set by code as well as typed text, so the arrows and the OPE_num_copys
    // property come under the same limit.
    connect(txt_num_copys, &QLineEdit::textChanged, this, [this] { txt_num_copys_Change(); });

    // The range is 0 to 2 with the rest at 1, leaving one step free in either direction. The rest
    // value is set before the signal is connected, so it does not count as a click.
    UpDown_num_copys->setRange(kQryUpDownRest - 1, kQryUpDownRest + 1);
    UpDown_num_copys->setValue(kQryUpDownRest);
    connect(UpDown_num_copys, &QSpinBox::valueChanged, this, [this](int value) {
        {
            // Blocked so that going back to the middle does not call this handler again. The block
            // is lifted before the click is handled, and the direction survives in the value
            // argument: 2 means up, 0 means down.
            const QSignalBlocker rest(UpDown_num_copys);
            UpDown_num_copys->setValue(kQryUpDownRest);
        }
        if (value > kQryUpDownRest)
            UpDown_num_copys_UpClick();
        else if (value < kQryUpDownRest)
            UpDown_num_copys_DownClick();
    });

    ElementWatch& back = ElementWatch::of(txt_total_sum_back_color);
    back.gotFocus = [this] { txt_total_sum_back_color_GotFocus(); };
    back.keyDown = [this](int key) {
        txt_total_sum_back_color_KeyDown(key);
        return false;
    };
    ElementWatch& fore = ElementWatch::of(txt_total_sum_fore_color);
    fore.gotFocus = [this] { txt_total_sum_fore_color_GotFocus(); };
    fore.keyDown = [this](int key) {
        txt_total_sum_fore_color_KeyDown(key);
        return false;
    };
    ElementWatch& longName = ElementWatch::of(txt_long_NameSheilta);
    longName.gotFocus = [this] { txt_long_NameSheilta_GotFocus(); };
    longName.keyDown = [this](int key) {
        txt_long_NameSheilta_KeyDown(key);
        return false;
    };
    ElementWatch::of(TxtMenuEnter).keyUp = [this](int key) { TxtMenuEnter_KeyUp(key); };
}

} // namespace veltra::qry
