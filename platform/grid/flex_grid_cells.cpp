// Cell properties of the grid: one cell or a range, by member or by
// setting code.

#include "flex_grid.h"

#include "grid_model.h"
#include "grid_panes.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"

namespace veltra::grid {

namespace {

// Error number that setCell passes to VbError for TextDisplay, a setting that can be read through
// Cell but not written.
constexpr int kReadOnlyProperty = 383;

// Turns a setting value into a colour. An empty or null value, or one that does not convert to a
// number, gives an invalid QColor; setCell stores that as "no colour of its own", so passing
// nothing clears the cell's colour.
QColor colorOf(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return QColor();
    if (value.metaType().id() == QMetaType::QColor)
        return value.value<QColor>();
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return ok ? vb::colorFromNumber(number) : QColor();
}

} // namespace

// Works in place on the caller's variables. A negative row2 or col2 means "same as the first
// corner", so (5, 2, -1, 4) becomes row 5, columns 2 to 4. Corners may come in any order: (5, 4,
// 3, 1) becomes rows 3 to 5, columns 1 to 4.
void FlexGrid::normaliseRange(int& row1, int& col1, int& row2, int& col2) const {
    if (row2 < 0)
        row2 = row1;
    if (col2 < 0)
        col2 = col1;
    // Must come after the negative ends are filled in, or a one-cell call would be checked with
    // -1. Checking two opposite corners is enough, since the other cells lie between them.
    checkCell(row1, col1);
    checkCell(row2, col2);
    if (row2 < row1)
        std::swap(row1, row2);
    if (col2 < col1)
        std::swap(col1, col2);
}

// Shared loop behind the style settings of setCell. The callback edits one CellStyle at a time,
// and the model is told once for the whole block rather than per cell.
template <class Change>
void FlexGrid::changeStyles(int row1, int col1, int row2, int col2, Change change) {
    normaliseRange(row1, col1, row2, col2);
    GridStorage& st = model_->storage();
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c) {
            change(st.editStyle(r, c));
            // The change may have cleared the last attribute the cell had, so an entry left empty
            // is dropped straight away.
            st.dropEmptyStyle(r, c);
        }
    model_->cellsChanged(row1, col1, row2, col2);
}

// Paints the same colour pattern across several rows: colours[0] goes to firstCol, colours[1] to
// the next column, and so on. With firstCol 2 and three colours, columns 2 to 4 are painted in
// each row from row1 to row2.
void FlexGrid::setRowsBackColors(int row1, int row2, int firstCol, const QList<QColor>& colours) {
    if (colours.isEmpty())
        return;
    int col1 = firstCol, col2 = firstCol + int(colours.size()) - 1;
    normaliseRange(row1, col1, row2, col2);
    GridStorage& st = model_->storage();
    for (int r = row1; r <= row2; ++r) {
        st.reserveStyles(r, int(colours.size()));
        for (int c = col1; c <= col2; ++c) {
            const QColor& colour = colours[c - firstCol];
            // An invalid colour skips the cell and leaves its present background, whereas setCell
            // with an empty value clears it.
            if (!colour.isValid())
                continue;
            if (!st.style(r, c)) {
                st.setPlainBack(r, c, colour);
            } else {
                // The cell already has formatting, so only the background is replaced; its font,
                // border and other attributes stay.
                st.editStyle(r, c).back = colour;
                st.dropEmptyStyle(r, c);
            }
        }
    }
    model_->cellsChanged(row1, col1, row2, col2);
}

// Reads a single cell even when given a range: the top left one after normalising. Corners (5, 4)
// and (3, 1) therefore read cell (3, 1).
QVariant FlexGrid::Cell(int setting, int row1, int col1, int row2, int col2) const {
    normaliseRange(row1, col1, row2, col2);
    switch (setting) {
    case cell::Text: return TextMatrix(row1, col1);
    case cell::Alignment: return CellAlignment(row1, col1);
    case cell::Picture: return CellPicture(row1, col1);
    case cell::BackColor: {
        const QColor c = CellBackColor(row1, col1);
        if (c.isValid())
            return c;
        // Without a colour of its own the cell reports the one it inherits. Being in a fixed row
        // or a fixed column is enough: with one of each, (0, 5) and (5, 0) take the fixed colour
        // and (1, 1) the normal one.
        return row1 < fixedRows_ || col1 < fixedCols_ ? backColorFixed_ : backColor_;
    }
    case cell::ForeColor: {
        const QColor c = CellForeColor(row1, col1);
        if (c.isValid())
            return c;
        return row1 < fixedRows_ || col1 < fixedCols_ ? foreColorFixed_ : foreColor_;
    }
    case cell::Font: return CellFont(row1, col1);
    case cell::FontName: return CellFontName(row1, col1);
    case cell::TextDisplay: return TextDisplay(row1, col1);
    case cell::Data: return CellData(row1, col1);
    case cell::Left: return CellRect(row1, col1).left();
    case cell::Top: return CellRect(row1, col1).top();
    case cell::Width: return CellRect(row1, col1).width();
    case cell::Height: return CellRect(row1, col1).height();
    default: throw vb::VbError(vb::InvalidProcedureCall);
    }
}

