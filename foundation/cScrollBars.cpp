/*
 * Puts two QScrollBar widgets on a window and moves them by scroll messages rather than by Qt's
 * own steps. A user action becomes a request code, request() sends it to the window, and
 * WindowProc, subscribed in Create, writes the new value. check() then compares it with lastValue
 * and raises a signal if it differs. Bar 0 is horizontal and bar 1 vertical; getters answer other
 * numbers with 0, false or null. Ranges and values live in the widgets, so setting them before
 * Create has no effect.
 */
#include "cScrollBars.h"

#include "MSubclass.h"
#include "window_messages/window_messages.h"

#include <QEvent>
#include <QScrollBar>
#include <QWidget>

namespace veltra {
namespace {

// The scroll requests of a window's scroll messages (low word of wParam).
enum Request {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
};

// -1 marks an action without a request, which the caller drops. A drag maps to SB_THUMBTRACK;
// letting go of the thumb is sent separately, from sliderReleased.
int32_t requestOf(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    default: return -1;
    }
}

// A bar that tells its window when the user lets go of it.
class WindowScrollBar : public QScrollBar {
public:
    WindowScrollBar(Qt::Orientation o, QWidget* parent, std::function<void()> released)
        : QScrollBar(o, parent), released_(std::move(released)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The base class goes first: after a drag it emits sliderReleased, so SB_THUMBPOSITION is
        // sent before SB_ENDSCROLL.
        QScrollBar::mouseReleaseEvent(event);
        released_();
    }

private:
    std::function<void()> released_;
};

} // namespace

cScrollBars::cScrollBars() = default;

// Unsubscribes while the object is still whole, so that no message is delivered to a destroyed
// one.
cScrollBars::~cScrollBars() { clearUp(); }

// Null for any other number, before Create, and after the window has deleted its children, since
// the QPointer clears itself. Callers have to test for it.
QScrollBar* cScrollBars::bar(int32_t bar) const {
    return bar == 0 || bar == 1 ? bars_[size_t(bar)].widget.data() : nullptr;
}

bool cScrollBars::Visible(int32_t bar) const { return (bar == 0 || bar == 1) && bars_[size_t(bar)].visible; }

void cScrollBars::setVisible(int32_t bar, bool visible) {
    if (bar != 0 && bar != 1)
        return;
    bars_[size_t(bar)].visible = visible;
    if (QScrollBar* b = this->bar(bar))
        b->setVisible(visible);
}

void cScrollBars::setOrientation(int32_t orientation) {
    // Kept even when no window is attached; Create applies it to the new bars.
    orientation_ = orientation;
    if (QScrollBar* h = bar(0))
        h->setVisible(orientation == efsHorizontal || orientation == efsBoth);
    if (QScrollBar* v = bar(1))
        v->setVisible(orientation == efsVertical || orientation == efsBoth);
    placeBars();
}

void cScrollBars::setStyle(int32_t style) {
    if (style != 0 && noFlatScrollBars_)
        return;
    style_ = style;
}

int32_t cScrollBars::SmallChange(int32_t bar) const {
    return bar == 0 || bar == 1 ? bars_[size_t(bar)].smallChange : 0;
}

void cScrollBars::setSmallChange(int32_t bar, int32_t value) {
    if (bar == 0 || bar == 1)
        bars_[size_t(bar)].smallChange = value;
}

bool cScrollBars::Enabled(int32_t bar) const { return (bar == 0 || bar == 1) && bars_[size_t(bar)].enabled; }

void cScrollBars::setEnabled(int32_t bar, bool enabled) {
    if (bar != 0 && bar != 1)
        return;
    if (QScrollBar* b = this->bar(bar))
        b->setEnabled(enabled);
    bars_[size_t(bar)].enabled = enabled;
}

// The bar's range start is its minimum, its page the page step; the range
// end less the page is the greatest value the bar reaches, its maximum.
int32_t cScrollBars::Min(int32_t bar) const {
    const QScrollBar* b = this->bar(bar);
    return b ? b->minimum() : 0;
}

int32_t cScrollBars::Max(int32_t bar) const {
    const QScrollBar* b = this->bar(bar);
    return b ? b->maximum() : 0;
}

