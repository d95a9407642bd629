/*
 * Runs the in-place editor of a grid cell: open builds a line edit, or a combo box when there are
 * list items, and close takes it down again. At most one widget exists at a time, and widget_
 * being null is what closed means. The other methods reach the typed text through lineEdit, which
 * covers a plain line edit and an editable combo box alike, and do nothing or return an empty
 * result where there is none. User edits are reported through changed_, while events go to
 * keyFilter_.
 */
#include "grid_cell_editor.h"

#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLineEdit>

#include <algorithm>

namespace veltra::grid {
namespace {

// The plain cell button: three dots.
QPixmap cellButtonDots() {
    // Draws three squares of two by two pixels on rows 11 and 12: columns 3-4, 7-8 and 11-12.
    QImage dots(16, 16, QImage::Format_ARGB32);
    dots.fill(Qt::transparent);
    for (int i = 0; i < 3; ++i)
        for (int x = 3 + 4 * i; x < 5 + 4 * i; ++x)
            for (int y : {11, 12})
                dots.setPixelColor(x, y, Qt::black);
    return QPixmap::fromImage(dots);
}

} // namespace

// The filter object is kept as a bare pointer and not owned. The callback is called without a null
// test, so it must hold a function.
GridCellEditor::GridCellEditor(QObject* keyFilter, std::function<void()> changed)
    : keyFilter_(keyFilter), changed_(std::move(changed)) {}

GridCellEditor::~GridCellEditor() { close(); }

// Null while closed and also for a combo box that is not editable, so callers test the result.
QLineEdit* GridCellEditor::lineEdit() const {
    if (combo_)
        return combo_->lineEdit();
    return qobject_cast<QLineEdit*>(widget_);
}

// Climbs the parent chain, so the line edit inside a combo box counts as part of the editor. The
// climb ends before null, so a closed editor owns nothing.
bool GridCellEditor::owns(const QObject* object) const {
    for (const QObject* o = object; o; o = o->parent())
        if (o == widget_)
            return widget_ != nullptr;
    return false;
}

// Closes a previous editor before storing the new position, because close resets row_ and col_ to
// -1.
void GridCellEditor::open(QWidget* parent, const QRect& rect, int row, int col, const Options& options) {
    close();
    row_ = row;
    col_ = col;
    if (!options.items.isEmpty()) {
        combo_ = new QComboBox(parent);
        combo_->setEditable(options.typedValues);
        combo_->addItems(options.items);
        combo_->setInsertPolicy(QComboBox::NoInsert);
        // Adding items to an empty combo box makes the first one current. A cell text that matches
        // no item must therefore be set as typed text, or the index cleared to -1, or the cell
        // would seem to hold the first item.
        const int found = combo_->findText(options.text);
        if (found >= 0)
            combo_->setCurrentIndex(found);
        else if (options.typedValues)
            combo_->setEditText(options.text);
        else
            combo_->setCurrentIndex(-1);
        // An editable list matches its text to an item once more as it
        // closes; the edit has ended by then and changes nothing.
        QObject::connect(combo_, &QComboBox::activated, combo_, [this](int) {
            if (widget_)
                changed_();
        });
        widget_ = combo_;
    } else {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        edit->setText(options.text);
        edit->setAlignment(options.alignment);
        if (options.masked)
            edit->setEchoMode(QLineEdit::Password);
        if (options.button) {
            button_ = edit->addAction(QIcon(options.buttonPicture.isNull() ? cellButtonDots() : options.buttonPicture),
                                      QLineEdit::TrailingPosition);
            QObject::connect(button_, &QAction::triggered, edit, [this] {
                if (buttonPressed_)
                    buttonPressed_();
            });
        }
        widget_ = edit;
    }
    if (QLineEdit* edit = lineEdit()) {
        // textEdited is not emitted by setText, so filling the editor from code does not count as
        // a user change.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString&) { changed_(); });
        edit->installEventFilter(keyFilter_);
        limit_ = options.maxLength;
        applyLimit();
        if (options.selectAll)
            edit->selectAll();
        else
            edit->setCursorPosition(int(edit->text().size()));
    }
    // For a plain line edit this is the same object as above; Qt moves a filter that is installed
    // twice, so events still reach it once. For an editable combo box both the box and its inner
    // line edit are filtered.
    widget_->installEventFilter(keyFilter_);
    widget_->setFont(options.font);
    widget_->setGeometry(rect);
    widget_->show();
    widget_->setFocus(Qt::OtherFocusReason);
}

void GridCellEditor::close() {
    if (!widget_)
        return;
    // The members are cleared before the widget is hidden, because hiding it can move the focus
    // and lead back here; a nested call then finds the editor closed and returns.
    QWidget* w = widget_;
    widget_ = nullptr;
    combo_ = nullptr;
    button_ = nullptr;
    row_ = col_ = -1;
    // The editor may be inside its own event handling: hide it now, delete
    // it once that is over.
    w->removeEventFilter(keyFilter_);
    // combo_ is already null, so lineEdit() can't be used; the child search finds the combo box's
    // inner line edit.
    if (auto* edit = w->findChild<QLineEdit*>())
        edit->removeEventFilter(keyFilter_);
    w->hide();
    w->deleteLater();
}

void GridCellEditor::setGeometry(QWidget* parent, const QRect& rect) {
    if (!widget_)
        return;
    // Changing the parent hides a widget, so it has to be shown again.
    if (widget_->parentWidget() != parent) {
        widget_->setParent(parent);
        widget_->show();
    }
    widget_->setGeometry(rect);
}

QString GridCellEditor::text() const {
    if (combo_)
        return combo_->currentText();
    if (QLineEdit* edit = lineEdit())
        return edit->text();
    return {};
}

void GridCellEditor::setText(const QString& text) {
    // A list without typing can only show its items: a text that is not among them clears the
    // choice.
    if (combo_ && !combo_->isEditable()) {
        combo_->setCurrentIndex(combo_->findText(text));
        return;
    }
    if (QLineEdit* edit = lineEdit()) {
        // The old limit could cut the new text, so it is lifted first and worked out again from
        // the new text afterwards.
        edit->setMaxLength(32767);
        edit->setText(text);
        applyLimit();
    }
}

// Replaces the selected text, if there is some, and unlike setText reports the change.
void GridCellEditor::insert(const QString& text) {
    if (QLineEdit* edit = lineEdit()) {
        edit->insert(text);
        changed_();
    }
}

int GridCellEditor::selStart() const {
    QLineEdit* edit = lineEdit();
    if (!edit)
        return 0;
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

void GridCellEditor::setSelStart(int start) {
    if (QLineEdit* edit = lineEdit())
        edit->setCursorPosition(start);
}

int GridCellEditor::selLength() const {
    QLineEdit* edit = lineEdit();
    return edit ? int(edit->selectedText().size()) : 0;
}

// Extends from the present start, so set the start first: setSelStart moves the cursor and drops
// the selection.
void GridCellEditor::setSelLength(int length) {
    if (QLineEdit* edit = lineEdit())
        edit->setSelection(selStart(), length);
}

void GridCellEditor::setMaxLength(int length) {
    limit_ = length;
    applyLimit();
}

void GridCellEditor::setButtonPicture(const QPixmap& picture) {
    if (button_)
        button_->setIcon(QIcon(picture.isNull() ? cellButtonDots() : picture));
}

int GridCellEditor::comboIndex() const {
    if (!combo_)
        return -1;
    // The current index is preferred while its text still matches, which keeps duplicates apart:
    // with items A, B, A and the last one chosen the result is 2, where a search would give 0.
    // Typed text can leave the index behind, and then the search decides.
    const int shown = combo_->currentIndex();
    if (shown >= 0 && combo_->itemText(shown) == combo_->currentText())
        return shown;
    return combo_->findText(combo_->currentText());
}

void GridCellEditor::setComboIndex(int index) {
    if (combo_ && index >= -1 && index < combo_->count())
        combo_->setCurrentIndex(index);
}

// With a limit of 5 and 8 characters present the line edit accepts 8; with 3 present it accepts 5.
// Zero or less means 32767.
void GridCellEditor::applyLimit() {
    // The limit holds what the user types; a longer text already in the
    // cell is kept whole, never cut.
    if (QLineEdit* edit = lineEdit())
        edit->setMaxLength(limit_ > 0 ? std::max(limit_, int(edit->text().size())) : 32767);
}

} // namespace veltra::grid
