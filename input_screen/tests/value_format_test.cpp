#include "kelet_test_support.h"
#include "VlpTextBox.h"
#include "inner_parts.h"

#include "mdl_system_components.h"
#include "vb/vb_clock.h"
#include "vb/vb_color.h"
#include "station_settings.h"

#include <QLineEdit>
#include <QRadioButton>

namespace veltra {
namespace {

using testing::FieldDef;
using testing::KeletTest;

// A value of a field type and picture, and what it becomes.
struct TypedCase {
    const char* type;
    const char* picture;
    const char* in;
    const char* out;
};

QString fmt(const char* picture) { return vb::Fixed(QString::fromUtf8(picture), 26); }

class ValueFormatTest : public KeletTest {
protected:
    void SetUp() override {
        KeletTest::SetUp();
        vb::setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); });
        // The formula parser as the program makes it at start-up.
        CreateMathParser();
        ASSERT_TRUE(foundationState().sw_math_parser_ok);
    }
    void TearDown() override {
        vb::setClock({});
        KeletTest::TearDown();
    }
    QString format(const char* type, const char* picture, const char* value,
                   const QString& from = QStringLiteral("show_big_arrival")) {
        QString v = QString::fromUtf8(value);
        screen->tipul_format(QString::fromLatin1(type), fmt(picture), v, from);
        return v;
    }
};

TEST_F(ValueFormatTest, NumbersTakeTheHostsPicture) {
    const TypedCase cases[] = {
        {"5", "###,###.##", "1234.5", "1,234.50"},
        {"5", "###,###.##", "-12.5", "12.5"},     // unsigned picture: the absolute value, as a number
        {"5", "###,###.##", "-1234.5", "1234.5"},
        {"5", "-###,###.##", "-12.5", "-12.50"},  // a signed picture shows the sign
        {"5", "-,###.##", "-1234.5", "-1234.50"}, // a separator right after the sign is dropped
        {"5", "-#,###.##", "-1234.5", "-1,234.50"},
        {"1", "#####", "12.7", "13"},             // no separator, point or sign: a whole number
        {"1", "#####", "0", "0"},
        {"261", "&&&&", "7.2", "7"},
        {"261", "##.##%", "12.5%", "12.50%"},     // typed percent: its hundredth, shown as percent
        {"261", "##.##%", "abc%", "abc%"},        // no number: left for the type check
        {"5", "###,###.##", "abc", "abc"},
        {"5", "###,###.##", "1,234.5", "1,234.50"},
        {"5", "", "12.5", "12.5"},                // no picture: as it came
        {" 5 ", "###.##", "3", "3.00"},           // the type is read by value
    };
    for (const auto& c : cases)
        EXPECT_EQ(format(c.type, c.picture, c.in), QString::fromUtf8(c.out)) << c.in << " under " << c.picture;
}

TEST_F(ValueFormatTest, FormulasAreEvaluatedBeforeThePicture) {
    EXPECT_EQ(format("5", "", "=2*3"), "6");
    EXPECT_EQ(format("5", "###,###.##", "=10/4"), "2.50");
    EXPECT_EQ(format("1", "", "=2*"), "=2*");   // refused: the typed text stays
    EXPECT_EQ(format("1", "", "=1/0"), "=1/0"); // no value: the typed text stays
    EXPECT_EQ(format("0", "", "=2*3"), "=2*3"); // not a number field
    // Without the parser the formula is no number and stays as typed.
    foundationState().sw_math_parser_ok = false;
    foundationState().g_math_parser.reset();
    EXPECT_EQ(format("5", "###,###.##", "=2*3"), "=2*3");
}

