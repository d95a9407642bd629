/*
 * Checks helpers of the main program that depend on parts which can be absent: components made
 * through the object factory, the formula parser, the keyboard language menu, the column chooser
 * and the search for a window title. The factory tests register a counting probe under a
 * component's class name and then ask for that component by its short key. A component that is not
 * installed is reported on the message line, while other failures open a program error box; the
 * tests therefore look at both places. The factory's registrations and the probe's counters are
 * static, so the fixture resets them around each test.
 */
#include "component_libraries.h"
#include "frm_cols_to_select.h"
#include "grid/flex_grid.h"
#include "keyboard/keyboard_layout.h"
#include "main_commands.h"
#include "math_parser/math_parser.h"
#include "mdl_system.h"
#include "message_paths_test_support.h"
#include "object_factory/object_factory.h"
#include "reports_state.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

namespace veltra {
namespace {

using testing::MessagePathsTest;

// A component as its library would put it into the factory; it counts how
// often it was made, gone and told to quit.
class ProbeComponent : public QObject {
    Q_OBJECT
public:
    // The probes are made inside the factory and gone before a test could hold one, so the counts
    // live in the class. They add up within a test and are reset in SetUp.
    static inline int made = 0;
    static inline int gone = 0;
    static inline QList<bool> quits;
    ProbeComponent() { ++made; }
    ~ProbeComponent() override { ++gone; }
    // Q_INVOKABLE makes Quit callable by name through the meta-object, for code that holds a plain
    // QObject. The list keeps the save argument of each call.
    Q_INVOKABLE void Quit(bool save) { quits.append(save); }
};

class OptionalComponentsTest : public MessagePathsTest {
protected:
    void SetUp() override {
        // The base class registers the component libraries, so the parser can be taken out only
        // after this call; before it, the registration would bring the parser back.
        MessagePathsTest::SetUp();
        // The formula parser is left out of the components here, as on a
        // station without it.
        ObjectFactory::unregisterClass(QStringLiteral("MathParser.clsMathParser"));
        ProbeComponent::made = ProbeComponent::gone = 0;
        ProbeComponent::quits.clear();
    }
    void TearDown() override {
        // Registrations outlast the fixture, so a probe left here could be made by a later test.
        // Names that a test did not register are in the list too.
        for (const char* id : {"DatePad.tipul_calander", "Word.Application", "ChartPane.tipul_graph",
                               "MathParser.clsMathParser"})
            ObjectFactory::unregisterClass(QString::fromLatin1(id));
        MessagePathsTest::TearDown();
    }
    QString messageLine() const { return main->Status_Msg_text->text(); }
};

TEST_F(OptionalComponentsTest, AComponentThatCanBeMadeIsMadeReleasedAndAnswersTrue) {
    ObjectFactory::registerClass(QStringLiteral("DatePad.tipul_calander"), [] { return new ProbeComponent; });
    ObjectFactory::registerClass(QStringLiteral("Word.Application"), [] { return new ProbeComponent; });

    EXPECT_TRUE(sw_create_object(QStringLiteral("DATEPAD")));
    EXPECT_EQ(ProbeComponent::made, 1);
    EXPECT_EQ(ProbeComponent::gone, 1) << "released after the check";
    EXPECT_TRUE(ProbeComponent::quits.isEmpty()) << "only the word processor is told to quit";

    EXPECT_TRUE(sw_create_object(QStringLiteral("WORD")));
    EXPECT_EQ(ProbeComponent::quits, QList<bool>{false}) << "quit at once, without saving";
    // The total covers both checks: one probe for DATEPAD and one for WORD, each released before
    // its call returned.
    EXPECT_EQ(ProbeComponent::gone, 2);
    EXPECT_TRUE(messageLine().isEmpty());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(OptionalComponentsTest, AComponentNotInstalledIsToldOnTheMessageLineWithItsKey) {
    const struct {
        bool rtl;
        const char* text;
    } cases[] = {
        {false, "התוכנה לא מותקנת, הפעולה הופסקה - FAX"},
        // The key kept turned for the right-to-left line.
        {true, "התוכנה לא מותקנת, הפעולה הופסקה - XAF"},
    };
    // The outside fax program is one this client never has.
    for (const auto& c : cases) {
        foundationState().sw_rtl = c.rtl;
        // Clears the text of the previous round, so what is read below comes from this call.
        force_del_hodaa();
        EXPECT_FALSE(sw_create_object(QStringLiteral("FAX"))) << c.rtl;
        EXPECT_EQ(foundationState().g_hodaa_text, QString::fromUtf8(c.text)) << c.rtl;
        EXPECT_EQ(messageLine(), QStringLiteral("התוכנה לא מותקנת, הפעולה הופסקה - FAX"))
            << c.rtl << ": drawn in reading order";
    }
    EXPECT_TRUE(boxes.isEmpty()) << "no run-time error for a missing component";
}

TEST_F(OptionalComponentsTest, AKeyOutsideTheTableMakesNothingAndAnswersTrue) {
    // Registered on purpose: if case were ignored, "datepad" would make a probe and the count
    // would not stay 0.
    ObjectFactory::registerClass(QStringLiteral("DatePad.tipul_calander"), [] { return new ProbeComponent; });
    for (const char* key : {"CALENDAR", "datepad", ""}) {
        EXPECT_TRUE(sw_create_object(QString::fromLatin1(key))) << key;
    }
    EXPECT_EQ(ProbeComponent::made, 0) << "keys are compared exactly";
    EXPECT_TRUE(messageLine().isEmpty());
}

TEST_F(OptionalComponentsTest, AnotherFailureWhileMakingIsAProgramError) {
    // The class is known to the factory but making it throws, which separates this case from a
    // component that is not installed: a box naming the routine opens and the message line stays
    // empty.
    ObjectFactory::registerClass(QStringLiteral("ChartPane.tipul_graph"),
                                 []() -> QObject* { throw vb::VbError(vb::OutOfMemory); });
    EXPECT_FALSE(sw_create_object(QStringLiteral("CHARTPANE")));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("sw_create_object---mdl_system"))) << boxes[0].text.toStdString();
    EXPECT_TRUE(messageLine().isEmpty());
}

TEST_F(OptionalComponentsTest, TheFormulaParserIsMadeInDegreesOrLeftOutSilently) {
    CreateMathParser();
    EXPECT_FALSE(foundationState().sw_math_parser_ok) << "no parser installed";
    EXPECT_FALSE(foundationState().g_math_parser);
    EXPECT_TRUE(boxes.isEmpty());

    // Brings back the parser that SetUp took out, so the second CreateMathParser finds it.
    register_component_libraries();
    CreateMathParser();
    ASSERT_TRUE(foundationState().sw_math_parser_ok);
    QObject* parser = foundationState().g_math_parser.get();
    ASSERT_NE(parser, nullptr);
    EXPECT_EQ(parser->property("AngleUnit").toString(), QStringLiteral("DEG"));
    // Called by member name, as the formula fields call it.
    bool accepted = false;
    // invokeMethod returns whether the call could be made; accepted holds the parser's own verdict
    // on the expression.
    ASSERT_TRUE(QMetaObject::invokeMethod(parser, "StoreExpression", Q_RETURN_ARG(bool, accepted),
                                          Q_ARG(QString, QStringLiteral("sin(30)*4"))));
    EXPECT_TRUE(accepted);
    QVariant value;
    ASSERT_TRUE(QMetaObject::invokeMethod(parser, "Eval", Q_RETURN_ARG(QVariant, value)));
    // sin(30) * 4 is 0.5 * 4 = 2 in degrees; in radians it would be about -3.95, so this also
    // proves the angle unit is applied.
    EXPECT_NEAR(value.toDouble(), 2.0, 1e-12);
}

TEST_F(OptionalComponentsTest, TheLanguageMenuShowsTheKeyboardLanguageInForce) {
    QAction* eng = mainMenuItem(QStringLiteral("f_lan_eng"));
    QAction* heb = mainMenuItem(QStringLiteral("f_lan_heb"));
    QAction* toggle = mainMenuItem(QStringLiteral("f_lan_eng_heb"));
    const struct {
        uint32_t layout;
        bool engChecked, hebChecked;
        const char* offered;
    } cases[] = {
        {keyboard::kEnglishLayout, true, false, "עברית"},
        {keyboard::kHebrewLayout, false, true, "אנגלית"},
    };
    for (const auto& c : cases) {
        // Both items start out opposite to what is expected, so a call that changes nothing fails.
        // The toggle names the language it would switch to, not the one in force.
        eng->setChecked(!c.engChecked);
        heb->setChecked(!c.hebChecked);
        keyboard::activateLayout(c.layout);
        update_curr_language();
        EXPECT_EQ(eng->isChecked(), c.engChecked) << c.offered;
        EXPECT_EQ(heb->isChecked(), c.hebChecked) << c.offered;
        EXPECT_EQ(toggle->text(), QString::fromUtf8(c.offered));
    }
    // Another layout leaves the menu as it is.
    keyboard::activateLayout(0x04070407);
    update_curr_language();
    // These are the marks left by the Hebrew round, the last one in the loop.
    EXPECT_FALSE(eng->isChecked());
    EXPECT_TRUE(heb->isChecked());
    EXPECT_EQ(toggle->text(), QStringLiteral("אנגלית"));
    keyboard::activateLayout(keyboard::kEnglishLayout);
}

TEST_F(OptionalComponentsTest, TheColumnChooserIsFilledByTheActiveScreenAndReleasedWhenItCloses) {
    kelet* screen = openScreen();
    // Column 0 is fixed, which leaves columns 1 and 2 as the two fields; arr_sade and num_sadot
    // are set to the same count.
    screen->flex->setCols(3);
    screen->flex->setRows(1);
    screen->flex->setFixedRows(1);
    screen->flex->setFixedCols(1);
    screen->flex->setTextMatrix(0, 1, QStringLiteral("Customer"));
    screen->flex->setTextMatrix(0, 2, QStringLiteral("Amount"));
    screen->arr_sade.reset(2);
    screen->state.num_sadot = 2;
    for (const char* mode : {"print_flex", "group_flex"}) {
        SCOPED_TRACE(mode);
        QStringList offered;
        bool numericShown = false;
        // The chooser is modal, so open_frm_cols_to_select returns only after it closes. This
        // callback runs meanwhile, copies what it needs out of the form and then rejects it,
        // because the form is gone afterwards.
        QTimer::singleShot(0, [&] {
            frm_cols_to_select* chooser = frm_cols_to_select::loaded();
            ASSERT_NE(chooser, nullptr);
            EXPECT_TRUE(chooser->isModal());
            for (int i = 0; i < chooser->list_all_cols->count(); ++i)
                offered << chooser->list_all_cols->item(i)->text();
            numericShown = !chooser->flex_numeric_fields->isHidden();
            chooser->reject();
        });
        open_frm_cols_to_select(QString::fromLatin1(mode));
        EXPECT_EQ(reportsState().g_cols_to_select_caller, QString::fromLatin1(mode));
        EXPECT_EQ(offered, (QStringList{"Customer", "Amount"}));
        // QByteArray compares the characters; comparing the two pointers would not be reliable.
        // The grid of numeric fields belongs to grouping alone.
        EXPECT_EQ(numericShown, QByteArray(mode) == "group_flex");
        EXPECT_EQ(frm_cols_to_select::loaded(), nullptr) << "released once it closed";
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(OptionalComponentsTest, TheColumnChooserWithoutAnInputScreenIsAProgramError) {
    // The active child is a plain widget and not an input screen, so there are no columns to offer
    // and no chooser stays loaded.
    openWindow(QStringLiteral("Tree"), QStringLiteral("menu"));
    open_frm_cols_to_select(QStringLiteral("print_flex"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("open_frm_cols_to_select--- mdl_system")))
        << boxes[0].text.toStdString();
    EXPECT_EQ(frm_cols_to_select::loaded(), nullptr);
}

// A leading part of the title and a different letter case both count as no match.
TEST_F(OptionalComponentsTest, AWindowTitleIsFoundOnlyWhenItMatchesExactly) {
    main->setWindowTitle(QStringLiteral("ולטרה פלוס  משתמש:  dana"));
    EXPECT_TRUE(is_window_title_exist(QStringLiteral("ולטרה פלוס  משתמש:  dana")));
    EXPECT_FALSE(is_window_title_exist(QStringLiteral("ולטרה פלוס")));
    EXPECT_FALSE(is_window_title_exist(QStringLiteral("ולטרה פלוס  משתמש:  DANA")));
}

} // namespace
} // namespace veltra

#include "optional_components_test.moc"
