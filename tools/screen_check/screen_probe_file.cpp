/*
 * Parses the probe text line by line into a ScreenProbe. readProbe takes a line's first word as
 * its key, passes over the keys forTheCheck knows and hands the others to the branch for
 * rectangles, for single grid numbers or for windows. Parsing is strict: an unknown key, a wrong
 * count of words or a word that is no number ends it, with the line in error.
 */
#include "screen_probe_file.h"

#include <QStringList>

namespace veltra::screen_check {
namespace {

// The count must fit exactly: "grid 45 120 560" has four words where five are needed, and is
// refused before a number is read.
bool numbers(const QStringList& words, int count, QList<int>& out) {
    if (words.size() != count + 1)
        return false;
    out.clear();
    for (int i = 1; i <= count; ++i) {
        bool ok = false;
        out << words[i].toInt(&ok);
        if (!ok)
            return false;
    }
    return true;
}

// Lines the probe writes for the demo's check itself (where to click, what
// the grids hold, the focus, the menus, the preview): not this tool's.
bool forTheCheck(const QString& key) {
    static const QStringList keys{
        QStringLiteral("screen"),        QStringLiteral("grid_col"),      QStringLiteral("grid_rows"),
        QStringLiteral("grid_frozen_cols"), QStringLiteral("grid_hidden"), QStringLiteral("cell"),
        QStringLiteral("focus"),         QStringLiteral("active_window"), QStringLiteral("popup"),
        QStringLiteral("modal"),         QStringLiteral("modal_button"),  QStringLiteral("action"),
        QStringLiteral("preview_pages"), QStringLiteral("preview_text"),  QStringLiteral("preview_button"),
        QStringLiteral("totals_title"),  QStringLiteral("shown_window"),  QStringLiteral("grid_locked"),
        QStringLiteral("modal_label"),   QStringLiteral("look_window"),   QStringLiteral("look_text"),
        QStringLiteral("totals_window"), QStringLiteral("totals_grand"),  QStringLiteral("preview_bar"),
        QStringLiteral("child_window"),  QStringLiteral("main_toolbar"),
        QStringLiteral("toolbar_button")};
    return keys.contains(key);
}

} // namespace

bool readProbe(const QString& text, ScreenProbe& probe, QString& error) {
    // Clears what an earlier read left, so a key absent from the text has its default. After a
    // failure the probe still holds the values of the lines before the bad one.
    probe = ScreenProbe{};
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString key = words.value(0);
        QList<int> n;
        bool ok = true;
        // Must come before the grid_ branch, which would refuse grid_rows or grid_hidden as
        // unknown.
        if (forTheCheck(key))
            continue;
        // grid_whole has to be matched here, ahead of the grid_ prefix test, which expects a
        // single number.
        if (QRect* rect = key == QLatin1String("grid")         ? &probe.grid
                          : key == QLatin1String("grid_whole") ? &probe.gridWhole
                          : key == QLatin1String("frame")      ? &probe.frame
                          : key == QLatin1String("area")       ? &probe.area
                                                               : nullptr) {
            ok = numbers(words, 4, n);
            if (ok)
                *rect = QRect(n[0], n[1], n[2], n[3]);
        } else if (key.startsWith(QLatin1String("grid_"))) {
            ok = numbers(words, 1, n);
            if (ok) {
                if (key == QLatin1String("grid_row"))
                    probe.gridRow = n[0];
                else if (key == QLatin1String("grid_top"))
                    probe.gridTop = n[0];
                else if (key == QLatin1String("grid_bottom"))
                    probe.gridBottom = n[0];
                else
                    ok = false;
            }
        } else if (key == QLatin1String("window") && words.size() == 3) {
            // A name given twice keeps its later window.
            probe.windows.insert(words[1], words[2].toUInt(&ok));
        } else {
            ok = false;
        }
        if (!ok) {
            error = QStringLiteral("unreadable probe line: ") + line;
            return false;
        }
    }
    return true;
}

} // namespace veltra::screen_check
