#pragma once
// When one of the program's own top-level windows goes (a report preview,
// the busy window, a dialog), the keys come back to the window the user was
// in before it: the last one activated that still shows, else the main
// window. A desktop's window manager does this for us; without one (a
// kiosk session, a bare X server) nothing would, and what the user types
// next would reach no window at all.

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace veltra {

class WindowFocusReturn : public QObject {
public:
    // Watches the program's top-level windows; `main` is the window the
    // keys go back to when no other that shows was active before.
    explicit WindowFocusReturn(QWidget* main);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void giveFocusBack(const QPointer<QWidget>& gone);

    QWidget* main_;
    // The windows in the order they were last activated, the latest last.
    QList<QPointer<QWidget>> activated_;
    // The window of the program's that hid last, and when.
    QPointer<QWidget> lastHidden_;
    QElapsedTimer lastHide_;
};

} // namespace veltra
