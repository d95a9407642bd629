// The demo host's opening of its entry, played as it stands
// (tools/host_sim/demo/login_and_menu.script, from the entry's OPEN to the
// end of the first record's row dialogue) against the real client over
// loopback: the entry is announced before its windows, so that once the
// host hands control back the entry's screen is in view, the main tool bar
// shows and the title names the entry.

#include "host_screen_test_support.h"

#include "VORIREV.h"

#include <QFile>
#include <QMdiArea>
#include <QToolBar>

namespace veltra {
namespace {

class DemoEntryOpeningHost : public testing::HostScreenTest {};

// The demo script's lines from the entry's OPEN (the host's answer to the
// login that names the entry) up to the first step off the README's path.
QString demoEntryOpening() {
    QFile file(qEnvironmentVariable("VELTRA_SOURCE_DIR") + "/tools/host_sim/demo/login_and_menu.script");
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const qsizetype first = lines.indexOf(QStringLiteral("record OPEN"));
    qsizetype last = first;
    while (last >= 0 && last < lines.size() && !lines[last].startsWith(QStringLiteral("# Off the README")))
        ++last;
    if (first < 0 || last >= lines.size())
        return QString();
    return lines.mid(first, last - first).join(QLatin1Char('\n')) + QLatin1Char('\n');
}

TEST_F(DemoEntryOpeningHost, TheEntrysScreenOpensInViewWithTheMainToolBarAndTheEntrysTitle) {
    const QString script = demoEntryOpening();
    ASSERT_FALSE(script.isEmpty()) << "the demo script's entry opening is not where this test looks for it";
    // The menu tree's activation left the tool bar hidden.
    main->SetToolBarMain(false, false);
    ASSERT_TRUE(connect(script)) << sim.report().toStdString();
    kelet* screen = nullptr;
    ASSERT_TRUE(openedScreen(QStringLiteral("W_ORDERS"), 8, screen));
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();

    EXPECT_FALSE(main->Toolbar_main->isHidden()) << "the main tool bar shows once the entry has opened";
    EXPECT_EQ(inputScreenState().g_knisa_top_offset, 0);
    const QRect area = main->mdi->viewport()->rect();
    EXPECT_TRUE(area.intersects(frameOf(screen)->geometry()))
        << "the screen lies in the main window's work area, not below it: " << frameOf(screen)->geometry().y() << " in " << area.height();
    EXPECT_TRUE(main->windowTitle().contains(QStringLiteral("הזמנות לקוח")))
        << "the title names the entry in reading order: " << main->windowTitle().toStdString();
    EXPECT_TRUE(main->windowTitle().contains(QStringLiteral("00011"))) << main->windowTitle().toStdString();
}

} // namespace
} // namespace veltra
