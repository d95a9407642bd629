// The report windows' tab strip against the stand-in host: the host
// declares the tabs of its report windows, the user clicks them; another
// tab asks the host to switch (TAB with the window and program names, ICON
// for a tab without a window), the current one only brings its window
// forward. Also its highlighting, its places in both interfaces, and its
// refusal to be closed while an entry runs, which becomes the program's
// exit command.

#include "host_screen_test_support.h"

#include "frm_print_menu.h"
#include "mdl_tabs.h"
#include "reports_state.h"
#include "twips_place.h"
#include "window_registry_state.h"

#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace veltra {
namespace {

using testing::FieldDef;

// A DEC_TAB record of the script: tab n of a window, with its names.
QString declareTab(const QString& window, int n, const QString& tab, const QString& program) {
    QString data = QString::number(n).rightJustified(2) + tab.leftJustified(20) + program.leftJustified(20) + tab;
    data.replace(QLatin1Char(' '), QStringLiteral("\\s"));
    return QStringLiteral("record DEC_TAB|%1||%2\n").arg(window, data);
}

// The host answers each record of a screen's row dialogue that its script
// does not look at.
const QString kRowDialogueAnswered = QStringLiteral("on *\nrecord CONTINUE\nsend\nend\n");

class ReportTabStripHost : public testing::HostScreenTest {
protected:
    void TearDown() override {
        foundationState().sw_rtl = true;
        HostScreenTest::TearDown();
    }
    static void clickTab(int n) {
        QLabel* label = frm_print_menu::loaded()->lbl_tab_print.value(n);
        ASSERT_NE(label, nullptr) << n;
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    }
};

TEST_F(ReportTabStripHost, AnotherTabAsksTheHostToSwitchWithOneRecord) {
    const QString script =
        QStringLiteral("timeout 8000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
        declareTab(QStringLiteral("W_RPT1"), 1, QStringLiteral("TAB1"), QStringLiteral("P_RPT1")) +
        declareTab(QStringLiteral("W_RPT2"), 2, QStringLiteral("TAB2"), QStringLiteral("P_RPT2")) +
        declareTab(QString(), 3, QStringLiteral("TAB3"), QStringLiteral("P_RPT3")) +
        QStringLiteral("record CONTINUE\nsend\nack\nack\nack\n"
                       "expect TAB|||W_RPT2              P_RPT2|W_RPT1|P_RPT1|1|\n"
                       "record CONTINUE\nsend\n"
                       "expect ICON|||TAB3|W_RPT2|P_RPT2|1|\n"
                       "record CONTINUE\nsend\n");
    ASSERT_TRUE(connect(script)) << sim.report().toStdString();
    ASSERT_TRUE(hostDone([&] { return windowRegistryState().g_num_tabs == 3; })) << sim.report().toStdString();
    frm_print_menu* strip = frm_print_menu::loaded();
    ASSERT_NE(strip, nullptr);
    strip->show();
    // The login's record and the declarations' acknowledgements.
    ASSERT_TRUE(received(4)) << sim.report().toStdString();

    ASSERT_EQ(reportsState().g_print_tab_idx, 1);
    clickTab(2);
    ASSERT_TRUE(received(5)) << sim.report().toStdString();
    EXPECT_EQ(reportsState().g_print_tab_idx, 2);
    clickTab(3);
    // The host took exactly the two records it expects: a record more would
    // fail its script.
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_EQ(sim.received().size(), 6);
}

TEST_F(ReportTabStripHost, TheCurrentTabSendsNothingAndBringsItsWindowForward) {
    const QList<FieldDef> fields(2);
    const QString script =
        QStringLiteral("timeout 8000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
        testing::hostOpensScreen(QStringLiteral("W_A"), QStringLiteral("P_A"), fields, {{"a1", "a2"}}) +
        QStringLiteral("expect BEFORE_ROW|*|*|*|*|*|*|*\nrecord CONTINUE\nsend\n") +
        testing::hostOpensScreen(QStringLiteral("W_B"), QStringLiteral("P_B"), fields, {{"b1", "b2"}}) +
        QStringLiteral("expect BEFORE_ROW|*|*|*|*|*|*|*\nrecord CONTINUE\nsend\n") +
        declareTab(QStringLiteral("W_A"), 1, QStringLiteral("TA"), QStringLiteral("P_A")) +
        declareTab(QStringLiteral("W_B"), 2, QStringLiteral("TB"), QStringLiteral("P_B")) +
        QStringLiteral("record CONTINUE\nsend\nack\nack\nhold\n") + testing::nothingMoreThenAnAcknowledgedMessage();
    // The screens' own row dialogue is answered as it comes.
    ASSERT_TRUE(sim.loadAnswers(kRowDialogueAnswered));
    ASSERT_TRUE(connect(script)) << sim.report().toStdString();
    ASSERT_TRUE(hostDone([&] { return windowRegistryState().g_num_tabs == 2; })) << sim.report().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.holding(); }, 8000)) << sim.report().toStdString();
    kelet* first = screenNamed(QStringLiteral("W_A"));
    kelet* second = screenNamed(QStringLiteral("W_B"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(main->ActiveForm(), second) << "the window opened last";
    frm_print_menu* strip = frm_print_menu::loaded();
    ASSERT_NE(strip, nullptr);
    strip->show();
    ASSERT_EQ(reportsState().g_print_tab_idx, 1);
    const qsizetype before = sim.received().size();

    clickTab(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->ActiveForm() == first; }, 3000)) << "its window comes forward";
    // Anything the click sent would come before the acknowledgement of the
    // host's next message.
    sim.proceed();
    ASSERT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    const QList<QByteArray> after = sim.received().mid(before);
    EXPECT_EQ(after, QList<QByteArray>{"OK"}) << "nothing goes to the host: " << QByteArray(after.join('\n')).toStdString();
    EXPECT_EQ(reportsState().g_print_tab_idx, 1);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
}

