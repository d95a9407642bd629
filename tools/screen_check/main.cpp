// Reads what the X server shows and holds it against what the client says
// it shows (the probe the client writes on SIGUSR1, app/screen_probe.h).
//
//   screen_check capture OUT.png
//       the whole screen, as the X server has it
//   screen_check verify PROBE_FOLDER OUT_FOLDER NAME [--current-row]
//       the X server's picture of the grid's rectangle matches the grid's
//       own picture (both saved as OUT_FOLDER/NAME-screen.png and
//       NAME-grid.png), the whole grid is in view, the screen's window lies
//       inside the work area and the X server shows it as it draws itself
//       (NAME-frame-screen.png, NAME-frame.png), and no busy window is mapped; with --current-row
//       the grid's current row is in its view. Exit 0 when all hold, 1 (each fault on stderr) otherwise.
//   screen_check names PROBE_FOLDER OUT_FOLDER NAME
//       every name of the designer's catalogue trees in view (the probe's
//       tree_name lines: where the name is drawn and its width in its font)
//       shows whole on the X server's pixels: its ink spans its width inside
//       its cell, neither cut by the cell's edge nor shortened; a name that
//       does not is saved as OUT_FOLDER/NAME-GRID-ROW.png and told on stderr
//   screen_check look PROBE_FOLDER OUT_FOLDER NAME [--english HOST_WORDS]
//       the X server's picture of the active window matches the window's
//       own (NAME-window-screen.png, NAME-window.png), no text the client
//       shows in any of its windows needs more room than its control has,
//       and with --english no caption holds a Hebrew word that is not one
//       of the host's (HOST_WORDS: a file of them, one a line). Exit 0 when
//       all hold, 1 (each fault on stderr) otherwise; the pictures of every
//       window are kept in OUT_FOLDER
//   screen_check bars PROBE_FOLDER OUT_FOLDER NAME
//       each column part the chart window says it drew shows its series'
//       colour on the X server (OUT_FOLDER/NAME-chart-screen.png); exit 0
//       when all do and there is one at least, 1 otherwise
//   screen_check preview_bar PROBE_FOLDER OUT_FOLDER NAME
//       every button of the report preview's bar the probe names (lines
//       "preview_bar BUTTON X Y W H", its own picture preview_bar-BUTTON.png)
//       shows that picture on the X server (OUT_FOLDER/NAME-BUTTON-screen.png
//       and NAME-BUTTON.png), the picture is more than a plain area, and no
//       two buttons overlap; exit 0 when all hold and there is a button, 1
//       otherwise
//   screen_check close WINDOW
//       asks the top-level window WINDOW (its X id) to close, as a window
//       manager's close button does (WM_DELETE_WINDOW); the check's X
//       server has no window manager to do it
//
// The pixels come from the root window through the X server (xcb), never
// from a widget's own rendering; it needs no window manager.

#include "name_ink.h"
#include "picture_match.h"
#include "screen_probe_file.h"
#include "window_looks.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

using namespace veltra::screen_check;

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

QPixmap captured(const QRect& r) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return r.isNull() ? screen->grabWindow(0) : screen->grabWindow(0, r.x(), r.y(), r.width(), r.height());
}

// True when the X server has the window mapped and viewable.
bool viewable(quint32 window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return false;
    xcb_connection_t* c = x11->connection();
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool shown = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return shown;
}

// The top-level windows of the screen, lowest first, as the X server stacks
// them.
QList<quint32> stackingOrder() {
    QList<quint32> order;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return order;
    xcb_connection_t* c = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, screen->root), nullptr);
    if (!tree)
        return order;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
        order << children[i];
    std::free(tree);
    return order;
}

