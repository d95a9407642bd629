// The memo command: the note box opened right under the current field of a
// text type with its whole text, as wide as the grid's column or the form's
// field, read-only where the field may not be edited, aligned by the
// field's type; other fields open nothing, and a second command while the
// box is open changes nothing.

#include "form_field_test_support.h"

#include "control_place.h"
#include "geometry/twips.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace veltra {
namespace {

using testing::FieldDef;

class MemoTest : public testing::FormFieldTest {
protected:
    // The grid on one record whose second field, of that type, holds the
    // value and is current.
    void gridCell(const QString& type, const QString& value) {
        QList<FieldDef> fields(3);
        fields[1].type = type;
        define(fields);
        records(2);
        flex().setTextMatrix(1, 2, value);
        screen->flex->Select(1, 2);
        settle();
        // The row's entry went to the host; its answer has come.
        if (sessionState().sw_wait_continue)
            hostContinues();
    }
    QPlainTextEdit* note() { return screen->txtNote; }
    bool alignedRight() { return note()->document()->defaultTextOption().alignment() & Qt::AlignRight; }
    // The memo command, its box closed again after it (as Esc closes it).
    void memo() {
        screen->set_sade_mizkar_or_not();
        settle();
    }
    void closeNote() {
        note()->hide();
        settle();
    }
};

TEST_F(MemoTest, OnlyATextFieldOpensTheBox) {
    const struct {
        const char* type;
        bool opens;
    } cases[] = {{"1", false}, {"5", false}, {"7", false}, {"263", false}, {"2", false},
                 {"12", true}, {"13", true}, {"14", true},  {"141", true},  {"998", true}, {"999", true}};
    for (const auto& c : cases) {
        gridCell(QString::fromLatin1(c.type), QStringLiteral("123"));
        memo();
        EXPECT_EQ(!note()->isHidden(), c.opens) << c.type;
        closeNote();
        host(QStringLiteral("DRAW_FRM"), QString());
    }
}

TEST_F(MemoTest, AHebrewCellShowsReorderedTwiceAndAnotherTextAsItIs) {
    const QString text = QStringLiteral("abc שלום 12");
    const struct {
        const char* type;
        QString shown;
    } cases[] = {{"14", QStringLiteral("abc שלום 12")}, {"12", QStringLiteral("abc שלום 12")}};
    for (const auto& c : cases) {
        gridCell(QString::fromLatin1(c.type), text);
        memo();
        EXPECT_EQ(note()->toPlainText(), c.shown) << c.type;
        closeNote();
        host(QStringLiteral("DRAW_FRM"), QString());
    }
}

TEST_F(MemoTest, InTheGridTheBoxIsTheColumnsWidthJustBelowTheRowCountedFromTheReadingEdge) {
    gridCell(QStringLiteral("14"), QStringLiteral("x"));
    screen->flex->setEditMaxLength(30);
    const int32_t heightBefore = place::height(note());
    memo();
    const grid::FlexGrid& grid = flex();
    const int32_t W = place::windowWidth(screen);
    // The left edge counted from the window's reading (right) edge.
    const int32_t fromEdge = W - (place::left(screen->flex) + place::width(screen->flex)) + grid.ColPos(2);
    EXPECT_EQ(place::width(note()), grid.ColWidth(2));
    EXPECT_EQ(W - (place::left(note()) + place::width(note())), fromEdge);
    EXPECT_EQ(place::top(note()), place::top(screen->flex) + grid.RowPos(1) + grid.RowHeight(1));
    EXPECT_EQ(place::height(note()), heightBefore);
    // On the screen: under the cell, as wide as it.
    const QRect cell = grid.CellRect(1, 2);
    EXPECT_EQ(note()->x(), screen->flex->x() + twips::toPixels(cell.x()));
    EXPECT_EQ(note()->width(), twips::toPixels(cell.width()));
    EXPECT_FALSE(note()->isReadOnly());
    EXPECT_EQ(screen->note_max_length, 30);
    closeNote();

    // A grid that may not be edited gives a read-only box.
    screen->flex->setEditable(0);
    memo();
    EXPECT_TRUE(note()->isReadOnly());
}

TEST_F(MemoTest, InTheFormTheBoxIsTheFieldsWidthJustBelowItAndReadOnlyForALockedField) {
    QList<FieldDef> fields(2);
    fields[1].type = QStringLiteral("12");
    form(fields);
    field(2)->setText(QStringLiteral("long text"));
    field(2)->setMaxLength(40);
    focus(2);
    memo();
    ASSERT_TRUE(note()->isVisible());
    EXPECT_EQ(note()->toPlainText(), "long text");
    const QPoint at = field(2)->mapTo(screen, QPoint(0, 0));
    EXPECT_EQ(note()->x(), at.x());
    EXPECT_EQ(note()->y(), at.y() + twips::toPixels(field(2)->Height()));
    EXPECT_EQ(place::width(note()), field(2)->Width());
    EXPECT_FALSE(note()->isReadOnly());
    EXPECT_EQ(screen->note_max_length, 40);
    // Typed past the field's length, the box takes no more.
    note()->moveCursor(QTextCursor::End);
    QTest::keyClicks(note(), QString(40, u'z'));
    EXPECT_EQ(note()->toPlainText().size(), 40);
    closeNote();

    focus(2);
    field(2)->setLocked(true);
    memo();
    EXPECT_TRUE(note()->isReadOnly());
}

TEST_F(MemoTest, TheBoxIsAlignedByTheFieldsType) {
    const struct {
        const char* type;
        bool rtl;
        bool right;
    } cases[] = {{"12", true, false},  {"13", true, false},  {"998", true, false}, {"14", false, true},
                 {"141", true, true},  {"141", false, false}, {"999", true, true}, {"999", false, false}};
    for (const auto& c : cases) {
        foundationState().sw_rtl = c.rtl;
        gridCell(QString::fromLatin1(c.type), QStringLiteral("x"));
        memo();
        EXPECT_EQ(alignedRight(), c.right) << c.type << " rtl " << c.rtl;
        EXPECT_EQ(note()->layoutDirection() == Qt::RightToLeft, c.right) << c.type;
        closeNote();
        host(QStringLiteral("DRAW_FRM"), QString());
    }
}

TEST_F(MemoTest, ASecondCommandWhileTheBoxIsOpenChangesNothing) {
    gridCell(QStringLiteral("12"), QStringLiteral("first"));
    memo();
    note()->moveCursor(QTextCursor::End);
    QTest::keyClicks(note(), QStringLiteral(" typed"));
    const QRect place = note()->geometry();
    flex().setTextMatrix(1, 2, QStringLiteral("second"));
    memo();
    EXPECT_EQ(note()->toPlainText(), "first typed");
    EXPECT_EQ(note()->geometry(), place);
}

} // namespace
} // namespace veltra
