/*
 * Lets several ISubclass objects listen to messages of one window. The first AttachMessage on a
 * window installs sharedWindowProc and stores the previous procedure; later ones only add to the
 * numbered properties. For each message sharedWindowProc reads the subscribers from those
 * properties and calls them in order, with the previous procedure before or after them as
 * MsgResponse asks. currentMessage and currentPrevious are shared by all windows and set just
 * before each subscriber is called, so CurrentMessage and CallOldWindowProc belong inside a
 * subscriber's WindowProc.
 */
#include "MSubclass.h"

#include "ISubclass.h"
#include "vb/vb_values.h"
#include "window_messages/window_messages.h"

#include <QCoreApplication>
#include <QVariant>
#include <QWidget>

namespace veltra {
namespace {

// Valid during a dispatch: the message and the previous procedure of the
// window being dispatched.
int32_t currentMessage = 0;
winmsg::Procedure currentPrevious;

// The number adds to the error base: 13083 is raised as 0x8004331B.
[[noreturn]] void raise(int32_t n, const char* description) {
    throw vb::VbError(vbObjectError + n, QString::fromLatin1(description),
                      QCoreApplication::applicationName() + QStringLiteral(".WindowProc"));
}

// For window 500 and message 15 the property names are 500 (previous procedure), C500 (all
// subscriptions), 500#15C (subscribers of the message) and 500#15#1 (the first of them).
QByteArray h(int32_t hWnd) { return QByteArray::number(hWnd); }
QByteArray windowCount(int32_t hWnd) { return "C" + h(hWnd); }
QByteArray clientCount(int32_t hWnd, int32_t msg) { return h(hWnd) + '#' + QByteArray::number(msg) + 'C'; }
QByteArray clientAt(int32_t hWnd, int32_t msg, int32_t n) {
    return h(hWnd) + '#' + QByteArray::number(msg) + '#' + QByteArray::number(n);
}

// A property that is not there reads as 0, so a missing count means no subscriptions.
int32_t number(const QWidget* w, const QByteArray& name) { return w->property(name.constData()).toInt(); }
void setNumber(QWidget* w, const QByteArray& name, int32_t value) { w->setProperty(name.constData(), value); }
// Qt drops a dynamic property when it is set to an invalid QVariant.
void removeProperty(QWidget* w, const QByteArray& name) { w->setProperty(name.constData(), QVariant()); }

ISubclass* clientOf(const QWidget* w, const QByteArray& name) {
    // The pointer travels as an integer; a missing property gives 0 and so nullptr.
    return reinterpret_cast<ISubclass*>(w->property(name.constData()).value<quintptr>());
}
void setClient(QWidget* w, const QByteArray& name, ISubclass* client) {
    w->setProperty(name.constData(), QVariant::fromValue(reinterpret_cast<quintptr>(client)));
}

winmsg::Procedure previousOf(const QWidget* w, int32_t hWnd) {
    return w->property(h(hWnd).constData()).value<winmsg::Procedure>();
}

int32_t callPrevious(const winmsg::Procedure& previous, int32_t hWnd, int32_t msg, int32_t wParam, int32_t lParam) {
    return previous ? previous(hWnd, msg, wParam, lParam) : 0;
}

int32_t sharedWindowProc(int32_t hWnd, int32_t msg, int32_t wParam, int32_t lParam) {
    QWidget* w = winmsg::windowOf(hWnd);
    if (!w)
        return 0;
    // A local copy: a subscriber that detaches the window's last subscription removes the
    // property, but the loop can still call the procedure.
    const winmsg::Procedure previous = previousOf(w, hWnd);
    // Read once, so a subscriber attached during this loop first hears the next message.
    const int32_t k = number(w, clientCount(hWnd, msg));
    if (k < 1)
        return callPrevious(previous, hWnd, msg, wParam, lParam);
    int32_t result = 0;
    bool previousRan = false;
    for (int32_t i = 1; i <= k; ++i) {
        ISubclass* client = clientOf(w, clientAt(hWnd, msg, i));
        if (!client) {
            result = callPrevious(previous, hWnd, msg, wParam, lParam);
            continue;
        }
        currentMessage = msg;
        currentPrevious = previous;
        // Only the first subscriber can ask for the previous procedure to run ahead. Its answer is
        // dropped, because the subscriber's own result follows.
        if (i == 1 && client->MsgResponse() == emrPreprocess && !previousRan) {
            callPrevious(previous, hWnd, msg, wParam, lParam);
            previousRan = true;
        }
        result = client->WindowProc(hWnd, msg, wParam, lParam);
        // Only the last subscriber can ask for it to run afterwards, and then its answer becomes
        // the result. MsgResponse is read after WindowProc, so the subscriber may decide while
        // handling the message; previousRan prevents a second run if a lone subscriber changes its
        // answer.
        if (i == k && client->MsgResponse() == emrPostProcess && !previousRan) {
            result = callPrevious(previous, hWnd, msg, wParam, lParam);
            previousRan = true;
        }
    }
    return result;
}

} // namespace

void AttachMessage(ISubclass* client, int32_t hWnd, int32_t iMsg) {
    QWidget* w = winmsg::windowOf(hWnd);
    if (!w)
        raise(eeInvalidWindow, "Invalid window");
    // Counts subscriptions over all messages of the window: one client with two messages counts as
    // 2.
    const int32_t c = number(w, windowCount(hWnd));
    if (c != 0) {
        setNumber(w, windowCount(hWnd), c + 1);
    } else {
        // Done for the first subscription only. A second swap would store sharedWindowProc as its
        // own previous procedure, and calls to it would never end.
        winmsg::Procedure previous = winmsg::setProcedure(hWnd, sharedWindowProc);
        // Raised before anything is stored, so the window keeps no trace of the attempt.
        if (!previous)
            raise(eeCantSubclass, "Can't subclass window");
        w->setProperty(h(hWnd).constData(), QVariant::fromValue(previous));
        setNumber(w, windowCount(hWnd), 1);
    }
    const int32_t k = number(w, clientCount(hWnd, iMsg));
    for (int32_t i = 1; i <= k; ++i)
        if (clientOf(w, clientAt(hWnd, iMsg, i)) == client)
            raise(eeAlreadyAttached, "Message already handled by another class");
    setNumber(w, clientCount(hWnd, iMsg), k + 1);
    setClient(w, clientAt(hWnd, iMsg, k + 1), client);
}

void DetachMessage(ISubclass* client, int32_t hWnd, int32_t iMsg) {
    QWidget* w = winmsg::windowOf(hWnd);
    if (!w)
        return;
    const int32_t c = number(w, windowCount(hWnd));
    if (c < 1)
        return;
    // The last subscription of the window, whatever its message, gives the procedure back.
    if (c == 1) {
        winmsg::setProcedure(hWnd, previousOf(w, hWnd));
        removeProperty(w, h(hWnd));
        removeProperty(w, windowCount(hWnd));
    } else {
        setNumber(w, windowCount(hWnd), c - 1);
    }
    const int32_t k = number(w, clientCount(hWnd, iMsg));
    if (k < 1)
        return;
    int32_t found = 0;
    for (int32_t i = 1; i <= k && !found; ++i)
        if (clientOf(w, clientAt(hWnd, iMsg, i)) == client)
            found = i;
    if (!found)
        return;
    // Closes the gap, because the dispatch expects numbers 1 to k without holes. With k = 3 and
    // found = 1, subscriber 2 moves to 1 and 3 to 2; the old third entry is then removed and the
    // count becomes 2. Going upwards keeps each entry from being overwritten before it is copied.
    for (int32_t j = found + 1; j <= k; ++j)
        setClient(w, clientAt(hWnd, iMsg, j - 1), clientOf(w, clientAt(hWnd, iMsg, j)));
    removeProperty(w, clientAt(hWnd, iMsg, k));
    if (k - 1 > 0)
        setNumber(w, clientCount(hWnd, iMsg), k - 1);
    else
        removeProperty(w, clientCount(hWnd, iMsg));
}

int32_t CurrentMessage() { return currentMessage; }

int32_t CallOldWindowProc(int32_t hWnd, int32_t iMsg, int32_t wParam, int32_t lParam) {
    return callPrevious(currentPrevious, hWnd, iMsg, wParam, lParam);
}

} // namespace veltra
