// The note box and the whole-field box: two boxes that show a long field
// value in more room than its field gives. The note box (txtNote), opened
// by the memo command under the current field, edits the value: Enter
// writes it back into the field as typed and presses Enter there, Esc or
// leaving the box drops the edit. What is typed in it shows at once in the
// whole-field box (txt_curr_text), which the main window's whole-field
// command shows under the window's separator line and hides again, the
// window growing and shrinking by its height.

#include "kelet.h"

#include "VORIREV.h"
#include "control_place.h"
#include "geometry/twips.h"
#include "kelet_fault.h"
#include "kelet_keys.h"
#include "keyboard/virtual_keys.h"
#include "plain_box_alignment.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace veltra {
namespace {

// The note box's keys and its loss of focus reaching their handlers.
class NoteBoxWatch : public QObject {
public:
    explicit NoteBoxWatch(kelet* screen) : QObject(screen), screen_(screen) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != screen_->txtNote)
            return false;
        if (event->type() == QEvent::FocusOut) {
            screen_->txtNote_LostFocus();
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            int16_t code = int16_t(keyboard::virtualKeyOf(*key));
            if (code == 0)
                return false;
            screen_->txtNote_KeyDown(code, int16_t(keyboard::shiftStateOf(key->modifiers())));
            return code == 0;
        }
        return false;
    }

private:
    kelet* screen_;
};

} // namespace

void kelet::make_text_boxes() {
    txtNote = new QPlainTextEdit(this);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    txtNote->hide();
    place::move(txtNote, 8160, 3360, 975, 1215);
    txtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNote->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alignPlainBox(txtNote, true);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    txtNote->setFont(font);
    connect(txtNote, &QPlainTextEdit::textChanged, this, [this] { txtNote_Change(); });
    // The box takes no more than its field does: what is typed past the
    // limit is not taken (a text the box is filled with stays whole).
    connect(txtNote->document(), &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
        const int excess = txtNote->document()->characterCount() - 1 - note_max_length;
        if (note_filling_ || note_max_length <= 0 || added <= removed || excess <= 0)
            return;
        const int cut = qMin(excess, added - removed);
        note_filling_ = true;
        QTextCursor cursor(txtNote->document());
        cursor.setPosition(position + added - cut);
        cursor.setPosition(position + added, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        note_filling_ = false;
    });
    // The screen's destructor deletes the watch before the box goes.
    note_box_watch_ = new NoteBoxWatch(this);
    txtNote->installEventFilter(note_box_watch_);

    txt_curr_text->setStyleSheet(QStringLiteral("QLineEdit { background-color: #E0E0E0; }"));
    txt_curr_text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txt_curr_text->setLayoutDirection(Qt::RightToLeft);

    watch_text_window_focus();
}

void kelet::txtNote_Change() {
    reported("txtNote_Change", [&] { txt_curr_text->setText(txtNote->toPlainText()); });
}

void kelet::txtNote_KeyDown(int16_t& KeyCode, int16_t Shift) {
    reported("txtNote_KeyDown", [&] {
        const QString& mode = state.sw_show;
        if (KeyCode == kelet_keys::kEnter && Shift == kelet_keys::kCtrlBit)
            return;
        if (KeyCode == kelet_keys::kEsc) {
            KeyCode = 0;
            txtNote->clear();
            txtNote->hide();
            if (mode == QLatin1String("rahav") && paging.curr_col_sade < sadot.size() && sadot[paging.curr_col_sade])
                sadot[paging.curr_col_sade]->setFocus();
            if (GetActiveControlName() != QLatin1String(" "))
                if (QWidget* active = ActiveControl())
                    active->setFocus();
            return;
        }
        if (KeyCode != kelet_keys::kEnter)
            return;
        KeyCode = 0;
        update_current_text_cell(txtNote->toPlainText());
        QString name;
        if (mode == QLatin1String("zar")) {
            const int field = flex->Col();
            if (arr_sade.contains(field - 1))
                name = arr_sade[field - 1].name;
        } else if (mode == QLatin1String("rahav")) {
            if (arr_sade.contains(paging.curr_col_sade - 1))
                name = arr_sade[paging.curr_col_sade - 1].name;
        }
        press_key(name, QString(), QStringLiteral("ENTER"));
        txtNote->clear();
        txtNote->hide();
    });
}

void kelet::txtNote_LostFocus() {
    reported("txtNote_LostFocus", [&] { txtNote->hide(); });
}

void kelet::nihul_curr_text() {
    reported("nihul_curr_text", [&] {
        place::setTop(txt_curr_text, place::top(rec_1) + place::height(rec_1) + 20);
        const bool shown = txt_curr_text->isHidden();
        txt_curr_text->setVisible(shown);
        if (VORIREV* main = VORIREV::loaded())
            if (QAction* whole = main->commands().item(QStringLiteral("f_whole_sade")))
                whole->setChecked(shown);
        state.sw_enable_resize = false;
        QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
        if (!frame)
            frame = this;
        const int step = twips::toPixels(place::height(txt_curr_text));
        frame->resize(frame->width(), frame->height() + (shown ? step : -step));
        state.sw_enable_resize = true;
    });
}

} // namespace veltra
