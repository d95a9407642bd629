// The report options frame (defaults, total-line colours, the report font
// carried into the output columns), the help numbers of the boxes, the
// help files and the about frame.

#include "designer_commands_support.h"

#include "grids/flex_sadot.h"
#include "shell/library_version.h"
#include "shell/mdl_general.h"

#include "common_dialog/common_dialog.h"
#include "grid/flex_grid.h"
#include "keyboard/keyboard_layout.h"
#include "office/desktop_opener.h"
#include "vb/vb_color.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>

namespace veltra::qry::testing {
namespace {

// Exercises the report options and the help of the editor by acting on its widgets as a user
// would, then reading the options, the sample label's palette, the help number and the signals
// raised. The helpers send Qt events or emit signals directly, so no real window focus or mouse is
// involved. The colour dialog and the desktop opener are replaced by lambdas that record what they
// were asked. Those lambdas refer to local variables of a test, so TearDown has to remove them.
// start must run before the widgets are used.
class ReportOptionsHelpTest : public DesignerCommandTest {
protected:
    void TearDown() override {
        commondialog::setAnswerer({});
        desktop::setOpener({});
        DesignerCommandTest::TearDown();
    }
    QColor sampleText() const { return editor->lbl_example->palette().color(QPalette::WindowText); }
    QColor sampleBack() const { return editor->lbl_example->palette().color(QPalette::Window); }
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so it
    // is emitted here by hand. A text the box lacks gives index -1 and clears the selection.
    void choose(QComboBox* box, const QString& item) {
        box->setCurrentIndex(box->findText(item));
        emit box->activated(box->currentIndex());
    }
    // Delivers the event straight to the widget, so its handlers run without an active window; the
    // application's focus widget does not change.
    void focus(QWidget* box) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(box, &in);
    }
    void press(QWidget* box, Qt::Key key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(box, &down);
    }
    // Looks the item up by object name and not by its caption. A key that matches no item triggers
    // nothing, so a test must check an effect.
    void menuItem(const char* key) {
        for (QAction* item : editor->toolButton(QStringLiteral("t_help"))->menu()->actions())
            if (item->objectName() == QLatin1String(key))
                item->trigger();
    }
};

TEST_F(ReportOptionsHelpTest, TheDefaultsFillEveryOptionAndLeaveTheWebOptions) {
    start();
    // Both are set before the defaults are applied and are expected unchanged in the table below.
    QString hidden = QStringLiteral("1"), source = QStringLiteral("Web Service");
    editor->setOPE_sw_Hide_sh(hidden);
    editor->setOPE_Cmb_DataSource(source);
    editor->tipul_default_operation_details();
    // The numbers hold red in the lowest byte and blue in the third: 16711680 = 255 * 65536 is
    // pure blue, and 16777215 has all three bytes at 255, which is white.
    EXPECT_EQ(editor->OPE_w_total_sum_fore_color(), QStringLiteral("16711680"));
    EXPECT_EQ(editor->OPE_w_total_sum_back_color(), QStringLiteral("16777215"));
    EXPECT_EQ(sampleText(), QColor(0, 0, 255));
    EXPECT_EQ(sampleBack(), QColor(255, 255, 255));
    EXPECT_EQ(editor->txt_total_sum_fore_color->palette().color(QPalette::Base), QColor(0, 0, 255));
    const std::pair<QString, const char*> values[] = {
        {editor->OPE_sw_main_head(), "כ"},       {editor->OPE_sw_total_sum(), "כ"},
        {editor->OPE_sw_num_pages(), "כ"},       {editor->OPE_sw_show_grid_lines(), "כ"},
        {editor->OPE_sw_middle_sum(), "למעלה"},  {editor->OPE_view_or_print(), "מסך"},
        {editor->OPE_num_copys(), "1"},          {editor->OPE_line_space(), "0"},
        {editor->OPE_sw_list_parm(), "0"},       {editor->OPE_w_font_name(), "Zivori_d2i_rod_2"},
        {editor->OPE_w_font_size(), "9.75"},     {editor->OPE_sw_Hide_sh(), "1"},
        {editor->OPE_Cmb_DataSource(), "Web Service"},
    };
    for (const auto& [value, expected] : values)
        EXPECT_EQ(value, u(expected));
    EXPECT_EQ(editor->combo_main_head->count(), 2);
    EXPECT_EQ(editor->combo_view_or_print->count(), 2);
    EXPECT_TRUE(editor->cmd_total_sum_fore_color->isEnabled());
    EXPECT_TRUE(editor->cmd_total_sum_back_color->isEnabled());
    // The colour boxes cannot be typed in; the buttons beside them are the way to change a colour.
    EXPECT_FALSE(editor->txt_total_sum_fore_color->isEnabled());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ReportOptionsHelpTest, TheTotalLineBoxSwitchesTheColourButtonsAndTheDialogSetsTheColour) {
    start();
    choose(editor->combo_total_sum, u("ל"));
    EXPECT_FALSE(editor->cmd_total_sum_fore_color->isEnabled());
    EXPECT_FALSE(editor->cmd_total_sum_back_color->isEnabled());
    choose(editor->combo_total_sum, u("כ"));
    EXPECT_TRUE(editor->cmd_total_sum_fore_color->isEnabled());

    QList<commondialog::Request> asked;
    bool accept = false;
    // The answer carries a colour even when it is not accepted. The cancelled click thus proves
    // that the editor looks at accepted before it takes the colour.
    commondialog::setAnswerer([&](const commondialog::Request& r) {
        asked << r;
        commondialog::Answer a;
        a.accepted = accept;
        a.color = QColor(10, 20, 30);
        return a;
    });
    editor->cmd_total_sum_back_color->click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].kind, commondialog::Kind::Color);
    EXPECT_EQ(asked[0].color, QColor(255, 255, 255)) << "opens on the box's colour";
    EXPECT_EQ(editor->OPE_w_total_sum_back_color(), QStringLiteral("16777215")) << "cancelled";
    EXPECT_EQ(sampleBack(), QColor(255, 255, 255));
    // The lambda holds accept by reference, so the next dialog is accepted without a new answerer.
    accept = true;
    editor->cmd_total_sum_fore_color->click();
    EXPECT_EQ(asked[1].color, QColor(0, 0, 255));
    // With red lowest this comes to 10 + 20 * 256 + 30 * 65536 = 1971210.
    EXPECT_EQ(editor->OPE_w_total_sum_fore_color(), QString::number(vb::colorNumber(QColor(10, 20, 30))));
    EXPECT_EQ(sampleText(), QColor(10, 20, 30));
    EXPECT_EQ(sampleBack(), QColor(255, 255, 255));
    // The client's colour goes through the same setter.
    QString colour = QStringLiteral("255");
    // 255 fills just the lowest byte, so the sample's background turns pure red.
    editor->setOPE_w_total_sum_back_color(colour);
    EXPECT_EQ(sampleBack(), QColor(255, 0, 0));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ReportOptionsHelpTest, ChoosingAFontWritesItIntoTheFontCellsThatHoldOne) {
    start();
    // Column 2 is the one font cell with content. The new font must replace Arial there, while
    // columns 1 and 3 stay empty.
    editor->Set_flex_sadot_text(QStringLiteral("Arial"), kRowFontProps, 2);
    // The item ends in a blank, and the cell must receive the name without it.
    editor->combo_font_name->addItem(QStringLiteral("NewFont "));
    choose(editor->combo_font_name, QStringLiteral("NewFont "));
    EXPECT_EQ(editor->Get_flex_sadot_text(kRowFontProps, 2), QStringLiteral("NewFont"));
    EXPECT_EQ(editor->Get_flex_sadot_text(kRowFontProps, 1), QString());
    EXPECT_EQ(editor->Get_flex_sadot_text(kRowFontProps, 3), QString());
}

