// The find window over its find box "TextSeek.Find_String": a search goes
// to the loaded query designer, else to the active screen's grid; the box
// comes new with every opening.

#include "grid_dialogue_test_support.h"

#include "answered_boxes.h"
#include "fault_window_closer.h"
#include "component_libraries.h"
#include "frm_find.h"
#include "frm_formula_editor.h"
#include "session_state.h"

#include <QDir>
#include <QPointer>
#include <QCheckBox>
#include <gtest/gtest.h>

namespace veltra {
namespace {

using testing::FieldDef;

// The fixture loads a grid of three rows and two columns, open() builds the window over it and
// fills its box, and press() fires the box's events. A test then reads where the search landed
// from cell() and which messages came from boxes.
class FindWindowTest : public testing::AnsweringBoxes<testing::GridDialogueTest> {
protected:
    void SetUp() override {
        AnsweringBoxes::SetUp();
        register_component_libraries();
        fields(QList<FieldDef>(2), 3);
        const QStringList cells{"alpha", "one", "Beta", "two", "ALPHA", "three"};
        // The flat list is laid out row by row: row 3, column 1 takes cells[(3 - 1) * 2 + 1 - 1],
        // index 4, "ALPHA". Column 1 so holds one word in two letter cases, at rows 1 and 3.
        for (int r = 1; r <= 3; ++r)
            for (int f = 1; f <= 2; ++f)
                flex().setTextMatrix(r, f, cells[(r - 1) * 2 + f - 1]);
        placeOn(1, 1);
    }
    void TearDown() override {
        // Deleting a null pointer does nothing, so a test whose windows are already gone, or were
        // not opened, passes through here too.
        delete frm_formula_editor::loaded();
        delete frm_find::loaded();
        AnsweringBoxes::TearDown();
    }
    QString cell() { return QStringLiteral("%1,%2").arg(flex().Row()).arg(flex().Col()); }
    // The window opened and its box filled as the user fills it.
    frm_find* open(const QString& text, const char* direction = "DOWN", const char* letters = "1") {
        // The caller gets a bare pointer. The window goes when the test deletes it, when
        // "CancelFind" closes it, or in TearDown, which finds it through loaded().
        auto* find = new frm_find(main.get());
        QWidget* box = find->Find_String1();
        EXPECT_NE(box, nullptr);
        if (box) {
            // The box is known here only as a QWidget, so it is filled by property name. A
            // misspelt name would not fail: Qt would quietly add a dynamic property and the search
            // would run on the old value.
            box->setProperty("Text", text);
            box->setProperty("Direct_Find", QString::fromLatin1(direction));
            box->setProperty("DiferentChar", QString::fromLatin1(letters));
        }
        return find;
    }
    // The box's own "find" and "close", as its events reach the window.
    static void press(frm_find* find, const char* event) {
        // The event is fired by its name and handled in the same thread, so the search or the
        // closing has run when this returns.
        QMetaObject::invokeMethod(find->Find_String1(), event);
    }
};

TEST_F(FindWindowTest, TheBoxIsTheFactorysAndSitsInTheWindow) {
    frm_find* find = open(QStringLiteral("x"));
    EXPECT_EQ(find->windowTitle(), QStringLiteral("חיפוש"));
    QWidget* box = find->Find_String1();
    EXPECT_EQ(box->objectName(), QStringLiteral("Find_String1"));
    EXPECT_STREQ(box->metaObject()->className(), "veltra::Find_String");
    // The box at its design place and size, and the window round all of it:
    // the letter-case check box at its bottom shows whole.
    EXPECT_EQ(box->geometry(), twips::toPixels(0, 0, 5760, 1920));
    EXPECT_TRUE(find->rect().contains(box->geometry())) << find->width() << "x" << find->height();
    // The box is larger than this minimum in both directions, 5760 by 1920 twips against 5640 by
    // 1515, so the containment check above is the stricter one.
    EXPECT_TRUE(find->size().width() >= twips::toPixels(5640) && find->size().height() >= twips::toPixels(1515));
    for (const QCheckBox* letters : box->findChildren<QCheckBox*>())
        EXPECT_TRUE(find->rect().contains(QRect(letters->mapTo(find, QPoint(0, 0)), letters->size())));
    EXPECT_TRUE(sessionState().sw_frm_find_loaded);
}

TEST_F(FindWindowTest, LetterCaseIsIgnoredInTheGridOnlyWithSwitchZero) {
    struct Case {
        const char* letters;
        const char* direction;
        const char* text;
        const char* lands; // or "" when message 3 comes
    };
    // Downward searches start at 1,2, so "BETA" meets "Beta" at 2,1 with switch 0 and nothing with
    // switch 1, while "ALPHA" passes on to 3,1. The upward one starts at 2,2, and "ALP" matches
    // part of "alpha" at 1,1.
    const Case cases[] = {
        {"0", "DOWN", "BETA", "2,1"},
        {"1", "DOWN", "BETA", ""},
        {"1", "DOWN", "ALPHA", "3,1"},
        {"0", "UP", "ALP", "1,1"},
    };
    for (const Case& c : cases) {
        placeOn(c.direction == QLatin1String("UP") ? 2 : 1, 2);
        boxes.clear();
        frm_find* find = open(QString::fromLatin1(c.text), c.direction, c.letters);
        screen->state.sw_flex_busy = true;
        press(find, "OkFind");
        screen->state.sw_flex_busy = false;
        if (*c.lands) {
            EXPECT_EQ(cell(), QString::fromLatin1(c.lands)) << c.text << " " << c.letters;
            EXPECT_TRUE(boxes.isEmpty()) << c.text;
        } else {
            // The search must stop here when no message came, because boxes[0] is read next.
            ASSERT_EQ(boxes.size(), 1) << c.text;
            EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("אין אפשרות למצוא את המחרוזת %1 בכיוון זה").arg(QString::fromLatin1(c.text))))
                << boxes[0].toStdString();
        }
        delete find;
    }
}

