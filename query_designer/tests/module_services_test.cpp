// The module services: the error box, the INI values in the code page of the
// system's files, the paths, the keyboard switch and the colour split.

#include "designer_test_support.h"

#include "shell/mdl_files.h"
#include "shell/mdl_general.h"

#include "keyboard/keyboard_layout.h"

namespace veltra::qry::testing {
namespace {

// Calls the module services' free functions directly and compares their results with literal
// values. The error box is read back from the fixture's recorded boxes, and the INI and path tests
// work inside the fixture's folders. Most of the functions need no set-up. The keyboard switch is
// the exception: it changes an active layout that outlasts the call, so its test depends on the
// order of its steps.
class ModuleServicesTest : public DesignerTest {};

TEST_F(ModuleServicesTest, TheErrorBoxShowsNumberDescriptionAndLabelAsGiven) {
    // Number 7 has its description replaced by a Hebrew sentence, while 9 and the large negative
    // number keep the caller's text. The first label starts with a blank, which must survive into
    // the third line.
    struct Case {
        qint32 number;
        const char* description;
        const char* label;
        const char* numberLine;
        const char* descriptionLine;
    } cases[] = {
        {7, "Out of memory", " Ocx_formula_editor --- txt_num_copys_Change", "מספר השגיאה  :7",
         "תאור השגיאה :אין די משאבים במערכת, יש לסגור יישום אחד לפחות ....."},
        {-2147221504, "Automation error", "Ocx_formula_editor --- refresh_parms", "מספר השגיאה  :-2147221504",
         "תאור השגיאה :Automation error"},
        {9, "Subscript out of range", "get_val--- mdl_resulation", "מספר השגיאה  :9",
         "תאור השגיאה :Subscript out of range"},
    };
    for (const Case& c : cases) {
        boxes.clear();
        display_error(nullptr, c.number, QString::fromUtf8(c.description), QString::fromUtf8(c.label));
        ASSERT_EQ(boxes.size(), 1);
        const QStringList lines = boxes[0].text.split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0], QString::fromUtf8(c.numberLine));
        EXPECT_EQ(lines[1], QString::fromUtf8(c.descriptionLine));
        EXPECT_EQ(lines[2], QString::fromUtf8("השגיאה ארעה בפרוצדורה :") + QString::fromUtf8(c.label));
        EXPECT_EQ(boxes[0].title, QString::fromUtf8("שגיאה בתוכנת VB"));
        EXPECT_EQ(boxes[0].style, msgbox::Critical | msgbox::RightToLeft);
    }
}

TEST_F(ModuleServicesTest, IniValuesRoundTripInTheCodePageAndBlanksGiveTheDefault) {
    const QString file = folders.path(QStringLiteral("query.ini"));
    const QString hebrew = QString::fromUtf8("שאילתה ראשית");
    write_ini_value(QStringLiteral("Sheilta"), QStringLiteral("name"), hebrew, file);
    // The raw bytes are checked because a round trip alone would also pass if writer and reader
    // shared some other encoding.
    EXPECT_TRUE(veltra::testing::readFileBytes(file).contains(codepage::encode(hebrew)))
        << "written in code page 1255";
    // Section and key are asked for in a different case from the one written, so the lookup must
    // ignore case.
    EXPECT_EQ(read_ini_value(QStringLiteral("sheilta"), QStringLiteral("NAME"), file, QStringLiteral("d")), hebrew);
    veltra::testing::writeFileBytes(file, "[s]\r\nblank=   \r\nempty=\r\n");
    for (const char* key : {"blank", "empty", "missing"})
        EXPECT_EQ(read_ini_value(QStringLiteral("s"), QString::fromLatin1(key), file, QStringLiteral("dflt")),
                  QStringLiteral("dflt"))
            << key;
    EXPECT_EQ(read_ini_value(QStringLiteral("s"), QStringLiteral("k"), folders.path(QStringLiteral("none.ini")),
                             QStringLiteral("dflt")),
              QStringLiteral("dflt"));
    // A 12000-character value comes back cut to 9999, with no error and no fall-back to the
    // default.
    const QString longValue(12000, QLatin1Char('x'));
    write_ini_value(QStringLiteral("s"), QStringLiteral("long"), longValue, file);
    EXPECT_EQ(read_ini_value(QStringLiteral("s"), QStringLiteral("long"), file, QString()).size(), 9999);
}

TEST_F(ModuleServicesTest, PathsEndInOneSeparator) {
    // No separator is added in the expected path, so the temporary folder's own name must already
    // end in one.
    EXPECT_EQ(get_windows_temporary_path(QStringLiteral("screen.z2u")), folders.temp() + QStringLiteral("screen.z2u"));
    const QString own = get_curr_path();
    EXPECT_TRUE(own.endsWith(QLatin1Char('/')));
    EXPECT_FALSE(own.endsWith(QStringLiteral("//")));
}

TEST_F(ModuleServicesTest, TheKeyboardSwitchKnowsOnlyTheTwoLowerCaseWords) {
    // Starting from a known layout lets the loop below show that a rejected word leaves it as it
    // was.
    press_alt_shift(QStringLiteral("eng"));
    EXPECT_EQ(keyboard::activeLayout(), 0x04090409u);
    for (const char* word : {"HEB", "Heb", "hebrew", ""}) {
        press_alt_shift(QString::fromLatin1(word));
        EXPECT_EQ(keyboard::activeLayout(), 0x04090409u) << word;
    }
    press_alt_shift(QStringLiteral("heb"));
    EXPECT_EQ(keyboard::activeLayout(), 0x040D040Du);
    press_alt_shift(QStringLiteral("eng"));
}

TEST_F(ModuleServicesTest, AColourNumberSplitsIntoItsThreeBytes) {
    // Red is the lowest byte: 0x0080FF gives red 0xFF = 255, green 0x80 = 128 and blue 0. 0x123456
    // has three different bytes, so a swapped order would show.
    struct Case {
        qint32 colour;
        qint32 red, green, blue;
    } cases[] = {{0x0080FF, 255, 128, 0}, {0, 0, 0, 0}, {0xFFFFFF, 255, 255, 255}, {0x123456, 0x56, 0x34, 0x12}};
    for (const Case& c : cases) {
        // The outputs start at -1, which no byte can be, so one left unwritten fails even for
        // colour 0.
        qint32 r = -1, g = -1, b = -1;
        ConvertLongToRGBString(c.colour, r, g, b);
        EXPECT_EQ(r, c.red) << c.colour;
        EXPECT_EQ(g, c.green) << c.colour;
        EXPECT_EQ(b, c.blue) << c.colour;
    }
}

} // namespace
} // namespace veltra::qry::testing
