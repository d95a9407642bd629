/*
 * Checks which help page open_help_knisa_file picks for an entry code, and what the user is told
 * when there is none. The fixture replaces the desktop opener with a recorder, so no browser
 * starts, and builds small help trees in test folders. A test writes its pages, asks for a code
 * through open() and compares the recorded path with the expected one.
 */
#include "session_state.h"
#include "foundation_test_support.h"
#include "mdl_Maintenance.h"
#include "office/desktop_opener.h"
#include "shell_state.h"
#include "station_settings.h"

#include <QDir>
#include <QUrl>

namespace veltra {
namespace {

class HelpPageTest : public testing::FoundationTest {
protected:
    QStringList opened;
    QString site; // the HelpPath folder

    void SetUp() override {
        FoundationTest::SetUp();
        desktop::setOpener([this](const QUrl& url) {
            opened << url.toLocalFile();
            return true;
        });
        site = folders.path(QStringLiteral("site"));
        stationSettings().g_help_path = site;
    }
    void TearDown() override {
        // The recorder captures this fixture, so it is removed before the fixture goes away.
        desktop::setOpener({});
        FoundationTest::TearDown();
    }
    // Creates the folders on the way first, because writing a file does not create them.
    static void page(const QString& folder, const QString& kind, const QString& name) {
        QDir().mkpath(folder + QStringLiteral("/Veltra_Help/") + kind);
        testing::writeFileBytes(folder + QStringLiteral("/Veltra_Help/") + kind + QLatin1Char('/') + name, "<html/>");
    }
    QString fileOf(const QString& folder, const QString& kind, const QString& name) const {
        return QDir::cleanPath(folder + QStringLiteral("/Veltra_Help/") + kind + QLatin1Char('/') + name);
    }
    // Forgets earlier openings, sets the code in the session state and runs the routine. An empty
    // result means that nothing was opened.
    QString open(const QString& code) {
        opened.clear();
        sessionState().g_help_kod_knisa = code;
        open_help_knisa_file();
        return opened.isEmpty() ? QString() : QDir::cleanPath(opened.first());
    }
};

// Code 231 exists in both User_Help and Klali, and the User_Help page wins. Code 232 is found in
// Special_Help, and 233, which exists only in Klali, is taken from there.
TEST_F(HelpPageTest, TheSitesOwnPageComesFirstAndTheGeneralPageLast) {
    page(site, QStringLiteral("Klali"), QStringLiteral("H231.htm"));
    page(site, QStringLiteral("User_Help"), QStringLiteral("H231.htm"));
    page(site, QStringLiteral("Special_Help"), QStringLiteral("H232.htm"));
    page(site, QStringLiteral("Klali"), QStringLiteral("H233.htm"));
    page(site, QStringLiteral("Klali"), QStringLiteral("H0.htm"));
    EXPECT_EQ(open(QStringLiteral("231")), fileOf(site, QStringLiteral("User_Help"), QStringLiteral("H231.htm")));
    EXPECT_EQ(open(QStringLiteral("232")), fileOf(site, QStringLiteral("Special_Help"), QStringLiteral("H232.htm")));
    EXPECT_EQ(open(QStringLiteral("233")), fileOf(site, QStringLiteral("Klali"), QStringLiteral("H233.htm")));
    EXPECT_EQ(open(QStringLiteral("0")), fileOf(site, QStringLiteral("Klali"), QStringLiteral("H0.htm")))
        << "the general page";
    EXPECT_TRUE(boxes.isEmpty());
}

// The choice between the two trees is made for the whole tree and not page by page: once the
// program folder has help, code 300 is reported missing although the site has H300.htm.
TEST_F(HelpPageTest, TheProgramFoldersHelpReplacesTheSitesWhenItHoldsAnything) {
    page(site, QStringLiteral("Klali"), QStringLiteral("H231.htm"));
    const QString program = QDir::cleanPath(folders.program());
    page(program, QStringLiteral("Klali"), QStringLiteral("H231.htm"));
    EXPECT_EQ(open(QStringLiteral("231")), fileOf(program, QStringLiteral("Klali"), QStringLiteral("H231.htm")));
    // Only there: a page the site has is not looked for.
    page(site, QStringLiteral("Klali"), QStringLiteral("H300.htm"));
    EXPECT_TRUE(open(QStringLiteral("300")).isEmpty());
    ASSERT_EQ(boxes.size(), 1);
}

// No H0.htm is written here, so there is no general page to fall back on. The text shown is also
// kept in g_hodaa_text, and it is the same in both directions while the box style changes.
TEST_F(HelpPageTest, AMissingPageIsToldAndABlankCodeDoesNothing) {
    for (bool rtl : {false, true}) {
        boxes.clear();
        foundationState().sw_rtl = rtl;
        EXPECT_TRUE(open(QStringLiteral("999")).isEmpty());
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, QStringLiteral("קובץ העזרה H999.htm חסר"));
        EXPECT_EQ(foundationState().g_hodaa_text, boxes[0].text);
        EXPECT_EQ(boxes[0].style, rtl ? 64 + 524288 + 1048576 : 64) << "information, right to left as the interface";
    }
    boxes.clear();
    // Blanks alone count as no code, so neither a page nor a message is expected.
    EXPECT_TRUE(open(QStringLiteral("  ")).isEmpty());
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace
} // namespace veltra
