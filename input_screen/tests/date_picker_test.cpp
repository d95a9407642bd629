// The date picker over a form field or a grid cell, picked with real keys
// and confirmed with Enter through the form's or the grid's path, and the
// check box of a yes/no field clicked with the mouse.

#include "form_field_test_support.h"

#include "foundation_state.h"
#include "mdl_Maintenance_dates.h"
#include "vb/vb_clock.h"

#include <QCheckBox>
#include <QDateEdit>

namespace veltra {
namespace {

using testing::FieldDef;

// The picker is one widget, the screen's cal_sadot, moved from field to field, so open() lets
// pending events run before a test looks at its place, date or focus.
class DatePicker : public testing::FormFieldTest {
protected:
    QDateEdit* picker() { return screen->cal_sadot; }
    void open(int n) {
        int16_t index = int16_t(n);
        screen->set_cal(index);
        settle();
    }
    static FieldDef dateField() {
        FieldDef f;
        f.type = QStringLiteral("7");
        f.format = QStringLiteral("DD/MM/YYYY");
        return f;
    }
};

TEST_F(DatePicker, OverAnEmptyFieldItShowsTodayAndOverADateThatDate) {
    form({dateField(), dateField()});
    focus(1);
    open(1);
    EXPECT_TRUE(picker()->isVisible());
    EXPECT_EQ(picker()->date(), vb::Date());
    EXPECT_EQ(picker()->geometry(), field(1)->geometry()) << "laid over the field";
    EXPECT_TRUE(field(1)->Text().isEmpty()) << "opening writes nothing";
    EXPECT_EQ(QApplication::focusWidget(), picker());

    field(2)->setText(QStringLiteral("05/04/2026"));
    // Field 2 is never given the focus here, so the current field number is set by hand to agree
    // with the field the picker opens over.
    screen->paging.curr_col_sade = 2;
    open(2);
    // The text is read day first: 05/04/2026 is 5 April, where a month-first reading would give 4
    // May.
    EXPECT_EQ(picker()->date(), QDate(2026, 4, 5));
    EXPECT_EQ(picker()->toolTip(), QStringLiteral("05/04/2026"));
}

TEST_F(DatePicker, APickedDateGoesIntoTheFieldDayFirstAndEnterSendsIt) {
    form({dateField(), FieldDef()});
    field(1)->setText(QStringLiteral("05/04/2026"));
    focus(1);
    open(1);
    // The key steps the section the cursor stands in. The day comes first, so 05/04 becomes 06/04;
    // had the month been current, the field would read 05/05.
    QTest::keyClick(picker(), Qt::Key_Up); // the day, one on
    settle();
    EXPECT_EQ(field(1)->Text(), QStringLiteral("06/04/2026"));
    QTest::keyClick(picker(), Qt::Key_Return);
    settle();
    EXPECT_EQ(sentOps(), QStringList{QStringLiteral("AFTER|fld_1|1|06/04/2026")});
}

TEST_F(DatePicker, EnterGoesThroughTheGridInCriteriaAndTheFormInUpdateMode) {
    form({dateField()});
    screen->state.sw_show = QStringLiteral("criteria");
    flex().setRow(1);
    flex().setCol(1);
    open(1);
    QTest::keyClick(picker(), Qt::Key_Return);
    settle();
    // In criteria mode Enter is handed to the grid's key handler as key 13 with no shift state,
    // together with the picker's date, and no record goes to the host.
    EXPECT_EQ(screen->calls.filter(QStringLiteral("flex_key_down_or_edit")),
              QStringList{QStringLiteral("flex_key_down_or_edit KeyUp 13 0 ") + dayFirstText(vb::Date())});
    EXPECT_TRUE(sent.isEmpty());

    // Update mode starts the picker on today; Enter confirms the picker's
    // date in the field.
    screen->calls.clear();
    screen->state.sw_show = QStringLiteral("IDKUN");
    field(1)->setText(QStringLiteral("01/02/2026"));
    focus(1);
    open(1);
    QTest::keyClick(picker(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(screen->calls.filter(QStringLiteral("flex_key_down_or_edit")).isEmpty());
    // The field held 01/02/2026 before the picker opened, so today's date in the record shows that
    // Enter took the picker's value and not the older text.
    EXPECT_EQ(sentOps(), QStringList{QStringLiteral("AFTER|fld_1|1|") + dayFirstText(vb::Date())});
}

TEST_F(DatePicker, InTheGridItStartsFromTodayOverTheCellAndLeavingHidesIt) {
    form({dateField(), FieldDef()});
    screen->state.sw_show = QStringLiteral("zar");
    flex().show();
    flex().setTextMatrix(1, 1, QStringLiteral("05/04/2026"));
    flex().setRow(1);
    flex().setCol(1);
    // The cell is chosen by the grid's current row and column, and index 0 is passed instead of a
    // field number. Its own 05/04/2026 is not taken over: the picker still starts on today.
    open(0);
    EXPECT_EQ(picker()->date(), vb::Date());
    EXPECT_EQ(picker()->parentWidget(), screen->flex) << "laid over the grid's cell";
    EXPECT_TRUE(picker()->isVisible());
    // A hidden widget cannot take the focus, so the text box is shown first; the focus leaving the
    // picker is what hides it.
    screen->txt_curr_text->show();
    screen->txt_curr_text->setFocus();
    settle();
    EXPECT_FALSE(picker()->isVisible());
}

class CheckBoxField : public testing::FormFieldTest {
protected:
    QCheckBox* check() { return screen->chk_sadot[0]; }
    void SetUp() override {
        FormFieldTest::SetUp();
        FieldDef yesNo;
        yesNo.type = QStringLiteral("502");
        form({FieldDef(), yesNo});
        // The Tag carries the field number. Box 0 serves field 2, so the box's index cannot stand
        // in for the number of the field it writes.
        check()->setProperty("Tag", QStringLiteral("2"));
        check()->show();
    }
};

TEST_F(CheckBoxField, AClickWritesTheYesOrNoLetterAndPressesEnter) {
    const struct {
        bool rtl;
        const char* yes;
        const char* no;
    } cases[] = {{true, "כ", "ל"}, {false, "y", "n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtl);
        foundationState().sw_rtl = c.rtl;
        sent.clear();
        // Unchecking by code does not emit clicked, so each case starts from "no" with nothing
        // sent, and the first click means "yes".
        check()->setChecked(false);
        QTest::mouseClick(check(), Qt::LeftButton);
        settle();
        EXPECT_EQ(field(2)->Text(), QString::fromUtf8(c.yes));
        EXPECT_EQ(flex().TextMatrix(1, 2), field(2)->Text()) << "the record holds the letter too";
        EXPECT_EQ(screen->paging.curr_col_sade, 2);
        // The first click has sent a record, and a click made while the client waits for the host
        // only beeps, so the answer is played before the second click.
        hostContinues();
        QTest::mouseClick(check(), Qt::LeftButton);
        settle();
        EXPECT_EQ(field(2)->Text(), QString::fromUtf8(c.no));
        // The host gets the same two Hebrew letters in both directions, even where the field
        // itself shows y and n.
        EXPECT_EQ(sentOps(), (QStringList{QStringLiteral("AFTER|fld_2|2|כ"), QStringLiteral("AFTER|fld_2|2|ל")}))
            << "the host reads the letters";
        hostContinues();
    }
}

TEST_F(CheckBoxField, WhileTheHostWorksAClickOnlyBeeps) {
    sessionState().sw_wait_continue = true;
    screen->chk_sadot_Click(0);
    EXPECT_TRUE(field(2)->Text().isEmpty());
    EXPECT_EQ(beeps, QList<int>{msgbox::AsteriskBeep});
    // The flag lives in the session state and not in the screen, so the test lowers it again
    // itself.
    sessionState().sw_wait_continue = false;
}

} // namespace
} // namespace veltra
