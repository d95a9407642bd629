// The user's two ways to an entry besides the folders of the tree: the
// recent-entries box, where a code is typed or chosen, and the find box,
// whose list shows every row holding the text typed there.

#include "Tree.h"
#include "tree_procedure.h"

#include "BufferModule.h"
#include "CaptionModule.h"
#include "LanguageModule.h"
#include "VORIREV.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "mdl_Maintenance.h"
#include "mdl_knisut_file.h"
#include "twips_place.h"
#include "window_registry_state.h"

#include "flex_grid.h"
#include "geometry/twips.h"
#include "keyboard/virtual_keys.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace veltra {
namespace {

namespace vk = keyboard::vk;
// The found list's greatest height, in twips.
constexpr int kFoundMost = 5000;
constexpr int kFoundScrollsFrom = 20;
// A found line's node key and three of its blanks.
constexpr qsizetype kFoundCode = 8;

bool& comboChanged() { return windowRegistryState().sw_knisot_combo_changed; }

// The character a key types, as the language's key-press code; 0 for none.
int asciiOf(const QKeyEvent& key) {
    const QString text = key.text();
    return text.isEmpty() ? 0 : int(text.at(0).unicode());
}

} // namespace

void Tree::combo_knisot_KeyDown(int& KeyCode, int) {
    if (KeyCode == vk::Next || KeyCode == vk::Prior || KeyCode == vk::Down || KeyCode == vk::Up ||
        KeyCode == vk::Escape)
        comboChanged() = true;
}

void Tree::combo_knisot_KeyPress(int& KeyAscii) {
    if (KeyAscii == vk::Escape)
        VORIREV::get().f_exit_Click();
}

void Tree::combo_knisot_KeyUp(int& KeyCode, int Shift) {
    // The flag goes whatever the key does.
    struct Clear {
        ~Clear() { comboChanged() = false; }
    } clear;
    del_hodaa();
    switch (KeyCode) {
    case vk::Return: {
        StartRecoredBuffer(false);
        open_program_from_combo_knisot();
        int left = vk::Left;
        flex_tree_KeyDown(left, 0);
        break;
    }
    case vk::F8:
        // The prompt is the box's placeholder: the box itself stays empty for
        // what the user types.
        FindEntery->setPlaceholderText(
            GetCaption(QStringLiteral("FindEntryText"), QStringLiteral("הקש חלק מתאור הכניסה..")));
        FindEntery->clear();
        FindEntery->setFocus(Qt::ShortcutFocusReason);
        break;
    case vk::F2: combo_knisot_init_gotfocus(); break;
    default: break;
    }
    Q_UNUSED(Shift);
}

void Tree::combo_knisot_Click() {
    if (!comboChanged())
        open_program_from_combo_knisot();
}

void Tree::combo_knisot_DblClick() {
    del_hodaa();
    QString code = combo_knisot->currentText();
    open_program(code);
    combo_knisot_init_gotfocus();
}

void Tree::combo_knisot_init_gotfocus() {
    QLineEdit* edit = combo_knisot->lineEdit();
    edit->setSelection(0, int(edit->text().size()));
}

void Tree::FindEntery_GotFocus() {
    SetKeyboardLanguage(foundationState().sw_rtl ? 0 : 1);
    FindEntery->clear();
}

void Tree::FindEntery_Change() {
    if (flex_tree->isHidden())
        HideShowMenu_Click();
    EntreyFound->clear();
    if (FindEntery->text().isEmpty()) {
        EntreyFound->hide();
        return;
    }
    QStringList found;
    for (int row = 0; row < flex_tree->Rows(); ++row) {
        const QString text = flex_tree->TextMatrix(row, 0);
        if (text.contains(FindEntery->text(), Qt::CaseInsensitive))
            found.append(text);
    }
    EntreyFound->addItems(found);
    const int count = int(found.size());
    if (count == 0) {
        EntreyFound->hide();
        return;
    }
    // A line takes the list's own row height (its font is large and bold),
    // so that the matches show without a scroll bar.
    const int line = twips::fromPixels(EntreyFound->sizeHintForRow(0));
    const int frame = twips::fromPixels(2 * EntreyFound->frameWidth());
    setTwips(EntreyFound, "Height", count < kFoundScrollsFrom ? count * line + frame : kFoundMost);
    EntreyFound->show();
}

