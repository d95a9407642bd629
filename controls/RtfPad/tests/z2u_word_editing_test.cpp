/*
 * Exercises the editing side of Z2U_word through its tool bar buttons, menu commands, boxes and
 * real mouse and key events, then reads the result back from the document box. Tests of buttons
 * alone use a bare control; those that need focus, selection or pop-ups use ShownControl. Boxes
 * and Dialogs stand in for message boxes and common dialogs, so nothing waits for a person, and
 * they keep the requests for checking.
 */
#include "richtext/rich_text_box.h"
#include "rtfpad_test_support.h"
#include "testing/test_support.h"
#include "z2u_word.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>

using namespace veltra;
using rtfpad_test::Boxes;
using rtfpad_test::Dialogs;
using Answer = rtfpad::CommonDialog::Answer;
using Request = rtfpad::CommonDialog::Request;

namespace {

// A control shown and active, so focus and pop-ups behave as for a person.
class ShownControl : public ::testing::Test {
protected:
    // The window has to be active before focus can be given, so the wait comes first. If it fails,
    // the ASSERT ends SetUp and the test body is not run. Focus goes to the document last, once
    // init_word() is done.
    void SetUp() override {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.init_word();
        w.rtfText()->setFocus();
    }
    Z2U_word w;
};

void press(Z2U_word& w, const QString& key) {
    QAction* a = w.button(key);
    // ASSERT_NE leaves only this helper: a missing button fails the test without a null being
    // triggered, but the calling test runs on.
    ASSERT_NE(a, nullptr) << key.toStdString();
    a->trigger();
}

} // namespace

TEST(Z2U_wordToolbar, HasItsTwentyTwoButtonsInOrderWithTipsAndPictures) {
    Z2U_word w;
    const QStringList keys = {"New",   "Open",  "Save",     "SaveRtf",    "Iturit", "Print",       "Cut",
                              "Copy",  "Paste", "FontSizeIncrease", "FontSizeDecrease", "Bold", "Italic",
                              "Underline", "Align Left", "Center", "Align Right", "Color", "Undo", "Redo",
                              "Picture", "AttachFile"};
    const QList<QAction*> actions = w.tbToolBar()->actions();
    // Equal sizes keep the loop within both lists, and also show that the bar holds no separators
    // or other extra actions.
    ASSERT_EQ(actions.size(), keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(actions[i]->objectName(), keys[i]);
        EXPECT_FALSE(actions[i]->icon().isNull()) << keys[i].toStdString();
        EXPECT_FALSE(actions[i]->toolTip().isEmpty());
    }
    EXPECT_EQ(w.button("Iturit")->toolTip(), QString::fromUtf8("איתורית"));
    EXPECT_EQ(w.button("SaveRtf")->toolTip(), QString::fromUtf8("Rtf שמירה כ "));
    // These six mirror the selection's format, so they need a pressed state.
    for (const char* k : {"Bold", "Italic", "Underline", "Align Left", "Center", "Align Right"})
        EXPECT_TRUE(w.button(k)->isCheckable()) << k;
}

TEST(Z2U_wordToolbar, EventButtonsRaiseTheirEventsAndUnknownKeysDoNothing) {
    Z2U_word w;
    w.init_word();
    w.setText("text");
    // A spy counts only signals sent after it is made, so both come before the presses.
    QSignalSpy iturit(&w, &Z2U_word::Iturit);
    QSignalSpy saveRtf(&w, &Z2U_word::SaveRtf);
    press(w, "Iturit");
    press(w, "SaveRtf");
    EXPECT_EQ(iturit.size(), 1);
    EXPECT_EQ(saveRtf.size(), 1);

    const QString before = w.TextRtf();
    // Wrong case, an unknown name and an empty key all go in directly, past the buttons. Comparing
    // the RTF rather than the text would also reveal a change of format.
    for (const char* key : {"bold", "BOLD", "iturit", "Nothing", ""})
        w.tbToolBar_ButtonClick(QString::fromLatin1(key));
    EXPECT_EQ(iturit.size(), 1);
    EXPECT_EQ(w.TextRtf(), before);
}

