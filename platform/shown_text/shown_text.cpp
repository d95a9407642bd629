/*
 * Measures the texts of a window's controls in pixels against the space each control gives them.
 * shownTexts gathers the window and its visible descendants and hands each to one helper chosen by
 * its class, and the helpers append to one shared list. An entry compares a single dimension: the
 * width, or the height where the text wraps or its width already fits, so needed and room must be
 * set as a pair. Blank texts give no entry.
 */
#include "shown_text.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>
#include <QWidget>

#include <algorithm>

namespace veltra::shown_text {
namespace {

// In a Qt caption a single & marks the access key and a double one shows an ampersand. The pairs
// are parked as \x01 while the single ones go, so "&Save && Close" becomes "Save & Close";
// removing at once would lose both kinds.
QString withoutAccessKey(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

QRect onScreen(const QWidget& w, const QRect& r) { return r.translated(w.mapToGlobal(QPoint(0, 0))); }

// A label's text: its widest line against its width, or, wrapped, the
// height of its lines against its height.
void addLabel(QList<ShownText>& texts, const QLabel& label) {
    // A label set to rich text is left out because measuring its source would count the markup as
    // text, and a picture has no text to measure.
    if (label.text().trimmed().isEmpty() || label.textFormat() == Qt::RichText || !label.pixmap().isNull())
        return;
    const QFontMetrics metrics = label.fontMetrics();
    const QRect room = label.contentsRect();
    ShownText t{&label, QStringLiteral("label"), onScreen(label, label.rect()), label.text(), 0, 0};
    if (label.wordWrap()) {
        // The height the text takes when wrapped at the label's present width, so the result
        // depends on the layout having been done.
        t.needed = label.heightForWidth(label.width());
        t.room = label.height();
        // A word longer than the width cannot wrap.
        for (const QString& word : label.text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            if (metrics.horizontalAdvance(word) > room.width()) {
                // The pair changes from heights to widths, so the entry does not fit even if the
                // lines' height would. With several such words the last one is reported.
                t.needed = metrics.horizontalAdvance(word);
                t.room = room.width();
            }
    } else {
        const QStringList lines = label.text().split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        t.needed = widest;
        t.room = room.width();
        // The height is looked at only when the width fits, so a line that is too wide stays the
        // reported problem. Two pixels of slack are allowed: two lines of 16 need 32, which passes
        // in a height of 30 and fails in 29.
        if (metrics.height() * int(lines.size()) > room.height() + 2 && widest <= room.width()) {
            t.needed = metrics.height() * int(lines.size());
            t.room = room.height() + 2;
        }
    }
    texts << t;
}

// A button's caption with what its style draws round it: the frame and
// margin of a push button (not its least width), the mark of a check box
// or an option.
void addButton(QList<ShownText>& texts, const QAbstractButton& button) {
    const QString text = withoutAccessKey(button.text());
    if (text.trimmed().isEmpty())
        return;
    const QFontMetrics metrics = button.fontMetrics();
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The size hint serves check boxes, options and push buttons with an icon; a push button
    // without one is worked out below.
    int needed = button.sizeHint().width();
    if (qobject_cast<const QPushButton*>(&button) && button.icon().isNull()) {
        const QStyle* style = button.style();
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        needed = widest + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
                 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    }
    ShownText t{&button, QStringLiteral("button"), onScreen(button, button.rect()), text, needed, button.width()};
    // As with labels, the height takes over only when the width is enough, so a caption that is
    // too wide is reported by its width.
    if (needed <= button.width() && metrics.height() * int(lines.size()) > button.height()) {
        t.needed = metrics.height() * int(lines.size());
        t.room = button.height();
    }
    texts << t;
}

// The title is given one average character's width on each side, against the full width of the
// frame.
void addFrame(QList<ShownText>& texts, const QGroupBox& frame) {
    const QString title = withoutAccessKey(frame.title());
    if (title.trimmed().isEmpty())
        return;
    const QFontMetrics metrics = frame.fontMetrics();
    texts << ShownText{&frame, QStringLiteral("frame"), onScreen(frame, frame.rect()), title,
                       metrics.horizontalAdvance(title) + 2 * metrics.averageCharWidth(), frame.width()};
}

void addTabs(QList<ShownText>& texts, const QTabBar& bar) {
    for (int i = 0; i < bar.count(); ++i) {
        const QString text = withoutAccessKey(bar.tabText(i));
        const QRect r = bar.tabRect(i);
        if (text.trimmed().isEmpty() || r.isEmpty())
            continue;
        // A tab the bar elides or shortens shows less than its text.
        const QFontMetrics metrics = bar.fontMetrics();
        const int sides = 2 * metrics.averageCharWidth();
        const int needed = metrics.horizontalAdvance(text) + sides;
        // A bar without this property yields an invalid QVariant, which reads as false and leads
        // to the plain width comparison below. A wrapping bar whose caption fits on one line goes
        // there too.
        if (bar.property("wrapsCaptions").toBool() && needed > r.width()) {
            // A bar that wraps its captions: each word must fit the tab's
            // width, and the lines its height.
            const QRect lines = metrics.boundingRect(QRect(0, 0, std::max(0, r.width() - sides), 1 << 16),
                                                     Qt::AlignCenter | Qt::TextWordWrap, text);
            // Word wrap cannot break a word, so the bounding rectangle grows past the width
            // offered. In a tab 80 wide with 12 for the sides, lines wrap at 68; a 75-pixel word
            // then needs 87 and is reported by width, otherwise the heights are compared.
            if (lines.width() + sides > r.width())
                texts << ShownText{&bar, QStringLiteral("tab"), onScreen(bar, r), text, lines.width() + sides, r.width()};
            else
                texts << ShownText{&bar, QStringLiteral("tab"), onScreen(bar, r), text, lines.height(), r.height()};
            continue;
        }
        texts << ShownText{&bar, QStringLiteral("tab"), onScreen(bar, r), text, needed, r.width()};
    }
}

void addListItems(QList<ShownText>& texts, const QListWidget& list) {
    const QRect view = list.viewport()->rect();
    for (int i = 0; i < list.count(); ++i) {
        const QListWidgetItem* item = list.item(i);
        const QRect r = list.visualItemRect(item);
        // Items scrolled wholly out of the viewport are skipped, so the result depends on the
        // scroll position.
        if (item->isHidden() || !view.intersects(r) || item->text().trimmed().isEmpty())
            continue;
        const QFontMetrics metrics(item->font());
        const int icon = item->icon().isNull() ? 0 : list.iconSize().width() + 4;
        // In icon mode the needed width is set to 0, so such an item counts as fitting whatever
        // its text.
        const int needed = list.viewMode() == QListView::IconMode ? 0 : metrics.horizontalAdvance(item->text()) + icon;
        // What of the item the list's view holds.
        const int room = std::min(r.right(), view.right()) - std::max(r.left(), view.left()) + 1;
        // QRect::right() is the last pixel inside, hence the 1 added to room: an item over pixels
        // 0 to 119 in a view over 0 to 99 has 100.
        texts << ShownText{&list, QStringLiteral("list_item"), onScreen(*list.viewport(), r & view), item->text(),
                           needed, room};
    }
}

} // namespace

// isVisibleTo asks whether a control would show if the window did, so the window itself may still
// be hidden. The window() test leaves out the contents of child dialogs; it also means the
// argument must be a top-level window, or its descendants are all passed over.
QList<ShownText> shownTexts(const QWidget& window) {
    QList<ShownText> texts;
    QList<const QWidget*> widgets{&window};
    for (const QWidget* w : window.findChildren<QWidget*>())
        if (w->isVisibleTo(&window) && w->window() == &window)
            widgets << w;
    for (const QWidget* w : widgets) {
        if (const auto* label = qobject_cast<const QLabel*>(w))
            addLabel(texts, *label);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            addButton(texts, *button);
        else if (const auto* frame = qobject_cast<const QGroupBox*>(w))
            addFrame(texts, *frame);
        else if (const auto* bar = qobject_cast<const QTabBar*>(w))
            addTabs(texts, *bar);
        else if (const auto* list = qobject_cast<const QListWidget*>(w))
            addListItems(texts, *list);
    }
    return texts;
}

} // namespace veltra::shown_text
