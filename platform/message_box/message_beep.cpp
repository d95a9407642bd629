/*
 * Hands the beep type to the installed listener or, without one, rings the application's bell,
 * whatever the type.
 */
#include "message_box/message_beep.h"

#include <QApplication>

namespace veltra::msgbox {
namespace {

BeepListener& listener() {
    static BeepListener l;
    return l;
}

} // namespace

void MessageBeep(int type) {
    if (listener()) {
        listener()(type);
        return;
    }
    QApplication::beep();
}

void setBeepListener(BeepListener l) { listener() = std::move(l); }

} // namespace veltra::msgbox
