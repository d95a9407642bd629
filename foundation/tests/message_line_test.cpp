/*
 * Exercises the message line of the main window, which takes the status bar's place while a text
 * is up. tipul_hodaa puts a text there, its first flag marking a message from the host, and
 * fill_hodaa_parms sets the values into the placeholders of such a message. del_hodaa asks for the
 * line to be cleared and can be refused, while force_del_hodaa clears it between steps. Results
 * are read from the window's widgets and from the shared state, which holds the keep flag, the
 * reading direction and the status bar switch.
 */
#include "frm_print.h"
#include "geometry/twips.h"
#include "mdl_Maintenance.h"
#include "mdl_system.h"
#include "message_paths_test_support.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

namespace veltra {
namespace {

using testing::MessagePathsTest;

const QString kYes = QStringLiteral("כ");
const QString kNo = QStringLiteral("ל");

// A host message: the text in columns 1-86, then 50-column value blocks.
QString hostMessage(const QString& text, const QStringList& values) {
    // leftJustified pads but does not cut, so a text over 86 characters or a value over 50 would
    // push the following blocks out of their columns.
    QString m = text.leftJustified(86, QLatin1Char(' '));
    for (const QString& v : values)
        m += v.leftJustified(50, QLatin1Char(' '));
    return m;
}

class MessageLineTest : public MessagePathsTest {
protected:
    // isHidden reports the widget's own hidden state, whether or not its parents are on the
    // screen.
    bool lineShown() const { return !main->Status_Msg->isHidden(); }
    QString lineText() const { return main->Status_Msg_text->text(); }
};

TEST_F(MessageLineTest, HostMessageParametersFillFromTheirColumns) {
    const QString text = QStringLiteral("Order $1 saved by $2 on $3 at $4");
    // In the case with three leading blanks, trimming leaves "A-1" in columns 84-86, inside the
    // text part. $1 then takes columns 87-136, which are 47 blanks and "dan", and $2 gets the "a"
    // left at column 137.
    struct Case {
        QString message;
        QString filled;
    } cases[] = {
        // 100 characters: $1 from columns 87-100, the others dropped.
        {text.leftJustified(86) + QStringLiteral("ORD-7788").leftJustified(14),
         QStringLiteral("Order ORD-7788 saved by  on  at ")},
        // 86 characters or fewer: placeholders untouched.
        {text.leftJustified(86), text},
        {QStringLiteral("  ") + text + QStringLiteral("  "), text},
        // All four blocks.
        {hostMessage(text, {"A-1", "dana", "monday", "noon"}), QStringLiteral("Order A-1 saved by dana on monday at noon")},
        // Leading blanks go first, so the blocks start earlier by as many.
        {QStringLiteral("   ") + text.leftJustified(83) + QStringLiteral("A-1").leftJustified(50) + QStringLiteral("dana"),
         QStringLiteral("Order dan saved by a on  at ") + QString(51, QLatin1Char(' ')) + QStringLiteral("A-1")},
        // Every occurrence is replaced.
        {hostMessage(QStringLiteral("$1/$1 $2"), {"x", "y"}), QStringLiteral("x/x y")},
        {QString(), QString()},
        {QStringLiteral("     "), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_EQ(fill_hodaa_parms(c.message), c.filled);
    }
    EXPECT_EQ(cases[0].message.size(), 100);
}

TEST_F(MessageLineTest, AHostMessageShowsInPlaceOfTheStatusBarWithItsValues) {
    main->show();
    const QString message = hostMessage(QStringLiteral("הזמנה $1 נשמרה"), {QStringLiteral("שבע")});
    tipul_hodaa(kYes, message, kNo);
    EXPECT_TRUE(lineShown());
    EXPECT_TRUE(main->StatusBar1->isHidden());
    EXPECT_EQ(main->Status_Msg_panel2.Text, QStringLiteral("הזמנה שבע נשמרה"));
    EXPECT_EQ(lineText(), QStringLiteral("הזמנה שבע נשמרה"));
    EXPECT_EQ(main->Status_Msg_panel2.Bevel, 1);
    const int screenTwips = twips::fromPixels(main->screen()->geometry().width());
    // The panel's width is kept in twips, so the screen's pixel width is converted before the 500
    // are taken off.
    EXPECT_EQ(main->Status_Msg_panel2.Width, screenTwips - 300 - 200);
    EXPECT_TRUE(main->Timer_Status_Msg->isActive());

    // A new message replaces it; an empty one clears the line.
    tipul_hodaa(kNo, QStringLiteral("שורה חדשה"), kNo);
    EXPECT_EQ(lineText(), QStringLiteral("שורה חדשה"));
    tipul_hodaa(kNo, QStringLiteral("   "), kNo);
    EXPECT_FALSE(lineShown());
    EXPECT_FALSE(main->StatusBar1->isHidden());
    EXPECT_FALSE(main->Timer_Status_Msg->isActive());
    EXPECT_EQ(main->Status_Msg_panel2.Text, QString());
    EXPECT_EQ(main->Status_Msg_text->toolTip(), QString());
}

TEST_F(MessageLineTest, TheKeepFlagSurvivesExactlyOneClearing) {
    main->show();
    FoundationState& s = foundationState();
    tipul_hodaa(kNo, QStringLiteral("הרשומה נשמרה"), kNo);
    s.sw_keep_hodaa = true;
    del_hodaa();
    EXPECT_TRUE(lineShown());
    EXPECT_FALSE(s.sw_keep_hodaa) << "the blocked call spends the flag";
    del_hodaa();
    EXPECT_FALSE(lineShown());

    // An all-blank text clears even a kept message, and leaves the flag.
    tipul_hodaa(kNo, QStringLiteral("הרשומה נשמרה"), kNo);
    s.sw_keep_hodaa = true;
    tipul_hodaa(kYes, QString(10, QLatin1Char(' ')), kYes);
    EXPECT_FALSE(lineShown());
    EXPECT_TRUE(s.sw_keep_hodaa);

    // A click on the line is a clearing request like any other.
    tipul_hodaa(kNo, QStringLiteral("לחץ"), kNo);
    // The flag is still set from the step above, so this click is refused and spends it; the next
    // one, on the text label, clears the line. Both widgets have to react to a click.
    QTest::mouseClick(main->Status_Msg, Qt::LeftButton);
    EXPECT_TRUE(lineShown());
    EXPECT_FALSE(s.sw_keep_hodaa);
    QTest::mouseClick(main->Status_Msg_text, Qt::LeftButton);
    EXPECT_FALSE(lineShown());
}

TEST_F(MessageLineTest, AMessageAboutALockedRowStaysWhileTheRowIsLocked) {
    main->show();
    kelet* screen = openScreen();
    screen->state.sw_locked_row = true;
    tipul_hodaa(kYes, QStringLiteral("הרשומה נעולה"), kNo);
    del_hodaa();
    // The second call tells a locked row from the keep flag, which would have been spent by the
    // first.
    del_hodaa();
    EXPECT_TRUE(lineShown());
    screen->state.sw_locked_row = false;
    del_hodaa();
    EXPECT_FALSE(lineShown());

    // Another kind of active window holds no row.
    openWindow(QStringLiteral("Tree"), QStringLiteral("תפריט"));
    // The first screen still has its locked row, but the active window is now a plain widget, so
    // the lock must not hold the message.
    screen->state.sw_locked_row = true;
    tipul_hodaa(kNo, QStringLiteral("הודעה"), kNo);
    del_hodaa();
    EXPECT_FALSE(lineShown());
}

TEST_F(MessageLineTest, WithTheStatusBarOffOnlyHostMessagesShow) {
    main->show();
    FoundationState& s = foundationState();
    s.sw_status_bar_visible = false;
    // Clearing also applies the switch: with it off, the status bar does not come back when the
    // line goes.
    force_del_hodaa();
    EXPECT_TRUE(main->StatusBar1->isHidden());

    tipul_hodaa(kNo, QStringLiteral("הודעת הלקוח"), kNo);
    EXPECT_FALSE(lineShown());
    EXPECT_TRUE(beeps.isEmpty());

    tipul_hodaa(kYes, QStringLiteral("הודעת השרת"), kNo);
    EXPECT_TRUE(lineShown());
    EXPECT_EQ(lineText(), QStringLiteral("הודעת השרת"));
    force_del_hodaa();
    EXPECT_FALSE(lineShown());
    EXPECT_TRUE(main->StatusBar1->isHidden()) << "the switch keeps the status bar off";
}

TEST_F(MessageLineTest, RightToLeftTextIsKeptReversedAndDrawnInReadingOrder) {
    main->show();
    foundationState().sw_rtl = true;
    tipul_hodaa(kNo, QStringLiteral(" שדה חובה "), kNo);
    // The panel keeps the whole string turned round, blanks at both ends included, while the
    // tooltip and the drawn text are in reading order and trimmed.
    EXPECT_EQ(main->Status_Msg_panel2.Text, QStringLiteral(" הבוח הדש "));
    EXPECT_EQ(main->Status_Msg_panel2.ToolTipText, QStringLiteral("שדה חובה"));
    EXPECT_EQ(main->Status_Msg_text->toolTip(), QStringLiteral("שדה חובה"));
    EXPECT_EQ(lineText(), QStringLiteral("שדה חובה"));

    // The values of a host message are read in the interface's order too.
    const QString message = hostMessage(QStringLiteral("לקוח $1"), {QStringLiteral(" משה ")});
    EXPECT_EQ(fill_hodaa_parms(message), QStringLiteral("לקוח משה"));
}

TEST_F(MessageLineTest, AHostMessageReadsInReadingOrderOnTheRightToLeftLine) {
    main->show();
    foundationState().sw_rtl = true;
    // As the session hands a HODAA on in the right-to-left interface.
    const struct {
        // Latin letters inside a Hebrew message arrive turned round, so CBA is drawn as ABC. A
        // message with no Hebrew in it is drawn as it was sent.
        const char* sent;
        const char* drawn;
    } cases[] = {
        {"Order ABC saved", "Order ABC saved"},
        {"Order 12/05 (3 lines)", "Order 12/05 (3 lines)"},
        {"הזמנה נשמרה", "הזמנה נשמרה"},
        {"לקוח CBA נשמר", "לקוח ABC נשמר"},
    };
    for (const auto& c : cases) {
        tipul_hodaa(kYes, QString::fromUtf8(c.sent), kYes);
        EXPECT_EQ(lineText(), QString::fromUtf8(c.drawn)) << c.sent;
        EXPECT_EQ(main->Status_Msg_text->toolTip(), QString::fromUtf8(c.drawn)) << c.sent;
    }
}

TEST_F(MessageLineTest, TheIconTurnsUnlessTheReportPreviewIsOpen) {
    main->show();
    tipul_hodaa(kNo, QStringLiteral("הודעה"), kNo);
    // The running ticker moves it by itself, every 100 ms.
    EXPECT_EQ(main->Timer_Status_Msg->interval(), 100);
    const QString before = main->status_msg_picture();
    // One second leaves room for about ten ticks; the wait ends as soon as the picture differs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->status_msg_picture() != before; }, 1000));

    force_del_hodaa();
    // Existing is enough: the preview is never shown here, yet the ticker stays off while the
    // message itself still appears. The pointer keeps it alive to the end of the test.
    auto preview = std::make_unique<frm_print>();
    tipul_hodaa(kNo, QStringLiteral("הדוח מוכן"), kNo);
    EXPECT_TRUE(lineShown());
    EXPECT_FALSE(main->Timer_Status_Msg->isActive());
}

TEST_F(MessageLineTest, TheMessageSoundFollowsTheSetting) {
    main->show();
    struct Case {
        // Blanks around the value are ignored, and anything but 1 is silent, 2 included.
        const char* setting;
        QList<int> beeps;
    } cases[] = {{"1", {-1}}, {" 1", {-1}}, {"0", {}}, {"", {}}, {"2", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        beeps.clear();
        stationSettings().g_message_with_sound = QString::fromLatin1(c.setting);
        tipul_hodaa(kNo, QStringLiteral("צליל"), kNo);
        EXPECT_EQ(beeps, c.beeps);
    }
    beeps.clear();
    // The loop left the setting at "2", which silences messages, yet direct calls to sound still
    // beep, each key with its own type.
    sound(QStringLiteral("LOCKED"));
    sound(QStringLiteral("TAKALA"));
    EXPECT_EQ(beeps, (QList<int>{64, 0}));
}

} // namespace
} // namespace veltra
