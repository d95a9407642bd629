/*
 * Checks how a criterion typed into a field is accepted or refused, and how its text is rewritten
 * on the way. Most tests are tables passed row by row to run(), which compares the return value,
 * the changed text and the message line. The value is passed in and changed in place, and a
 * refusal is reported through g_hodaa_text. Date criteria also depend on the current date and on
 * an active input screen, so the fixture supplies a fixed clock and an open kelet window.
 */
#include "fixed_clock.h"
#include "foundation_test_support.h"
#include "VORIREV.h"
#include "kelet.h"
#include "mdl_system_criteria.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace veltra;
using veltra::testing::FixedClock;
using veltra::testing::FoundationTest;

namespace {

// The message line is this prefix followed directly by the field name, hence the blank at its end.
const QString kIllegal = QStringLiteral("ערך לא חוקי בשדה ");

// The field out is the text after the call. A refused value normally comes back as typed, but
// outer blanks may be gone even then, as with "  7", which is refused and returned as "7".
struct Case {
    QString type;
    QString format;
    QString in;
    bool accepted;
    QString out;
};

class CriteriaValues : public FoundationTest {
protected:
    // Incomplete dates are completed from this day: "5" becomes 05/12/2026 and ">=12" becomes
    // >=12/12/2026. Changing it changes the expected values below.
    FixedClock clock{QDate(2026, 12, 14)};
    VORIREV main;

    void SetUp() override {
        FoundationTest::SetUp();
        main.mdi->addSubWindow(new kelet)->show();
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        // The date check works with the active child window, so the kelet must be made active and
        // not merely be open.
        main.mdi->setActiveSubWindow(main.mdi->subWindowList().first());
    }