TEST_F(ShownControl, BoldSwitchesAndTheButtonsMirrorTheSelection) {
    w.setText("plain bold");
    // Characters 6 to 9 are the word "bold".
    w.rtfText()->select(6, 4);
    press(w, "Bold");
    EXPECT_TRUE(w.rtfText()->selBold().value());
    EXPECT_TRUE(w.button("Bold")->isChecked());
    press(w, "Bold");
    EXPECT_FALSE(w.rtfText()->selBold().value());
    EXPECT_FALSE(w.button("Bold")->isChecked());
    // The third press switches bold on again for the checks that follow.
    press(w, "Bold");

    // A selection partly bold leaves the button up; wholly bold, down.
    w.rtfText()->select(3, 6);
    // Characters 3 to 8 are "in bol", three plain and three bold.
    EXPECT_FALSE(w.button("Bold")->isChecked());
    w.rtfText()->select(7, 2);
    EXPECT_TRUE(w.button("Bold")->isChecked());

    // These act on characters 7 and 8, selected just above, so character 0 stays upright and
    // character 7 shows both formats.
    press(w, "Italic");
    press(w, "Underline");
    w.rtfText()->select(0, 1);
    EXPECT_FALSE(w.button("Italic")->isChecked());
    w.rtfText()->select(7, 1);
    EXPECT_TRUE(w.button("Italic")->isChecked());
    EXPECT_TRUE(w.button("Underline")->isChecked());
}

TEST_F(ShownControl, AlignmentButtonsAndTheirMirror) {
    w.setText("one\r\ntwo");
    // The numbers are the control's own: 0 left, 1 right, 2 centred. Align Left comes twice
    // because a second press must leave the button down, where an ordinary checkable button would
    // pop up.
    struct Case {
        const char* key;
        int alignment;
    } cases[] = {{"Center", 2}, {"Align Right", 1}, {"Align Left", 0}, {"Align Left", 0}};
    for (const Case& c : cases) {
        w.rtfText()->setSelStart(0);
        press(w, c.key);
        EXPECT_EQ(w.Alignment(), c.alignment) << c.key;
        EXPECT_TRUE(w.button(c.key)->isChecked()) << c.key;
        int pressed = 0;
        for (const char* k : {"Align Left", "Center", "Align Right"})
            pressed += w.button(k)->isChecked();
        // The three buttons act as a group, so exactly one may be down.
        EXPECT_EQ(pressed, 1);
    }
    // Two paragraphs of different alignments: none of the three is down.
    w.rtfText()->setSelStart(5);
    // Position 5 lies in the second paragraph; the first is still left-aligned from the last case.
    press(w, "Center");
    w.rtfText()->select(0, 8);
    for (const char* k : {"Align Left", "Center", "Align Right"})
        EXPECT_FALSE(w.button(k)->isChecked()) << k;
}

TEST_F(ShownControl, FontSizeStepsAndTheSizeBox) {
    w.setText("abc def");
    w.rtfText()->select(0, 3);
    // A step is one point, so the text starts at 9.75: one step up gives 10.75, and two down give
    // 8.75.
    press(w, "FontSizeIncrease");
    EXPECT_DOUBLE_EQ(w.rtfText()->selFontSize().value(), 10.75);
    EXPECT_EQ(w.combo_font_size()->currentText(), QStringLiteral("10.75"));
    press(w, "FontSizeDecrease");
    press(w, "FontSizeDecrease");
    EXPECT_DOUBLE_EQ(w.rtfText()->selFontSize().value(), 8.75);

    // Mixed sizes: each run steps by one point.
    w.rtfText()->select(0, 7);
    // "abc" goes from 8.75 to 9.75, while "def", untouched so far, goes from 9.75 to 10.75.
    // Setting one common size would make the two equal.
    press(w, "FontSizeIncrease");
    w.rtfText()->select(0, 1);
    EXPECT_DOUBLE_EQ(w.rtfText()->selFontSize().value(), 9.75);
    w.rtfText()->select(5, 1);
    EXPECT_DOUBLE_EQ(w.rtfText()->selFontSize().value(), 10.75);
    EXPECT_EQ(w.combo_font_size()->currentText(), QStringLiteral("10.75"));

    // The size box applies its text; a text that is no number is an error.
    Boxes boxes;
    w.rtfText()->select(0, 3);
    w.combo_font_size()->setCurrentText("14");
    // Setting the text from code does not send activated, so the test sends it. The index is 0 for
    // both texts, so the size has to come from the text.
    emit w.combo_font_size()->activated(0);
    EXPECT_DOUBLE_EQ(w.rtfText()->selFontSize().value(), 14);
    w.combo_font_size()->setCurrentText("big");
    emit w.combo_font_size()->activated(0);
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_TRUE(boxes.asked[0].text.endsWith(" Ocx_RtfPad --- combo_font_size_Click"));
}

