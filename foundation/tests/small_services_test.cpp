/*
 * Checks four functions by running tables of inputs with their expected results: picking a file
 * name that is still free, telling documents and addresses from other values, turning document
 * paths into a form relative to a base folder and back, and asking about a year far from today.
 * The first three hand their result back through a reference argument, while the year check
 * returns the answer of its message box. The tests share the fixture's folders, its list of shown
 * boxes and its scripted answer, so a test that shows several boxes empties the list in between.
 */
#include "fixed_clock.h"
#include "foundation_test_support.h"
#include "mdl_system_services.h"
#include "station_settings.h"

#include <QFile>

using namespace veltra;
using veltra::testing::FixedClock;
using veltra::testing::FoundationTest;

namespace {

class SmallServices : public FoundationTest {
protected:
    // One byte is enough, since the name tests need the file to exist and not its content.
    void touch(const QString& name) { veltra::testing::writeFileBytes(folders.path(name), "x"); }
};

// With report.csv and report_1 to report_11 taken, the first free counter is 12. Going past 9 also
// covers a counter of two digits.
TEST_F(SmallServices, ExportNameGetsTheFirstFreeCounter) {
    touch("report.csv");
    for (int n = 1; n <= 11; ++n)
        touch(QStringLiteral("report_%1.csv").arg(n));
    QString name = folders.path("report.csv");
    set_excel_file_follow_name(name);
    EXPECT_EQ(name, folders.path("report_12.csv"));

    // The row with c:\report.csv can only give 12 if that path leads to the same files as
    // folders.path does.
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {folders.path("fresh.csv"), folders.path("fresh.csv")}, // free already
        {"c:\\report.csv", "c:\\report_12.csv"},                // a stored Windows path keeps its form
        {folders.path("report"), folders.path("report_1")},     // no extension: the counter at the end
        {folders.path("my.dir/report"), folders.path("my.dir/report_1")}, // a point in a folder is no extension
        {folders.path("a.b.csv"), folders.path("a.b_1.csv")},
    };
    // These files make the remaining names taken. The report without extension is not report.csv,
    // so its counter begins at 1 and not at 12.
    touch("report");
    QDir().mkpath(folders.path("my.dir"));
    touch("my.dir/report");
    touch("a.b.csv");
    for (const auto& c : cases) {
        // The function rewrites its argument, so it gets a copy and the row stays whole for the
        // failure text.
        QString n = c.in;
        set_excel_file_follow_name(n);
        EXPECT_EQ(n, c.out) << c.in.toStdString();
    }
}

TEST_F(SmallServices, DocumentOrAddressValues) {
    touch("run.txt");
    // The execute bit is added to the permissions the file already has, so none of them is lost.
    QFile::setPermissions(folders.path("run.txt"), QFile::permissions(folders.path("run.txt")) | QFile::ExeOwner);
    const struct {
        QVariant value;
        bool link;
    } cases[] = {
        {QStringLiteral("letter.doc"), true},
        {QStringLiteral("\\docs\\plan.xls"), true},
        {QStringLiteral("www.example.co.il"), true},
        {QStringLiteral("https://example.co.il/a"), true},
        {QStringLiteral("HTTP://example.co.il"), true},
        {QStringLiteral("ftp://example.co.il"), false}, // the desktop opener refuses it
        {QStringLiteral("photo.jpg"), true},
        {QStringLiteral("letter.DOC"), false}, // the comparison keeps letter case
        {QStringLiteral("a.b.doc"), false},    // the part from the first point is .b.doc
        {QStringLiteral("setup.exe"), false},  // an executable is no document
        {folders.path("run.txt"), false},      // nor is a file with an execute bit
        {QStringLiteral("plain text"), false},
        {QStringLiteral("   "), false},
        {QVariant(12.5), false},
    };
    for (const auto& c : cases) {
        // Starts at false for each row, because a true left by the row before would stay.
        bool link = false;
        check_whether_doc_or_address(c.value, link);
        EXPECT_EQ(link, c.link) << c.value.toString().toStdString();
    }
    bool link = true;
    check_whether_doc_or_address(QStringLiteral("plain"), link);
    EXPECT_TRUE(link); // never set back to false
}