// Common write path for the single-cell setters below. The value is converted once, before the
// loop, and then applied to the whole range.
void FlexGrid::setCell(int setting, int row1, int col1, const QVariant& value, int row2, int col2) {
    switch (setting) {
    // Text is kept apart from the styles, so this case runs its own loop instead of going through
    // changeStyles.
    case cell::Text: {
        normaliseRange(row1, col1, row2, col2);
        const QString text = value.toString();
        for (int r = row1; r <= row2; ++r)
            for (int c = col1; c <= col2; ++c)
                model_->storage().setText(r, c, text);
        model_->cellsChanged(row1, col1, row2, col2);
        return;
    }
    case cell::Alignment: {
        const int a = value.toInt();
        changeStyles(row1, col1, row2, col2, [a](CellStyle& s) { s.alignment = a; });
        return;
    }
    case cell::Picture: {
        const QString key = value.toString();
        changeStyles(row1, col1, row2, col2, [&key](CellStyle& s) { s.picture = key; });
        return;
    }
    case cell::BackColor: {
        const QColor c = colorOf(value);
        changeStyles(row1, col1, row2, col2, [&c](CellStyle& s) { s.back = c; });
        return;
    }
    case cell::ForeColor: {
        const QColor c = colorOf(value);
        changeStyles(row1, col1, row2, col2, [&c](CellStyle& s) { s.fore = c; });
        return;
    }
    case cell::Font: {
        const QFont f = value.value<QFont>();
        changeStyles(row1, col1, row2, col2, [&f](CellStyle& s) {
            s.font = f;
        });
        return;
    }
    case cell::FontName: {
        const QString name = value.toString();
        const QFont gridFont = font();
        changeStyles(row1, col1, row2, col2, [&](CellStyle& s) {
            // Starting from the grid's font keeps its size and weight and changes only the family.
            // From then on the cell holds its own copy and no longer follows changes to the grid's
            // font.
            if (!s.font)
                s.font = gridFont;
            s.font->setFamily(name);
        });
        return;
    }
    case cell::Data:
        changeStyles(row1, col1, row2, col2, [&value](CellStyle& s) { s.data = value; });
        return;
    case cell::TextDisplay: throw vb::VbError(kReadOnlyProperty, QStringLiteral("Property is read-only"));
    default: throw vb::VbError(vb::InvalidProcedureCall);
    }
}

int FlexGrid::CellAlignment(int row, int col) const {
    checkCell(row, col);
    return model_->alignmentCode(row, col);
}

void FlexGrid::setCellAlignment(int row, int col, int alignment) { setCell(cell::Alignment, row, col, alignment); }

QString FlexGrid::CellPicture(int row, int col) const {
    checkCell(row, col);
    const CellStyle* s = model_->storage().style(row, col);
    return s ? s->picture : QString();
}

void FlexGrid::setCellPicture(int row, int col, const QString& key) { setCell(cell::Picture, row, col, key); }

// Returns only the cell's own colour. An invalid result means none is set, and Cell relies on that
// to fall back to the grid's colours.
QColor FlexGrid::CellBackColor(int row, int col) const {
    checkCell(row, col);
    const CellStyle* s = model_->storage().style(row, col);
    return s ? s->back : QColor();
}

void FlexGrid::setCellBackColor(int row, int col, const QColor& color) {
    // An invalid colour is passed on as an empty value, which colorOf turns back into "no colour",
    // clearing the setting.
    setCell(cell::BackColor, row, col, color.isValid() ? QVariant(color) : QVariant());
}

QColor FlexGrid::CellForeColor(int row, int col) const {
    checkCell(row, col);
    const CellStyle* s = model_->storage().style(row, col);
    return s ? s->fore : QColor();
}

void FlexGrid::setCellForeColor(int row, int col, const QColor& color) {
    setCell(cell::ForeColor, row, col, color.isValid() ? QVariant(color) : QVariant());
}