TEST_F(ShownControl, ColourComesFromTheDialogWhichOpensOnTheSelectionsColour) {
    w.setText("red text");
    w.rtfText()->select(0, 3);
    // The answer's fields are accepted, file name and colour.
    Dialogs dialogs([](const Request&) { return Answer{true, {}, QColor(200, 0, 0)}; });
    press(w, "Color");
    EXPECT_EQ(w.rtfText()->selColor().value(), QColor(200, 0, 0));
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].kind, rtfpad::CommonDialog::Kind::Color);
    EXPECT_EQ(dialogs.asked[0].flags, 1);

    // Selecting the red word again: the dialog opens on red; a cancel keeps
    // the other word black.
    w.rtfText()->select(4, 4);
    w.rtfText()->select(0, 3);
    QColor offered;
    // The new script notes the colour it is offered and then cancels; requests go on being
    // collected in the same list.
    dialogs.answer([&offered](const Request& r) {
        offered = r.color;
        return Answer{};
    });
    press(w, "Color");
    EXPECT_EQ(offered, QColor(200, 0, 0));
    w.rtfText()->select(4, 4);
    // This dialog is cancelled as well, so the second word must not have picked up the red.
    press(w, "Color");
    EXPECT_NE(w.rtfText()->selColor().value(), QColor(200, 0, 0));
}

TEST_F(ShownControl, EditCommandsFollowTheSelectionAndTheClipboard) {
    // The clipboard is shared with other programs and earlier tests, so it is emptied before Paste
    // is expected to be off.
    QApplication::clipboard()->clear();
    w.setText("some text");
    w.rtfText()->setSelStart(2);
    for (const char* b : {"Cut", "Copy"})
        EXPECT_FALSE(w.button(b)->isEnabled()) << b;
    for (const char* m : {"mnuEditCut", "mnuEditCopy", "mnuEditDelete", "mnuEditPaste"})
        EXPECT_FALSE(w.menuItem(m)->isEnabled()) << m;
    EXPECT_FALSE(w.button("Paste")->isEnabled());
    EXPECT_TRUE(w.menuItem("mnuEditSelectAll")->isEnabled());

    QApplication::clipboard()->setText("clip");
    // The caret moves before Paste is checked, so the test does not require the buttons to follow
    // a clipboard change on their own.
    w.rtfText()->setSelStart(3);
    EXPECT_TRUE(w.button("Paste")->isEnabled());
    EXPECT_TRUE(w.menuItem("mnuEditPaste")->isEnabled());
    w.rtfText()->select(0, 4);
    for (const char* b : {"Cut", "Copy"})
        EXPECT_TRUE(w.button(b)->isEnabled()) << b;
    for (const char* m : {"mnuEditCut", "mnuEditCopy", "mnuEditDelete"})
        EXPECT_TRUE(w.menuItem(m)->isEnabled()) << m;

    // With no text there is nothing to select, so Select All goes off too.
    w.setText("");
    EXPECT_FALSE(w.menuItem("mnuEditSelectAll")->isEnabled());
}

TEST_F(ShownControl, CopyAndPasteKeepTheFormatAndTheClipboardHoldsTheRtf) {
    w.setText("bold red big");
    // The three words start at 0, 5 and 9, and the whole text is 12 long. Each word gets a
    // different format, so a loss in copying can be told apart.
    w.rtfText()->select(0, 4);
    w.rtfText()->setSelBold(true);
    w.rtfText()->select(5, 3);
    w.rtfText()->setSelColor(QColor(255, 0, 0));
    w.rtfText()->select(9, 3);
    w.rtfText()->setSelFontSize(20);
    w.rtfText()->select(0, 12);
    press(w, "Copy");
    const QString clip = QApplication::clipboard()->text();
    EXPECT_TRUE(clip.startsWith(QStringLiteral("{\\rtf1"))); // other programs get the markup as text

    // Pasting at the end shifts each word by 12, which gives the positions 12, 17 and 21 checked
    // below.
    w.rtfText()->setSelStart(12);
    press(w, "Paste");
    EXPECT_EQ(w.Text(), QStringLiteral("bold red bigbold red big"));
    w.rtfText()->select(12, 4);
    EXPECT_TRUE(w.rtfText()->selBold().value());
    w.rtfText()->select(17, 3);
    EXPECT_EQ(w.rtfText()->selColor().value(), QColor(255, 0, 0));
    w.rtfText()->select(21, 3);
    EXPECT_DOUBLE_EQ(w.rtfText()->selFontSize().value(), 20);

    // Cut takes the text away; Paste of plain text inserts it as it is.
    w.rtfText()->select(0, 5);
    // Takes "bold " with its space, five characters.
    press(w, "Cut");
    EXPECT_EQ(w.Text(), QStringLiteral("red bigbold red big"));
    // Starts with a brace as RTF does but lacks the \rtf header, so it must go in as text and not
    // be parsed.
    QApplication::clipboard()->setText("{plain}");
    w.rtfText()->setSelStart(0);
    w.mnuEditPaste_Click();
    EXPECT_TRUE(w.Text().startsWith(QStringLiteral("{plain}red")));

    // Delete and Select all.
    w.mnuEditSelectAll_Click();
    EXPECT_EQ(w.rtfText()->selLength(), w.rtfText()->textLength());
    w.mnuEditDelete_Click();
    EXPECT_TRUE(w.Text().isEmpty());
}

