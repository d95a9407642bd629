#pragma once
// Shared by the menu tree window's tests: the window loaded over the main
// window with a small menu of prefix keys (a folder "1" holds "12", which
// holds "121"...), every folder closed as the end of a list leaves them.

#include "shell_test_support.h"

#include "Tree.h"
#include "component_libraries.h"

#include "flex_grid.h"
#include "geometry/twips.h"

#include <QApplication>
#include <QComboBox>

namespace veltra::testing {

inline QString menuEntry(const QString& description, const QString& run_parameter) {
    return description.leftJustified(50) + run_parameter;
}

// Rows: 0 folder 1, 1 folder 12, 2 entry 121, 3 entry 122, 4 entry 13,
// 5 folder 14 with its placeholder 6, 7 folder 2, 8 entry 21, 9 plain 25.
// The host sends a folder's children together, after the folder, and its
// texts in visual order: "sredrO" shows as "Orders".
inline const QList<QPair<QString, QString>>& smallMenu() {
    static const QList<QPair<QString, QString>> menu = {
        {"NULL 1     m", "ראשי"},
        {"1    12    m", "הזמנות"},
        {"1    13    d", menuEntry("מחירון 2102", "00s")},
        {"1    14    m", "ריק"},
        {"12   121   d", menuEntry("הזמנה חדשה", "00h")},
        {"12   122   r", menuEntry("דוח sredrO", "00k")},
        {"NULL 2     m", "כלים"},
        {"2    21    p", menuEntry("b21 ecirP", "00p")},
        {"2    25    x", "שורה"},
    };
    return menu;
}

class TreeTest : public ShellTest {
protected:
    Tree* tree = nullptr;

    void SetUp() override {
        ShellTest::SetUp();
        // Running an entry shows the busy window.
        register_component_libraries();
        sessionState().path_knisot_file = folders.program() + QStringLiteral("veltra_knisot.Z2U");
        sessionState().path_enter_file = folders.program() + QStringLiteral("veltra_enter.Z2U");
    }

    // Loads the window (after the settings its loading reads) and builds the
    // menu into it.
    Tree& loadTree(const QList<QPair<QString, QString>>& menu = smallMenu()) {
        main->show();
        tree = &Tree::load();
        for (const auto& [obj, data] : menu) {
            QString o = obj;
            QString d = data;
            tree->build_tree(o, d, QStringLiteral("build_tree_from_file"));
        }
        tree->end_build_tree(QStringLiteral("build_tree_from_file"));
        QApplication::processEvents();
        return *tree;
    }

    // Running an entry connects to the host; without the communication form
    // there is nothing to connect, and the rest of the run can be seen.
    void withoutHostLink() { session.reset(); }

    grid::FlexGrid& grid() const { return *tree->flex_tree; }
    // The widget of the grid under a cell's centre and the centre in it.
    QWidget* atCell(int row, QPoint& local) const {
        const QRect r = grid().CellRect(row, 0);
        const QPoint centre(twips::toPixels(r.x() + r.width() / 2), twips::toPixels(r.y() + r.height() / 2));
        QWidget* w = grid().childAt(centre);
        if (!w)
            w = tree->flex_tree;
        local = w->mapFrom(tree->flex_tree, centre);
        return w;
    }
    QString rowText(int row) const { return tree->flex_tree->TextMatrix(row, 0); }
};

} // namespace veltra::testing
