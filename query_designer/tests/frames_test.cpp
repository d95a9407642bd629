// The pseudo-modal frames and the numbered messages.

#include "designer_test_support.h"

#include "grid/flex_grid.h"
#include "richtext/rich_text_box.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolBar>

namespace veltra::qry::testing {
namespace {

// Checks the frames that act as dialogs inside the designer, and the message boxes it raises.
// While a frame is open, open_or_close_modal_win keeps the tool bar, header and details disabled.
// The copy window and the generator list share fram_modal_win, and StatusForRead holds the word
// that tells which of them is open, or REGULAR for neither. The tipul_fram methods set that word
// and show the frame, and img_close_Click decides by the word what to close. Message boxes are
// collected in boxes instead of being answered by hand.
class FramesTest : public DesignerTest {};

TEST_F(FramesTest, MessagesShowByCodeInTheDesignersBox) {
    // Codes 0 and 15 have no text, yet a box still appears, with an empty message.
    struct Case {
        int code;
        const char* text;
    } cases[] = {
        {0, ""},
        {15, ""},
        {11, "לא נבחר אופרטור "},
        {14, "המספר צריך להיות בין 1 ל 32767"},
        {1, "לא תתכן כותרת ללא סוג"},
        {8, "משפט ה- SQL חייב להתחיל ב- SELECT"},
    };
    for (const Case& c : cases) {
        boxes.clear();
        editor->display_msg(c.code, msgbox::Critical, msgbox::OkOnly);
        ASSERT_EQ(boxes.size(), 1) << c.code;
        EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.text)) << c.code;
        EXPECT_EQ(boxes[0].title, QString::fromUtf8("אשף השאילתות"));
        // The caller passes only Critical and OkOnly; display_msg adds RightToLeft itself.
        EXPECT_EQ(boxes[0].style, msgbox::Critical | msgbox::RightToLeft);
    }
}

