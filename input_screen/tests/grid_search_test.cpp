// A text sought in the grid's field cells from the current cell, down or
// up: the hit becomes the current cell; no hit, or no cell left in that
// direction, gives message 3.

#include "grid_dialogue_test_support.h"

#include "answered_boxes.h"
#include "component_libraries.h"
#include "frm_find.h"
#include "station_settings.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace veltra {
namespace {

using testing::FieldDef;

// A search from a cell, and where it lands (or, with no hit, the text the
// message names).
struct SearchCase {
    const char* what;
    int row, col;
    const char* direction;
    const char* text;
    const char* letters;
    const char* result;
};

class GridSearchTest : public testing::AnsweringBoxes<testing::GridDialogueTest> {
protected:
    // Three fields (the third of type 14) over three records; the row
    // numbers in column 0 and the row keys after the fields hold texts the
    // search must never reach.
    void build() {
        QList<FieldDef> defs(3);
        defs[2].type = QStringLiteral("14");
        fields(defs, 3);
        // The station gives messages their sound.
        stationSettings().g_message_with_sound = QStringLiteral("1");
        const QStringList cells{"a1", "b1", "c1", "a2", "xabcx", "אב 12", "a3", "b3", "c3"};
        for (int r = 1; r <= 3; ++r) {
            for (int f = 1; f <= 3; ++f)
                flex().setTextMatrix(r, f, cells[(r - 1) * 3 + f - 1]);
            flex().setTextMatrix(r, 0, QStringLiteral("zero"));
            flex().setTextMatrix(r, 4, QStringLiteral("key"));
        }
    }
    // Searches from (row, col); the cell the search made current, or the
    // cell it stayed on. The grid's events fire; the screen's row dialogue
    // is kept out of it (its rows here are the test's, not the host's).
    QString from(int row, int col, const char* direction, const QString& text, const char* letters = "1") {
        placeOn(row, col);
        boxes.clear();
        beeps.clear();
        QString entered;
        const QMetaObject::Connection watch = QObject::connect(&flex(), &grid::FlexGrid::EnterCell, [&] {
            if (entered.isEmpty())
                entered = QStringLiteral("%1,%2").arg(flex().Row()).arg(flex().Col());
        });
        screen->state.sw_flex_busy = true;
        screen->flex_search_str(QString::fromLatin1(direction), text, QString::fromLatin1(letters));
        screen->state.sw_flex_busy = false;
        QObject::disconnect(watch);
        return entered.isEmpty() ? QStringLiteral("%1,%2").arg(flex().Row()).arg(flex().Col()) : entered;
    }
    static QString notFound(const QString& text) {
        return QStringLiteral("64|אין אפשרות למצוא את המחרוזת %1 בכיוון זה").arg(text);
    }
};

TEST_F(GridSearchTest, HitsBecomeTheCurrentCellInEitherDirection) {
    build();
    const SearchCase cases[] = {
        {"down from a row's last field goes on in column 1 of the next", 1, 3, "DOWN", "a", "1", "2,1"},
        {"down past the rows", 2, 1, "DOWN", "a3", "1", "3,1"},
        {"down compares a type-14 cell as it stands", 1, 1, "DOWN", "אב 12", "1", "2,3"},
        {"switch 0 ignores letter case", 1, 1, "DOWN", "ABC", "0", "2,2"},
        {"up from column 1 goes on in the last field of the row above", 3, 1, "UP", "12", "1", "2,3"},
        {"up matches a type-14 cell by its display order", 3, 2, "UP", "12 בא", "1", "2,3"},
        {"down covers the last row", 1, 1, "DOWN", "3", "1", "3,1"},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(from(c.row, c.col, c.direction, QString::fromUtf8(c.text), c.letters), QString::fromLatin1(c.result));
        EXPECT_TRUE(boxes.isEmpty());
    }
}

TEST_F(GridSearchTest, NoHitInThatDirectionGivesMessage3) {
    build();
    foundationState().sw_rtl = false;
    const SearchCase cases[] = {
        {"up from column 1 of row 1: nothing is left", 1, 1, "UP", "a1", "1", "a1"},
        {"down from the last field of the last row: nothing is left", 3, 3, "DOWN", "3", "1", "3"},
        {"an exact search does not find other letter case", 1, 1, "DOWN", "ABC", "1", "ABC"},
        {"the text told lower-cased with switch 0", 1, 1, "DOWN", "QQ", "0", "qq"},
        {"down never wraps to the top", 2, 2, "DOWN", "b1", "1", "b1"},
        {"column 0 and the row key are never searched", 1, 1, "DOWN", "zero", "1", "zero"},
        {"nor up", 3, 3, "UP", "key", "1", "key"},
        {"a type-14 cell up is not matched as it stands", 3, 1, "UP", "אב 12", "1", "אב 12"},
        {"nor down by its display order", 1, 1, "DOWN", "12 בא", "1", "12 בא"},
        {"the current cell itself is not searched", 1, 1, "DOWN", "a1", "1", "a1"},
        {"another direction", 1, 1, "LEFT", "a", "1", "a"},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(from(c.row, c.col, c.direction, QString::fromUtf8(c.text), c.letters),
                  QStringLiteral("%1,%2").arg(c.row).arg(c.col))
            << "the current cell stays";
        EXPECT_EQ(boxes, QStringList{notFound(QString::fromUtf8(c.result))});
        EXPECT_FALSE(beeps.isEmpty()) << "the message's sound";
    }

    // Right to left: the box reads right to left.
    foundationState().sw_rtl = true;
    from(1, 1, "UP", "a1");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("1572928|אין אפשרות למצוא את המחרוזת a1 בכיוון זה")});
}

