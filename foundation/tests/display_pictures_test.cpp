#include "foundation_test_support.h"
#include "mdl_Maintenance_values.h"
#include "station_settings.h"

using namespace veltra;
using veltra::testing::FoundationTest;

namespace {

QString cp(const char* bytes) { return codepage::decode(QByteArray(bytes)); }

class DisplayPictures : public FoundationTest {};

TEST_F(DisplayPictures, HostNumberPicturesBecomeDisplayFormats) {
    const struct {
        QString picture;
        QString format;
    } cases[] = {
        {"###,###.##", "###,##0.00"},
        {"###,###.##                ", "###,##0.00"}, // the 26-character field of a definition
        {"&&&", "000"},
        {"##%", "##%"},
        {"#%#", "###"},        // a percent sign only in the last place
        {"-,###.##", "-##0.00"}, // a comma after the leading minus goes
        {"-###", "-###"},
        {"ab#.#", "##0.0"},    // letters become digits; one place after the point stays one
        {"-a", "-#"},
        {"#.", "0."},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(convert_to_vb_format(c.picture), c.format) << c.picture.toStdString();
}

TEST_F(DisplayPictures, SpreadsheetValuesKeepTheirSignsZerosAndDates) {
    const QString formula0123 = QStringLiteral("=\"0123\"");
    const struct {
        QString setting; // TransferToExcel
        QString value;
        QVariant type;
        bool flag;
        QVariant out;
    } cases[] = {
        {"0", "0123", 0, false, formula0123},
        {"0", "123", 0, false, "123"},
        {"0", "+5", QStringLiteral("13"), false, "=\"+5\""},
        {"0", "-5", 256, false, "=\"-5\""},
        {"0", "0123", 1, false, "0123"},           // a number column is left to the spreadsheet
        {"0", "14/12/2026", 7, false, 46370},       // the date's serial day number
        {"1", "14/12/2026", 7, true, 46370},
        {"1", "14/12/2026", 7, false, "14/12/2026"}, // transferred as numbers: as it is
        {"0", "14/12/2026", 263, true, "14/12/2026"},
        {"0", "31/02/2026", 7, true, "31/02/2026"},  // no date
        {"1", "0123", 0, false, formula0123},         // text columns are protected either way
        {"1", "0123", 5, false, "0123"},
        // A setting that is not a number counts as 0, without a fault.
        {"", "14/12/2026", 7, false, 46370},
        {"yes", "14/12/2026", 7, false, 46370},
        {"", "", 5, false, ""},
        {"", "", 0, false, ""},
        {"yes", "0123", 0, false, formula0123},
        // A value the spreadsheet would run is kept as text in every column.
        {"1", "=1+1", 0, false, "=\"=1+1\""},
        {"1", "@SUM(A1)", 5, false, "=\"@SUM(A1)\""},
        {"0", "=2", 7, false, "=\"=2\""},
        {"1", "\tx", 1, false, "=\"\tx\""},
        {"1", "\r=1", 503, false, "=\"\r=1\""},
        {"1", "a=1", 0, false, "a=1"},
    };
    for (const auto& c : cases) {
        stationSettings().g_transfer_to_excel = c.setting;
        bool flag = c.flag;
        EXPECT_EQ(tipul_zero_at_first(c.value, c.type, flag), c.out)
            << c.setting.toStdString() << " " << c.value.toStdString() << " " << c.type.toString().toStdString();
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
}

TEST_F(DisplayPictures, PercentSignLeavesNumberValuesOnly) {
    const struct {
        QString value;
        QVariant type;
        QString out;
    } cases[] = {
        {"12%", 5, "12"},
        {"12%", QStringLiteral("261 "), "12"},
        {"12%", 7, "12%"},
        {" 12%", 5, " 12%"}, // the trimmed length points at the 2
        {"%", 1, ""},
        {"12", 1, "12"},
        {"   ", 1, "   "},
    };
    for (const auto& c : cases) {
        QString value = c.value;
        subtraction_achuz(value, c.type);
        EXPECT_EQ(value, c.out) << c.value.toStdString();
    }
}

TEST_F(DisplayPictures, HostColourTextsAndColourNumbers) {
    const struct {
        QString text;
        int32_t colour;
    } cases[] = {
        {"255000000", 255},
        {"000255000", 65280},
        {"000000255", 16711680},
        {"255255255", 16777215},
        {"", -1},
        {"   ", -1},
        {"-01000000", -1},
        {"000-01000", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(get_color(c.text), c.colour) << c.text.toStdString();
    EXPECT_TRUE(boxes.isEmpty());

    // Parts that are no numbers are a program error; the answer is 0.
    EXPECT_EQ(get_color(QStringLiteral("abc000000")), 0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("get_color--- mdl_Maintenance")));

    const struct {
        int32_t colour, red, green, blue;
    } parts[] = {
        {16777215, 255, 255, 255},
        {255, 255, 0, 0},
        {0x123456, 0x56, 0x34, 0x12},
        {-1, -1, -1, 255}, // the remainders keep the colour's sign
    };
    for (const auto& p : parts) {
        int32_t colour = p.colour, red = 0, green = 0, blue = 0;
        ConvertLongToRGBString(colour, red, green, blue);
        EXPECT_EQ(red, p.red) << p.colour;
        EXPECT_EQ(green, p.green) << p.colour;
        EXPECT_EQ(blue, p.blue) << p.colour;
    }
}

TEST_F(DisplayPictures, TextTypesAreTurnedForDisplay) {
    const struct {
        const char* text;
        QVariant type;
        const char* out;
    } cases[] = {
        {"ab cd", 141, "dc ba"},
        {"\xE0\xE1 abc", QStringLiteral("384"), "\xE0\xE1 cba"},
        {"abc", 128, "cba"},
        {"abc", 14, "cba"},
        {"abc", 999, "cba"},
        {"abc", 0, "abc"},
        {"abc", 13, "abc"},
        {"abc", 256, "abc"},
        {"abc", 269, "abc"},
        {"abc", 555, "abc"},
    };
    for (const auto& c : cases) {
        QString text = cp(c.text);
        EXPECT_EQ(get_reverse_str(text, c.type), cp(c.out)) << c.text;
        EXPECT_EQ(text, cp(c.out)) << c.text; // the argument receives the result
    }
}

TEST_F(DisplayPictures, HebrewTestsOfATextByItsCharacters) {
    const struct {
        const char* text;
        bool heb;
        bool nonHeb;
    } cases[] = {
        {"abc 123", false, true},
        {"ab\xE0", true, true},
        {"\xE0\xE1 \xFA", true, false}, // tav (250) is the last letter
        {"12/05", false, false},        // slash and digits allowed
        {"ab", false, true},
        {"\xE0.\xE1", true, true},      // a point is not allowed
        {"\xFB", false, true},          // 251 is no letter
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(heb(cp(c.text)), c.heb) << c.text;
        EXPECT_EQ(has_non_heb_char(cp(c.text)), c.nonHeb) << c.text;
    }
}

TEST_F(DisplayPictures, FolderPathsGetSingleBackslashes) {
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {"C://data///x", "C:\\data\\x"},
        {"\\\\server\\share\\\\f", "\\server\\share\\f"}, // a network path's leading pair too
        {"a/b\\c", "a\\b\\c"},
        {"c:\\", "c:\\"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FixDirectory(c.in), c.out) << c.in.toStdString();
}

TEST_F(DisplayPictures, AlignmentWordsByTypeCode) {
    const struct {
        QVariant type;
        QString left; // with the left-to-right interface
        QString right; // with the right-to-left interface
    } cases[] = {
        {0, "LEFT_ALIGN", "LEFT_ALIGN"},
        {QStringLiteral("7"), "LEFT_ALIGN", "LEFT_ALIGN"},
        {998, "LEFT_ALIGN", "LEFT_ALIGN"},
        {1, "RIGHT_ALIGN", "RIGHT_ALIGN"},
        {QStringLiteral(" 261"), "RIGHT_ALIGN", "RIGHT_ALIGN"},
        {14, "RIGHT_ALIGN", "RIGHT_ALIGN"},
        {128, "LEFT_ALIGN", "RIGHT_ALIGN"},
        {QStringLiteral("504"), "LEFT_ALIGN", "RIGHT_ALIGN"},
        {999, "LEFT_ALIGN", "RIGHT_ALIGN"},
        {2, "", ""}, // an integer column without NOT NULL
        {QStringLiteral("abc"), "", ""},
    };
    for (const auto& c : cases) {
        foundationState().sw_rtl = false;
        EXPECT_EQ(get_alignment(c.type), c.left) << c.type.toString().toStdString();
        foundationState().sw_rtl = true;
        EXPECT_EQ(get_alignment(c.type), c.right) << c.type.toString().toStdString();
    }
}

} // namespace