TEST_F(FramesTest, OpeningAFrameDisablesExactlyTheToolBarHeaderAndDetails) {
    start();
    QList<QWidget*> disabled = {editor->Toolbar1,    editor->combo_NameSheilta, editor->combo_user,
                                editor->combo_NoSheilta, editor->txt_formula,   editor->flex_sadot,
                                editor->flex_db,     editor->flex_screen,       editor->flex_func,
                                editor->SSTab1,      editor->cmd_resize[0],     editor->cmd_resize[1],
                                editor->cmd_resize[2]};
    // In Qt a child of a disabled widget is disabled too, so these three also show that no parent
    // they share with the others was switched off as a whole.
    QList<QWidget*> untouched = {editor->combo_type_sh, editor->txt_long_NameSheilta, editor->TxtMenuEnter};
    editor->open_or_close_modal_win(true);
    for (QWidget* w : disabled)
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    for (QWidget* w : untouched)
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    editor->open_or_close_modal_win(false);
    for (QWidget* w : disabled + untouched)
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(FramesTest, TheSharedFrameIsPlacedByItsWindowsWord) {
    start();
    struct Case {
        const char* kind;
        // Figures are left, top, width and height. The hataka frame is 1000 wider and starts 1000
        // further left, so both right edges are at 8895 (1760 + 7135 and 2760 + 6135). The close
        // box ends with the strip: 6880 + 240 = 7120. Letter case counts: "HATAKA" gets the same
        // layout as duv_list, although StatusForRead uses that very spelling.
        double frame[4], strip[4], caption[4], close[4];
    } cases[] = {
        {"hataka", {1760, 1920, 7135, 3495}, {0, 0, 7120, 255}, {5380, 0, 1395, 240}, {6880, 0, 240, 210}},
        {"duv_list", {2760, 1920, 6135, 3495}, {0, 0, 6120, 255}, {4380, 0, 1395, 240}, {5880, 0, 240, 210}},
        {"HATAKA", {2760, 1920, 6135, 3495}, {0, 0, 6120, 255}, {4380, 0, 1395, 240}, {5880, 0, 240, 210}},
    };
    for (const Case& c : cases) {
        editor->move_element_on_frm_modal(QString::fromLatin1(c.kind));
        const std::pair<const char*, const double*> parts[] = {
            {"fram_modal_win", c.frame}, {"Shape1", c.strip}, {"lbl_caption", c.caption}, {"img_close", c.close}};
        for (const auto& [name, g] : parts) {
            const DesignerElement* e = editor->elements().find(QString::fromLatin1(name));
            EXPECT_EQ(e->left, g[0]) << c.kind << " " << name;
            EXPECT_EQ(e->top, g[1]) << c.kind << " " << name;
            EXPECT_EQ(e->width, g[2]) << c.kind << " " << name;
            EXPECT_EQ(e->height, g[3]) << c.kind << " " << name;
        }
    }
}

TEST_F(FramesTest, TheCloseBoxClosesTheCopyWindowBeforeTellingTheClient) {
    start();
    editor->show();
    QSignalSpy closed(editor.get(), &FormulaEditor::CloseCopySheilta);
    bool frameHiddenWhenTold = false;
    // The slot runs inside the emit, on the same thread, so it sees the frame and the tool bar as
    // they are at the moment the client is told. Checking after the click could not show the
    // order.
    QObject::connect(editor.get(), &FormulaEditor::CloseCopySheilta, editor.get(), [&] {
        frameHiddenWhenTold = !editor->fram_modal_win->isVisible() && editor->Toolbar1->isEnabled();
    });
    // Under "REGULAR" (as the host may set it) the close box does nothing.
    editor->img_close_Click();
    EXPECT_EQ(closed.count(), 0);
    editor->tipul_fram_hataka(true);
    EXPECT_EQ(editor->StatusForRead(), QStringLiteral("HATAKA"));
    EXPECT_TRUE(editor->fram_modal_win->isVisible());
    EXPECT_EQ(editor->lbl_caption->text(), QString::fromUtf8("העתקת שאילתה"));
    EXPECT_FALSE(editor->Toolbar1->isEnabled());
    const DesignerElement* shadow = editor->elements().find(QStringLiteral("frm_shadow"));
    // The shadow lies 120 to the right of and below the frame: 1760 + 120 = 1880 and 1920 + 120 =
    // 2040.
    EXPECT_EQ(shadow->left, 1880);
    EXPECT_EQ(shadow->top, 2040);
    EXPECT_TRUE(editor->frm_shadow->isVisible());
    // The host puts the word back while the copy window is still open. The close box goes by the
    // word and not by what is visible, so it does nothing until HATAKA is set again.
    QString host = QStringLiteral("REGULAR");
    editor->setStatusForRead(host);
    editor->img_close_Click();
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(editor->fram_modal_win->isVisible()) << "nothing happens under REGULAR";
    host = QStringLiteral("HATAKA");
    editor->setStatusForRead(host);
    editor->img_close_Click();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(frameHiddenWhenTold);
    EXPECT_EQ(editor->StatusForRead(), QStringLiteral("REGULAR"));
    EXPECT_FALSE(editor->frm_shadow->isVisible());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(FramesTest, TheGeneratorListAsksBeforeADefinitionIsLost) {
    start();
    editor->show();
    // An empty designer loses nothing: the list opens without a question.
    editor->tipul_fram_duv_list(true);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(editor->StatusForRead(), QStringLiteral("DUV_LIST"));
    editor->img_close_Click();
    ASSERT_EQ(editor->StatusForRead(), QStringLiteral("REGULAR"));

    // No comes first because it leaves nothing open and the word at REGULAR, so the next round
    // starts clean. Yes leaves the list open and must be last.
    for (const int answer : {int(msgbox::No), int(msgbox::Yes)}) {
        // A caption in column 1 is enough to count as a definition that could be lost. It is
        // written anew in each round.
        editor->Set_flex_sadot_text(QStringLiteral("CUST"), 1, 1);
        boxes.clear();
        // This answerer has to append the request itself, since the checks below count and read
        // boxes.
        msgbox::setAnswerer([&](const msgbox::Request& r) {
            boxes.append(r);
            return answer;
        });
        editor->tipul_fram_duv_list(true);
        ASSERT_EQ(boxes.size(), 1) << answer;
        EXPECT_EQ(boxes[0].text, QString::fromUtf8("ייתכן והתבצעו שינויים שטרם נשמרו, טעינת מחולל אחר תגרום לאבדן "
                                                   "השינויים. האם להמשיך "));
        EXPECT_EQ(boxes[0].title, QString::fromUtf8("אשף השאילתות"));
        // DefaultButton2 makes No the default, so pressing Enter keeps the definition.
        EXPECT_EQ(boxes[0].style, msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2 | msgbox::RightToLeft);
        const bool yes = answer == msgbox::Yes;
        EXPECT_EQ(editor->fram_modal_win->isVisible(), yes) << answer;
        EXPECT_EQ(editor->StatusForRead(), yes ? QStringLiteral("DUV_LIST") : QStringLiteral("REGULAR"));
        EXPECT_EQ(editor->Get_flex_sadot_text(1, 1).trimmed().isEmpty(), yes) << "Yes clears the definition";
        EXPECT_EQ(editor->Toolbar1->isEnabled(), !yes);
    }
}

TEST_F(FramesTest, PressingTheCloseBoxShowsItsBorderUntilReleased) {
    start();
    // The pressed look is nothing but the frame shape of img_close: Box while held, NoFrame once
    // released.
    editor->img_close_MouseDown();
    EXPECT_EQ(editor->img_close->frameShape(), QFrame::Box);
    editor->img_close_MouseUp();
    EXPECT_EQ(editor->img_close->frameShape(), QFrame::NoFrame);
}

TEST_F(FramesTest, ClosingTheAboutBoxEnablesTheDesignerAgain) {
    start();
    // The open state is built by hand: the designer is disabled and the about frame shown, as the
    // close handler expects to find them.
    editor->open_or_close_modal_win(true);
    editor->frm_about->show();
    editor->img_close_about_Click();
    EXPECT_TRUE(editor->Toolbar1->isEnabled());
    EXPECT_TRUE(editor->flex_sadot->isEnabled());
    // This test does not call show() on the designer, and isVisible() is false for a child of a
    // hidden window whatever its own state. isVisibleTo asks whether the frame would appear along
    // with the designer, so it proves the hiding.
    EXPECT_FALSE(editor->frm_about->isVisibleTo(editor.get()));
}

} // namespace
} // namespace veltra::qry::testing
