#pragma once
// Codes the grid's members take and give, as the system's callers use them.

namespace veltra::grid {

// Cell and column alignment: horizontal part (left, centre, right) × 3 plus
// the vertical part (top, centre, bottom). Left and right are the physical
// edges, also in a right-to-left grid. General puts numbers at the right and
// text at the reading start.
enum Alignment : int {
    AlignLeftTop = 0,
    AlignLeftCenter = 1,
    AlignLeftBottom = 2,
    AlignCenterTop = 3,
    AlignCenterCenter = 4,
    AlignCenterBottom = 5,
    AlignRightTop = 6,
    AlignRightCenter = 7,
    AlignRightBottom = 8,
    AlignGeneral = 9,
};

// Column data types (the language's value type codes). Numbers and dates
// sort by value; other types sort as text.
enum DataType : int {
    DataTypeEmpty = 0,
    DataTypeInteger = 2,
    DataTypeLong = 3,
    DataTypeSingle = 4,
    DataTypeDouble = 5,
    DataTypeCurrency = 6,
    DataTypeDate = 7,
    DataTypeString = 8,
    DataTypeBoolean = 11,
    DataTypeDecimal = 14,
};

// Settings of the cell-property access (Cell), as grid::cell::BackColor.
namespace cell {
enum Setting : int {
    Text = 0,
    Alignment = 2,
    Picture = 3,
    BackColor = 6,
    ForeColor = 7,
    Font = 10,
    FontName = 11,
    TextDisplay = 19, // read only: the text as the cell shows it
    Data = 20,
    // read only: the cell's place in the grid, twips
    Left = 22,
    Top = 23,
    Width = 24,
    Height = 25,
};
} // namespace cell

// Outline state of a node row.
enum OutlineState : int {
    OutlineExpanded = 0,
    OutlineSubtotals = 1, // child nodes show, plain rows of the node do not
    OutlineCollapsed = 2,
};

enum EditMode : int {
    EditNone = 0,
    EditKeyboard = 1,
    EditKeyboardMouse = 2, // also a double click opens the editor
};

enum SortSetting : int {
    SortNone = 0,
    SortGenericAscending = 1,
    SortGenericDescending = 2,
    SortNumericAscending = 3,
    SortNumericDescending = 4,
    SortStringNoCaseAscending = 5,
    SortStringNoCaseDescending = 6,
    SortStringAscending = 7,
    SortStringDescending = 8,
    SortUseColSort = 10, // each column by its own ColSort
};

enum ClearWhere : int { ClearEverywhere = 0, ClearScrollable = 1, ClearSelection = 2 };
enum ClearWhat : int { ClearEverything = 0, ClearText = 1, ClearFormatting = 2, ClearData = 3 };

// Mouse buttons and the shift mask of key and mouse events.
enum MouseButtonCode : int { LeftButton = 1, RightButton = 2, MiddleButton = 4 };
enum ShiftMask : int { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };

enum RedrawMode : int { RedrawNone = 0, RedrawDirect = 1, RedrawBuffered = 2 };

enum UserResizing : int { ResizeNone = 0, ResizeColumns = 1 };

// Which cells merge with equal neighbours. Every mode but MergeNever merges
// the fixed cells. MergeFree also merges the data cells of a marked column
// with the equal cells above and below; MergeRestricted merges them only
// where every column before it holds equal cells too, so a group value
// merges within the group of the columns before it and not across it.
enum MergeSetting : int { MergeNever = 0, MergeFree = 1, MergeRestricted = 2, MergeFixedOnly = 5 };

// The lines between cells: none, flat single lines, or inset lines (drawn
// as the flat ones).
enum GridLineStyle : int { GridNone = 0, GridFlat = 1, GridInset = 2 };

// A rectangle of cells, first and last row and column included.
struct CellRange {
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    bool single() const { return row1 == row2 && col1 == col2; }
    bool operator==(const CellRange&) const = default;
};

} // namespace veltra::grid
