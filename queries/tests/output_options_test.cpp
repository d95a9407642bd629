// The query output options window: it opens on the totals window's
// options, "אישור" writes them back as they stand, "ביטול" writes nothing;
// the font always starts from the station's grid font.

#include "shell_test_support.h"

#include "fault_window_closer.h"
#include "frm_pre_operation_sh.h"
#include "frm_total_sh.h"

#include "common_dialog/common_dialog.h"
#include "geometry/twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace veltra {
namespace {

// The twelve options in the order the window writes them.
QStringList options(const frm_total_sh& t) {
    // The list is a copy, so one taken before a click can be compared with the options after it.
    // Positions matter to the first test, which replaces index 10, the font name, and 11, the font
    // size.
    return {t.sw_main_head, t.sw_total_sum,  t.w_total_sum_fore_color, t.w_total_sum_back_color,
            t.sw_middle_sum, t.line_space,   t.view_or_print,          t.num_copys,
            t.sw_num_pages,  t.sw_show_grid_lines, t.w_font_name,      t.w_font_size};
}

// Each test starts from the same twelve options in the totals window, opens the options window
// over them, and checks what its buttons write back.
class OutputOptionsTest : public testing::ShellTest {
protected:
    // Points at the one shared totals window and is not owned by the test; SetUp fills its options
    // anew, so changes made by an earlier test do not carry over.
    frm_total_sh* totals = nullptr;

