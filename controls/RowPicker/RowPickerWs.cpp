/*
 * Wraps a list box in the control and turns what happens to it into the signals a host listens to.
 * The constructor installs one event filter on both the list and its viewport; keys and focus
 * arrive through the first, mouse events through the second. Key signals pass their values by
 * reference, and the filter reads them back after the emit to decide whether the list still gets
 * the key. Mouse events are reported and then left to the list. The constructor also prepares the
 * timer whose tick runs the delayed fill of the global recordset.
 */
#include "RowPickerWs.h"

#include "geometry/twips.h"
#include "keyboard/virtual_keys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>

namespace veltra {

RowPickerWs::RowPickerWs(QWidget* parent)
    : QWidget(parent), list_(new QListWidget(this)), global_rs_(std::make_shared<Recordset>()), font_(font()) {
    setObjectName(QStringLiteral("ListWs"));
    list_->setObjectName(QStringLiteral("ListData"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSortingEnabled(false);
    list_->setUniformItemSizes(true);
    list_->setLayoutDirection(Qt::RightToLeft);
    // The control's focus is its list's: a host that gives it the focus
    // gives the list the keys.
    setFocusProxy(list_);
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
    // Click follows the selection, not the mouse: arrow keys and a selection made by code raise it
    // too.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { emit Click(); });
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
    // The timer is a member, so it is destroyed before the QWidget base deletes its children and
    // is not deleted twice.
    BkrundRun.setParent(this);
    BkrundRun.setObjectName(QStringLiteral("BkrundRun"));
    BkrundRun.setInterval(1);
    connect(&BkrundRun, &QTimer::timeout, this, &RowPickerWs::BkrundRun_Timer);
}

RowPickerWs::~RowPickerWs() = default;

void RowPickerWs::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    list_->setGeometry(0, 0, width(), height());
}

bool RowPickerWs::mouseEvent(QEvent* event) {
    auto* me = static_cast<QMouseEvent*>(event);
    // The position arrives in viewport coordinates; mapping it to the list adds the offset of the
    // list's frame.
    const QPoint at = list_->viewport()->mapTo(list_, me->position().toPoint());
    // For a move Qt leaves button() empty, so the buttons held down are read instead.
    qint16 button = qint16(keyboard::mouseButtonOf(event->type() == QEvent::MouseMove ? me->buttons() : me->button()));
    qint16 shift = qint16(keyboard::shiftStateOf(me->modifiers()));
    float x = float(twips::fromPixels(at.x()));
    float y = float(twips::fromPixels(at.y()));
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        emit MouseDown(button, shift, x, y);
        break;
    case QEvent::MouseMove:
        emit MouseMove(button, shift, x, y);
        break;
    case QEvent::MouseButtonRelease:
        emit MouseUp(button, shift, x, y);
        break;
    case QEvent::MouseButtonDblClick:
        emit DblClick();
        break;
    default:
        break;
    }
    return false;
}

bool RowPickerWs::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return mouseEvent(event);
        default:
            return false;
        }
    }
    if (watched != list_)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        // Selecting the first row on focus can itself raise Click, through the selection signal.
        if (list_->count() > 0)
            list_->setCurrentRow(0);
        return false;
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(event);
        // The host sees the key first and may change it; a key it sets to 0
        // does not reach the list.
        qint16 code = qint16(keyboard::virtualKeyOf(*ke));
        qint16 shift = qint16(keyboard::shiftStateOf(ke->modifiers()));
        // The test below works because directly connected slots have run, and perhaps changed
        // code, when emit returns.
        emit KeyDown(code, shift);
        if (code == 0)
            return true;
        const int ascii = keyboard::keyAsciiOf(*ke);
        if (ascii != 0) {
            qint16 keyAscii = qint16(ascii);
            emit KeyPress(keyAscii);
            if (keyAscii == 0)
                return true;
        }
        return false;
    }
    case QEvent::KeyRelease: {
        auto* ke = static_cast<QKeyEvent*>(event);
        qint16 code = qint16(keyboard::virtualKeyOf(*ke));
        qint16 shift = qint16(keyboard::shiftStateOf(ke->modifiers()));
        emit KeyUp(code, shift);
        return code == 0;
    }
    default:
        return false;
    }
}

} // namespace veltra
