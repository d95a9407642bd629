#include "screen_probe.h"

#include "grid/flex_grid.h"
#include "VORIREV.h"
#include "kelet.h"
#include "main_commands.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSaveFile>
#include <QScreen>
#include <QSocketNotifier>
#include <QTextStream>
#include <QWindow>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace veltra {
namespace {

// The signal handler may only write to a descriptor; the event loop reads
// the other end.
int g_wakeUp[2] = {-1, -1};

void onProbeSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_wakeUp[0], &byte, 1);
}

QString rectText(const QRect& r) {
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The input screen the user looks at: the active child window when it is
// one, else the last one activated that shows.
kelet* shownScreen() {
    if (auto* active = qobject_cast<kelet*>(activeChildForm()))
        return active;
    const VORIREV* main = VORIREV::loaded();
    if (!main)
        return nullptr;
    const QList<QMdiSubWindow*> children = main->mdi->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto child = children.crbegin(); child != children.crend(); ++child)
        if (auto* screen = qobject_cast<kelet*>((*child)->widget()); screen && (*child)->isVisible())
            return screen;
    return nullptr;
}

void writeProbe(const QString& folder) {
    QString text;
    QTextStream out(&text);
    if (kelet* screen = shownScreen(); screen && screen->flex) {
        grid::FlexGrid& grid = *screen->flex;
        // The part of the grid its windows leave in view, as the grid draws it.
        const QPoint origin = grid.mapToGlobal(QPoint(0, 0));
        QRect shown = grid.rect().translated(origin);
        for (const QWidget* w = grid.parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
            shown &= w->rect().translated(w->mapToGlobal(QPoint(0, 0)));
        if (const QScreen* display = grid.screen())
            shown &= display->geometry();
        out << "grid " << rectText(shown) << '\n';
        out << "grid_whole " << rectText(grid.rect().translated(origin)) << '\n';
        // The screen's window as its frame draws itself, title bar and all,
        // and the work area it must stay inside.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) {
            out << "frame " << rectText(frame->rect().translated(frame->mapToGlobal(QPoint(0, 0)))) << '\n';
            frame->grab().save(folder + QStringLiteral("/frame.png"));
            if (const QMdiArea* area = frame->mdiArea()) {
                const QWidget* room = area->viewport();
                out << "area " << rectText(room->rect().translated(room->mapToGlobal(QPoint(0, 0)))) << '\n';
            }
        }
        out << "grid_row " << grid.Row() << '\n';
        out << "grid_top " << grid.TopRow() << '\n';
        out << "grid_bottom " << grid.BottomRow() << '\n';
        grid.grab(shown.translated(-origin)).save(folder + QStringLiteral("/grid.png"));
    }
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (const QWindow* window = w->windowHandle())
            out << "window " << (w->objectName().isEmpty() ? QStringLiteral("-") : w->objectName()) << ' '
                << window->winId() << '\n';
    out.flush();

    QSaveFile file(folder + QStringLiteral("/probe.txt"));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text.toUtf8());
        file.commit();
    }
}

} // namespace

void installScreenProbe() {
    const QString folder = QString::fromLocal8Bit(qgetenv("VELTRA_SCREEN_PROBE"));
    if (folder.isEmpty() || !QDir(folder).exists())
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_wakeUp) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_wakeUp[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [folder] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(g_wakeUp[1], &byte, 1);
        writeProbe(folder);
    });
    struct sigaction action {};
    action.sa_handler = onProbeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGUSR1, &action, nullptr);
}

} // namespace veltra