    void SetUp() override {
        ShellTest::SetUp();
        // The station's font differs on purpose from the Courier 14 stored in the totals below, so
        // the tests can tell which of the two the window took.
        stationSettings().g_gtw420_klt_2 = QStringLiteral("DejaVu Sans");
        stationSettings().g_grid_font_size = QStringLiteral("11");
        totals = &frm_total_sh::instance();
        totals->sw_main_head = QStringLiteral("ל");
        totals->sw_total_sum = QStringLiteral("כ");
        // Colours are stored as decimal text with red in the lowest byte: 255 is pure red, and
        // 65280, which is 255 * 256, pure green.
        totals->w_total_sum_fore_color = QStringLiteral("255");
        totals->w_total_sum_back_color = QStringLiteral("65280");
        totals->sw_middle_sum = QStringLiteral("למטה");
        totals->line_space = QStringLiteral("2");
        totals->view_or_print = QStringLiteral("מסך");
        totals->num_copys = QStringLiteral("3");
        totals->sw_num_pages = QStringLiteral("ל");
        totals->sw_show_grid_lines = QStringLiteral("ל");
        totals->w_font_name = QStringLiteral("Courier");
        totals->w_font_size = QStringLiteral("14");
    }
    void TearDown() override {
        // The answerer set by the colour test refers to that test's local variables, so it must
        // not outlive the test.
        commondialog::setAnswerer({});
        delete frm_pre_operation_sh::loaded();
        ShellTest::TearDown();
    }
};

TEST_F(OutputOptionsTest, ConfirmingWithoutAChangeWritesTheOptionsBackButTheFont) {
    auto* window = new frm_pre_operation_sh(main.get());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("הגדרות כלליות"));
    EXPECT_EQ(window->size(), twips::toPixels(QSize(7605, 4035)));
    EXPECT_EQ(window->layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window->frm_total_sum->title(), QStringLiteral("שורות סה\"כ לדו\"ח"));
    EXPECT_EQ(window->frm_print->title(), QStringLiteral("הגדרות הדפסה"));
    EXPECT_EQ(window->frm_font->title(), QStringLiteral("גופן"));
    EXPECT_EQ(window->txt_list_parm->text(), QStringLiteral("0"));
    // The window has not been shown, so isVisible() would be false for its whole content.
    // isVisibleTo() tells whether the box would appear once the window does.
    EXPECT_FALSE(window->txt_list_parm->isVisibleTo(window));
    EXPECT_TRUE(window->combo_font_name->isEditable());
    EXPECT_FALSE(window->combo_main_head->isEditable());
    EXPECT_GT(window->combo_font_name->count(), 0) << "the screen's fonts";
    EXPECT_EQ(window->lbl_example->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(window->lbl_example->palette().color(QPalette::Window), QColor(0, 255, 0));
    QStringList expected = options(*totals);
    // The font is the exception to writing back unchanged: the window opened on the station's font
    // and confirming puts that over Courier 14.
    expected[10] = QStringLiteral("DejaVu Sans");
    expected[11] = QStringLiteral("11");
    window->cmd_ok->click();
    EXPECT_EQ(options(*totals), expected);
    EXPECT_EQ(frm_pre_operation_sh::loaded(), nullptr);
    EXPECT_TRUE(errorRecords().isEmpty()) << errorRecords().join(QLatin1Char('\n')).toStdString();
}

TEST_F(OutputOptionsTest, TotalLinesSwitchTheColourButtons) {
    totals->sw_total_sum = QStringLiteral("ל");
    auto* window = new frm_pre_operation_sh(main.get());
    EXPECT_FALSE(window->cmd_total_sum_fore_color->isEnabled());
    EXPECT_FALSE(window->cmd_total_sum_back_color->isEnabled());
    // The buttons must follow a change made in the open window as well as the value it opened on.
    window->combo_total_sum->setCurrentText(QStringLiteral("כ"));
    EXPECT_TRUE(window->cmd_total_sum_fore_color->isEnabled());
    EXPECT_TRUE(window->cmd_total_sum_back_color->isEnabled());
}

TEST_F(OutputOptionsTest, AListValueThatIsNeitherWordOpensOnTheFirstEntry) {
    struct Case {
        const char* middle;
        const char* device;
        int middleIndex;
        int deviceIndex;
    };
    // Index 0 is "למעלה" in the first list and "מדפסת" in the second. Blanks round a word are
    // ignored, so " למטה " still gives index 1, while unknown or empty text falls back to 0.
    const Case cases[] = {
        {"למעלה", "מדפסת", 0, 0}, {" למטה ", " מסך ", 1, 1}, {"x", "y", 0, 0}, {"", "", 0, 0},
    };
    for (const Case& c : cases) {
        totals->sw_middle_sum = QString::fromUtf8(c.middle);
        totals->view_or_print = QString::fromUtf8(c.device);
        auto* window = new frm_pre_operation_sh(main.get());
        EXPECT_EQ(window->combo_middle_sum->currentIndex(), c.middleIndex) << c.middle;
        EXPECT_EQ(window->combo_view_or_print->currentIndex(), c.deviceIndex) << c.device;
        EXPECT_EQ(window->combo_middle_sum->count(), 2);
        // The window is deleted in each round so that the next one opens on the values of its own
        // case.
        delete window;
    }
}

TEST_F(OutputOptionsTest, CancelWritesNothingAndConfirmWritesTextsAsTyped) {
    const QStringList before = options(*totals);
    auto* window = new frm_pre_operation_sh(main.get());
    window->txt_line_space->setText(QStringLiteral("abc"));
    window->txt_num_copys->setText(QStringLiteral("many"));
    window->combo_main_head->setCurrentText(QStringLiteral("כ"));
    window->cmd_cancel->click();
    EXPECT_EQ(options(*totals), before);

    window = new frm_pre_operation_sh(main.get());
    EXPECT_EQ(window->txt_line_space->text(), QStringLiteral("2")) << "each opening starts again";
    // The options are kept as text and the boxes are not checked for numbers, so "abc" goes
    // through to the totals as typed.
    window->txt_line_space->setText(QStringLiteral("abc"));
    window->txt_num_copys->setText(QStringLiteral("many"));
    window->cmd_ok->click();
    EXPECT_EQ(totals->line_space, QStringLiteral("abc"));
    EXPECT_EQ(totals->num_copys, QStringLiteral("many"));
}

TEST_F(OutputOptionsTest, AnEmptyStoredColourIsReportedAndTheDefaultStays) {
    totals->w_total_sum_fore_color.clear();
    // The colour is read while the window is being constructed, so the closer has to exist before
    // that.
    testing::FaultWindowCloser faults;
    auto* window = new frm_pre_operation_sh(main.get());
    EXPECT_TRUE(reported(QStringLiteral(" frm_pre_operation --- set_total_sum_fore_color ")));
    // The default is 255 * 65536, pure blue. The failure stays with this one colour: the
    // background below is still taken from the totals.
    EXPECT_EQ(window->txt_total_sum_fore_color->property("Tag").toString(), QStringLiteral("16711680"));
    EXPECT_EQ(window->txt_total_sum_back_color->property("Tag").toString(), QStringLiteral("65280"));
    // Confirming stores the default in place of the empty text.
    window->cmd_ok->click();
    EXPECT_EQ(totals->w_total_sum_fore_color, QStringLiteral("16711680"));
}

TEST_F(OutputOptionsTest, AColourIsChosenInTheCommonDialogStartingFromTheBoxesColour) {
    QList<QColor> offered;
    QColor answer = QColor(1, 2, 3);
    bool accept = true;
    // This stands in for the dialog and notes the colour it was offered. It captures by reference,
    // so changing accept further down alters the next answer.
    commondialog::setAnswerer([&](const commondialog::Request& r) {
        offered << r.color;
        commondialog::Answer a;
        a.accepted = accept;
        a.color = answer;
        return a;
    });
    auto* window = new frm_pre_operation_sh(main.get());
    window->cmd_total_sum_back_color->click();
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0], QColor(0, 255, 0));
    // The chosen colour 1, 2, 3 is stored as 1 + 512 + 196608 = 197121, red again in the lowest
    // byte.
    EXPECT_EQ(window->txt_total_sum_back_color->property("Tag").toString(),
              QString::number(1 + 2 * 256 + 3 * 65536));
    EXPECT_EQ(window->lbl_example->palette().color(QPalette::Window), QColor(1, 2, 3));
    // The answer still carries the colour 1, 2, 3, so a tag that stays at 255 shows that the
    // colour of a refused dialog is not used.
    accept = false;
    window->cmd_total_sum_fore_color->click();
    EXPECT_EQ(window->txt_total_sum_fore_color->property("Tag").toString(), QStringLiteral("255"));
}

} // namespace
} // namespace veltra