TEST_F(ShownControl, ClipboardCommandsOnAFontBox) {
    Boxes boxes;
    // With the focus in a font box, each of the three clipboard commands ends in its own error
    // box.
    w.combo_font_name()->setFocus();
    w.combo_font_name()->setCurrentText("SomeFont");
    // Called through member pointers in a fixed order, which the three checks on the box texts
    // rely on.
    for (auto command : {&Z2U_word::mnuEditCut_Click, &Z2U_word::mnuEditCopy_Click, &Z2U_word::mnuEditPaste_Click})
        (w.*command)();
    ASSERT_EQ(boxes.asked.size(), 3);
    EXPECT_TRUE(boxes.asked[0].text.endsWith(" Ocx_RtfPad --- mnuEditCut_Click"));
    EXPECT_TRUE(boxes.asked[1].text.endsWith(" Ocx_RtfPad --- mnuEditCopy_Click"));
    EXPECT_TRUE(boxes.asked[2].text.endsWith(" Ocx_RtfPad --- mnuEditPaste_Click"));
    // Select all and Delete act on the box's own text.
    w.mnuEditSelectAll_Click();
    EXPECT_EQ(w.combo_font_name()->lineEdit()->selectedText(), QStringLiteral("SomeFont"));
    w.mnuEditDelete_Click();
    EXPECT_TRUE(w.combo_font_name()->currentText().isEmpty());
    // Still three, so Select all and Delete raised no error here.
    EXPECT_EQ(boxes.asked.size(), 3);
}

TEST_F(ShownControl, SourceViewShowsTheRtfAtHalfTheDocumentHeight) {
    w.ocx_resize(0, 0, 9000, 6000);
    w.setText("abc");
    const QRect doc = w.partTwips(w.rtfText());
    // The top is read before the view opens, as the box must keep it; left, width and half the
    // height come from the document box.
    const int codeTop = w.partTwips(w.rtfCode()).top();
    w.mnuViewCode_Click();
    EXPECT_TRUE(w.t_sw_ViewCode);
    EXPECT_TRUE(w.rtfCode()->isVisible());
    EXPECT_EQ(w.partTwips(w.rtfCode()), QRect(doc.left(), codeTop, doc.width(), doc.height() / 2));
    EXPECT_EQ(w.rtfCode()->text(), w.TextRtf());

    // Typing in the source changes nothing in the document; the next
    // selection change in the document shows its RTF again.
    w.rtfCode()->setFocus();
    QTest::keyClicks(w.rtfCode(), "zzz");
    EXPECT_EQ(w.Text(), QStringLiteral("abc"));
    // Moving the caret is enough to refresh the source, which drops the typed letters.
    w.rtfText()->setSelStart(1);
    EXPECT_EQ(w.rtfCode()->text(), w.TextRtf());

    w.mnuViewCode_Click();
    EXPECT_FALSE(w.t_sw_ViewCode);
    EXPECT_FALSE(w.rtfCode()->isVisible());
}

