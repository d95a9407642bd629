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

    // Whether one of the program's own windows went a moment ago and the
    // keys may still be on their way back to the window the user was in. The
    // program then counts no window of its own active although the user
    // never left it (a loaded desktop gives the keys back late), so the
    // application's loss and return of the activation meanwhile are no
    // leaving and coming back of the user's.
    static bool keysOnTheirWayBack();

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
    // Since the keys were asked back for the window the user was in; not
    // valid once one of the program's windows has them again.
    QElapsedTimer returnAsked_;
};

} // namespace veltra