int32_t cScrollBars::Value(int32_t bar) const {
    const QScrollBar* b = this->bar(bar);
    return b ? b->value() : 0;
}

int32_t cScrollBars::LargeChange(int32_t bar) const {
    const QScrollBar* b = this->bar(bar);
    return b ? b->pageStep() : 0;
}

// A range of 0 to 100 with a page of 10 gives a maximum of 90. The setters rebuild the range end
// as maximum plus page, so that this subtraction gives the same maximum back.
void cScrollBars::setRange(int32_t bar, int32_t rangeStart, int32_t rangeEnd, int32_t page) {
    QScrollBar* b = this->bar(bar);
    if (!b)
        return;
    b->setPageStep(page);
    // A page wider than the range leaves nothing to scroll.
    b->setRange(rangeStart, qMax(rangeStart, rangeEnd - page));
}

void cScrollBars::setMin(int32_t bar, int32_t value) {
    setRange(bar, value, Max(bar) + LargeChange(bar), LargeChange(bar));
}

// Lowering the maximum can pull the value down: with the value at 80, a new maximum of 50 makes it
// 50, and check() reports that.
void cScrollBars::setMax(int32_t bar, int32_t value) {
    setRange(bar, Min(bar), value + LargeChange(bar), LargeChange(bar));
    check(bar, false);
}

void cScrollBars::setValue(int32_t bar, int32_t value) {
    QScrollBar* b = this->bar(bar);
    if (!b || value == b->value())
        return;
    b->setValue(value);
    check(bar, false);
}

// The new page is added to the maximum and taken off again in setRange: maximum 90 and page 20
// pass 110 as the end, and the maximum stays 90.
void cScrollBars::setLargeChange(int32_t bar, int32_t value) {
    setRange(bar, Min(bar), Max(bar) + value, value);
}

void cScrollBars::Create(int32_t hWnd) {
    // Drops the previous window's bars and subscriptions while hWnd_ still names it.
    clearUp();
    hWnd_ = hWnd;
    window_ = winmsg::windowOf(hWnd);
    if (QWidget* window = window_) {
        for (int32_t i : {0, 1}) {
            Bar& b = bars_[size_t(i)];
            auto* widget = new WindowScrollBar(i == 0 ? Qt::Horizontal : Qt::Vertical, window,
                                               [this, i] { request(i, SB_ENDSCROLL); });
            widget->setObjectName(i == 0 ? QStringLiteral("horizontal_scroll_bar")
                                         : QStringLiteral("vertical_scroll_bar"));
            widget->setRange(0, 0);
            b.widget = widget;
            b.lastValue = 0;
            // Qt emits this after adjusting the slider position but before changing the value, so
            // WindowProc still sees the old value and can decide the new one.
            connect(widget, &QAbstractSlider::actionTriggered, this, [this, i](int action) {
                const int32_t code = requestOf(action);
                if (code < 0)
                    return;
                request(i, code);
                // The window's answer has moved the bar; the bar takes no
                // step of its own after it.
                if (QScrollBar* w = bar(i))
                    w->setSliderPosition(w->value());
            });
            connect(widget, &QAbstractSlider::sliderReleased, this, [this, i] { request(i, SB_THUMBPOSITION); });
        }
        // Needed for placeBars to run again when the window changes size or reading direction.
        window->installEventFilter(this);
        setOrientation(orientation_);
    }
    // This platform draws no flat bars: they stay ordinary.
    noFlatScrollBars_ = true;
    // A handle that names no window is refused here.
    AttachMessage(this, hWnd, winmsg::WM_HSCROLL);
    AttachMessage(this, hWnd, winmsg::WM_VSCROLL);
    attached_ = true;
}

// Does nothing when no handle is held, so Create and the destructor can both call it. If the
// window died first, its child bars went with it and the deletes act on null. Small change,
// orientation and style are kept for the next Create.
void cScrollBars::clearUp() {
    if (hWnd_ == 0)
        return;
    DetachMessage(this, hWnd_, winmsg::WM_HSCROLL);
    DetachMessage(this, hWnd_, winmsg::WM_VSCROLL);
    if (window_)
        window_->removeEventFilter(this);
    for (Bar& b : bars_)
        delete b.widget.data();
    hWnd_ = 0;
    window_ = nullptr;
    attached_ = false;
}