TEST_F(ReportOptionsHelpTest, TheBoxesHandTheirHelpNumbersToTheClient) {
    start();
    QList<qint32> seen;
    // Focus numbers are added as they are and pop-up requests negated, so one list shows the kind
    // and the order of the signals. The number is read inside the slot, so the editor has to set
    // it before it raises the signal.
    QObject::connect(editor.get(), &FormulaEditor::UpdHelpIdx, [&] { seen << editor->help_idx(); });
    QObject::connect(editor.get(), &FormulaEditor::PopUpHelp, [&] { seen << -editor->help_idx(); });
    focus(editor->combo_view_or_print);
    focus(editor->combo_num_pages);
    // Two boxes share number 600, and the second focus still raises the signal although the number
    // does not change.
    EXPECT_EQ(seen, (QList<qint32>{600, 600}));
    seen.clear();
    press(editor->txt_font_size, Qt::Key_A);
    EXPECT_TRUE(seen.isEmpty());
    // The font size box never received focus here, so the key handler must set 700 itself before
    // it asks for the pop-up.
    press(editor->txt_font_size, Qt::Key_F1);
    EXPECT_EQ(seen, QList<qint32>{-700});
    EXPECT_EQ(editor->help_idx(), 700);
    seen.clear();
    const std::pair<QWidget*, qint32> numbers[] = {
        {editor->combo_main_head, 100}, {editor->combo_total_sum, 200}, {editor->combo_middle_sum, 300},
        {editor->txt_line_space, 400},  {editor->combo_show_grid_lines, 500}, {editor->combo_font_name, 700},
        {editor->combo_type_sh, 900},   {editor->combo_NameSheilta, 910}, {editor->combo_NoSheilta, 930},
    };
    for (const auto& [box, number] : numbers) {
        focus(box);
        EXPECT_EQ(editor->help_idx(), number) << box->objectName().toStdString();
    }
    // Nine boxes, nine signals: one per focus, with no pop-up among them.
    EXPECT_EQ(seen.size(), 9);
    // The name box first switches the keyboard to Hebrew.
    press_alt_shift(QStringLiteral("eng"));
    // The layout was put to English just before, so finding the Hebrew one active afterwards is
    // the work of this focus.
    focus(editor->combo_NameSheilta);
    EXPECT_EQ(keyboard::activeLayout(), 0x040D040Du);
    // Moving over the frame takes the help number back to 0, so a number left from a box does not
    // stay in force.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(editor->frm_details, &move);
    EXPECT_EQ(editor->help_idx(), 0);
    EXPECT_EQ(events.last(), QStringLiteral("MouseMove"));
}

