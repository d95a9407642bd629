// The host's commands on fields and on the screen (DISP_FLD, DISP_COLOR,
// LOCKED, CLEAR_WIN, DRAW_FRM), its field attribute updates (IDKUN_FLD), the
// form's captions and caption columns, and the activation's PASS_WIN.

#include "VlpTextBox.h"
#include "inner_parts.h"
#include "kelet_test_support.h"

#include "VORIREV.h"
#include "foundation_state.h"
#include "frm_print.h"
#include "mdl_arr_window.h"
#include "mdl_system.h"
#include "session_state.h"
#include "station_settings.h"
#include "vb/vb_color.h"
#include "z2u_word.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>

namespace veltra {
namespace {

using testing::FieldDef;
using testing::KeletTest;

class DisplayCommandsTest : public KeletTest {
protected:
    // Field 2 is the left-to-right one, whose values the grid holds reversed. setPage(0, 1) makes
    // grid row 0 + 1 = 1 the current record, the row the commands below act on.
    void build() {
        FieldDef latin;
        latin.type = "555";
        define({FieldDef{}, latin, FieldDef{}});
        records(2);
        screen->paging.setPage(0, 1);
    }
};

TEST_F(DisplayCommandsTest, AColourPrefixPaintsTheCellAndCountsInTheHeader) {
    build();
    // The value starts with an 18-character prefix: nine digits of background, here red 255, green
    // 0, blue 0, then nine for the text colour, here blank. What follows the prefix is the cell's
    // text.
    host("DISP_COLOR", "fld_1", "1", QStringLiteral("255000000") + QString(9, ' ') + "v1");
    EXPECT_EQ(flex().TextMatrix(1, 1), "v1");
    EXPECT_EQ(flex().CellBackColor(1, 1), QColor(255, 0, 0));
    // The cell data keeps the colour as a single number, red + 256 * green + 65536 * blue, which
    // for pure red is 255, padded with blanks to 20 characters.
    EXPECT_EQ(flex().CellData(1, 1).toString(), QStringLiteral("255") + QString(17, ' '));
    // The header cell of the column counts its coloured cells. The count is not taken down when a
    // colour goes, as the next step shows.
    EXPECT_EQ(flex().CellData(0, 1).toString(), "1");

    // No colours: the field-state colour back, no colour data, the count kept.
    host("DISP_COLOR", "fld_1", "1", QString(18, ' ') + "v2");
    EXPECT_EQ(flex().TextMatrix(1, 1), "v2");
    EXPECT_EQ(flex().CellBackColor(1, 1).rgb(),
              vb::colorFromNumber(foundationState().g_general->convert_constants("regular_col")).rgb());
    EXPECT_EQ(flex().CellData(1, 1).toString(), "");
    EXPECT_EQ(flex().CellData(0, 1).toString(), "1");

    // A text colour in characters 10-18 is the cell's, and a negative
    // number keeps it rather than taking the negative-number colour.
    host("DISP_COLOR", "fld_1", "1", QString(9, ' ') + QStringLiteral("000255000") + "-5");
    EXPECT_EQ(flex().TextMatrix(1, 1), "-5");
    EXPECT_EQ(flex().CellForeColor(1, 1), QColor(0, 255, 0));
}

TEST_F(DisplayCommandsTest, AColourReachesARowPastTheShortIntegerRange) {
    build();
    // Row 40000 in a 16-bit integer would wrap to 40000 - 65536 = -25536. Rows count from 0, so
    // 40002 of them make 40000 a real row.
    flex().setRows(40002);
    screen->tipul_disp_color(QString(), 1, QStringLiteral("255000000") + QString(9, ' '), 40000, false);
    EXPECT_EQ(flex().CellBackColor(40000, 1), QColor(255, 0, 0));
    EXPECT_EQ(flex().CellData(40000, 1).toString(), QStringLiteral("255") + QString(17, ' '));
}

TEST_F(DisplayCommandsTest, AFieldValueIsTurnedForItsTypeAndABadNumberChangesNothing) {
    build();
    host("DISP_FLD", "fld_2", "2", "ABC");
    EXPECT_EQ(flex().TextMatrix(1, 2), "CBA");
    // Field numbers start at 1, so 0 names no column. The valid name fld_1 beside it does not
    // rescue the command, and the value must not land in any of the three columns.
    host("DISP_FLD", "fld_1", "0", "zzz");
    for (int c = 1; c <= 3; ++c)
        EXPECT_NE(flex().TextMatrix(1, c), "zzz");
}

TEST_F(DisplayCommandsTest, ALockedRecordRefusesEditingAndShowsItsPicture) {
    build();
    flex().Select(1, 1);
    // A message is put up first so that its removal by the unlock below can be seen; without the
    // check that it is there, the last expectation would pass on a line that was empty all along.
    display_hodaa(QStringLiteral("no_more_rows"));
    ASSERT_FALSE(main->Status_Msg_text->text().isEmpty());
    host("LOCKED", "כ");
    EXPECT_EQ(flex().Editable(), grid::EditNone);
    EXPECT_EQ(flex().CellPicture(1, 0), "locked_curr_rec");
    EXPECT_TRUE(screen->get_sw_locked_row());
    host("LOCKED", "ל");
    EXPECT_EQ(flex().Editable(), grid::EditKeyboard);
    EXPECT_EQ(flex().CellPicture(1, 0), "curr_rec");
    EXPECT_TRUE(main->Status_Msg_text->text().isEmpty());
}

TEST_F(DisplayCommandsTest, DiscardingTheDefinitionLeavesOneColumnAndNoRecords) {
    build();
    host("DRAW_FRM", QString());
    EXPECT_EQ(screen->state.field_count, 0);
    // What remains is the record number column, the header row and one empty row.
    EXPECT_EQ(flex().Cols(), 1);
    EXPECT_EQ(flex().Rows(), 2);
    EXPECT_EQ(screen->paging.num_row_key, -1);
    EXPECT_TRUE(shellState().sw_draw_frm);
}

TEST_F(DisplayCommandsTest, ClearingADocumentScreenEmptiesItsDocumentQuietly) {
    screen->state.sw_show = "rahav";
    screen->state.sw_constr = QStringLiteral("ט").leftJustified(8);
    FieldDef text;
    text.type = "16";
    define({text});
    // The assertion ends the test here if the document box was not made, before the pointer is
    // used.
    ASSERT_NE(screen->txt_sade_txt, nullptr);
    screen->txt_sade_txt->setText("some text");
    host("CLEAR_WIN", "W_ORDERS");
    EXPECT_TRUE(screen->txt_sade_txt->Text().trimmed().isEmpty());
    // The box's events must be on again after the quiet clearing, or later changes in the document
    // would go unnoticed.
    EXPECT_FALSE(screen->txt_sade_txt->t_DisableEvents);
    // Another window's name leaves the screen alone.
    screen->txt_sade_txt->setText("kept");
    host("CLEAR_WIN", "OTHER");
    EXPECT_EQ(screen->txt_sade_txt->Text().trimmed(), "kept");
}

TEST_F(DisplayCommandsTest, AnAttributeUpdateRefreshesOnlyWhatItTouched) {
    build();
    // The marker overwrites the header's caption. It survives until the column is set up again,
    // which puts the defined caption back, so it tells whether a refresh took place.
    flex().setTextMatrix(0, 1, "stale");
    QString line = testing::FixedLine(147).at(51, "כ").at(121, "12").text();
    screen->calls.clear();
    host("IDKUN_FLD", "fld_1", "1", line);
    // The field table counts from 0 while the host counts from 1, so field 1 is entry 0. The entry
    // changes as soon as the update arrives; the grid's column waits for EOF.
    EXPECT_EQ(screen->arr_sade[0].hova, "כ");
    EXPECT_EQ(screen->arr_sade[0].len_min_zar, 1300);
    host("IDKUN_FLD", "EOF");
    EXPECT_EQ(flex().TextMatrix(0, 1), QStringLiteral("שדה")) << "the column was set up again";
    EXPECT_FALSE(screen->calls.contains("refresh_kot_zar"));
    EXPECT_EQ(screen->state.num_idkun_sadot, 0);

    // A caption change refreshes the captions; a field number past the
    // table is written down and changes nothing.
    host("IDKUN_FLD", "fld_2", "2", testing::FixedLine(147).at(1, "cba").text());
    // Field 9 becomes index 8, past a table of three fields, and that index is the one named in
    // the error record.
    host("IDKUN_FLD", "fld_9", "9", line);
    host("IDKUN_FLD", "EOF");
    EXPECT_TRUE(screen->calls.contains("refresh_kot_zar"));
    EXPECT_EQ(flex().TextMatrix(0, 2), "cba");
    EXPECT_TRUE(errorRecords().join("\n").contains("SUB: idkun_record_fld, cnt_sade = 8"));
}

// The updates are gathered until EOF, and the column is then set up again just for attributes that
// change how it looks or is entered. A check or a format is taken in without touching the grid.
TEST_F(DisplayCommandsTest, EachAttributeThatShapesTheColumnRefreshesTheScreenAlone) {
    build();
    const struct {
        int column;
        const char* value;
        bool refreshed;
    } cases[] = {
        {51, "כ", true},     // mandatory
        {53, "12", true},    // length
        {58, "1", true},     // type
        {121, "12", true},   // grid width
        {131, "ע", false},   // check
        {63, "##", false},   // format
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // The definition is built once for all the cases, and a refreshing case rewrites the
        // header, so the marker and the call list are set afresh on each pass.
        flex().setTextMatrix(0, 1, "stale");
        screen->calls.clear();
        host("IDKUN_FLD", "fld_1", "1", testing::FixedLine(147).at(c.column, QString::fromUtf8(c.value)).text());
        EXPECT_EQ(flex().TextMatrix(0, 1), "stale") << "nothing before the end";
        host("IDKUN_FLD", "EOF");
        EXPECT_EQ(flex().TextMatrix(0, 1), c.refreshed ? QStringLiteral("שדה") : QStringLiteral("stale"));
        EXPECT_FALSE(screen->calls.contains("refresh_kot_zar"));
        EXPECT_EQ(screen->state.num_idkun_sadot, 0);
    }
}

class FormValuesTest : public KeletTest {
protected:
    void form(const QList<FieldDef>& fields) {
        screen->state.sw_show = "rahav";
        define(fields);
        // Entry 0 of both lists is a null placeholder, so caption and field n stand at index n,
        // unlike arr_sade, where field n is entry n - 1. The widgets are created as children of
        // the screen.
        screen->kot = {nullptr};
        screen->sadot = {nullptr};
        for (int n = 1; n <= fields.size(); ++n) {
            screen->kot << new QLabel(screen);
            screen->sadot << new VlpTextBox(screen);
        }
    }
};

TEST_F(FormValuesTest, ALookupCaptionReadsAsALink) {
    FieldDef lookup;
    lookup.iturit = "כ";
    form({lookup, FieldDef{}});
    // The station's own underline setting is switched off, so an underline found on the caption
    // can come only from its being a lookup.
    stationSettings().sw_font_underline = false;
    screen->set_caption_kot(1, "abc", "כ", " ");
    QLabel* label = screen->kot[1];
    EXPECT_EQ(label->text(), " cba");
    EXPECT_TRUE(label->font().underline());
    EXPECT_EQ(label->property("MousePointer").toInt(), 99);
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    // A hidden field's caption is no link.
    screen->set_caption_kot(2, "abc", "כ", "ה");
    EXPECT_FALSE(screen->kot[2]->font().underline());
    // In the rows view the caption goes to the grid's header.
    screen->state.sw_show = "zar";
    screen->set_caption_kot(1, "xyz", "כ", " ");
    EXPECT_EQ(flex().TextMatrix(0, 1), "zyx");
}

TEST_F(FormValuesTest, CaptionColumnsStandByTheInterfaceDirection) {
    QList<int16_t> lefts;
    foundationState().sw_rtl = false;
    kelet::set_arr_left_kot(3, lefts, 9300, 1000, 200);
    // Entry 0 is unused, so the comparison starts at 1. Left to right, the three columns start at
    // 300 and go up by 3000.
    EXPECT_EQ(lefts.mid(1), (QList<int16_t>{300, 3300, 6300}));
    foundationState().sw_rtl = true;
    kelet::set_arr_left_kot(3, lefts, 9300, 1000, 200);
    // Right to left, the first caption stands furthest right, at 8100, which is 9300 - 1000 - 200,
    // and the next ones go down by 3100, a third of 9300. The list is reused from the first call,
    // so its old positions must be replaced and not added to.
    EXPECT_EQ(lefts.mid(1), (QList<int16_t>{8100, 5000, 1900}));
}

TEST_F(FormValuesTest, APasswordFieldShowsAsterisks) {
    FieldDef secret;
    secret.type = "503";
    form({secret});
    screen->sadot[1]->txt->setText("abc");
    screen->set_sade_properties_rahav(screen->arr_sade[0], 1);
    // Only the display is masked, one asterisk for each of the three characters; the text was set
    // before the properties and is masked all the same.
    EXPECT_EQ(screen->sadot[1]->txt->displayText(), "***");
}

class ActivationTest : public KeletTest {};

TEST_F(ActivationTest, MovingToAnotherScreenTellsTheHostOnce) {
    // Two screens opened (the second in front), each of its own program,
    // and the host has answered: no switch on record.
    window_details first = testing::yesRecord(2, "W1");
    first.prog_name = QStringLiteral("P1").leftJustified(20);
    window_details second = testing::yesRecord(3, "W2");
    second.prog_name = QStringLiteral("P2").leftJustified(20);
    auto* w1 = openScreen(first);
    QCoreApplication::processEvents();
    auto* w2 = openScreen(second);
    QCoreApplication::processEvents();
    auto frameOf = [](QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); };
    ASSERT_EQ(main->mdi->activeSubWindow(), frameOf(w2));
    ipus_active_deactive_parms();
    // Opening the screens leaves records and a wait behind. Both are cleared so that the single
    // record counted below can come only from the switch.
    sessionState().sw_wait_continue = false;
    sent.clear();

