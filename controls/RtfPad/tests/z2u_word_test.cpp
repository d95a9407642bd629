/*
 * Checks the word control apart from its files and its undo lists: creation by identifier, setup,
 * layout, row count, alignment, pass-through properties and key events. Many tests run a table of
 * cases and build a new control for each, so that no state carries over. Run-time errors are
 * expected to end in a message box and a default return value, not in an exception; such tests
 * place a Boxes object before the failing call and read the box from it. Apart from the test of
 * init_word itself, the controls are used without that call.
 */
#include "object_factory/object_factory.h"
#include "register_rtfpad.h"
#include "richtext/rich_text_box.h"
#include "rtfpad_error.h"
#include "rtfpad_test_support.h"
#include "z2u_word.h"

#include <QComboBox>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>

using namespace veltra;
using rtfpad_test::Boxes;

namespace {

// A document with one right-to-left paragraph and no text, for checking that direction and
// alignment are kept even when there are no characters to carry them.
const QString kDefaultRtl = QStringLiteral(
    "{\\rtf1\\fbidis\\ansi\\ansicpg1255\\deff0\\deflang1037{\\fonttbl{\\f0\\fnil\\fcharset177 MS Sans "
    "Serif;}}\\viewkind4\\uc1\\pard\\rtlpar\\qr\\f0\\rtlch\\fs20\\par }");

// Builds the full text expected in the error box. The number goes in first and the two strings
// together in one call, so a percent sign with a digit inside the description is not mistaken for
// a further placeholder.
QString errorText(int number, const char* description, const char* procedure) {
    return QString::fromUtf8("מספר השגיאה  :%1\r\nתאור השגיאה :%2\r\nהשגיאה ארעה בפרוצדורה :%3")
        .arg(number)
        .arg(QString::fromUtf8(description), QString::fromUtf8(procedure));
}

} // namespace

TEST(Z2U_word, IsCreatedByItsProgrammaticIdentifier) {
    // The factory knows the control only after this registration. The lower-case spelling used for
    // the creation shows that letter case in the identifier does not matter.
    register_RtfPad();
    EXPECT_TRUE(ObjectFactory::canCreate("RtfPad.Z2U_word"));
    std::unique_ptr<Z2U_word> word(ObjectFactory::createAs<Z2U_word>("rtfpad.z2u_word"));
    ASSERT_TRUE(word);
    EXPECT_EQ(word->tbToolBar()->actions().size(), 22);
}

TEST(Z2U_word, InitWordFillsTheFontBoxesAndTurnsTrackingOn) {
    Z2U_word w;
    // Set beforehand to show that init_word itself switches events back on.
    w.t_DisableEvents = true;
    EXPECT_EQ(w.combo_font_name()->count(), 0);
    EXPECT_FALSE(w.sw_undo_tracking());
    w.init_word();
    EXPECT_FALSE(w.t_DisableEvents);
    EXPECT_TRUE(w.sw_undo_tracking());
    EXPECT_GT(w.combo_font_name()->count(), 0);
    EXPECT_EQ(w.combo_font_name()->currentText(), w.rtfText()->baseFontName());
    EXPECT_EQ(w.combo_font_size()->currentText(), QStringLiteral("9.75"));
    EXPECT_DOUBLE_EQ(w.rtfText()->baseFontSize(), 9.75);
    // No snapshot is taken by the initialisation itself.
    EXPECT_TRUE(w.undo_list().isEmpty());
    // Text typed afterwards has the base size.
    w.setText("abc");
    w.rtfText()->setSelStart(1);
    EXPECT_DOUBLE_EQ(w.rtfText()->selFontSize().value(), 9.75);
}

TEST(Z2U_word, OcxResizeLaysTheBoxesOutWithAndWithoutTheToolbar) {
    // Expected values for an area of 10000 by 5000 twips. With the tool bar the document box gets
    // 10000 - 300 = 9700 by 5000 - 1450 = 3550 and starts at 420; without it, 10000 - 250 = 9750
    // by 5000 - 600 = 4400 from the corner. The right margin is the box width less 400 in both
    // cases, and the source box is 9700 wide either way.
    struct Case {
        bool toolbar;
        QRect document;
        int sourceWidth;
        int rightMargin;
    } cases[] = {
        {true, QRect(150, 420, 9700, 3550), 9700, 9300},
        {false, QRect(0, 0, 9750, 4400), 9700, 9350},
    };
    for (const Case& c : cases) {
        Z2U_word w;
        if (!c.toolbar)
            w.setTypeTxt("regular");
        const QRect sourceBefore = w.partTwips(w.rtfCode());
        // The 999 is a top value that must have no effect: the expected top is 420 or 0, depending
        // on the tool bar.
        w.ocx_resize(0, 999, 10000, 5000);
        EXPECT_EQ(w.partTwips(w.rtfText()), c.document) << c.toolbar;
        // Pixels are twips divided by 15, with the size rounded: 9700 / 15 = 646.7 gives 647 and
        // 3550 / 15 = 236.7 gives 237.
        EXPECT_EQ(w.rtfText()->geometry(), QRect(c.document.x() / 15, c.document.y() / 15,
                                                 qRound(c.document.width() / 15.0), qRound(c.document.height() / 15.0)));
        EXPECT_EQ(w.rtfText()->rightMargin(), c.rightMargin);
        const QRect source = w.partTwips(w.rtfCode());
        EXPECT_EQ(source.width(), c.sourceWidth);
        // A resize changes nothing but the width of the source box; its place and height stay as
        // they were.
        EXPECT_EQ(source.topLeft(), sourceBefore.topLeft());
        EXPECT_EQ(source.height(), sourceBefore.height());
    }
    // Left is offset, top comes from the tool bar.
    Z2U_word w;
    w.ocx_resize(300, 77, 6000, 4000);
    EXPECT_EQ(w.partTwips(w.rtfText()), QRect(450, 420, 5700, 2550));
}