bool cScrollBars::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange))
        placeBars();
    return QObject::eventFilter(watched, event);
}

// With both bars 15 thick in a 300 by 200 window, the horizontal one is 285 wide at y 185 and the
// vertical one 185 high at x 285, leaving the corner free. Read right to left, the vertical bar is
// at x 0 and the horizontal one starts at 15.
void cScrollBars::placeBars() {
    if (!window_)
        return;
    QScrollBar* h = bar(0);
    QScrollBar* v = bar(1);
    const int thickness = h ? h->sizeHint().height() : 0;
    const int width = v ? v->sizeHint().width() : 0;
    // isHidden() is used because isVisible() would be false for both bars until the window itself
    // is shown.
    const bool both = h && v && !h->isHidden() && !v->isHidden();
    const QRect r = window_->rect();
    // The vertical bar on the side the window reads from its end.
    const bool rtl = window_->layoutDirection() == Qt::RightToLeft;
    if (h)
        h->setGeometry(rtl && both ? width : 0, r.height() - thickness, r.width() - (both ? width : 0), thickness);
    if (v)
        v->setGeometry(rtl ? 0 : r.width() - width, 0, width, r.height() - (both ? thickness : 0));
}

void cScrollBars::request(int32_t bar, int32_t code) {
    winmsg::sendMessage(hWnd_, bar == 0 ? winmsg::WM_HSCROLL : winmsg::WM_VSCROLL, code, 0);
}

int32_t cScrollBars::WindowProc(int32_t, int32_t iMsg, int32_t wParam, int32_t) {
    int32_t bar = -1;
    if (iMsg == winmsg::WM_HSCROLL)
        bar = 0;
    else if (iMsg == winmsg::WM_VSCROLL)
        bar = 1;
    QScrollBar* b = this->bar(bar);
    if (!b)
        return 0;
    // The window's own moves write the position without the change check
    // of Value: the check below tells scrolling from a change.
    auto write = [b](int32_t v) { b->setValue(v); };
    // Only the low word holds the request; a dragged position is read from the widget, not from
    // the message.
    switch (wParam & 0xFFFF) {
    case SB_LINEUP: {
        // Stops at the minimum: value 2 less a small change of 5 gives -3, so with a minimum of 0
        // it writes 0.
        const int32_t v = Value(bar) - SmallChange(bar);
        write(v >= Min(bar) ? v : Min(bar));
        check(bar, false);
        break;
    }
    case SB_LINEDOWN: {
        const int32_t v = Value(bar) + SmallChange(bar);
        write(v <= Max(bar) ? v : Max(bar));
        check(bar, false);
        break;
    }
    case SB_PAGEUP:
        // No limit test is needed for pages, as QScrollBar::setValue keeps the value within the
        // range.
        write(Value(bar) - LargeChange(bar));
        check(bar, false);
        break;
    case SB_PAGEDOWN:
        write(Value(bar) + LargeChange(bar));
        check(bar, false);
        break;
    case SB_THUMBTRACK:
        // During a drag the slider position is already the new one while the value is still the
        // old.
        write(b->sliderPosition());
        check(bar, true);
        break;
    case SB_TOP:
        write(Min(bar));
        check(bar, false);
        break;
    case SB_BOTTOM:
        write(Max(bar));
        check(bar, false);
        break;
    case SB_ENDSCROLL:
        // Raises nothing if the earlier requests have already reported the value.
        check(bar, false);
        break;
    default: // SB_THUMBPOSITION among them
        break;
    }
    return 0;
}

void cScrollBars::check(int32_t bar, bool scrolling) {
    if (bar != 0 && bar != 1)
        return;
    // A handler that moves the bar again re-enters here while lastValue is still the old one. The
    // value is read afresh after the signal, so the position finally reached is the one
    // remembered.
    if (Value(bar) != bars_[size_t(bar)].lastValue) {
        if (scrolling)
            emit Scroll(bar);
        else
            emit Change(bar);
        bars_[size_t(bar)].lastValue = Value(bar);
    }
}

} // namespace veltra
