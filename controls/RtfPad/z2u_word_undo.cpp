// The control's own undo history: a snapshot of the plain text after every
// tracked change; undo and redo turn the document back into the neighbouring
// snapshot.

#include "z2u_word.h"

#include "richtext/rich_text_box.h"
#include "rtfpad_error.h"

#include <QAction>

namespace veltra {

using rtfpad::procedureText;
using rtfpad::trapped;

void Z2U_word::rtfText_Change() {
    trapped(this, procedureText("rtfText_Change"), [&] {
        if (!sw_undo_tracking_ || t_DisableEvents)
            return;
        redo_list_.clear();
        UndoElement e;
        e.SelStart = rtfText_->selStart();
        e.Text = rtfText_->text();
        e.TextLen = int(e.Text.size());
        undo_list_.append(std::move(e));
        EnableControls();
    });
}

void Z2U_word::EnableControls() {
    trapped(this, procedureText("EnableControls"), [&] {
        const bool undo = undo_list_.size() > 1;
        const bool redo = !redo_list_.isEmpty();
        buttons_.value("Undo")->setEnabled(undo);
        menuItems_.value("mnuEditUndo")->setEnabled(undo);
        buttons_.value("Redo")->setEnabled(redo);
        menuItems_.value("mnuEditRedo")->setEnabled(redo);
        rtfText_SelChange();
    });
}

QString Z2U_word::Change(const QString& lParam1, const QString& lParam2, int startSearch) {
    return trapped(this, procedureText("Change"), QString(), [&] {
        const QString& longer = lParam1.size() > lParam2.size() ? lParam1 : lParam2;
        const QString& shorter = lParam1.size() > lParam2.size() ? lParam2 : lParam1;
        const qsizetype d = longer.size() - shorter.size();
        return vb::Mid(longer, startSearch - d, d);
    });
}

// Turns the document's text `from` into `to`: the stretch between their
// common beginning and common end is replaced. What comes back in is shown
// selected, unless it is one character or a line break, when the caret
// stands after it.
void Z2U_word::replaceDifference(const QString& from, const QString& to) {
    if (from == to)
        return; // a change of format only: nothing to turn back
    const qsizetype shortest = std::min(from.size(), to.size());
    qsizetype prefix = 0;
    while (prefix < shortest && from[prefix] == to[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shortest - prefix && from[from.size() - 1 - suffix] == to[to.size() - 1 - suffix])
        ++suffix;
    const QString inserted = to.mid(prefix, to.size() - prefix - suffix);
    rtfText_->select(int(prefix), int(from.size() - prefix - suffix));
    rtfText_->setSelText(inserted);
    if (inserted != QLatin1String("\r\n") && inserted.size() > 1)
        rtfText_->select(int(prefix), int(inserted.size()));
    else
        rtfText_->setSelStart(int(prefix + inserted.size()));
}

// One step through the history: the document becomes `text`, and the
// snapshot at the end of `from` moves to the end of `to`.
void Z2U_word::historyStep(bool possible, const QString& text, QList<UndoElement>& from, QList<UndoElement>& to) {
    if (possible && sw_undo_tracking_) {
        sw_undo_tracking_ = false; // the changes made here take no snapshots
        replaceDifference(rtfText_->text(), text);
        to.append(from.takeLast());
    }
    EnableControls();
    sw_undo_tracking_ = true;
    rtfText_->setFocus();
}

void Z2U_word::Undo() {
    trapped(this, procedureText("Undo"), [&] {
        const bool possible = undo_list_.size() > 1;
        historyStep(possible, possible ? undo_list_[undo_list_.size() - 2].Text : QString(), undo_list_, redo_list_);
    });
}

void Z2U_word::Redo() {
    trapped(this, procedureText("Redo"), [&] {
        const bool possible = !redo_list_.isEmpty();
        historyStep(possible, possible ? redo_list_.last().Text : QString(), redo_list_, undo_list_);
    });
}

void Z2U_word::mnuEditRedo_Click() {
    trapped(this, procedureText("mnuEditRedo_Click"), [&] { Redo(); });
}

} // namespace veltra