TEST(Z2U_word, ContentKindOtherThanLowerCaseRtfHidesTheToolbarForGood) {
    struct Case {
        QStringList kinds;
        bool shown;
    } cases[] = {
        {{"rtf"}, true},
        {{"RTF"}, false},
        {{"RTF", "rtf"}, false},
        {{"regular"}, false},
        {{"rtf", "rtf "}, false},
    };
    for (const Case& c : cases) {
        Z2U_word w;
        // The kinds are set one after another on the same control. After "RTF" the later "rtf" is
        // what TypeTxt reports, yet the tool bar stays hidden; "rtf " with a trailing space counts
        // as another kind, since the comparison is exact.
        for (const QString& k : c.kinds)
            w.setTypeTxt(k);
        EXPECT_EQ(w.toolbarShown(), c.shown) << c.kinds.join(',').toStdString();
        EXPECT_EQ(w.TypeTxt(), c.kinds.last());
    }
}

TEST(Z2U_word, SourceViewFlagAloneDoesNotShowTheSourceBox) {
    Z2U_word w;
    w.setSw_ViewCode(true);
    EXPECT_TRUE(w.t_sw_ViewCode);
    // isHidden() is asked because the control is never shown here, so isVisible() would be false
    // whatever the flag did.
    EXPECT_TRUE(w.rtfCode()->isHidden());
    w.setDisableEvents(true);
    EXPECT_TRUE(w.t_DisableEvents);
}

TEST(Z2U_word, NumRowsIsTheLineOfTheLastPosition) {
    // The result is a line index from zero, not a count. A text that ends in a line break has an
    // empty last line, so three lines with breaks give 3, while one line and no text both give 0.
    struct Case {
        QString text;
        short rows;
    } cases[] = {{"", 0}, {"one line", 0}, {"first\r\nsecond", 1}, {"a\r\nb\r\nc\r\n", 3}};
    for (const Case& c : cases) {
        Z2U_word w;
        w.setText(c.text);
        EXPECT_EQ(w.num_rows(), c.rows) << c.text.toStdString();
    }
}

TEST(Z2U_word, NumRowsBeyondSixteenBitsEndsInTheErrorBox) {
    Boxes boxes;
    Z2U_word w;
    QString text;
    for (int i = 0; i < 32769; ++i)
        text += QStringLiteral("x\r\n");
    // Cutting the last line break leaves 32769 lines, so the last one has index 32768, just one
    // above the largest value a short can hold.
    text.chop(2);
    w.setText(text);
    EXPECT_EQ(w.num_rows(), 0);
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_EQ(boxes.asked[0].text, errorText(6, "Overflow", " Ocx_RtfPad --- num_rows"));
}

TEST(Z2U_word, ErrorBoxShowsNumberDescriptionAndProcedure) {
    // Error 7 is shown with a fixed message in place of the description passed in; the others keep
    // theirs. The negative number and 70000 show that numbers outside sixteen bits are printed
    // unchanged.
    struct Case {
        int number;
        const char* description;
        const char* shown;
    } cases[] = {
        {13, "Type mismatch", "Type mismatch"},
        {7, "Out of memory", "אין די משאבים במערכת, יש לסגור יישום אחד לפחות ....."},
        {-2147217900, "Negative", "Negative"},
        {70000, "Beyond sixteen bits", "Beyond sixteen bits"},
    };
    for (const Case& c : cases) {
        Boxes boxes;
        rtfpad::show_vb_error(nullptr, c.number, QString::fromUtf8(c.description),
                              rtfpad::procedureText("Locked"));
        ASSERT_EQ(boxes.asked.size(), 1);
        EXPECT_EQ(boxes.asked[0].text, errorText(c.number, c.shown, " Ocx_RtfPad --- Locked"));
        EXPECT_EQ(boxes.asked[0].title, QString::fromUtf8("שגיאה בתוכנת VB"));
        EXPECT_EQ(boxes.asked[0].style, msgbox::Critical | msgbox::RightToLeft);
    }
}

