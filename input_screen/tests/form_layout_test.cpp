// The form view: where the layout puts captions and fields in both reading
// directions, the elements it loads and unloads, and the switch between
// grid and form that keeps the record and the field.

#include "kelet_test_support.h"

#include "VlpTextBox.h"
#include "control_place.h"
#include "geometry/twips.h"
#include "navigation.h"
#include "foundation_state.h"
#include "mdl_arr_window.h"
#include "window_update/window_update.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>

namespace veltra {
namespace {

using testing::FieldDef;
using testing::KeletTest;

// A caption of n letters, as the host sends it.
QString caption(int n) { return QString(n, QChar(0x05D0)); }

class FormLayoutTest : public KeletTest {
protected:
    void SetUp() override {
        KeletTest::SetUp();
        foundationState().sw_rtl = true;
        record.style = QStringLiteral("both ");
        windowRegistryState().arr_window[0].style = record.style;
        // The window is 12000 twips wide at the main window's left edge.
        frame()->setGeometry(0, 0, twips::toPixels(12000), twips::toPixels(6000));
    }
    QMdiSubWindow* frame() { return qobject_cast<QMdiSubWindow*>(screen->parentWidget()); }

    // Fields with captions of these lengths and these form widths, laid
    // out in the form.
    void form(const QList<std::pair<int, int>>& fields) {
        QList<FieldDef> defs;
        for (const auto& f : fields) {
            FieldDef d;
            d.teur = caption(f.first);
            defs << d;
        }
        define(defs);
        for (int i = 0; i < fields.size(); ++i)
            screen->arr_sade[i].len_min_rahav = int16_t(fields[i].second);
        screen->state.sw_show = QStringLiteral("rahav");
        screen->draw_rahav();
    }
    int captionLeft(int i) { return place::left(screen->kot[i]); }
    int fieldLeft(int i) { return place::left(screen->sadot[i]); }
    int fieldTop(int i) { return place::top(screen->sadot[i]); }
    // The row pitch: the template field's line and the space under it.
    int pitch() { return screen->sadot[0]->TextHeight() + 30; }
};

TEST_F(FormLayoutTest, TwoColumnsRunFromTheRightEdgeAndWrapToTheNextRow) {
    form({{10, 2000}, {10, 2000}, {10, 2000}});
    EXPECT_EQ(screen->get_max_rohav_kot(), 1300);
    EXPECT_EQ(captionLeft(1), 10300);
    EXPECT_EQ(fieldLeft(1), 8200);
    EXPECT_EQ(fieldTop(1), 120);
    EXPECT_EQ(captionLeft(2), 4300);
    EXPECT_EQ(fieldLeft(2), 2200);
    EXPECT_EQ(fieldTop(2), 120);
    EXPECT_EQ(captionLeft(3), 10300);
    EXPECT_EQ(fieldLeft(3), 8200);
    EXPECT_EQ(fieldTop(3), 120 + pitch());
    EXPECT_GT(pitch(), 30) << "the template reports a line's height";
    EXPECT_EQ(place::width(screen->kot[1]), 1300);
    EXPECT_EQ(place::height(screen->kot[1]), 290);
    EXPECT_EQ(screen->sadot[1]->TextWidth(), 2000);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(screen->sadot[i]->isVisible()) << i;
        EXPECT_EQ(screen->sadot[i]->parentWidget(), screen->picClient) << "inside the scrolling area";
    }
    // The area holds the last field and a margin.
    EXPECT_EQ(place::height(screen->picClient),
              fieldTop(3) + screen->sadot[3]->Height() + 100 + 2 * twips::kPerPixel);
    EXPECT_TRUE(errorRecords().isEmpty()) << errorRecords().join("\n").toStdString();
}

TEST_F(FormLayoutTest, AFieldTooWideForTheSecondColumnGoesToTheNextRow) {
    form({{10, 2000}, {10, 5000}});
    EXPECT_EQ(captionLeft(2), 10300);
    EXPECT_EQ(fieldLeft(2), 5200);
    EXPECT_EQ(fieldTop(2), 120 + pitch());
}

TEST_F(FormLayoutTest, ALongCaptionGetsItsOwnWidthAndGrowsToTheLeft) {
    form({{21, 2000}, {10, 2000}});
    EXPECT_EQ(place::width(screen->kot[1]), 2200);
    EXPECT_EQ(captionLeft(1), 10300 - (2200 - 1300));
    EXPECT_EQ(captionLeft(1) + place::width(screen->kot[1]), 10300 + 1300) << "the same right edge";
    EXPECT_EQ(fieldLeft(1), captionLeft(1) - 2100);
}

TEST_F(FormLayoutTest, AFieldAsWideAsTheWindowIsPlacedAndTheLayoutEnds) {
    // a + K + width = 400 + 1300 + 10300 = the window's 12000.
    form({{10, 10300}, {10, 2000}});
    EXPECT_TRUE(screen->sadot[1]->isVisible());
    EXPECT_EQ(captionLeft(1), 10300);
    EXPECT_EQ(fieldTop(1), 120 + pitch()) << "column 1 of the next row";
    EXPECT_GT(fieldTop(2), fieldTop(1));
}

TEST_F(FormLayoutTest, AFieldMayContinueBesideThePreviousOne) {
    const struct {
        int16_t skip;
        int captionWidth;
        int left;
        bool nextBesideIt; // the next field still finds room on the row
    } cases[] = {
        {70, 500, 8200 - 500 - 2100, false}, // its own caption, as wide as its text and a blank
        {80, 0, 8200 - 360 - 2100, true},    // no caption: beside the previous field's picture
    };
    for (const auto& c : cases) {
        QList<FieldDef> defs(3);
        defs[0].teur = caption(10);
        defs[1].teur = caption(3);
        defs[2].teur = caption(10);
        screen->state.field_count = 0;
        screen->state.field_lines.clear();
        define(defs);
        for (int i = 0; i < 3; ++i)
            screen->arr_sade[i].len_min_rahav = 2000;
        screen->arr_sade[1].skip_flds = c.skip;
        screen->state.sw_show = QStringLiteral("rahav");
        screen->draw_rahav();
        EXPECT_EQ(place::width(screen->kot[2]), c.captionWidth) << c.skip;
        EXPECT_EQ(fieldLeft(2), c.left) << c.skip;
        EXPECT_EQ(fieldTop(2), fieldTop(1)) << c.skip;
        // The next field takes the second column when the continued field
        // left room for its caption, else the next row.
        EXPECT_EQ(fieldLeft(3), c.nextBesideIt ? 2200 : 8200) << c.skip;
        EXPECT_EQ(fieldTop(3), c.nextBesideIt ? 120 : 120 + pitch()) << c.skip;
    }
}

TEST_F(FormLayoutTest, LeftToRightColumnsRunFromTheLeftEdge) {
    foundationState().sw_rtl = false;
    form({{10, 2000}, {10, 2000}});
    // Captions are 2000 wide in the left-to-right interface.
    EXPECT_EQ(captionLeft(1), 300);
    EXPECT_EQ(fieldLeft(1), 300 + 2000 + 400);
    EXPECT_EQ(captionLeft(2), 300 + (12000 - 300) / 2);
    EXPECT_EQ(fieldLeft(2), captionLeft(2) + 2000 + 400);
}

TEST_F(FormLayoutTest, ElementsAreLoadedOnceAndReleasedWhenNoLongerNeeded) {
    form({{10, 2000}, {10, 2000}, {10, 2000}});
    ASSERT_EQ(screen->state.num_sadot_controls, 3);
    QPointer<VlpTextBox> first = screen->sadot[1];
    QPointer<VlpTextBox> third = screen->sadot[3];

    screen->draw_rahav();
    EXPECT_EQ(screen->sadot[1], first.data()) << "not loaded again";

    // A smaller definition drops the third field's elements.
    screen->state.num_sadot = 2;
    screen->draw_rahav();
    EXPECT_EQ(screen->state.num_sadot_controls, 2);
    EXPECT_FALSE(third);
    EXPECT_EQ(screen->sadot.value(3), nullptr);

    // The grid view unloads them all; unloading again changes nothing.
    screen->tipul_zar(QStringLiteral("test"));
    EXPECT_EQ(screen->state.num_sadot_controls, 0);
    EXPECT_FALSE(first);
    screen->unload_elements(QStringLiteral("test"), 1);
    EXPECT_EQ(screen->state.num_sadot_controls, 0);
    ASSERT_NE(screen->sadot[0], nullptr) << "the template stays";
}

TEST_F(FormLayoutTest, TheMaximumLengthFollowsTheMode) {
    form({{10, 2000}});
    screen->arr_sade[0].sade_len = 7;
    const struct {
        const char* mode;
        const char* constr;
        int length;
    } cases[] = {{"rahav", "", 7}, {"IDKUN", "", 7}, {"criteria", "", 0}, {"rahav", "CONSTR_R", 0}};
    for (const auto& c : cases) {
        screen->sadot[1]->setMaxLength(99);
        screen->state.sw_show = QString::fromLatin1(c.mode);
        screen->state.sw_constr = vb::Fixed(QString::fromLatin1(c.constr), 8);
        screen->set_sade_maxlength(1);
        EXPECT_EQ(screen->sadot[1]->MaxLength(), c.length) << c.mode << c.constr;
    }
}

// --- Grid and form -------------------------------------------------------------------

class ViewSwitchTest : public FormLayoutTest {
protected:
    void SetUp() override {
        FormLayoutTest::SetUp();
        define({FieldDef{}, FieldDef{}, FieldDef{}});
        records(5);
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 3; ++c)
                flex().setTextMatrix(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
        screen->state.sw_show = QStringLiteral("zar");
    }
    // The grid's current record and field.
    void at(int row, int field) {
        screen->paging.first_row = 1;
        screen->paging.curr_rec = int16_t(row - 1);
        screen->paging.curr_col_sade = int16_t(field);
        flex().Select(row, field);
    }
};

TEST_F(ViewSwitchTest, GridToFormToGridKeepsTheRecordAndTheField) {
    at(3, 2);
    screen->zar_rahav();
    EXPECT_EQ(screen->state.sw_show, QStringLiteral("rahav"));
    EXPECT_FALSE(flex().isVisible());
    EXPECT_EQ(screen->paging.currentRow(), 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(screen->sadot[i]->Text(), QStringLiteral("r3c%1").arg(i)) << i;
    EXPECT_EQ(screen->paging.curr_col_sade, 2) << "the field kept";

    screen->zar_rahav();
    EXPECT_EQ(screen->state.sw_show, QStringLiteral("zar"));
    EXPECT_TRUE(flex().isVisible());
    EXPECT_EQ(flex().Row(), 3);
    EXPECT_EQ(flex().Col(), 2);
    EXPECT_TRUE(screen->state.sw_deferred_focus);
    EXPECT_EQ(screen->state.num_sadot_controls, 0) << "the form's controls go in the grid view";
}

TEST_F(ViewSwitchTest, TheToggleDoesNothingInCriteriaOrUpdateEntry) {
    for (const char* mode : {"criteria", "IDKUN"}) {
        screen->state.sw_show = QString::fromLatin1(mode);
        screen->zar_rahav();
        EXPECT_EQ(screen->state.sw_show, QString::fromLatin1(mode));
        EXPECT_EQ(screen->state.num_sadot_controls, 0) << mode;
    }
}

TEST_F(ViewSwitchTest, ACriterionIsShownAsTypedAndADocumentScreenShowsNoFields) {
    at(1, 1);
    screen->arr_sade[1].type = QStringLiteral("7");
    screen->arr_sade[1].format = vb::Fixed(QStringLiteral("DD/MM/YYYY"), 26);
    screen->state.sw_constr = vb::Fixed(QStringLiteral("CONSTR_R"), 8);
    screen->zar_rahav();
    flex().setTextMatrix(1, 1, QStringLiteral(">100"));
    flex().setTextMatrix(1, 2, QStringLiteral("010126:020226"));
    screen->disp_tochen_sade_rahav(1);
    screen->disp_tochen_sade_rahav(2);
    EXPECT_EQ(screen->sadot[1]->Text(), QStringLiteral(">100"));
    EXPECT_EQ(screen->sadot[2]->Text(), QStringLiteral("010126:020226"));
    flex().setTextMatrix(1, 2, QStringLiteral("010126"));
    screen->disp_tochen_sade_rahav(2);
    EXPECT_EQ(screen->sadot[2]->Text(), QStringLiteral("01/01/2026")) << "a plain date is put into its picture";

    screen->state.sw_constr = vb::Fixed(QStringLiteral("ט"), 8);
    flex().setTextMatrix(1, 3, QStringLiteral("new"));
    screen->disp_tochen_line_rahav();
    EXPECT_EQ(screen->sadot[3]->Text(), QStringLiteral("r1c3"));
}

// The host opens the form while the main window's drawing is held for its
// answer: the layout holds nothing of its own then, so the screen is drawn
// again with the main window once the host has answered.
TEST_F(FormLayoutTest, AFormLaidOutWhileTheMainWindowIsHeldIsDrawnWhenTheHoldEnds) {
    QWidget* main = screen->window();
    ASSERT_TRUE(window_update::lock(main));
    form({{10, 2000}, {10, 2000}});
    EXPECT_FALSE(screen->updatesEnabled());
    window_update::unlock();
    EXPECT_TRUE(screen->updatesEnabled()) << "the layout's own hold outlasted the main window's";
    EXPECT_TRUE(screen->sadot[1]->updatesEnabled());

    // Without a hold around it the layout gives back what it held.
    form({{10, 2000}, {10, 2000}});
    EXPECT_TRUE(screen->updatesEnabled());
}

} // namespace
} // namespace veltra
