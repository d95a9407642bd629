#pragma once
// Scroll bars of a window: a horizontal bar along its lower edge and a
// vertical one along its side, each with the usual range (Min, Max, Value,
// SmallChange, LargeChange). The user's requests on a bar reach the window
// as its scroll messages; the object subscribes to them, moves the bar's
// value and raises Scroll (while the thumb is dragged) or Change (for any
// other move) once per change of value. Flat drawing is not offered by this
// platform: CanBeFlat is false once attached and a flat Style is ignored.

#include "ISubclass.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <cstdint>

class QScrollBar;
class QWidget;

namespace veltra {

class cScrollBars : public QObject, public ISubclass {
    Q_OBJECT
public:
    // The bar numbers, and the orientations.
    enum { efsHorizontal = 0, efsVertical = 1, efsBoth = 2 };

    cScrollBars();
    ~cScrollBars() override;

    bool Visible(int32_t bar) const;
    void setVisible(int32_t bar, bool visible);
    int32_t Orientation() const { return orientation_; }
    void setOrientation(int32_t orientation);
    int32_t Style() const { return style_; }
    void setStyle(int32_t style);
    int32_t SmallChange(int32_t bar) const;
    void setSmallChange(int32_t bar, int32_t value);
    bool Enabled(int32_t bar) const;
    void setEnabled(int32_t bar, bool enabled);
    int32_t Min(int32_t bar) const;
    int32_t Max(int32_t bar) const;
    int32_t Value(int32_t bar) const;
    int32_t LargeChange(int32_t bar) const;
    void setMin(int32_t bar, int32_t value);
    void setMax(int32_t bar, int32_t value);
    void setValue(int32_t bar, int32_t value);
    void setLargeChange(int32_t bar, int32_t value);
    bool CanBeFlat() const { return !noFlatScrollBars_; }
    // Attaches to the window of the handle, leaving the one held before.
    void Create(int32_t hWnd);

    // The bar widget (for its window's layout and for tests).
    QScrollBar* bar(int32_t bar) const;

    int32_t MsgResponse() const override { return emrPostProcess; }
    void setMsgResponse(int32_t) override {}
    int32_t WindowProc(int32_t hWnd, int32_t iMsg, int32_t wParam, int32_t lParam) override;

signals:
    void Scroll(int32_t bar);
    void Change(int32_t bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Bar {
        QPointer<QScrollBar> widget;
        int32_t smallChange = 1;
        bool enabled = false;
        bool visible = false;
        int32_t lastValue = 0;
    };

    void clearUp();
    void placeBars();
    void request(int32_t bar, int32_t code);
    void check(int32_t bar, bool scrolling);
    void setRange(int32_t bar, int32_t rangeStart, int32_t rangeEnd, int32_t page);

    int32_t hWnd_ = 0;
    bool attached_ = false;
    int32_t orientation_ = efsBoth;
    int32_t style_ = 0;
    bool noFlatScrollBars_ = false;
    std::array<Bar, 2> bars_;
    QPointer<QWidget> window_;
};

} // namespace veltra
