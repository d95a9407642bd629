/*
 * Checks the texts the main window shows about the session: its title, the status bar panels and
 * the colour behind the child windows. The fixture fills in a user and the three session codes,
 * and the tests call the caption functions and read the window back. Texts come from built-in
 * Hebrew or from a caption catalogue the test writes, chosen by the language in the shared state.
 * The language, direction and codes must be set before the call that uses them, because each call
 * computes its text at that moment.
 */
#include "mdl_Maintenance.h"
#include "message_paths_test_support.h"
#include "session_state.h"
#include "status_panel.h"

#include <QDate>
#include <QMdiArea>

namespace veltra {
namespace {

using testing::MessagePathsTest;

class MainWindowCaptionTest : public MessagePathsTest {
protected:
    void SetUp() override {
        // The base set-up comes first, before the session fields are overwritten.
        MessagePathsTest::SetUp();
        // The name is padded to 20 characters and one code has blanks around it, so the tests also
        // show where blanks are dropped and where they stay.
        sessionState().login_user = QStringLiteral("dana").leftJustified(20);
        session.conc = QStringLiteral(" 01 ");
        session.hevra = QStringLiteral("02");
        session.shana = QStringLiteral("2024");
        session.init_title = QStringLiteral("Demo Ltd");
    }
    // Text() is the string as stored in the panel and text() the one drawn. They differ when a
    // stored string is in visual order.
    QString panelText(int i) const { return main->StatusBar1_Panels(i)->Text(); }
    QString panelShown(int i) const { return main->StatusBar1_Panels(i)->text(); }
    QString today() const { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }
};

TEST_F(MainWindowCaptionTest, TheTitleNamesTheUserOrTheRunningEntryWithTheSessionCodes) {
    const QString menuTitle = QStringLiteral("ולטרה פלוס  משתמש:  dana                   ");
    const QString codes = QStringLiteral(" קונצרן: 01  חברה: 02  שנה: 2024");
    const struct {
        int16_t mode;
        const char* code;
        QString name;
        QString title; // empty: unchanged
    } cases[] = {
        {0, "ignored", QStringLiteral("ignored"), menuTitle},
        {1, "123", QStringLiteral("Orders"), QStringLiteral("123,02,2024,dana    Orders  -  ") + QLatin1Char(' ') + codes},
        // The host's description in visual order is shown as it reads.
        {1, "7", QStringLiteral("תוכשמ"), QStringLiteral("7,02,2024,dana    משכות  -  ") + QLatin1Char(' ') + codes},
        {2, "9", QStringLiteral("x"), QString()},
    };
    for (const auto& c : cases) {
        // A known title makes the case without an expected one testable: mode 2 must leave it
        // alone.
        main->setWindowTitle(QStringLiteral("before"));
        set_mdi_caption(c.mode, QString::fromLatin1(c.code), c.name);
        EXPECT_EQ(main->windowTitle(), c.title.isEmpty() ? QStringLiteral("before") : c.title) << c.mode << c.code;
    }
    EXPECT_TRUE(boxes.isEmpty());
}

// The session's start adds the codes before the host has named them and
// its INIT adds them again: the title shows them once, as they are now,
// in the Hebrew built-in texts and in the demo's English catalogue alike.
TEST_F(MainWindowCaptionTest, TheCodesShowOnceAsTheyAreNow) {
    const struct {
        const char* language;
        QString menuTitle, codes;
    } cases[] = {
        {"hebrew", QStringLiteral("ולטרה פלוס  משתמש:  dana                   "),
         QStringLiteral(" קונצרן: 01  חברה: 02  שנה: 2024")},
        // The catalogue's values lose their outer blanks as they are read.
        {"english", QStringLiteral("Veltra Plus  User:  dana                "),
         QStringLiteral("Concern: 01  Company: 02  Year: 2024")},
    };
    for (const auto& c : cases) {
        foundationState().g_language = QString::fromLatin1(c.language);
        // The Hebrew case runs first and without a catalogue written here, so it takes the
        // built-in texts.
        if (QLatin1String(c.language) == QLatin1String("english"))
            writeText(foundationState().g_caption_ini_path,
                      QStringLiteral("[mdi_caption_0]\r\nenglish=Veltra Plus  User:  $1   \r\n"
                                     "[mdi_caption_conc_hevra]\r\nenglish= Concern: $1  Company: $2  Year: $3\r\n"));
        // The codes must be emptied on each pass, since the pass before left them filled.
        session.conc.clear();
        session.hevra.clear();
        session.shana.clear();
        set_mdi_caption(0, QString(), QString());
        add_caption_conc_hevra();
        session.conc = QStringLiteral(" 01 ");
        session.hevra = QStringLiteral("02");
        session.shana = QStringLiteral("2024");
        // A repeated call replaces the codes part it finds in the title instead of adding another.
        add_caption_conc_hevra();
        add_caption_conc_hevra();
        // The Hebrew codes text begins with a blank of its own, so two blanks stand before it. The
        // English one was trimmed on reading and has just the joining blank.
        EXPECT_EQ(main->windowTitle(), c.menuTitle + QLatin1Char(' ') + c.codes) << c.language;
    }
}

TEST_F(MainWindowCaptionTest, TheCatalogueTextsFillEveryOccurrenceOfEachPlaceholder) {
    foundationState().g_language = QStringLiteral("hebrew");
    writeText(foundationState().g_caption_ini_path,
              QStringLiteral("[mdi_caption_plus]\r\nhebrew=$4 @ $1 ($2/$3) $1\r\n"
                             "[mdi_caption_conc_hevra]\r\nhebrew=[$1 $2 $3]\r\n"));
    // In this text $1 is the entry code, $2 the company, $3 the year and $4 the user, so "$4 @ $1
    // ($2/$3) $1" gives "dana @ 55 (02/2024) 55". In the codes text the same numbers mean concern,
    // company and year.
    set_mdi_caption(1, QStringLiteral("55"), QStringLiteral("Stock"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("dana @ 55 (02/2024) 55    Stock  -   [01 02 2024]"));
}

TEST_F(MainWindowCaptionTest, TheStatusBarIsLaidOutOnlyWhenTheCodesChange) {
    UpdateStatusBar(QString(), QString(), QString(), QStringLiteral("title"));
    // The codes last shown start out empty, so three empty ones count as no change and the title
    // is not written either.
    EXPECT_TRUE(panelText(2).isEmpty()) << "three empty codes change nothing at the start";

    UpdateStatusBar(QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("2024"), QStringLiteral(" Demo "));
    EXPECT_EQ(panelText(2), QStringLiteral("קונצרן: 01"));
    EXPECT_EQ(panelText(3), QStringLiteral("חברה: 02"));
    // The blanks around the title are dropped before it is turned.
    EXPECT_EQ(panelText(4), QStringLiteral("omeD")) << "the helper's half turn of the visual title";
    EXPECT_EQ(panelShown(4), QStringLiteral("Demo")) << "drawn as it reads";
    EXPECT_EQ(panelText(5), QStringLiteral("שנה: 2024"));
    EXPECT_EQ(panelText(6), today());
    EXPECT_EQ(panelText(7), QStringLiteral("גירסה: 1-0-0"));
    EXPECT_EQ(main->StatusBar1_Panels(2)->MinWidth(), 1440);
    // The fraction must survive: the width is kept as given, not rounded to a whole number.
    EXPECT_EQ(main->StatusBar1_Panels(4)->MinWidth(), 3440.12);
    EXPECT_EQ(main->StatusBar1_Panels(6)->Style(), StatusPanel::sbrDate);
    EXPECT_EQ(main->StatusBar1_Panels(6)->AutoSize(), StatusPanel::sbrContents);
    EXPECT_EQ(main->StatusBar1_Panels(7)->MinWidth(), 1800);

    // The same codes (blanks aside) with another title line: not written.
    UpdateStatusBar(QStringLiteral(" 01"), QStringLiteral("02 "), QStringLiteral("2024"), QStringLiteral("Other"));
    // Codes are compared without outer blanks, so " 01" equals "01" and "02 " equals "02". A new
    // title alone therefore never reaches the bar; it has to come with a changed code.
    EXPECT_EQ(panelShown(4), QStringLiteral("Demo"));
}

TEST_F(MainWindowCaptionTest, TheRightToLeftStatusBarIsMirroredAndDrawnAsItReads) {
    // Has to be set before the update, which picks the layout and the text order from it.
    foundationState().sw_rtl = true;
    UpdateStatusBar(QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("2024"), QStringLiteral(" Demo "));
    // Kept as computed for a panel drawn from the left.
    EXPECT_EQ(panelText(2), QStringLiteral(" 1-0-0:הסריג "));
    // The contents of panel n move to panel 9 - n: the date goes from 6 to 3, the title from 4 to
    // 5 and the concern from 2 to 7.
    EXPECT_EQ(panelText(3), today());
    EXPECT_EQ(panelText(4), QStringLiteral("2024:הנש "));
    EXPECT_EQ(panelText(5), QStringLiteral("omeD"));
    EXPECT_EQ(panelShown(5), QStringLiteral("Demo"));
    EXPECT_EQ(panelText(6), QStringLiteral("02:הרבח "));
    // Only the label is turned. "קונצרן: 01" is stored with the value first and its digits in
    // order, then the colon, the reversed letters and the blank.
    EXPECT_EQ(panelText(7), QStringLiteral("01:ןרצנוק "));
    // Widths and styles travel with their contents, so the version keeps 1800 in panel 2 and the
    // concern 1440 in panel 7.
    EXPECT_EQ(main->StatusBar1_Panels(2)->MinWidth(), 1800);
    EXPECT_EQ(main->StatusBar1_Panels(7)->MinWidth(), 1440);
    EXPECT_EQ(main->StatusBar1_Panels(3)->Style(), StatusPanel::sbrDate);
    EXPECT_EQ(main->StatusBar1_Panels(7)->Style(), StatusPanel::sbrText);
    // Drawn in reading order: the label first, then its value.
    EXPECT_EQ(panelShown(7), QStringLiteral("קונצרן: 01"));
    EXPECT_EQ(panelShown(6), QStringLiteral("חברה: 02"));
    EXPECT_EQ(panelShown(4), QStringLiteral("שנה: 2024"));
    EXPECT_EQ(panelShown(2), QStringLiteral("גירסה: 1-0-0"));
}

TEST_F(MainWindowCaptionTest, TheBackgroundColourFollowsTheModeAndThePictureGoes) {
    // A patterned brush makes the loss of the picture visible, because its style is not solid.
    main->mdi->setBackground(QBrush(Qt::red, Qt::Dense4Pattern));
    // Mode 2 sets no colour of its own, so the red stays and only the pattern goes.
    set_vorirev_backcolor(2);
    EXPECT_EQ(main->mdi->background().style(), Qt::SolidPattern) << "the picture is gone";
    EXPECT_EQ(main->mdi->background().color(), QColor(Qt::red)) << "the colour stays";
    set_vorirev_backcolor(0);
    EXPECT_EQ(main->mdi->background().color(), QColor(104, 138, 186));
    // The mode may also arrive as text: "1" is read as the number 1 and picks that mode's colour.
    set_vorirev_backcolor(QStringLiteral("1"));
    EXPECT_EQ(main->mdi->background().color(), QColor(254, 253, 235));
}

} // namespace
} // namespace veltra