TEST_F(FindWindowTest, CancelUnloadsTheWindowAndTheNextOpeningMakesANewBox) {
    frm_find* find = open(QStringLiteral("x"));
    QPointer<QWidget> first = find->Find_String1();
    press(find, "CancelFind");
    EXPECT_FALSE(sessionState().sw_frm_find_loaded);
    EXPECT_EQ(frm_find::loaded(), nullptr);
    // No event loop runs in the test, so a deletion the window put off for later has to be
    // delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "the box went with the window";
    frm_find* again = open(QStringLiteral("x"));
    EXPECT_TRUE(sessionState().sw_frm_find_loaded);
    EXPECT_NE(again->Find_String1(), nullptr);
    EXPECT_EQ(frm_find::loaded(), again);
}

TEST_F(FindWindowTest, FindNextSearchesAgainFromWhereTheLastSearchLanded) {
    open(QStringLiteral("alpha"), "DOWN", "0");
    placeOn(1, 2);
    screen->state.sw_flex_busy = true;
    // The menu item starts this search, with the text, direction and switch still standing in the
    // open box. From 1,2 downward "alpha" passes "Beta" and meets "ALPHA".
    item("f_find_next")->trigger();
    EXPECT_EQ(cell(), QStringLiteral("3,1"));
    screen->state.sw_flex_busy = false;
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(FindWindowTest, WithNeitherDesignerNorScreenTheSearchIsReported) {
    frm_find* find = open(QStringLiteral("alpha"));
    openTree();
    // The closer must live before the press: the fault window is modal and would hold the test
    // inside that call.
    testing::FaultWindowCloser faults;
    press(find, "OkFind");
    EXPECT_TRUE(reported(QStringLiteral("Find_String1_OkFind")));
    EXPECT_EQ(faults.seen.size(), 1);
}

TEST_F(FindWindowTest, WithTheDesignerLoadedTheSearchIsTheDesignersEvenOverAScreen) {
    QDir().mkpath(folders.program() + QStringLiteral("duv_files"));
    sessionState().path_dic_file = folders.program() + QStringLiteral("duv_files/veltra_dic.rec");
    testing::writeFileBytes(sessionState().path_dic_file, "");
    testing::writeFileBytes(folders.program() + QStringLiteral("duv_files/excel_func.z2u"), "SUM=SUM()\r\n");
    new frm_formula_editor(main.get());
    ASSERT_NE(frm_formula_editor::loaded(), nullptr);
    // The grid holds two matches for this text, "alpha" and "ALPHA", so a message that nothing was
    // found cannot come from a grid search.
    placeOn(1, 1);
    frm_find* find = open(QStringLiteral("alpha"), "DOWN", "0");
    screen->state.sw_flex_busy = true;
    press(find, "OkFind");
    screen->state.sw_flex_busy = false;
    EXPECT_EQ(cell(), QStringLiteral("1,1")) << "the screen's grid is not searched";
    // Nothing of that name in the designer's dictionary tree: its own
    // message, under its own title.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("אין אפשרות למצוא את המחרוזת alpha בכיוון זה"))) << boxes[0].toStdString();
    EXPECT_FALSE(reported(QStringLiteral("Find_String1_OkFind")));
}

} // namespace
} // namespace veltra
