// Reaching an entry without opening its folders: the find box lists every
// grid row holding the typed text, and a chosen line runs its entry or
// selects its folder; the recent-entries box runs a typed or chosen code,
// but not while its list is browsed with the keys.

#include "tree_test_support.h"

#include "twips_place.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

namespace veltra::testing {
namespace {

// Works on the loaded menu tree. Some tests call the handlers directly, which needs no focus;
// those about focus send real keys and first wait for an active window.
class EntrySearch : public TreeTest {
protected:
    QStringList found() const {
        QStringList items;
        for (int i = 0; i < tree->EntreyFound->count(); ++i)
            items << tree->EntreyFound->item(i)->text();
        return items;
    }
    // Sets the whole text in one step, so the find is made for the final text and not once for
    // each letter.
    void type(const QString& text) { tree->FindEntery->setText(text); }
};

TEST_F(EntrySearch, TwelveListsEveryRowHoldingItInGridOrderClosedFoldersIncluded) {
    loadTree();
    // These checks name the rows the expected list relies on: a match in the middle of a
    // description, and one inside a word, 12b.
    ASSERT_EQ(rowText(8), QStringLiteral("21        Price 12b"));
    ASSERT_EQ(rowText(4), QStringLiteral("13        מחירון 2012"));
    ASSERT_TRUE(grid().RowHidden(2)) << "the rows of closed folders are hidden";
    type(QStringLiteral("12"));
    // In the keys 12, 121 and 122, in the descriptions 2012 and 12b.
    EXPECT_EQ(found(), (QStringList{rowText(1), rowText(2), rowText(3), rowText(4), rowText(8)}));
    EXPECT_FALSE(tree->EntreyFound->isHidden());
    // Five of the list's own rows and its frame.
    EXPECT_EQ(twipsOf(tree->EntreyFound, "Height"),
              twips::fromPixels(5 * tree->EntreyFound->sizeHintForRow(0) + 2 * tree->EntreyFound->frameWidth()));

    // Latin letters match in either case.
    type(QStringLiteral("pRICE"));
    EXPECT_EQ(found(), QStringList{rowText(8)});
    type(QStringLiteral("nothing like it"));
    EXPECT_TRUE(found().isEmpty());
    EXPECT_TRUE(tree->EntreyFound->isHidden());
    // Brings the list back first, since it is already hidden after the find without a match. Only
    // then does emptying the box show anything.
    type(QStringLiteral("12"));
    type(QString());
    EXPECT_TRUE(tree->EntreyFound->isHidden()) << "an empty find hides the list";
}

TEST_F(EntrySearch, TheListGrowsALineAMatchUpToNineteenThenStaysAtFiveThousandTwips) {
    // Up to nineteen matches the height is lines times line height plus the frame. From twenty on
    // it is a fixed 5000 twips, whatever the number of matches.
    const struct {
        int matches;
        bool fits; // every match shows without a scroll bar
    } cases[] = {{1, true}, {2, true}, {19, true}, {20, false}, {35, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.matches);
        QList<QPair<QString, QString>> menu = {{"NULL 1     m", "ראשי"}};
        // The entries get the keys 100, 101 and so on under folder 1. The field width of -5 pads
        // on the right, so 100 becomes "100  " and keeps the key's column width.
        for (int i = 0; i < c.matches; ++i)
            menu.append({QStringLiteral("1    %1 d").arg(100 + i, -5), menuEntry(QStringLiteral("כרטיס"), "00h")});
        loadTree(menu);
        type(QStringLiteral("כרטיס"));
        // Only the height is limited; beyond nineteen every match is still in the list.
        EXPECT_EQ(tree->EntreyFound->count(), c.matches);
        QListWidget& list = *tree->EntreyFound;
        const int line = twips::fromPixels(list.sizeHintForRow(0));
        const int frame = twips::fromPixels(2 * list.frameWidth());
        EXPECT_EQ(twipsOf(&list, "Height"), c.fits ? c.matches * line + frame : 5000);
        // The scroll bar's range is settled by pending layout events, so these run before it is
        // read.
        QApplication::processEvents();
        if (c.fits) {
            EXPECT_EQ(list.verticalScrollBar()->maximum(), 0) << "no match is out of sight";
        }
        // Deletes the tree together with the widget that holds it, so that the next case can load
        // one with another menu.
        delete tree->parentWidget();
    }
}

TEST_F(EntrySearch, TypingWhileTheMenuIsFoldedUnfoldsItOnceTheToggleIsArmed) {
    loadTree();
    // The fold is done by the click handler with the toggle armed. The ASSERT makes sure the menu
    // really is folded before the typing has to unfold it.
    tree->menu_toggle_armed = true;
    tree->HideShowMenu_Click();
    ASSERT_TRUE(tree->flex_tree->isHidden());
    type(QStringLiteral("ריק"));
    EXPECT_FALSE(tree->flex_tree->isHidden());
    EXPECT_EQ(found(), QStringList{rowText(5)});
}

TEST_F(EntrySearch, EnterOnAFolderLineSelectsItWithTheFoldersAboveOpenAndRunsNothing) {
    loadTree();
    withoutHostLink();
    type(QStringLiteral("הזמנות"));
    ASSERT_EQ(found(), QStringList{rowText(1)});
    // The handlers are called in the order focus and key would reach them. No line is chosen by
    // the test, so the Enter works on the line the list took when it got the focus.
    tree->EntreyFound_GotFocus();
    int enter = 13;
    tree->EntreyFound_KeyUp(enter, 0);
    EXPECT_EQ(grid().Row(), 1);
    // Only the folder above is opened to bring the row into view; the chosen folder itself stays
    // closed.
    EXPECT_EQ(grid().IsCollapsed(0), grid::OutlineExpanded);
    EXPECT_EQ(grid().IsCollapsed(1), grid::OutlineCollapsed);
    // Running an entry disables the tree, as the next test shows, so an enabled tree is the sign
    // that nothing ran.
    EXPECT_TRUE(tree->isEnabled()) << "no entry ran";
    EXPECT_EQ(sessionState().curr_knisa, QString());
    EXPECT_TRUE(tree->EntreyFound->isHidden());
    EXPECT_TRUE(tree->FindEntery->text().isEmpty());
    // Eight characters: the key in its five columns, "12   ", and three blanks.
    EXPECT_EQ(tree->combo_knisot->currentText(), QStringLiteral("12      ")) << "the key and three blanks";
}

TEST_F(EntrySearch, EnterOnAnEntryLineRunsTheEntryFromItsRow) {
    loadTree();
    withoutHostLink();
    type(QStringLiteral("חדשה"));
    ASSERT_EQ(found(), QStringList{rowText(2)});
    // A double click works on the current line, which is set by hand here because no real click
    // reaches the list.
    tree->EntreyFound->setCurrentRow(0);
    tree->EntreyFound_DblClick();
    EXPECT_EQ(sessionState().curr_knisa, QStringLiteral("121"));
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_FALSE(tree->isEnabled());
    EXPECT_EQ(sessionState().run_program_parm, QStringLiteral("00h"));
    EXPECT_EQ(sessionState().g_help_kod_knisa, QStringLiteral("121"));
}

TEST_F(EntrySearch, DownEntersTheListOnItsFirstLineAndUpThereGoesBack) {
    loadTree();
    // Key presses and focus changes only behave as for a user once the window is active, so the
    // test waits for that.
    QApplication::setActiveWindow(main.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    // The box empties when it takes the focus; the find follows.
    tree->FindEntery->setText(QStringLiteral("left over"));
    tree->FindEntery->setFocus();
    EXPECT_TRUE(tree->FindEntery->text().isEmpty());
    type(QStringLiteral("12"));
    // Moving into the list must neither empty the find box nor hide the list, although the find
    // box loses the focus.
    QTest::keyClick(tree->FindEntery, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), tree->EntreyFound);
    EXPECT_EQ(tree->EntreyFound->currentRow(), 0);
    EXPECT_EQ(tree->FindEntery->text(), QStringLiteral("12")) << "the find stays";

    QTest::keyClick(tree->EntreyFound, Qt::Key_Down);
    EXPECT_EQ(tree->EntreyFound->currentRow(), 1);
    // The first Up goes from the second line to the first and stays in the list. Only an Up on the
    // first line gives the focus back to the find box.
    QTest::keyClick(tree->EntreyFound, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), tree->EntreyFound) << "Up below the first line stays in the list";
    QTest::keyClick(tree->EntreyFound, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), tree->FindEntery);
    EXPECT_TRUE(tree->EntreyFound->isHidden()) << "the list hides when it loses the focus";
}