    void run(const Case& c) {
        // Cleared for each row, otherwise the message of a refused row would still be there when
        // the next one is accepted.
        foundationState().g_hodaa_text.clear();
        QString value = c.in;
        const std::string what = (c.type + " " + c.format + " [" + c.in + "]").toStdString();
        EXPECT_EQ(check_criteria_values(value, c.type, c.format, QStringLiteral("amount")), c.accepted) << what;
        EXPECT_EQ(value, c.out) << what;
        EXPECT_EQ(foundationState().g_hodaa_text, c.accepted ? QString() : kIllegal + "amount") << what;
    }
};

TEST_F(CriteriaValues, NumberCriteria) {
    const Case cases[] = {
        {"1", "", "5", true, "5"},
        {"1", "", "-5", true, "-5"},
        {"5", "", "-5:-2", true, "-5:-2"}, // both signs left out of the check, then back
        {"261", "", "10:20", true, "10:20"},
        {"1", "", "10:2x", false, "10:2x"},
        {"1", "", "10:", false, "10:"},
        {"1", "", "10:20:30", false, "10:20:30"},
        {"1", "", "=", true, "="},
        {"1", "", "!=", true, "!="},
        {"1", "", "=abc", false, "=abc"},
        {"1", "", ">5", true, ">5"},
        {"1", "", "<-5", true, "<-5"},
        {"1", "", ">=5.5", true, ">=5.5"},
        {"1", "", "!=7", true, "!=7"},
        {"1", "", "=>5", false, "=>5"},  // "=" cannot open a two-character operator
        {"1", "", "*5", false, "*5"},
        {"1", "", ">5x", false, ">5x"},
        {"1", "", "5x", false, "5x"},
        {"1", "", "", false, ""},
        {"1", "", "7  ", true, "7"},
        {"1", "", "  7", false, "7"}, // a blank is no operator; the blanks go all the same
        {" 1 ", "", "abc", false, "abc"},
    };
    for (const auto& c : cases)
        run(c);
    // A refused number is told on the message line only, never in a box.
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(CriteriaValues, DateCriteriaAreWrittenInTheFieldsFormat) {
    // Both ends of a range are rewritten separately, so "010126:311226" becomes
    // "01/01/2026:31/12/2026". In a month field "052026" stands for the first of that month,
    // 01/05/2026.
    const Case cases[] = {
        {"7", "DD/MM/YYYY", "141226", true, "14/12/2026"},
        {"7", "DD/MM/YY", "141226", true, "14/12/2026"}, // a two-digit year picture is widened
        {"263", "DD/MM/YYYY", "5", true, "05/12/2026"},
        {"7", "DD/MM/YYYY", "14/12/2026", true, "14/12/2026"},
        {"7", "DD/MM/YYYY", "+1", false, "+1"},                // a relative date is no criterion
        {"7", "DD/MM/YYYY", "01/01/2026:31/12/2026", true, "01/01/2026:31/12/2026"},
        {"7", "DD/MM/YYYY", "010126:311226", true, "01/01/2026:31/12/2026"},
        {"7", "DD/MM/YYYY", "31/12/2026:01/01/2026", false, "31/12/2026:01/01/2026"}, // first later than second
        {"7", "DD/MM/YYYY", "14/12/2026:xx", false, "14/12/2026:xx"},
        {"7", "DD/MM/YYYY", ">141226", true, ">14/12/2026"},
        {"7", "DD/MM/YYYY", ">12", false, ">12"},             // one-character operator: four characters at least
        {"7", "DD/MM/YYYY", ">=12", true, ">=12/12/2026"},    // two characters: no minimum
        {"7", "DD/MM/YYYY", "<> 1412", false, "<> 1412"},
        {"7", "MM/YYYY", "052026", true, "01/05/2026"},        // a month field takes a whole date
        {"7", "DD/MM/YYYY", "1a2", false, "1a2"},
        {"7", "DD/MM/YYYY", "", false, ""},
    };
    for (const auto& c : cases)
        run(c);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(CriteriaValues, OtherTypesPassWithTheirBlanksTrimmed) {
    // Type 0 lets letters stand after the colon, which a number type refuses. Type 13 refuses the
    // bare "12ab" but takes an operator with a number.
    const Case cases[] = {
        {"0", "", "5:abc ", true, "5:abc"},
        {"13", "", "12ab", false, "12ab"},
        {"13", "", ">5", true, ">5"},
    };
    for (const auto& c : cases)
        run(c);
}

TEST_F(CriteriaValues, ImpossibleDateIsToldByTheCalendarAndTheMessageLine) {
    // 2025 is no leap year, so 29/02/25 does not exist. Unlike the malformed dates above, which
    // are refused without a box, this one raises a critical box as well as the message line.
    run({"7", "DD/MM/YY", "290225", false, "290225"});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].style, int(msgbox::Critical));
}

TEST_F(CriteriaValues, WithoutAnInputScreenTheDateCheckFailsQuietly) {
    // The active child is another kind of window, then there is none.
    QMdiSubWindow* other = main.mdi->addSubWindow(new QWidget);
    other->show();
    main.mdi->setActiveSubWindow(other);
    ASSERT_EQ(main.ActiveForm(), other->widget());
    // In the first round the active child is a plain widget although the kelet is still open; in
    // the second no child is left.
    for (int round = 0; round < 2; ++round) {
        boxes.clear();
        // This very value is accepted for the same type and format in the date table, so the
        // refusal comes from the lack of an active input screen.
        QString value = QStringLiteral("141226");
        EXPECT_FALSE(check_criteria_values(value, QStringLiteral("7"), QStringLiteral("DD/MM/YYYY"), QStringLiteral("d")));
        ASSERT_EQ(boxes.size(), 1); // the plain notice of a fault that need not stop the work
        EXPECT_EQ(boxes[0].style, int(msgbox::Information));
        EXPECT_TRUE(boxes[0].text.contains(QStringLiteral(" check_criteria_values--- mdl_system at line 0")));
        EXPECT_FALSE(programEndRequested());
        // The list is a copy, so deleting the windows does not disturb the loop over it.
        for (QMdiSubWindow* child : main.mdi->subWindowList())
            delete child;
    }
}

} // namespace