    // The user brings W1 to the front: W2 is left, W1 entered (the window
    // events the screen's load connects, which these screens have not had).
    main->mdi->setActiveSubWindow(frameOf(w1));
    w2->Form_Deactivate();
    w1->Form_Activate();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].op, "PASS_WIN");
    EXPECT_EQ(sent[0].obj, "");
    EXPECT_EQ(sent[0].obj_num, "");
    // The data names the screen being left and the header the one entered, each as a window name
    // and a program name padded to 20 characters.
    EXPECT_EQ(sent[0].data, QStringLiteral("W2                  P2                  "));
    EXPECT_EQ(sent[0].header, QStringLiteral("W1                  P1                  ") + QString(18, ' '));

    // Back before the host answered: nothing more.
    main->mdi->setActiveSubWindow(frameOf(w2));
    // The wait begun by the first switch is still on, so going back to W2 must not send a second
    // PASS_WIN.
    w1->Form_Deactivate();
    w2->Form_Activate();
    EXPECT_EQ(sent.size(), 1);
}

// The preview's closing is known until a screen is activated, also one
// that gives the focus back to another screen at once.
TEST_F(ActivationTest, TheReportPreviewClosingIsKnownUntilAScreenIsActivated) {
    ShellState& shell = shellState();
    for (const QString& pulling : {QString(), QStringLiteral("W_OTHER")}) {
        // The preview need not be shown: creating and deleting it is enough to raise the flag.
        delete new frm_print;
        EXPECT_TRUE(foundationState().sw_back_from_preview);
        // An empty name lets the activated screen keep the focus, while W_OTHER stands for a
        // screen that pulls it back. The flag must fall on both paths, so the activation may not
        // return early with it still up.
        shell.g_prev_win_name = pulling;
        screen->Form_Activate();
        EXPECT_FALSE(foundationState().sw_back_from_preview) << pulling.toStdString();
    }
}

} // namespace
} // namespace veltra