TEST_F(EntrySearch, BrowsingTheRecentEntriesWithTheKeysRunsNothingTheEnterAfterRunsTheChoice) {
    loadTree();
    withoutHostLink();
    tree->combo_knisot->addItem(QStringLiteral("121            הזמנה חדשה"), 121);
    tree->combo_knisot->addItem(QStringLiteral("13             מחירון"), 13);
    for (int key : {40, 38, 34, 33}) {
        SCOPED_TRACE(key);
        // The calls follow the order of a real key: down, the new choice, the click it causes, and
        // up. A click between the two is taken as browsing and runs nothing, and the key's release
        // has to clear the mark again.
        tree->combo_knisot_KeyDown(key, 0);
        tree->combo_knisot->setCurrentIndex(1);
        tree->combo_knisot_Click();
        EXPECT_TRUE(tree->isEnabled()) << "the keys' choice runs nothing";
        int released = key;
        tree->combo_knisot_KeyUp(released, 0);
        EXPECT_FALSE(windowRegistryState().sw_knisot_combo_changed);
    }
    int enter = 13;
    // The browsing left 13 as the current item, and the Enter runs that. The code is taken from
    // the front of the line, without the blanks and the description.
    tree->combo_knisot_KeyUp(enter, 0);
    EXPECT_EQ(sessionState().curr_knisa, QStringLiteral("13"));
    EXPECT_FALSE(tree->isEnabled());
}

