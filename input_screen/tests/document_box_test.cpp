// The text-document window's field: the plain box or the rich-text control
// set up by the grid's first column, and the host's text ("DISP_TXT") that
// is gathered and written into it at the end of the run.

#include "kelet_test_support.h"

#include "control_place.h"
#include "foundation_state.h"
#include "vb/vb_values.h"
#include "z2u_word.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace veltra {
namespace {

using testing::FieldDef;
using testing::KeletTest;

class DocumentBoxTest : public KeletTest {
protected:
    // A text-document window of one field; its grid's first column aligned
    // so (2 left, 8 right).
    void document(int alignment, const QString& type = QStringLiteral("0")) {
        screen->state.sw_show = QStringLiteral("rahav");
        screen->state.sw_constr = vb::Fixed(QStringLiteral("ט"), 8);
        FieldDef field;
        field.type = type;
        define({field});
        flex().setColAlignment(1, alignment);
    }
    QPlainTextEdit* box() { return screen->txt_sade_txt_old; }
    // One host text run.
    void text(const QStringList& lines) {
        host("DISP_TXT", "BOF");
        for (const QString& line : lines)
            host("DISP_TXT", "line", "", line);
        host("DISP_TXT", "EOF");
    }
    bool alignedRight() { return box()->document()->defaultTextOption().alignment() & Qt::AlignRight; }
};

TEST_F(DocumentBoxTest, ThePlainBoxTakesTheWindowAndTheDirectionOfTheFirstColumn) {
    foundationState().sw_rtl = true;
    document(8);
    screen->txt_sade_txt_set("regular");
    EXPECT_TRUE(box()->isVisible());
    EXPECT_EQ(place::left(box()), 50);
    EXPECT_EQ(place::top(box()), 100);
    EXPECT_EQ(place::width(box()), place::windowWidth(screen) - 400);
    EXPECT_EQ(place::height(box()), place::windowHeight(screen) - 400);
    EXPECT_EQ(box()->font().family(), "Miriam Fixed");
    EXPECT_TRUE(alignedRight());

    flex().setColAlignment(1, 2);
    screen->txt_sade_txt_set("regular");
    EXPECT_FALSE(alignedRight());
    // Any other alignment leaves the box as it was.
    flex().setColAlignment(1, 5);
    screen->txt_sade_txt_set("regular");
    EXPECT_FALSE(alignedRight());
}

TEST_F(DocumentBoxTest, ATextRunIsWrittenAtItsEndAfterWhatTheBoxHeld) {
    const struct {
        int alignment;
        const char* written; // the box's text after the run
    } cases[] = {{2, "before שורה 12 abc  \r\n\r\nx\r\n"}, {8, "before שורה cba 21\r\n\r\nx\r\n"}};
    for (const auto& c : cases) {
        document(c.alignment);
        screen->txt_sade_txt_set("regular");
        box()->setPlainText("before ");
        const QStringList lines = {QStringLiteral("שורה 12 abc  "), QString(), "x"};

        host("DISP_TXT", "BOF");
        for (const QString& line : lines)
            host("DISP_TXT", "line", "", line);
        EXPECT_EQ(box()->toPlainText(), "before ") << "nothing is written before the end";
        host("DISP_TXT", "EOF");

        // The box reads its line ends as it reads any text's.
        QPlainTextEdit written;
        written.setPlainText(QString::fromUtf8(c.written));
        EXPECT_EQ(box()->toPlainText(), written.toPlainText()) << c.alignment;
        // The document as the host sent it is the record's remembered value.
        ASSERT_GE(screen->rows.arr_last_row.size(), 2);
        EXPECT_EQ(screen->rows.arr_last_row[1].value, box()->toPlainText());
    }
}

TEST_F(DocumentBoxTest, ATextReachesOnlyATextDocumentWindow) {
    document(2);
    screen->txt_sade_txt_set("regular");
    screen->state.sw_constr = QString(8, QLatin1Char(' '));
    text({"lost"});
    EXPECT_TRUE(box()->toPlainText().isEmpty());
}

TEST_F(DocumentBoxTest, ARichTextGoesInAtTheCaretWithItsBackslashesAndWithoutItsEndMark) {
    document(2, QStringLiteral("15"));
    ASSERT_NE(screen->txt_sade_txt, nullptr);
    screen->txt_sade_txt_set("rtf");
    EXPECT_EQ(screen->txt_sade_txt->TypeTxt(), "rtf");
    EXPECT_EQ(screen->txt_sade_txt->Alignment(), 0);

    // Every backslash travels as the pair U+00BE U+05B0, and the text ends
    // with the mark U+05B7.
    const QString slash = QStringLiteral("\u00BE\u05B0");
    text({"1         {" + slash + "rtf1" + slash + "ansi", slash + "b bold text" + slash + "b0}\u05B7"});
    EXPECT_TRUE(screen->txt_sade_txt->Text().contains("bold text"));
    EXPECT_FALSE(screen->txt_sade_txt->Text().contains(QChar(0x05B7)));
    EXPECT_FALSE(screen->txt_sade_txt->Text().contains(slash));
    ASSERT_GE(screen->rows.arr_last_row.size(), 2);
    EXPECT_EQ(screen->rows.arr_last_row[1].value, screen->txt_sade_txt->TextRtf());
}

} // namespace
} // namespace veltra