TEST_F(ReportOptionsHelpTest, TheHelpItemsHandTheirFilesToTheDesktopOpener) {
    start();
    const QString folder = base() + QStringLiteral("help_duv/");
    QDir().mkpath(folder);
    veltra::testing::writeFileBytes(folder + QStringLiteral("formula_editor.htm"), "<html></html>");
    veltra::testing::writeFileBytes(folder + QStringLiteral("RODEDUZ_E2Z.HLP"), "help");
    QStringList opened;
    desktop::setOpener([&](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    });
    menuItem("t_help_html");
    ASSERT_EQ(opened.size(), 1);
    // Canonical paths are compared because one file can be spelled in different ways.
    // canonicalFilePath is empty for a missing file, so this check has to come before the page is
    // removed.
    EXPECT_EQ(QFileInfo(opened[0]).canonicalFilePath(),
              QFileInfo(folder + QStringLiteral("formula_editor.htm")).canonicalFilePath());
    EXPECT_EQ(events, QStringList{QStringLiteral("Help")});
    menuItem("t_help_idx");
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[1].endsWith(QStringLiteral("help_duv/RODEDUZ_E2Z.HLP"))) << opened[1].toStdString();
    EXPECT_EQ(events.size(), 1) << "the index raises nothing";
    // A missing page is not reported.
    QFile::remove(folder + QStringLiteral("formula_editor.htm"));
    // The button takes the same way as the page item: the event is still raised, but with the page
    // gone the opener is not called.
    editor->Toolbar1_ButtonClick(QStringLiteral("t_help"));
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(events.last(), QStringLiteral("Help"));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ReportOptionsHelpTest, TheAboutFrameShowsTheVersionAtItsScaledPlace) {
    EXPECT_EQ(versionText({2, 3, 45}), QStringLiteral("Version 2.3.45"));
    struct Case {
        int width;
        // The second argument of start is 600 in both cases, yet top and height double along with
        // left and width. The factor therefore follows the width: 1600 / 800 = 2.
        double factor;
    } const cases[] = {{800, 1}, {1600, 2}};
    for (const Case& c : cases) {
        // A new editor for each width, so the second case does not start from geometry and state
        // the first one left.
        editor.reset(ObjectFactory::createAs<FormulaEditor>(QStringLiteral("QryComposer.FormulaEditor")));
        start(c.width, 600, 800);
        menuItem("t_about");
        EXPECT_EQ(editor->lbl_version->text(), versionText(qryComposerVersion()));
        EXPECT_TRUE(editor->lbl_version->text().startsWith(QStringLiteral("Version ")));
        const DesignerElement* frame = editor->elements().find(QStringLiteral("frm_about"));
        EXPECT_EQ(frame->left, 3000 * c.factor);
        EXPECT_EQ(frame->top, 2000 * c.factor);
        EXPECT_EQ(frame->width, 6000 * c.factor);
        EXPECT_EQ(frame->height, 3100 * c.factor);
        EXPECT_FALSE(editor->frm_about->isHidden());
        // While the frame is open the toolbar and the name box are blocked; closing it must
        // release the toolbar again.
        EXPECT_FALSE(editor->Toolbar1->isEnabled());
        EXPECT_FALSE(editor->combo_NameSheilta->isEnabled());
        editor->img_close_about_Click();
        EXPECT_TRUE(editor->frm_about->isHidden());
        EXPECT_TRUE(editor->Toolbar1->isEnabled());
    }
}

} // namespace
} // namespace veltra::qry::testing