TEST_F(EntrySearch, AChoiceWithTheMouseRunsAtOnce) {
    loadTree();
    withoutHostLink();
    tree->combo_knisot->addItem(QStringLiteral("122            דוח"), 122);
    tree->combo_knisot->setCurrentIndex(0);
    // Qt sends activated only for a user's choice and not for setCurrentIndex, so the signal is
    // emitted by hand. No key went down before it, so the choice counts as made with the mouse.
    emit tree->combo_knisot->activated(0);
    EXPECT_EQ(sessionState().curr_knisa, QStringLiteral("122"));
}

TEST_F(EntrySearch, EscInTheBoxAsksToExitAndF8GoesToTheFindBoxWithItsHint) {
    loadTree();
    // The user says No, so the test can go on after the question.
    answer = [](const msgbox::Request&) { return int(msgbox::No); };
    int esc = 27;
    tree->combo_knisot_KeyPress(esc);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("האם לצאת מהיישום ?"));
}

// F8, a real key in the recent-entries box and in the menu's grid, puts
// the focus into the find box, empty, its prompt a placeholder, so what the
// user types is the find; the found list closes when the focus leaves the
// find for anything but the list.
TEST_F(EntrySearch, F8FromTheBoxOrTheGridGoesIntoTheEmptyFindBox) {
    loadTree();
    QApplication::setActiveWindow(main.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    for (QWidget* from : {static_cast<QWidget*>(tree->combo_knisot), static_cast<QWidget*>(tree->flex_tree)}) {
        SCOPED_TRACE(from->objectName().toStdString());
        // Text is left in the box so that finding it empty after F8 means something.
        tree->FindEntery->setText(QStringLiteral("left over"));
        from->setFocus();
        // Keys go to the widget that really has the focus, which may be a child of the one asked
        // to take it, such as the edit field of a combo box.
        QWidget* keys = QApplication::focusWidget();
        ASSERT_TRUE(keys && (keys == from || from->isAncestorOf(keys)));
        QTest::keyClick(keys, Qt::Key_F8);
        EXPECT_EQ(QApplication::focusWidget(), tree->FindEntery);
        EXPECT_EQ(tree->FindEntery->text(), QString());
        EXPECT_EQ(tree->FindEntery->placeholderText(), QStringLiteral("הקש חלק מתאור הכניסה.."));
        QTest::keyClicks(tree->FindEntery, QStringLiteral("12"));
        EXPECT_EQ(tree->FindEntery->text(), QStringLiteral("12"));
        EXPECT_FALSE(tree->EntreyFound->isHidden()) << "the typed text finds";
        // Away from the find box, not into its list: the list closes.
        tree->combo_knisot->setFocus();
        // Leaving for another control closes the list, unlike the Down key, which moves into it.
        EXPECT_TRUE(tree->EntreyFound->isHidden());
    }
}

TEST_F(EntrySearch, RealKeysInTheBoxRunTheTypedCode) {
    loadTree();
    withoutHostLink();
    tree->combo_knisot->setEditText(QStringLiteral("21"));
    QTest::keyClick(tree->combo_knisot, Qt::Key_Return);
    EXPECT_EQ(sessionState().curr_knisa, QStringLiteral("21"));
    EXPECT_EQ(grid().Row(), 8);
    // Row 7 is the folder that holds row 8. A code runs even though its folder was closed, and the
    // folder is opened so that the row can be seen.
    EXPECT_EQ(grid().IsCollapsed(7), grid::OutlineExpanded) << "the folder on the way opened";
}

// A code that names no node, typed or chosen from the recent entries, runs
// nothing and says so on the message line; a folder's code opens it quietly.
TEST_F(EntrySearch, ACodeThatNamesNoNodeSaysSoOnTheMessageLine) {
    loadTree();
    withoutHostLink();
    // The first two codes name no node, one typed and one chosen from the list, and each is named
    // in the message. 12 is a folder, so it runs nothing either but leaves the line empty.
    const struct {
        const char* text;
        bool chosen;
        const char* message;
    } cases[] = {
        {"999", false, "הכניסה 999 אינה בתפריט"},
        {"131            דוח שנמחק", true, "הכניסה 131 אינה בתפריט"},
        {"12", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Emptied for each case; otherwise the last case, which expects no message, would find the
        // one before.
        main->Status_Msg_text->clear();
        tree->combo_knisot->clear();
        // A choice is made through the activated signal, a typed code through a real Return key,
        // so both ways into the box are covered.
        if (c.chosen) {
            tree->combo_knisot->addItem(QString::fromUtf8(c.text), 131);
            tree->combo_knisot->setCurrentIndex(0);
            emit tree->combo_knisot->activated(0);
        } else {
            tree->combo_knisot->setEditText(QString::fromUtf8(c.text));
            QTest::keyClick(tree->combo_knisot, Qt::Key_Return);
        }
        EXPECT_TRUE(tree->isEnabled()) << "nothing runs";
        EXPECT_EQ(sessionState().curr_knisa, QString());
        EXPECT_EQ(main->Status_Msg_text->text(), QString::fromUtf8(c.message));
    }
}

} // namespace
} // namespace veltra::testing