xcb_atom_t atomNamed(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

// The window manager's close request: a WM_PROTOCOLS message naming
// WM_DELETE_WINDOW, sent to the window itself.
bool askToClose(quint32 window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return false;
    xcb_connection_t* c = x11->connection();
    const xcb_atom_t protocols = atomNamed(c, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = atomNamed(c, "WM_DELETE_WINDOW");
    if (protocols == XCB_ATOM_NONE || deleteWindow == XCB_ATOM_NONE)
        return false;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = protocols;
    event.data.data32[0] = deleteWindow;
    event.data.data32[1] = XCB_CURRENT_TIME;
    const xcb_void_cookie_t sent =
        xcb_send_event_checked(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_generic_error_t* error = xcb_request_check(c, sent);
    const bool delivered = error == nullptr;
    std::free(error);
    return delivered;
}

QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Whether the X server's picture of the rectangle is the one the client drew
// there (drawnFile); both are saved as OUT/NAME-screen.png (the grid's) or
// NAME-WHAT-screen.png and NAME-WHAT.png, and a difference is told on stderr.
bool showsAsDrawn(const QRect& where, const QString& drawnFile, const QString& outFolder, const QString& name,
                  const QString& what, const QString& described) {
    const QString stem = outFolder + QLatin1Char('/') + name;
    const bool grid = what == QLatin1String("grid");
    const QString shownPath = stem + (grid ? QString() : QLatin1Char('-') + what) + QStringLiteral("-screen.png");
    const QString drawnPath = stem + QLatin1Char('-') + what + QStringLiteral(".png");
    const QImage shown = captured(where).toImage();
    const QImage drawn(drawnFile);
    shown.save(shownPath);
    drawn.save(drawnPath);
    const PictureMatch match = comparePictures(shown, drawn);
    if (match.matches())
        return true;
    err() << "screen_check: " << name << ": the screen does not show " << described << " as it draws itself ("
          << (match.sameSize ? QStringLiteral("%1% of its pixels differ").arg(match.differing * 100, 0, 'f', 1)
                             : QStringLiteral("no picture of its size"))
          << "); see " << shownPath << " and " << drawnPath << '\n';
    return false;
}

int verify(const QString& probeFolder, const QString& outFolder, const QString& name, bool currentRow) {
    QFile file(probeFolder + QStringLiteral("/probe.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        err() << "screen_check: the client wrote no probe in " << probeFolder << '\n';
        return 1;
    }
    ScreenProbe probe;
    QString error;
    if (!readProbe(QString::fromUtf8(file.readAll()), probe, error)) {
        err() << "screen_check: " << error << '\n';
        return 1;
    }
    if (probe.grid.isEmpty()) {
        err() << "screen_check: the client shows no input screen's grid\n";
        return 1;
    }
    QDir().mkpath(outFolder);
    int faults = 0;
    if (!showsAsDrawn(probe.grid, probeFolder + QStringLiteral("/grid.png"), outFolder, name, QStringLiteral("grid"),
                      QStringLiteral("the grid")))
        ++faults;
    // The whole grid is in view: nothing of it, its scroll bars included,
    // is cut off by the windows it lies in.
    if (!probe.gridWhole.isNull() && probe.gridWhole != probe.grid) {
        ++faults;
        err() << "screen_check: " << name << ": only " << rectText(probe.grid) << " of the grid at "
              << rectText(probe.gridWhole) << " is in view\n";
    }
    // The screen's window lies inside the work area, and the X server shows
    // it whole, its title bar's buttons included.
    if (!probe.frame.isNull()) {
        if (!probe.area.contains(probe.frame)) {
            ++faults;
            err() << "screen_check: " << name << ": the screen's window at " << rectText(probe.frame)
                  << " reaches past the work area at " << rectText(probe.area) << '\n';
        }
        if (!showsAsDrawn(probe.frame, probeFolder + QStringLiteral("/frame.png"), outFolder, name,
                          QStringLiteral("frame"), QStringLiteral("the screen's window")))
            ++faults;
    }
    if (const auto busy = probe.windows.constFind(QStringLiteral("frm_animation"));
        busy != probe.windows.constEnd() && viewable(*busy)) {
        ++faults;
        err() << "screen_check: " << name << ": the busy window still shows\n";
    }
    if (currentRow && (probe.gridRow < probe.gridTop || probe.gridRow > probe.gridBottom)) {
        ++faults;
        err() << "screen_check: " << name << ": the grid's current row " << probe.gridRow
              << " is out of its view (rows " << probe.gridTop << " to " << probe.gridBottom << ")\n";
    }
    err().flush();
    return faults == 0 ? 0 : 1;
}

int names(const QString& probeFolder, const QString& outFolder, const QString& name) {
    QFile file(probeFolder + QStringLiteral("/probe.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        err() << "screen_check: the client wrote no probe in " << probeFolder << '\n';
        return 1;
    }
    QDir().mkpath(outFolder);
    const QImage screen = captured(QRect()).toImage();
    int checked = 0, faults = 0;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.value(0) != QLatin1String("tree_name"))
            continue;
        // tree_name GRID ROW X Y WIDTH HEIGHT NAME_WIDTH
        int n[5] = {};
        bool readable = words.size() == 8;
        for (int i = 0; readable && i < 5; ++i)
            n[i] = words[3 + i].toInt(&readable);
        if (!readable) {
            err() << "screen_check: unreadable probe line: " << line << '\n';
            return 1;
        }
        const QRect where(n[0], n[1], n[2], n[3]);
        const int width = n[4];
        ++checked;
        const QImage shown = screen.copy(where);
        if (showsWhole(shown, width))
            continue;
        ++faults;
        const QString path = outFolder + QLatin1Char('/') + name + QLatin1Char('-') + words[1] + QLatin1Char('-') +
                             words[2] + QStringLiteral(".png");
        shown.save(path);
        err() << "screen_check: " << name << ": row " << words[2] << " of " << words[1] << " shows "
              << inkWidth(shown) << " of its name's " << width << " pixels at " << rectText(where) << "; see " << path
              << '\n';
    }
    if (checked == 0) {
        err() << "screen_check: " << name << ": the client shows no name of a designer's tree\n";
        ++faults;
    }
    err().flush();
    return faults == 0 ? 0 : 1;
}

// The windows the client shows, as the X server shows them and as the
// client meant them to be read.
int look(const QString& probeFolder, const QString& outFolder, const QString& name, const QString& hostWordsFile) {
    QFile file(probeFolder + QStringLiteral("/probe.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        err() << "screen_check: the client wrote no probe in " << probeFolder << '\n';
        return 1;
    }
    const Looks looks = readLooks(QString::fromUtf8(file.readAll()));
    QDir().mkpath(outFolder);
    int faults = 0;
    if (looks.windows.isEmpty()) {
        err() << "screen_check: " << name << ": the client shows no window\n";
        return 1;
    }
    // The window the user looks at: the one the X server stacks highest.
    const QList<quint32> stacked = stackingOrder();
    const LookWindow* top = nullptr;
    for (const LookWindow& w : looks.windows)
        if (stacked.indexOf(w.xWindow) >= 0 && (!top || stacked.indexOf(w.xWindow) > stacked.indexOf(top->xWindow)))
            top = &w;
    for (const LookWindow& w : looks.windows) {
        const QString drawn = probeFolder + QStringLiteral("/look-%1.png").arg(w.number);
        if (&w == top) {
            if (!showsAsDrawn(w.place, drawn, outFolder, name, QStringLiteral("window"),
                              QStringLiteral("the window ") + w.className))
                ++faults;
        } else {
            QImage(drawn).save(outFolder + QLatin1Char('/') + name + QStringLiteral("-%1.png").arg(w.name));
        }
    }
    QStringList found = cutTexts(looks);
    if (!hostWordsFile.isEmpty()) {
        QFile words(hostWordsFile);
        if (!words.open(QIODevice::ReadOnly)) {
            err() << "screen_check: no host words in " << hostWordsFile << '\n';
            return 1;
        }
        QSet<QString> host;
        for (const QString& w : QString::fromUtf8(words.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            host.insert(w.trimmed());
        found << hebrewCaptions(looks, host);
    }
    for (const QString& f : found)
        err() << "screen_check: " << name << ": " << f << '\n';
    faults += int(found.size());
    err().flush();
    return faults == 0 ? 0 : 1;
}

// Each column part the chart says it drew (probe lines "modal_chart_bar x y
// width height #rrggbb") shows its series' colour on the X server: most of
// its inner pixels (a border of 2 pixels left out) are of that colour.
// The capture is saved as OUT/NAME-chart-screen.png.
int verifyBars(const QString& probeFolder, const QString& outFolder, const QString& name) {
    QFile file(probeFolder + QStringLiteral("/probe.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        err() << "screen_check: the client wrote no probe in " << probeFolder << '\n';
        return 1;
    }
    const QImage screen = captured(QRect()).toImage();
    QDir().mkpath(outFolder);
    screen.save(outFolder + QLatin1Char('/') + name + QStringLiteral("-chart-screen.png"));
    int bars = 0, faults = 0;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QStringList p = line.split(QLatin1Char(' '));
        if (p.size() != 6 || p[0] != QLatin1String("modal_chart_bar"))
            continue;
        const QRect bar(p[1].toInt(), p[2].toInt(), p[3].toInt(), p[4].toInt());
        const QColor colour(p[5]);
        const QRect inner = bar.adjusted(2, 2, -2, -2);
        // A part too thin to hold more than its edges is not looked at.
        if (inner.width() < 2 || inner.height() < 2)
            continue;
        ++bars;
        const double share = shareOfColour(screen.copy(inner), colour.rgb());
        if (share < 0.5) {
            ++faults;
            err() << "screen_check: " << name << ": the column part at " << rectText(bar) << " shows "
                  << QString::number(share * 100, 'f', 0) << "% of its colour " << p[5] << '\n';
        }
    }
    if (bars == 0) {
        err() << "screen_check: " << name << ": the chart says it drew no column to look at\n";
        return 1;
    }
    err().flush();
    return faults == 0 ? 0 : 1;
}

// A picture of one colour shows nothing of its own.
bool plainPicture(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return false;
    return true;
}

// The probe's lines of the key, each split at its blanks; none when the
// client wrote no probe (told on stderr).
QList<QStringList> probeLines(const QString& probeFolder, const QString& key) {
    QFile file(probeFolder + QStringLiteral("/probe.txt"));
    if (!file.open(QIODevice::ReadOnly))
        err() << "screen_check: the client wrote no probe in " << probeFolder << '\n';
    QList<QStringList> lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char(' ')))
            lines << line.split(QLatin1Char(' '));
    return lines;
}

int verifyPreviewBar(const QString& probeFolder, const QString& outFolder, const QString& name) {
    QDir().mkpath(outFolder);
    QList<std::pair<QString, QRect>> buttons;
    int faults = 0;
    for (const QStringList& p : probeLines(probeFolder, QStringLiteral("preview_bar"))) {
        if (p.size() != 6)
            continue;
        const QRect where(p[2].toInt(), p[3].toInt(), p[4].toInt(), p[5].toInt());
        const QString picture = probeFolder + QStringLiteral("/preview_bar-") + p[1] + QStringLiteral(".png");
        if (plainPicture(QImage(picture))) {
            ++faults;
            err() << "screen_check: " << name << ": the preview's button " << p[1] << " has no picture of its own\n";
        }
        if (!showsAsDrawn(where, picture, outFolder, name, p[1], QStringLiteral("the preview's button ") + p[1]))
            ++faults;
        for (const auto& [other, rect] : buttons)
            if (rect.intersects(where)) {
                ++faults;
                err() << "screen_check: " << name << ": the preview's buttons " << other << " and " << p[1]
                      << " overlap\n";
            }
        buttons.append({p[1], where});
    }
    if (buttons.isEmpty()) {
        err() << "screen_check: " << name << ": the client shows no preview bar\n";
        return 1;
    }
    err().flush();
    return faults == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // The X server's pixels: the X platform, whatever the caller's setting.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("capture"))
        return captured(QRect()).save(args[2]) ? 0 : 1;
    if (args.size() == 3 && args[1] == QLatin1String("close")) {
        bool number = false;
        const quint32 window = args[2].toUInt(&number);
        return number && askToClose(window) ? 0 : 1;
    }
    if ((args.size() == 5 || (args.size() == 6 && args[5] == QLatin1String("--current-row"))) &&
        args[1] == QLatin1String("verify"))
        return verify(args[2], args[3], args[4], args.size() == 6);
    if (args.size() == 5 && args[1] == QLatin1String("bars"))
        return verifyBars(args[2], args[3], args[4]);
    if (args.size() == 5 && args[1] == QLatin1String("preview_bar"))
        return verifyPreviewBar(args[2], args[3], args[4]);
    if (args.size() == 5 && args[1] == QLatin1String("names"))
        return names(args[2], args[3], args[4]);
    if ((args.size() == 5 || (args.size() == 7 && args[5] == QLatin1String("--english"))) &&
        args[1] == QLatin1String("look"))
        return look(args[2], args[3], args[4], args.size() == 7 ? args[6] : QString());
    err() << "usage: screen_check capture OUT.png\n"
             "       screen_check verify PROBE_FOLDER OUT_FOLDER NAME [--current-row]\n"
             "       screen_check bars PROBE_FOLDER OUT_FOLDER NAME\n"
             "       screen_check preview_bar PROBE_FOLDER OUT_FOLDER NAME\n"
             "       screen_check names PROBE_FOLDER OUT_FOLDER NAME\n"
             "       screen_check look PROBE_FOLDER OUT_FOLDER NAME [--english HOST_WORDS]\n"
             "       screen_check close WINDOW\n";
    return 2;
}