TEST_F(ReportTabStripHost, ClosedWhileAnEntryRunsItStaysAndTheExitCommandAsksTheHostToEnd) {
    const QList<FieldDef> fields(2);
    const QString script =
        QStringLiteral("timeout 8000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
        testing::hostOpensScreen(QStringLiteral("W_A"), QStringLiteral("P_A"), fields, {{"a1", "a2"}}) +
        QStringLiteral("expect BEFORE_ROW|*|*|*|*|*|*|*\nrecord CONTINUE\nsend\n"
                       // The exit command of a running entry: the host is asked to end the program.
                       "expect CLOSE_PROG|*|*|*|W_A|P_A|*|*\nrecord CONTINUE\nsend\n");
    // The screen's own row dialogue on leaving is answered as it comes.
    ASSERT_TRUE(sim.loadAnswers(kRowDialogueAnswered));
    ASSERT_TRUE(connect(script)) << sim.report().toStdString();
    ASSERT_TRUE(hostDone([&] {
        if (!screenNamed(QStringLiteral("W_A")))
            return false;
        for (const QByteArray& r : sim.received())
            if (r.startsWith("BEFORE_ROW"))
                return true;
        return false;
    })) << sim.report().toStdString();
    frm_print_menu& strip = frm_print_menu::get();
    strip.show();
    EXPECT_FALSE(strip.close());
    EXPECT_TRUE(strip.isVisible());
    EXPECT_EQ(frm_print_menu::loaded(), &strip);
    // The host's script ends with the exit's record.
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_TRUE(hostDone());
    EXPECT_TRUE(sim.received().last().startsWith("CLOSE_PROG"));
}

TEST_F(ReportTabStripHost, RightToLeftTheTabFrameAndItsBackgroundAreScaledToTheScreen) {
    foundationState().sw_rtl = true;
    const struct {
        int width, height;
    } screens[] = {{800, 600}, {1024, 768}};
    for (const auto& sc : screens) {
        SCOPED_TRACE(sc.width);
        foundationState().g_screen_width = int16_t(sc.width);
        foundationState().g_screen_height = int16_t(sc.height);
        frm_print_menu& strip = frm_print_menu::get();
        const double fx = sc.width / 800.0, fy = sc.height / 600.0;
        // The design places: the frame at 8280, 300, 3300 x 7500; the
        // picture behind the tabs at 8160, 120, 3600 x 8100.
        const struct {
            QWidget* control;
            int left, top, width, height;
        } controls[] = {{strip.TabFrame, 8280, 300, 3300, 7500}, {strip.PrntWinBkrnd, 8160, 120, 3600, 8100}};
        for (const auto& c : controls) {
            SCOPED_TRACE(c.control->objectName().toStdString());
            // To the pixel the control is drawn at.
            EXPECT_NEAR(twipsOf(c.control, "Left"), c.left * fx, 15);
            EXPECT_NEAR(twipsOf(c.control, "Top"), c.top * fy, 15);
            EXPECT_NEAR(twipsOf(c.control, "Width"), c.width * fx, 15);
            EXPECT_NEAR(twipsOf(c.control, "Height"), c.height * fy, 15);
        }
        unloadForm(&strip);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ReportTabStripHost, AWindowOpenedBehindTheHiddenBackgroundLaysItOutAroundItAndShowsIt) {
    foundationState().sw_rtl = true;
    foundationState().g_screen_width = 800;
    foundationState().g_screen_height = 600;
    frm_print_menu& strip = frm_print_menu::get();
    strip.PrntWinBkrnd->hide();
    // The window: 9000 wide and 4000 high at left 300, top 300.
    const QString script = QStringLiteral("timeout 8000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
                           testing::hostOpensScreen(QStringLiteral("W_TAB"), QStringLiteral("P_TAB"),
                                                    QList<FieldDef>(1), {{"x"}});
    // The screen's own row dialogue is answered as it comes.
    ASSERT_TRUE(sim.loadAnswers(kRowDialogueAnswered));
    ASSERT_TRUE(connect(script)) << sim.report().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screenNamed(QStringLiteral("W_TAB")) != nullptr; }, 8000))
        << sim.report().toStdString();
    // 100 twips outside it on every side, to the pixel it is drawn at.
    EXPECT_NEAR(twipsOf(strip.PrntWinBkrnd, "Left"), 200, 15);
    EXPECT_NEAR(twipsOf(strip.PrntWinBkrnd, "Top"), 200, 15);
    EXPECT_NEAR(twipsOf(strip.PrntWinBkrnd, "Width"), 9200, 15);
    EXPECT_NEAR(twipsOf(strip.PrntWinBkrnd, "Height"), 4200, 15);
    EXPECT_FALSE(strip.PrntWinBkrnd->isHidden()) << "the new window's load shows it";
}