TEST(Z2U_word, AlignmentOfMixedParagraphsEndsInTheErrorBox) {
    Boxes boxes;
    Z2U_word w;
    w.setText("first\r\nsecond");
    w.rtfText()->setSelStart(0);
    w.setAlignment(1);
    EXPECT_EQ(w.Alignment(), 1);
    // "first" and its line break take 7 characters, so position 8 lies in the second paragraph and
    // the first keeps its alignment of 1.
    w.rtfText()->setSelStart(8);
    w.setAlignment(2);
    EXPECT_EQ(w.Alignment(), 2);
    EXPECT_TRUE(boxes.asked.isEmpty());
    w.rtfText()->select(0, w.rtfText()->textLength());
    // The selection now covers alignments 1 and 2, which have no common value; the getter reports
    // error 94 and returns 0. That 0 is therefore no proof of an alignment, and callers cannot
    // tell it from a real one without the box.
    EXPECT_EQ(w.Alignment(), 0);
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_EQ(boxes.asked[0].text, errorText(94, "Invalid use of Null", " Ocx_RtfPad --- Alignment"));

    // An alignment the box does not have is a run-time error of the let.
    w.setAlignment(7);
    ASSERT_EQ(boxes.asked.size(), 2);
    EXPECT_TRUE(boxes.asked[1].text.endsWith(" Ocx_RtfPad --- Alignment"));
}

TEST(Z2U_word, PropertiesPassThroughToTheDocumentBox) {
    Z2U_word w;
    w.setTextRtf(kDefaultRtl);
    // The closing \par ends the only paragraph and must not leave a second, empty one behind.
    EXPECT_EQ(w.rtfText()->document()->blockCount(), 1);
    EXPECT_EQ(w.rtfText()->document()->begin().blockFormat().layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(w.Alignment(), 1);
    EXPECT_TRUE(w.Text().isEmpty());
    EXPECT_TRUE(w.rtfCode()->text().isEmpty()); // the source box is not touched

    w.setLocked(true);
    EXPECT_TRUE(w.Locked());
    EXPECT_TRUE(w.rtfText()->isReadOnly());
    w.setLocked(false);
    EXPECT_FALSE(w.Locked());

    w.setHighLight(false);
    EXPECT_FALSE(w.HighLight());
    const QPalette p = w.rtfText()->palette();
    // With HighLight off, a selection in a box without focus is painted in the background colour
    // and so cannot be seen. Switched on, it takes the colour of the active state and stays
    // visible.
    EXPECT_EQ(p.color(QPalette::Inactive, QPalette::Highlight), p.color(QPalette::Inactive, QPalette::Base));
    w.setHighLight(true);
    EXPECT_TRUE(w.HighLight());
    EXPECT_EQ(w.rtfText()->palette().color(QPalette::Inactive, QPalette::Highlight),
              w.rtfText()->palette().color(QPalette::Active, QPalette::Highlight));

    w.setText(QString::fromUtf8("שורה\r\nשנייה"));
    EXPECT_EQ(w.Text(), QString::fromUtf8("שורה\r\nשנייה"));
    // Covers exactly the four letters of the first line, so the inserted RTF replaces them and
    // must leave the line break and the second line alone.
    w.rtfText()->select(0, 4);
    w.setSelRTF(QStringLiteral("{\\rtf1 {\\b X}}"));
    EXPECT_EQ(w.Text(), QString::fromUtf8("X\r\nשנייה"));
    w.rtfText()->select(0, 1);
    EXPECT_TRUE(w.rtfText()->selBold().value());
    EXPECT_TRUE(w.SelRTF().contains(QStringLiteral("\\b\\ab")));
}

TEST(Z2U_word, KeyHandlersSeeAndMayChangeTheKeys) {
    Z2U_word w;
    QList<int> downs;
    QObject::connect(&w, &Z2U_word::KeyDown, [&](short& code, short& shift) { downs << code << shift; });
    // The character is passed by reference and the box inserts what the handler leaves in it: 0
    // inserts nothing, and 0xE0 is read as a code page 1255 byte, which gives א.
    QObject::connect(&w, &Z2U_word::KeyPress, [](short& ascii) {
        if (ascii == '|')
            ascii = 0; // the host swallows the character
        else if (ascii == 'q')
            ascii = 0xE0; // and may give another one (א)
    });
    QTest::keyClicks(w.rtfText(), "a|b");
    QTest::keyClick(w.rtfText(), Qt::Key_Q);
    EXPECT_EQ(w.Text(), QString::fromUtf8("abא"));
    QTest::keyClick(w.rtfText(), Qt::Key_End, Qt::ShiftModifier);
    // Codes and shift values alternate in the list, so its last two entries are the latest
    // key-down: 35 for End and 1 for Shift.
    EXPECT_EQ(downs.mid(downs.size() - 2), (QList<int>{35, 1}));

    // A key-down handler that clears the code keeps the key from the box.
    QObject::connect(&w, &Z2U_word::KeyDown, [](short& code, short&) {
        // Key-down carries the code of the key and not the character, hence the capital letter
        // although no Shift is held. The recording handler connected earlier still runs as well.
        if (code == 'Z')
            code = 0;
    });
    QTest::keyClick(w.rtfText(), Qt::Key_Z);
    EXPECT_EQ(w.Text(), QString::fromUtf8("abא"));
}