TEST_F(SmallServices, DocumentPathsRelativeToTheBaseFolder) {
    const struct {
        QString base;
        QString path;
        QString mode;
        QString out;
    } cases[] = {
        {"\\\\srv\\docs\\", "\\\\srv\\docs\\a\\plan.doc", "save", "\\a\\plan.doc"},
        {"\\\\srv\\docs", "\\\\srv\\docs\\a\\plan.doc", "save", "\\\\a\\plan.doc"}, // a base without a trailing backslash leaves two
        {"\\\\SRV\\Docs\\", "\\\\srv\\docs\\plan.doc", "save", "\\plan.doc"},           // letter case does not matter
        {"/srv/docs/", "/srv/docs/a/plan.doc", "save", "\\a/plan.doc"},
        {"\\\\srv\\docs\\", "c:\\other\\plan.doc", "save", "c:\\other\\plan.doc"},
        {"", "c:\\plan.doc", "save", "c:\\plan.doc"},
        {"\\\\srv\\docs\\", "\\a\\plan.doc", "open", "\\\\srv\\docs\\a\\plan.doc"},
        {"\\\\srv\\docs", "\\\\a\\plan.doc", "open", "\\\\srv\\docs\\a\\plan.doc"},
        {"/srv/docs/", "\\a/plan.doc", "open", "/srv/docs/a/plan.doc"},
        {"\\\\srv\\docs\\", "c:\\plan.doc", "open", "c:\\plan.doc"},
        {"\\\\srv\\docs\\", "\\a\\plan.doc", "SAVE", "\\a\\plan.doc"}, // other modes change nothing
    };
    for (const auto& c : cases) {
        // The function takes the base from the station settings and not from an argument, so it is
        // set before each call.
        stationSettings().g_belonging_path = c.base;
        QString path = c.path;
        tipul_path_shaich_file(path, c.mode);
        EXPECT_EQ(path, c.out) << c.base.toStdString() << " " << c.path.toStdString() << " " << c.mode.toStdString();
    }
}

TEST_F(SmallServices, UnlikelyYearsAreAskedAbout) {
    // With today held at 14/12/2026 the limits stay put: 1926 and 2126, a hundred years away, are
    // asked about, while 1927 and 2125, ninety-nine away, pass.
    FixedClock clock(QDate(2026, 12, 14));
    // No gives a result other than 0, so it can be told from the 0 returned when no box is shown.
    answer = [](const msgbox::Request&) { return int(msgbox::No); };
    const struct {
        QVariant type;
        QString format;
        QString value;
        bool asked;
    } cases[] = {
        {7, "DD/MM/YYYY", "14/12/1926", true}, // a hundred years back
        {7, "DD/MM/YYYY", "14/12/1927", false},
        {QStringLiteral("263"), "DD/MM/YYYY", "14/12/2125", false},
        {263, "dd/mm/yyyy", "14/12/2126", true},
        {7, "", "01/01/0026", true},
        {7, "                          ", "01/01/0026", true}, // a blank format is none
        {7, "DD/MM/YY", "01/01/26", false},
        {5, "DD/MM/YYYY", "14/12/1926", false},
        {7, "DD/MM/YYYY", "   ", false},
    };
    for (const auto& c : cases) {
        // Boxes add up over the calls, so the list is emptied to count those of this row alone.
        boxes.clear();
        const int16_t result = check_reasonable_year(c.type, c.format, c.value);
        EXPECT_EQ(result, c.asked ? int16_t(msgbox::No) : int16_t(0)) << c.value.toStdString();
        EXPECT_EQ(boxes.size(), c.asked ? 1 : 0) << c.value.toStdString();
    }

    boxes.clear();
    answer = [](const msgbox::Request&) { return int(msgbox::Yes); };
    EXPECT_EQ(check_reasonable_year(7, QString(), QStringLiteral("14/12/1926")), int16_t(msgbox::Yes));
    // Stops the test here if no box came, as the next lines read the first entry.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("השנה 1926 לא סבירה בתאריך, האם להמשיך ?"));
    EXPECT_EQ(boxes[0].style, 292);

    boxes.clear();
    // The right-to-left switch adds to the style and keeps the rest: 1573156 is 292 plus 1572864.
    foundationState().sw_rtl = true;
    check_reasonable_year(7, QString(), QStringLiteral("14/12/1926"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].style, 1573156);
}

} // namespace