TEST_F(ShownControl, OnlyTheSourceBoxPopsTheEditMenuUp) {
    // The source box has to be showing before it can be clicked.
    w.mnuViewCode_Click();
    QTest::mouseClick(w.rtfText()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(w.mnuEdit()->isVisible());
    // Only a press is sent, so the menu must open on the press and not on the release. Control
    // comes back with the menu still open; it is hidden before the release is sent.
    QTest::mousePress(w.rtfCode()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(w.mnuEdit()->isVisible());
    w.mnuEdit()->hide();
    QTest::mouseRelease(w.rtfCode()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseClick(w.rtfCode()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(w.mnuEdit()->isVisible());
}

TEST_F(ShownControl, PicturesAndFilesAreInsertedAtTheCaret) {
    veltra::testing::ScratchFolders scratch;
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 0));
    const QString png = scratch.path("green.png");
    ASSERT_TRUE(image.save(png));
    const QString doc = scratch.path("notes.txt");
    veltra::testing::writeFileBytes(doc, "some notes");

    w.setText("ab");
    w.rtfText()->setSelStart(1);
    // The script reads no field of the request, so whatever dialog is shown gets the picture's
    // path.
    Dialogs dialogs([&](const Request&) { return Dialogs::file(png); });
    press(w, "Picture");
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Open"));
    QStringList labels, patterns;
    const QStringList parts = dialogs.asked[0].filter.split(u'|');
    // The filter alternates label and pattern: "A|*.a|B|*.b" gives the labels A and B. The i + 1
    // bound skips a last label without a pattern.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        labels << parts[i];
        patterns << parts[i + 1];
    }
    EXPECT_EQ(labels, (QStringList{"Bitmap Files(*.bmp)", " JPEG(*.JPG,*.JPEG,*.JPE,*.JFIF)", "GIF(*.GIF)",
                                   "TIFF(*.TIF,*.TIFF)", "PNG(*.PNG)", "ICO(*.ICO)", "ALL files"}));
    EXPECT_EQ(patterns.first(), QStringLiteral("*.BMP"));
    EXPECT_EQ(patterns.last(), QStringLiteral("*.*"));
    // A picture takes up one character of the text, the object replacement character, here between
    // the two letters.
    EXPECT_EQ(w.Text(), QStringLiteral("a") + QChar(QChar::ObjectReplacementCharacter) + "b");
    // find() leaves the match selected with the cursor after it, and charFormat() describes the
    // character before the cursor, so this is the picture's format.
    const QTextCursor found = w.rtfText()->document()->find(QString(QChar::ObjectReplacementCharacter));
    const QTextImageFormat f = found.charFormat().toImageFormat();
    // The document keeps the image as a resource under the format's name; its size shows that the
    // file itself was loaded.
    EXPECT_EQ(w.rtfText()->document()->resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>().size(),
              QSize(20, 10));

    // Any file: the only type offered is every file; it shows as a picture.
    dialogs.answer([&](const Request&) { return Dialogs::file(doc); });
    press(w, "AttachFile");
    EXPECT_EQ(dialogs.asked.last().filter, QStringLiteral("All Files (*.*)|*.*"));
    EXPECT_EQ(w.Text().count(QChar::ObjectReplacementCharacter), 2);
    // And both survive the RTF the host is sent.
    Z2U_word other;
    // The second control has only the RTF to go by, so the pictures must be carried in the markup
    // and not just in the first document's resources.
    other.setTextRtf(w.TextRtf());
    EXPECT_EQ(other.Text().count(QChar::ObjectReplacementCharacter), 2);

    // A cancel inserts nothing; a file that cannot be read ends in the error box.
    dialogs.answer([](const Request&) { return Dialogs::cancel(); });
    press(w, "Picture");
    EXPECT_EQ(w.Text().count(QChar::ObjectReplacementCharacter), 2);
    Boxes boxes;
    // The dialog accepts a name in the scratch folder that was never written, so the failure comes
    // from reading the file.
    dialogs.answer([&](const Request&) { return Dialogs::file(scratch.path("missing.png")); });
    press(w, "Picture");
    ASSERT_EQ(boxes.asked.size(), 1);
    // The box names add_file, the procedure where the error was trapped, and not the button.
    EXPECT_TRUE(boxes.asked[0].text.endsWith(" Ocx_RtfPad --- add_file"));
}

TEST_F(ShownControl, FontBoxesSetTheSelectionsFontAndAClickShowsIt) {
    // The name is taken from the list itself, so the test does not depend on a particular font
    // being installed.
    const QString family = w.combo_font_name()->itemText(w.combo_font_name()->count() - 1);
    w.setText("abc");
    w.rtfText()->select(0, 2);
    w.combo_font_name()->setCurrentText(family);
    emit w.combo_font_name()->activated(0);
    EXPECT_EQ(w.rtfText()->selFontName().value(), family);
    // Choosing a font must return the focus to the document, so that typing goes on there.
    EXPECT_TRUE(w.rtfText()->hasFocus());

    // A wrong name is put in first, so the last check passes only if the selection's font has been
    // written back.
    w.combo_font_name()->setCurrentText("x");
    w.rtfText()->setSelStart(1);
    // cursorRect() is in viewport coordinates, the same as the click, so this lands at the caret.
    QTest::mouseClick(w.rtfText()->viewport(), Qt::LeftButton, {}, w.rtfText()->cursorRect().center());
    EXPECT_EQ(w.combo_font_name()->currentText(), w.rtfText()->selFontName().value());
}