TEST_F(ReportTabStripHost, TheNamedTabIsHighlightedAndANameWithoutATabHighlightsTheFirst) {
    foundationState().sw_rtl = true;
    WindowRegistryState& registry = windowRegistryState();
    for (int n = 1; n <= 3; ++n)
        add_tab(QStringLiteral("DEC_TAB"), QStringLiteral("W%1").arg(n).leftJustified(20),
                QString::number(n).rightJustified(2) + QStringLiteral("T%1").arg(n).leftJustified(20) +
                    QStringLiteral("P%1").arg(n).leftJustified(20));
    ASSERT_EQ(registry.g_num_tabs, 3);
    frm_print_menu& strip = frm_print_menu::get();
    const int frameLeft = twipsOf(strip.TabFrame, "Left");
    const struct {
        const char* name;
        int highlighted;
    } cases[] = {{"W2", 2}, {"NOPE", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        strip.focus_lbl_tab_print(QString::fromLatin1(c.name).leftJustified(20));
        ASSERT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE(i);
            QLabel* label = strip.lbl_tab_print[i];
            const bool on = i == c.highlighted;
            EXPECT_EQ(label->font().bold(), on);
            EXPECT_EQ(label->palette().color(QPalette::WindowText), on ? QColor(Qt::blue) : QColor(Qt::black));
            EXPECT_EQ(twipsOf(label, "Left"), on ? frameLeft : frameLeft + 600);
            EXPECT_EQ(twipsOf(label, "Width"), on ? 3000 : 2400);
            EXPECT_FALSE(label->isHidden());
            QLabel* picture = strip.img_tab_print[i];
            EXPECT_EQ(twipsOf(picture, "Left"), twipsOf(label, "Left") - 100);
            EXPECT_EQ(twipsOf(picture, "Width"), twipsOf(label, "Width") + 300);
            EXPECT_FALSE(picture->isHidden());
        }
    }
}

TEST_F(ReportTabStripHost, ClosedByTheUserWhileAnEntryRunsItStays) {
    frm_print_menu& strip = frm_print_menu::get();
    strip.show();
    EXPECT_FALSE(strip.close());
    EXPECT_TRUE(strip.isVisible());
    EXPECT_EQ(frm_print_menu::loaded(), &strip);
}

TEST_F(ReportTabStripHost, LeftToRightItIsASmallWindowAtAFixedPlace) {
    foundationState().sw_rtl = false;
    const struct {
        int screenWidth, left, top;
    } cases[] = {{800, 700, 690}, {1024, 950, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screenWidth);
        foundationState().g_screen_width = int16_t(c.screenWidth);
        reportsState().g_print_tab_idx = 0;
        frm_print_menu& strip = frm_print_menu::get();
        EXPECT_EQ(twipsOf(&strip, "Left"), c.left);
        EXPECT_EQ(twipsOf(&strip, "Top"), c.top);
        EXPECT_EQ(twipsOf(&strip, "Width"), 2945);
        EXPECT_EQ(twipsOf(&strip, "Height"), 5610);
        EXPECT_TRUE(strip.img_tab_print[0]->isHidden());
        EXPECT_EQ(twipsOf(strip.lbl_tab_print[0], "Left"), 1290);
        EXPECT_EQ(reportsState().g_print_tab_idx, 1);
        unloadForm(&strip);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace veltra
