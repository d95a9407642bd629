#include "host_wait_sign.h"

#include "CaptionModule.h"
#include "VORIREV.h"
#include "foundation_state.h"
#include "mdl_Maintenance.h"
#include "window_update/window_update.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

namespace veltra::host_wait_sign {
namespace {

struct Sign {
    QTimer* delay = nullptr;
    bool cursor = false;  // the wait cursor pushed for the sign
    QString message;      // the text put on the message line, empty when none
};

Sign& sign() {
    static Sign s;
    return s;
}

void show() {
    Sign& s = sign();
    if (!foundationState().sw_locked)
        return;
    const QCursor* current = QGuiApplication::overrideCursor();
    if (!current || current->shape() != Qt::WaitCursor) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        s.cursor = true;
    }
    // The drawing held for a quick dialogue (from BEFORE_ROW to CONTINUE)
    // would keep the sign, and the rest of the window, off the screen for
    // as long as the host takes: a wait that lasts shows the window as it is.
    window_update::unlock();
    // The line is the user's view of the wait: a message already on it (the
    // host's, a notice of the client's) is left there.
    VORIREV* main = VORIREV::loaded();
    if (!main || !main->Status_Msg->isHidden())
        return;
    s.message = GetCaption(QStringLiteral("TikAnimationCaption"), QStringLiteral("מתבצעת תקשורת עם השרת"));
    main->Status_Msg_text->setText(s.message);
    main->Status_Msg_text->setToolTip(s.message);
    main->StatusBar1->hide();
    main->Status_Msg->show();
}

} // namespace

void lockTaken() {
    // A new lock: a sign still up belongs to a lock that went another way.
    lockReleased();
    Sign& s = sign();
    if (!s.delay) {
        s.delay = new QTimer(QCoreApplication::instance());
        s.delay->setSingleShot(true);
        s.delay->setInterval(kDelayMs);
        QObject::connect(s.delay, &QTimer::timeout, [] { show(); });
    }
    s.delay->start();
}

void lockReleased() {
    Sign& s = sign();
    if (s.delay)
        s.delay->stop();
    if (s.cursor && QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    s.cursor = false;
    if (!s.message.isEmpty()) {
        if (VORIREV* main = VORIREV::loaded(); main && main->Status_Msg_text->text() == s.message)
            force_del_hodaa();
        s.message.clear();
    }
}

bool shown() { return sign().cursor || !sign().message.isEmpty(); }

} // namespace veltra::host_wait_sign