QString FlexGrid::CellFontName(int row, int col) const { return CellFont(row, col).family(); }

void FlexGrid::setCellFontName(int row, int col, const QString& name) { setCell(cell::FontName, row, col, name); }

// Gives the font in effect: the cell's own, or else the grid's. CellFontName builds on this, so it
// too names a family for an unformatted cell.
QFont FlexGrid::CellFont(int row, int col) const {
    checkCell(row, col);
    const CellStyle* s = model_->storage().style(row, col);
    return s && s->font ? *s->font : font();
}

void FlexGrid::setCellFont(int row, int col, const QFont& f) { setCell(cell::Font, row, col, f); }

QVariant FlexGrid::CellData(int row, int col) const {
    checkCell(row, col);
    const CellStyle* s = model_->storage().style(row, col);
    return s ? s->data : QVariant();
}

void FlexGrid::setCellData(int row, int col, const QVariant& data) { setCell(cell::Data, row, col, data); }

void FlexGrid::setDisplayWords(const QHash<QString, QString>& words) { model_->setDisplayWords(words); }

void FlexGrid::setTextForms(std::function<QString(const QString&)> shown, std::function<QString(const QString&)> kept) {
    // The two functions are held in different places: the kept form stays with the grid, while the
    // shown form goes to the model.
    keptForm_ = std::move(kept);
    model_->setShownForm(std::move(shown));
}

QString FlexGrid::TextDisplay(int row, int col) const {
    checkCell(row, col);
    return model_->displayText(row, col);
}

// Works on the current selection, not on a range passed in, and does nothing when there is no
// current cell. The selection may run in either direction, hence the min and max.
void FlexGrid::CellBorder(const QColor& color, int left, int top, int right, int bottom, int vertical,
                          int horizontal) {
    if (row_ < 0 || col_ < 0)
        return;
    const int r1 = std::min(row_, rowSel_), r2 = std::max(row_, rowSel_);
    const int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
    // Removal needs all six widths at zero and a colour that is invalid or black. The mask drops
    // the alpha byte, because opaque black is 0xFF000000. Zero widths with another colour still
    // store a border.
    const bool remove = (!color.isValid() || (color.rgb() & 0xFFFFFF) == 0) && left == 0 && top == 0 &&
                        right == 0 && bottom == 0 && vertical == 0 && horizontal == 0;
    GridStorage& st = model_->storage();
    if (remove) {
        // Taking the border off a cell that has none changes nothing: a
        // block of every row (after a sort) makes and drops no formatting
        // for each of its cells, and costs a look at each row's formatting.
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c)
                if (const CellStyle* had = st.style(r, c); had && had->hasBorder) {
                    CellStyle& s = st.editStyle(r, c);
                    s.hasBorder = false;
                    s.border = grid::CellBorder();
                    st.dropEmptyStyle(r, c);
                }
    } else {
        // Widths are stored in one byte, so 300 becomes 255 and -1 becomes 0 instead of wrapping
        // round.
        auto width = [](int w) { return quint8(std::clamp(w, 0, 255)); };
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c) {
                CellStyle& s = st.editStyle(r, c);
                s.hasBorder = true;
                // Outer widths go to the edge cells only, and an inner line belongs to the cell on
                // its left or above it, so it is not stored twice. For columns 1 to 3 with left 2,
                // right 2 and vertical 1, column 1 gets left 2, columns 1 and 2 get right 1, and
                // column 3 gets right 2.
                s.border = grid::CellBorder{color.rgb(), width(c == c1 ? left : 0), width(r == r1 ? top : 0),
                                            width(c == c2 ? right : vertical), width(r == r2 ? bottom : horizontal)};
                st.dropEmptyStyle(r, c);
            }
    }
    model_->cellsChanged(r1, c1, r2, c2);
}

// Returns false, leaving the outputs untouched, when the cell has no border. Either pointer may be
// null if the caller does not want that part; widths are filled in the order left, top, right,
// bottom.
bool FlexGrid::cellBorder(int row, int col, QColor* color, int widths[4]) const {
    checkCell(row, col);
    const CellStyle* s = model_->storage().style(row, col);
    if (!s || !s->hasBorder)
        return false;
    if (color)
        *color = QColor::fromRgb(s->border.color);
    if (widths) {
        widths[0] = s->border.left;
        widths[1] = s->border.top;
        widths[2] = s->border.right;
        widths[3] = s->border.bottom;
    }
    return true;
}

} // namespace veltra::grid