TEST_F(GridSearchTest, APasswordColumnIsSearchedInNoDirection) {
    // Field 2 a password: what its mask hides is found in neither direction.
    QList<FieldDef> defs(3);
    defs[1].type = QStringLiteral("503");
    fields(defs, 2);
    const QStringList cells{"a1", "s3cret", "c1", "a2", "b2", "c2"};
    for (int r = 1; r <= 2; ++r)
        for (int f = 1; f <= 3; ++f)
            flex().setTextMatrix(r, f, cells[(r - 1) * 3 + f - 1]);
    foundationState().sw_rtl = false;
    EXPECT_EQ(from(1, 1, "DOWN", QStringLiteral("s3c")), "1,1");
    EXPECT_EQ(boxes, QStringList{notFound(QStringLiteral("s3c"))});
    EXPECT_EQ(from(2, 3, "UP", QStringLiteral("cret")), "2,3");
    EXPECT_EQ(boxes, QStringList{notFound(QStringLiteral("cret"))});
    // The other columns are searched as before, past the password column.
    EXPECT_EQ(from(1, 1, "DOWN", QStringLiteral("c1")), "1,3");
    EXPECT_EQ(from(2, 3, "UP", QStringLiteral("a")), "2,1");
}

TEST_F(GridSearchTest, AnEmptyTextDoesNothing) {
    build();
    EXPECT_EQ(from(2, 2, "DOWN", QString()), "2,2");
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(beeps.isEmpty());
}

TEST_F(GridSearchTest, TheFindWindowSearchesTheActiveScreensGrid) {
    register_component_libraries();
    build();
    placeOn(1, 1);
    auto* find = new frm_find;
    QWidget* box = find->Find_String1();
    ASSERT_NE(box, nullptr);
    box->setProperty("Text", QStringLiteral("ABC"));
    // Letter case ignored unless the box asks for it; down unless up.
    screen->state.sw_flex_busy = true;
    find->Find_String1_OkFind();
    EXPECT_EQ(QStringLiteral("%1,%2").arg(flex().Row()).arg(flex().Col()), "2,2");
    box->setProperty("DiferentChar", QStringLiteral("1"));
    box->setProperty("Direct_Find", QStringLiteral("UP"));
    box->setProperty("Text", QStringLiteral("a1"));
    find->Find_String1_OkFind();
    screen->state.sw_flex_busy = false;
    EXPECT_EQ(QStringLiteral("%1,%2").arg(flex().Row()).arg(flex().Col()), "1,1");
    EXPECT_TRUE(boxes.isEmpty());
    find->Find_String1_CancelFind();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm_find::loaded(), nullptr);
}

TEST_F(GridSearchTest, TheFindWindowClosesFromItsOwnButtons) {
    register_component_libraries();
    build();
    placeOn(1, 1);
    // Finding from the box's button, then closing from its cancel button:
    // the box that raised the event goes with the window.
    auto* find = new frm_find;
    find->show();
    QWidget* box = find->Find_String1();
    ASSERT_NE(box, nullptr);
    box->setProperty("Text", QStringLiteral("ABC"));
    const QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 2);
    screen->state.sw_flex_busy = true;
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    screen->state.sw_flex_busy = false;
    EXPECT_EQ(QStringLiteral("%1,%2").arg(flex().Row()).arg(flex().Col()), "2,2");
    const QPointer<QWidget> boxAlive(box);
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    EXPECT_EQ(frm_find::loaded(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(boxAlive.isNull());
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace
} // namespace veltra
