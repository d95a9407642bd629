// Editing a cell: the editor opens on typing (Editable), F2, Enter or
// EditCell, raises BeforeEdit and StartEdit (either may cancel), ChangeEdit
// on every change the user makes, and on leaving ValidateEdit (a cancel
// keeps the editor open) and AfterEdit. A cell of a Boolean column opens no
// editor: the same start (or a click, when Editable) toggles its check box
// between "-1" and "0", then AfterEdit.

#include "flex_grid.h"

#include "grid_cell_editor.h"
#include "grid_keys.h"
#include "grid_model.h"
#include "grid_pane.h"
#include "grid_panes.h"
#include "vb/vb_values.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>

namespace veltra::grid {

// A column whose choice list is this gives its editor a button instead.
static bool flexCellButtonList(const QString& list) { return list == QLatin1String("..."); }

QStringList FlexGrid::comboItems(int col, bool* typedValues) const {
    const QString list = model_->storage().column(col).comboList;
    *typedValues = list.startsWith(QLatin1Char('|'));
    if (list.isEmpty() || flexCellButtonList(list))
        return {};
    return (*typedValues ? list.mid(1) : list).split(QLatin1Char('|'));
}

void FlexGrid::placeEditor() {
    if (!editor_->isOpen())
        return;
    const int r = editor_->row(), c = editor_->col();
    if (r >= Rows() || c >= Cols()) {
        finishEdit(false);
        return;
    }
    GridPane* pane = panes_->paneOf(r, c);
    editor_->setGeometry(pane->viewport(), pane->visualRect(model_->index(model_->viewRow(r), c)));
}

bool FlexGrid::beginEdit(const QString& text, bool typed) {
    if (editor_->isOpen())
        return true;
    if (row_ < 0 || col_ < 0)
        return false;
    bool cancel = false;
    emit BeforeEdit(row_, col_, cancel);
    if (cancel)
        return false;
    emit StartEdit(row_, col_, cancel);
    if (cancel || row_ < 0 || col_ < 0 || editor_->isOpen())
        return false;
    refreshOutline();
    if (model_->storage().rowHidden(row_) || model_->storage().column(col_).hidden)
        return false;
    if (ColDataType(col_) == DataTypeBoolean) {
        const int r = row_, c = col_;
        model_->setText(r, c, isTicked(TextMatrix(r, c)) ? QStringLiteral("0") : QStringLiteral("-1"));
        emit AfterEdit(r, c);
        return true;
    }
    ensureVisible(row_, col_);
    panes_->ensureLayout();

    GridCellEditor::Options options;
    options.items = comboItems(col_, &options.typedValues);
    // What the user typed stands as typed; the cell's own text opens in the
    // form it is shown in, a list's items and a stored word as drawn.
    editWords_.clear();
    const QHash<QString, QString>& words = model_->displayWords();
    const auto drawn = [&](const QString& stored) {
        const auto it = words.constFind(stored);
        if (it == words.constEnd() || stored.isEmpty())
            return stored;
        editWords_.insert(*it, stored);
        return *it;
    };
    for (QString& item : options.items)
        item = drawn(item);
    const QString shown = drawn(model_->shownText(row_, col_));
    options.text = typed ? text : shown;
    if (typed && !options.items.isEmpty() && !options.typedValues) {
        // A list without typed values: the typed letter picks the first item
        // it begins.
        options.text = shown;
        for (const QString& item : options.items)
            if (item.startsWith(text, Qt::CaseInsensitive)) {
                options.text = item;
                break;
            }
    }
    options.font = CellFont(row_, col_);
    options.alignment = QStyle::visualAlignment(
        layoutDirection(), qtAlignment(model_->alignmentCode(row_, col_), vb::IsNumeric(options.text)));
    options.maxLength = editMaxLength_;
    options.selectAll = !typed;
    options.masked = model_->storage().column(col_).masked;
    options.button = flexCellButtonList(model_->storage().column(col_).comboList);
    if (options.button && !cellButtonPicture_.isEmpty())
        options.buttonPicture = pictureFor(cellButtonPicture_);
    GridPane* pane = panes_->paneOf(row_, col_);
    editor_->open(pane->viewport(), pane->visualRect(model_->index(model_->viewRow(row_), col_)), row_, col_, options);
    if (typed && editor_->text() != shown)
        emit ChangeEdit();
    return true;
}

bool FlexGrid::finishEdit(bool commit) {
    if (!editor_->isOpen())
        return true;
    const int r = editor_->row(), c = editor_->col();
    if (commit) {
        bool cancel = false;
        emit ValidateEdit(r, c, cancel);
        if (cancel)
            return false;
        if (!editor_->isOpen())
            return true; // the handler ended the edit itself
    }
    const QString text = editWords_.value(editor_->text(), editor_->text());
    editWords_.clear();
    lastComboIndex_ = editor_->comboIndex();
    const bool hadFocus = editor_->owns(QApplication::focusWidget());
    editor_->close();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    if (commit) {
        if (r < Rows() && c < Cols())
            model_->setText(r, c, keptForm_ && !text.isEmpty() ? keptForm_(text) : text);
        emit AfterEdit(r, c);
    }
    return true;
}

bool FlexGrid::editorKeyEvent(QKeyEvent* e) {
    const int r = editor_->row(), c = editor_->col();
    int code = virtualKey(*e);
    const int shift = shiftMask(e->modifiers());
    emit KeyDownEdit(r, c, code, shift);
    if (!editor_->isOpen() || code == 0)
        return true;
    const QString& choices = model_->storage().column(c).comboList;
    const bool list = !choices.isEmpty() && !flexCellButtonList(choices);
    switch (code) {
    case VkEscape: // the cell stays as it was
        finishEdit(false);
        return true;
    case VkUp: // Up and Down choose in a list, else leave the cell
    case VkDown:
        if (list)
            break;
        [[fallthrough]];
    case VkPrior:
    case VkNext:
        if (finishEdit(true))
            defaultKeyAction(code, shift);
        return true;
    default: break;
    }
    int ascii = characterCode(*e);
    if (ascii == 0)
        return false;
    const int typed = ascii;
    emit KeyPressEdit(r, c, ascii);
    if (!editor_->isOpen() || ascii == 0)
        return true;
    if (ascii == VkReturn) {
        finishEdit(true);
        return true;
    }
    if (ascii != typed) {
        editor_->insert(QString(characterOf(ascii)));
        return true;
    }
    return false;
}

bool FlexGrid::isTicked(const QString& text) {
    return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || (vb::IsNumeric(text) && vb::Val(text) != 0);
}

void FlexGrid::EditCell() {
    if (row_ >= 0 && col_ >= 0)
        beginEdit(TextMatrix(row_, col_), false);
}

bool FlexGrid::isEditing() const { return editor_->isOpen(); }

int FlexGrid::ComboIndex() const { return editor_->isOpen() ? editor_->comboIndex() : lastComboIndex_; }

void FlexGrid::setComboIndex(int index) { editor_->setComboIndex(index); }

void FlexGrid::setCellButtonPicture(const QString& key) {
    cellButtonPicture_ = key;
    editor_->setButtonPicture(key.isEmpty() ? QPixmap() : pictureFor(key));
}

bool FlexGrid::FinishEditing(bool cancel) { return finishEdit(!cancel); }

QWidget* FlexGrid::editorWidget() const { return editor_->widget(); }

QString FlexGrid::EditText() const {
    if (editor_->isOpen())
        return editWords_.value(editor_->text(), editor_->text());
    return row_ >= 0 && col_ >= 0 ? model_->shownText(row_, col_) : Text();
}

void FlexGrid::setEditText(const QString& text) {
    if (editor_->isOpen())
        editor_->setText(text);
}

void FlexGrid::setEditMaxLength(int length) {
    editMaxLength_ = std::max(0, length);
    editor_->setMaxLength(editMaxLength_);
}

int FlexGrid::EditSelStart() const { return editor_->selStart(); }

void FlexGrid::setEditSelStart(int start) { editor_->setSelStart(start); }

int FlexGrid::EditSelLength() const { return editor_->selLength(); }

void FlexGrid::setEditSelLength(int length) { editor_->setSelLength(length); }

} // namespace veltra::grid
