/*
 * Keeps a selected position of its own beside QTabBar's current index, so that the strip can show
 * tabs with none selected. A change of the current tab is copied into value_, setValue and the
 * first addTab can put it back to -1, and painting goes by value_ alone. Mouse and key events are
 * also sent on as signals with translated codes.
 */
#include "tab_strip.h"

#include "keyboard/virtual_keys.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>

namespace veltra {
TabStrip::TabStrip(QWidget* parent) : QTabBar(parent) {
    setObjectName(QStringLiteral("tab_win"));
    setFocusPolicy(Qt::StrongFocus);
    setDrawBase(false);
    setExpanding(false);
    connect(this, &QTabBar::currentChanged, this, [this](int position) { value_ = position; });
}

void TabStrip::setValue(int position) {
    if (position >= 0 && position < count()) {
        setCurrentIndex(position);
        // Setting an index that is already current emits no currentChanged. With tab 0 current and
        // value_ at -1, setValue(0) would otherwise select nothing.
        value_ = position;
    } else {
        // Only the look is cleared; QTabBar's current index stays where it was.
        value_ = -1;
    }
    update();
}

void TabStrip::addTab(const QString& name, const QString& caption, int position) {
    // Read before the insertion: QTabBar makes a first tab current by itself, and the signal sets
    // value_ to 0.
    const bool first = count() == 0;
    const int at = insertTab(position, caption);
    // Tab data travels with its tab, so the name stays right when positions shift.
    setTabData(at, name);
    // The strip selects nothing until asked to.
    if (first)
        value_ = -1;
}

QString TabStrip::tabName(int position) const { return tabData(position).toString(); }

void TabStrip::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The base class goes first, so a tab change it makes has reached value_ before MouseDown is
    // sent.
    QTabBar::mousePressEvent(event);
    emit MouseDown(tabAt(at), keyboard::mouseButtonOf(event->button()), keyboard::shiftStateOf(event->modifiers()), at.x(), at.y());
}

void TabStrip::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    QTabBar::mouseReleaseEvent(event);
    emit MouseUp(tabAt(at), keyboard::mouseButtonOf(event->button()), keyboard::shiftStateOf(event->modifiers()), at.x(), at.y());
}

void TabStrip::keyPressEvent(QKeyEvent* event) {
    int keyCode = keyboard::virtualKeyOf(*event);
    emit KeyDown(keyCode, keyboard::shiftStateOf(event->modifiers()));
    // A handler that clears the key code takes the key away.
    if (keyCode == 0 && keyboard::virtualKeyOf(*event) != 0) {
        event->accept();
        return;
    }
    if (int keyAscii = keyboard::keyAsciiOf(*event))
        emit KeyPress(keyAscii);
    QTabBar::keyPressEvent(event);
}

void TabStrip::paintEvent(QPaintEvent*) {
    // The selected look follows Value, so the strip can show no tab as
    // selected.
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        QStyleOptionTab option;
        initStyleOption(&option, i);
        if (i != value_)
            option.state &= ~QStyle::State_Selected;
        painter.drawControl(QStyle::CE_TabBarTab, option);
    }
}

} // namespace veltra