TEST_F(ValueFormatTest, TimesGetTheirColonsAndPicture) {
    const struct {
        const char* picture;
        const char* in;
        const char* out;
    } cases[] = {
        {"", "0930", "09:30:00"},      {"", "09", "09:00:00"},          {"", "09:30", "09:30:00"},
        {"", "093015", "09:30:15"},    {"HH:MM:SS", "09.30.15", "09:30:15"}, {"HH:MM", "0930", "09:30"},
        {"&&:&&", "09", "09:00"},      {"HH:MM", "093015", "09:30"},    {"HH:MM", "12:99", "12:99"}, // no time: as typed
        {"HH", "09:30", "09"},         {"HH:MM", "123", "123"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format("266", c.picture, c.in), QString::fromUtf8(c.out)) << c.in << " under " << c.picture;
}

TEST_F(ValueFormatTest, DatesInCriteriaAndOtherTypes) {
    EXPECT_EQ(format("7", "MM/YYYY", "052026"), "05/2026");
    screen->state.sw_show = QStringLiteral("criteria");
    EXPECT_EQ(format("7", "MM/YYYY", "052026"), "01/05/2026"); // a criterion names a whole date
    EXPECT_EQ(format("263", "", "512"), "05/12/2026");
    EXPECT_EQ(format("999", "###.##", "12.5"), "12.5");
    EXPECT_EQ(format("0", "DD/MM/YYYY", "141226"), "141226");
}

TEST_F(ValueFormatTest, ADateRefusedWhileTypingIsToldAndKept) {
    EXPECT_EQ(format("7", "DD/MM/YYYY", "991326", QStringLiteral("sadot_KeyDown")), "991326");
    EXPECT_EQ(foundationState().g_hodaa_text, QStringLiteral("טעות בשדה "));
    ASSERT_FALSE(errorRecords().isEmpty());
    EXPECT_TRUE(errorRecords().last().contains(
        "proc:  tipul_format : w_type=7 w_format= DD/MM/YYYY                 data= 991326 w_came_from= sadot_KeyDown"));
    // From the host's display nothing is told.
    foundationState().g_hodaa_text.clear();
    const int records = int(errorRecords().size());
    EXPECT_EQ(format("7", "DD/MM/YYYY", "991326", QStringLiteral("show_big_arrival")), "991326");
    EXPECT_TRUE(foundationState().g_hodaa_text.isEmpty());
    EXPECT_EQ(errorRecords().size(), records);
}

TEST_F(ValueFormatTest, ValuesGoToTheHostInItsForm) {
    const TypedCase cases[] = {
        {"7", "MM/DD/YYYY", "25/12/2024", "12/25/2024"},
        {"263", "mm/dd/yy", "25/12/24", "12/25/24"},
        {"7", "DD/MM/YYYY", "25/12/2024", "25/12/2024"},
        {"7", "MM/DD/YYYY", "", ""},                 // an empty date is sent empty
        {"266", "HH:MM", "08:30", "08:30:00"},
        {"266", "&&:&&", "08:30", "08:30:00"},
        {"266", "HH:MM:SS", "08:30:15", "08:30:15"},
        {"266", "HH:MM", "", ""},
        {"504", "", "y", "כ"},
        {"502", "", " n ", "ל"},
        {"501", "", "Y", "Y"},                       // lower case only
        {"0", "", "y", "y"},
        {"555", "", "abc", "abc"},                   // reversed by the sender, not here
        {"5", "", "12%", "12%"},                     // the sender takes the percent sign off first
    };
    for (const auto& c : cases) {
        sade_details field;
        field.type = QString::fromLatin1(c.type);
        field.format = fmt(c.picture);
        QString value = QString::fromUtf8(c.in);
        screen->convert_to_4gl_data(value, field);
        EXPECT_EQ(value, QString::fromUtf8(c.out)) << c.type << " " << c.in;
    }
}

// display_field in the form: the screen's form fields, as the form layout
// loads them.
class DisplayFieldTest : public ValueFormatTest {
protected:
    void SetUp() override {
        ValueFormatTest::SetUp();
        FieldDef yesNo;
        yesNo.type = "504";
        FieldDef number;
        number.type = "5";
        FieldDef option;
        option.type = "501";
        FieldDef secret;
        secret.type = "503";
        define({yesNo, number, option, secret});
        records(1);
        screen->sadot = {nullptr};
        for (int i = 1; i <= 4; ++i)
            screen->sadot << new VlpTextBox(screen);
        screen->state.sw_show = QStringLiteral("rahav");
    }
    QLineEdit* field(int i) { return screen->sadot[i]->txt; }
};

TEST_F(DisplayFieldTest, YesNoLettersFollowTheInterface) {
    const struct {
        bool rtl;
        const char* value;
        const char* shown;
    } cases[] = {{false, "כ", "y"}, {false, " ל ", "n"}, {false, "x", "n"}, {true, "כ", "כ"}, {true, "x", "x"}};
    for (const auto& c : cases) {
        foundationState().sw_rtl = c.rtl;
        screen->display_field(1, QString::fromUtf8(c.value), QStringLiteral("504"));
        EXPECT_EQ(field(1)->text(), QString::fromUtf8(c.shown)) << c.value << " rtl " << c.rtl;
    }
}

TEST_F(DisplayFieldTest, TheFieldShowsItsValueLooksAndToolTip) {
    stationSettings().g_display_negative_numbers = QStringLiteral("255");
    screen->display_field(2, QStringLiteral("-12.50"), QStringLiteral("5"));
    EXPECT_EQ(field(2)->text(), "-12.50");
    EXPECT_EQ(field(2)->toolTip(), "-12.50");
    EXPECT_EQ(field(2)->palette().color(QPalette::Text), vb::colorFromNumber(255));
    // With the menu tool tips on, the tip names the field's table and name.
    stationSettings().sw_display_menu_tooltip = true;
    screen->display_field(2, QStringLiteral("7"), QStringLiteral("5"));
    EXPECT_EQ(field(2)->toolTip(), "tbl.fld_2");
    // Past the last field nothing happens.
    screen->display_field(5, QStringLiteral("x"), QStringLiteral("0"));
}

TEST_F(DisplayFieldTest, AMaskedFieldsTextNeverGoesIntoItsToolTip) {
    screen->display_field(4, QStringLiteral("secret"), QStringLiteral("503"));
    EXPECT_EQ(field(4)->text(), "secret");
    EXPECT_TRUE(field(4)->toolTip().isEmpty());
    field(2)->setEchoMode(QLineEdit::Password);
    screen->display_field(2, QStringLiteral("1234"), QStringLiteral("5"));
    EXPECT_TRUE(field(2)->toolTip().isEmpty());
}

TEST_F(DisplayFieldTest, AnOptionFieldSetsTheButtonLoadedOverIt) {
    // The option button loaded over field 3 (its tag).
    auto* button = new QRadioButton(screen);
    button->setProperty("Tag", QStringLiteral("3"));
    screen->opt_sadot = {button};
    screen->state.num_opt_sadot = 0;
    screen->state.sw_show = QStringLiteral("rahav");
    screen->display_field(3, QStringLiteral("כ"), QStringLiteral("501"));
    EXPECT_TRUE(button->isChecked());
    // A field without a button of its own leaves the loaded one alone.
    screen->display_field(2, QStringLiteral("ל"), QStringLiteral("501"));
    EXPECT_TRUE(button->isChecked());
}

} // namespace
} // namespace veltra
