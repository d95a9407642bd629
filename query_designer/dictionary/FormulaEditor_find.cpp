// The search of the current catalogue tree: a row matches when the text
// equals (blanks around and letter case aside) the first 20 characters of
// its text or of its key without commas. Every tree holds its titles in
// reading order, as the user sees and types them. No wrap-around: a search
// stops at the tree's end.

#include "shell/FormulaEditor_trap.h"
#include "shell/designer_messages.h"

#include "grid/flex_grid.h"
#include "message_box/message_box.h"

namespace veltra::qry {
namespace {

constexpr int kKeyCol = 2;

bool find_atr_according_to_direct(const grid::FlexGrid& tree, int row, const QString& text) {
    const QString wanted = text.trimmed();
    const QString shown = tree.TextMatrix(row, 0);
    if (shown.left(20).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
        return true;
    QString key = tree.TextMatrix(row, kKeyCol).left(20);
    key.remove(QLatin1Char(','));
    return key.trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
}

} // namespace

void FormulaEditor::find_str(QString& w_str, const QString& w_kivun) {
    member("find_str", [&] {
        grid::FlexGrid* tree = nullptr;
        if (state_.curr_tree == QLatin1String("db"))
            tree = flex_db;
        else if (state_.curr_tree == QLatin1String("screen"))
            tree = flex_screen;
        else if (state_.curr_tree == QLatin1String("functions"))
            tree = flex_func;
        if (!tree)
            return;
        // Both directions begin at the current row.
        const bool down = w_kivun == QLatin1String("DOWN");
        const bool up = w_kivun == QLatin1String("UP");
        const int step = down ? 1 : -1;
        for (int row = tree->Row(); (down || up) && row >= 0 && row < tree->Rows(); row += step) {
            if (!find_atr_according_to_direct(*tree, row, w_str))
                continue;
            tree->setFocus();
            tree->setRow(row);
            tree->setCol(0);
            tree->setIsCollapsed(row, grid::OutlineExpanded);
            tree->setTopRow(row);
            return;
        }
        msgbox::show(this,
                     QString::fromUtf8("אין אפשרות למצוא את המחרוזת ") + w_str + QString::fromUtf8(" בכיוון זה"),
                     msgbox::Information | designerReading(this), designerMessageTitle());
    });
}

} // namespace veltra::qry