void Tree::FindEntery_KeyDown(int& KeyCode, int) {
    if (KeyCode == vk::Down) {
        EntreyFound->setFocus();
        EntreyFound_GotFocus();
    }
}

void Tree::EntreyFound_GotFocus() {
    if (EntreyFound->currentRow() < 1 && EntreyFound->count() > 0)
        EntreyFound->setCurrentRow(0);
}

void Tree::EntreyFound_KeyDown(int& KeyCode, int) {
    if (KeyCode == vk::Up && EntreyFound->currentRow() == 0)
        FindEntery->setFocus();
}

void Tree::EntreyFound_KeyUp(int& KeyCode, int) {
    if (KeyCode != vk::Return)
        return;
    const QListWidgetItem* chosen = EntreyFound->currentItem();
    if (!chosen)
        return;
    combo_knisot->setEditText(chosen->text().left(kFoundCode));
    EntreyFound->hide();
    FindEntery->clear();
    combo_knisot_Click();
}

void Tree::EntreyFound_DblClick() {
    int enter = vk::Return;
    EntreyFound_KeyUp(enter, 0);
}

void Tree::EntreyFound_LostFocus() { EntreyFound->hide(); }

// The box's keys as it has them: navigation keys of its own list too.
bool Tree::comboEvent(QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    int code = keyboard::virtualKeyOf(*key);
    const int shift = keyboard::shiftStateOf(key->modifiers());
    if (type == QEvent::KeyPress) {
        guarded(treeProcedure("combo_knisot_KeyDown"), [&] { combo_knisot_KeyDown(code, shift); });
        // Enter on the open list only closes it with its choice; the key's
        // release then runs the entry.
        if (code == vk::Return && combo_knisot->view()->isVisible())
            comboChanged() = true;
        int ascii = asciiOf(*key);
        if (ascii != 0)
            guarded(treeProcedure("combo_knisot_KeyPress"), [&] { combo_knisot_KeyPress(ascii); });
        return false;
    }
    if (!key->isAutoRepeat())
        guarded(treeProcedure("combo_knisot_KeyUp"), [&] { combo_knisot_KeyUp(code, shift); });
    return false;
}

bool Tree::findBoxEvent(QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        guarded(treeProcedure("FindEntery_GotFocus"), [this] { FindEntery_GotFocus(); });
    } else if (event->type() == QEvent::FocusOut) {
        // The found list belongs to the find: it closes when the focus goes
        // anywhere but into it (the toolkit names the new focus already).
        if (QApplication::focusWidget() != EntreyFound)
            EntreyFound->hide();
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        int code = keyboard::virtualKeyOf(*key);
        guarded(treeProcedure("FindEntery_KeyDown"),
                [&] { FindEntery_KeyDown(code, keyboard::shiftStateOf(key->modifiers())); });
        return code == vk::Down;
    }
    return false;
}

bool Tree::foundListEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn: guarded(treeProcedure("EntreyFound_GotFocus"), [this] { EntreyFound_GotFocus(); }); break;
    case QEvent::FocusOut: guarded(treeProcedure("EntreyFound_LostFocus"), [this] { EntreyFound_LostFocus(); }); break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        int code = keyboard::virtualKeyOf(*key);
        const int shift = keyboard::shiftStateOf(key->modifiers());
        if (event->type() == QEvent::KeyPress) {
            const bool first = EntreyFound->currentRow() == 0;
            guarded(treeProcedure("EntreyFound_KeyDown"), [&] { EntreyFound_KeyDown(code, shift); });
            return code == vk::Up && first;
        }
        if (!key->isAutoRepeat())
            guarded(treeProcedure("EntreyFound_KeyUp"), [&] { EntreyFound_KeyUp(code, shift); });
        break;
    }
    default: break;
    }
    return false;
}

} // namespace veltra
