/*
 * Numbers widgets on demand and passes each message sent to a number to that window's procedure.
 * Two maps, one for each direction, sit in a function-local static; handleOf fills both together
 * and the widget's destroyed signal empties both, so the other functions know only windows that
 * handleOf has numbered.
 */
#include "window_messages/window_messages.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace veltra::winmsg {
namespace {

struct Window {
    QPointer<QWidget> widget;
    Procedure procedure;
};

struct Windows {
    QHash<int32_t, Window> byHandle;
    QHash<QWidget*, int32_t> handles;
    int32_t next = 0x10000;
};

Windows& windows() {
    static Windows w;
    return w;
}

int32_t defaultProcedure(int32_t, int32_t, int32_t, int32_t) { return 0; }

Window* find(int32_t hWnd) {
    auto it = windows().byHandle.find(hWnd);
    // The QPointer may already be null while the entry still stands during destruction; such a
    // handle counts as unknown.
    if (it == windows().byHandle.end() || !it->widget)
        return nullptr;
    return &*it;
}

} // namespace

int32_t handleOf(QWidget* window) {
    if (!window)
        return 0;
    Windows& w = windows();
    if (const auto it = w.handles.constFind(window); it != w.handles.constEnd())
        return *it;
    // The counter only rises, from 65536 to 65537 and on, so a destroyed window's number does not
    // come back for another.
    const int32_t handle = w.next++;
    w.handles.insert(window, handle);
    w.byHandle.insert(handle, Window{window, defaultProcedure});
    QObject::connect(window, &QObject::destroyed, [handle, window] {
        windows().byHandle.remove(handle);
        windows().handles.remove(window);
    });
    return handle;
}

QWidget* windowOf(int32_t hWnd) {
    const Window* w = find(hWnd);
    return w ? w->widget.data() : nullptr;
}

Procedure procedureOf(int32_t hWnd) {
    const Window* w = find(hWnd);
    return w ? w->procedure : Procedure();
}

Procedure setProcedure(int32_t hWnd, Procedure procedure) {
    Window* w = find(hWnd);
    if (!w)
        return Procedure();
    Procedure previous = std::move(w->procedure);
    w->procedure = procedure ? std::move(procedure) : Procedure(defaultProcedure);
    return previous;
}

int32_t sendMessage(int32_t hWnd, int32_t msg, int32_t wParam, int32_t lParam) {
    // The procedure is copied, so one that replaces itself while running stays intact.
    const Procedure procedure = procedureOf(hWnd);
    return procedure ? procedure(hWnd, msg, wParam, lParam) : 0;
}

} // namespace veltra::winmsg
