// Editing a cell: what opens the editor, the edit events with their cancels,
// the keys inside the editor, and the drop-down editor of a choice list.

#include "grid_test_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace veltra;
using namespace veltra::testing;
using grid::FlexGrid;

namespace {

// Gives each editing test the same start: an 8 by 4 grid with keyboard editing on, cell (2,1)
// current and the focus on the grid, so that the keys reach it. The tests open the editor by a key
// or by EditCell, read the pending text through EditText, and end the edit by a key, a move or
// FinishEditing. TextMatrix tells what the cell itself holds, so comparing the two shows whether
// an edit is still pending or written. The event logs are attached after this setup, which keeps
// whatever it raises out of them.
std::unique_ptr<FlexGrid> editableGrid() {
    auto g = shownGrid(8, 4);
    g->setEditable(grid::EditKeyboard);
    g->Select(2, 1);
    focusGrid(*g);
    return g;
}

// Gives the item texts in list order. For a null pointer or a widget that is no combo box the cast
// yields null, the loop never runs and the list is empty, so a comparison fails instead of
// crashing.
QStringList comboItems(QWidget* editor) {
    auto* combo = qobject_cast<QComboBox*>(editor);
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

TEST(GridEditing, TypingOpensTheEditorAndEnterCommitsThroughTheEvents) {
    auto g = editableGrid();
    GridEventLog log(*g);
    pressKey(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    ASSERT_TRUE(g->isEditing());
    pressKey(Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
    EXPECT_EQ(g->EditText(), QStringLiteral("xy"));
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("r2c1")); // not yet written
    pressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_FALSE(g->isEditing());
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("xy"));
    // The focus changes hands in the middle of a key. X is pressed in the grid and released in the
    // editor it opened, hence KeyDown 88 but KeyUpEdit 88; Enter is pressed in the editor and
    // released in the grid, hence KeyDownEdit 13 but KeyUp 13. Key events carry the key's code (88
    // for X), press events the character's (120 for x).
    const QStringList expected = {
        QStringLiteral("KeyDown 88 0"),   QStringLiteral("KeyPress 120"),  QStringLiteral("BeforeEdit 2,1"),
        QStringLiteral("StartEdit 2,1"),  QStringLiteral("ChangeEdit x"),  QStringLiteral("KeyUpEdit 88"),
        QStringLiteral("KeyDownEdit 89"), QStringLiteral("KeyPressEdit 121"), QStringLiteral("ChangeEdit xy"),
        QStringLiteral("KeyUpEdit 89"),   QStringLiteral("KeyDownEdit 13"), QStringLiteral("KeyPressEdit 13"),
        QStringLiteral("ValidateEdit 2,1"), QStringLiteral("AfterEdit 2,1"), QStringLiteral("KeyUp 13 0"),
    };
    // The whole list is compared, so an event that is missing, extra or out of order fails the
    // test.
    EXPECT_EQ(log.events, expected);
}

TEST(GridEditing, NothingOpensTheEditorWhenEditingIsOffOrCancelled) {
    auto g = editableGrid();
    g->setEditable(grid::EditNone);
    pressKey(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    pressKey(Qt::Key_F2);
    EXPECT_FALSE(g->isEditing());
    g->setEditable(grid::EditKeyboard);
    // Both signals have the same signature, so one loop can cancel at either stage: before the
    // edit begins and as it starts.
    for (auto which : {&FlexGrid::BeforeEdit, &FlexGrid::StartEdit}) {
        auto c = QObject::connect(g.get(), which, [](int, int, bool& cancel) { cancel = true; });
        pressKey(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        EXPECT_FALSE(g->isEditing());
        // Without this the BeforeEdit handler would still cancel in the second round, StartEdit
        // would not be tested by itself, and the F2 further down would be refused too.
        QObject::disconnect(c);
    }
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("r2c1"));
    pressKey(Qt::Key_F2); // F2 edits the text the cell has
    ASSERT_TRUE(g->isEditing());
    EXPECT_EQ(g->EditText(), QStringLiteral("r2c1"));
}

TEST(GridEditing, AValidateEditCancelKeepsTheEditorAndTheCell) {
    auto g = editableGrid();
    GridEventLog log(*g);
    // The log's handler refuses the edit for as long as this flag is set, so the test can lift the
    // refusal later without reconnecting anything.
    log.cancelValidateEdit = true;
    pressKey(Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    pressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_TRUE(g->isEditing());
    pressKey(Qt::Key_Down); // leaving the cell is refused as well
    // A move made in code meets the same refusal as the Down key and reports it by returning
    // false.
    EXPECT_FALSE(g->Select(5, 2));
    EXPECT_TRUE(g->isEditing());
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("r2c1"));
    // AfterEdit belongs to a written edit: two refused attempts to leave must not have raised it.
    EXPECT_TRUE(log.events.filter(QStringLiteral("AfterEdit")).isEmpty());
    log.cancelValidateEdit = false;
    pressKey(Qt::Key_Down); // now the edit is written and the cell moves
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("q"));
    EXPECT_EQ(g->Row(), 3);
    EXPECT_FALSE(g->isEditing());
}

// Escape drops the pending "z" without writing it, so the cell still reads "r2c1" and no AfterEdit
// is raised.
TEST(GridEditing, EscLeavesTheCellAsItWas) {
    auto g = editableGrid();
    GridEventLog log(*g);
    pressKey(Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    pressKey(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_FALSE(g->isEditing());
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("r2c1"));
    EXPECT_TRUE(log.events.filter(QStringLiteral("AfterEdit")).isEmpty());
}

TEST(GridEditing, EditKeyHandlersChangeOrSwallowWhatIsTyped) {
    auto g = editableGrid();
    // An apostrophe becomes a grave accent, Enter is swallowed, so the
    // editor stays open and Enter's release comes as KeyUpEdit.
    QObject::connect(g.get(), &FlexGrid::KeyPressEdit, [](int, int, int& ascii) {
        // The handler gets the character by reference: what it leaves there is what the editor
        // takes. 39 is the apostrophe and 96 the grave accent; 0 means no character at all.
        if (ascii == 39)
            ascii = 96;
        else if (ascii == 13)
            ascii = 0;
    });
    QObject::connect(g.get(), &FlexGrid::KeyDownEdit, [](int, int, int& code, int) {
        // Key codes name the key, not the letter typed, so a small b arrives here as 'B' (66).
        // Setting it to 0 stops the key before its character gets into the text, which is why "b"
        // is absent from the result.
        if (code == 'B')
            code = 0;
    });
    // Stays empty if Enter's release goes to the grid instead of the editor, so the last check
    // covers both where the release went and what the text was at that moment.
    QString textAtEnterRelease;
    QObject::connect(g.get(), &FlexGrid::KeyUpEdit, [&](int, int, int& code, int) {
        if (code == 13)
            textAtEnterRelease = g->EditText();
    });
    pressKey(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    pressKey(Qt::Key_Apostrophe, Qt::NoModifier, QStringLiteral("'"));
    pressKey(Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    pressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    ASSERT_TRUE(g->isEditing());
    EXPECT_EQ(g->EditText(), QStringLiteral("a`"));
    EXPECT_EQ(textAtEnterRelease, QStringLiteral("a`"));
}

TEST(GridEditing, EditorMembersReachTheOpenEditor) {
    auto g = editableGrid();
    // Set before the editor opens, and shorter than the four characters of "r2c1", to show that
    // the limit holds back typing but does not shorten what the cell already has.
    g->setEditMaxLength(3);
    g->EditCell();
    ASSERT_TRUE(g->isEditing());
    auto* edit = qobject_cast<QLineEdit*>(g->editorWidget());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(g->EditText(), QStringLiteral("r2c1")); // a longer text is never cut
    EXPECT_EQ(g->EditSelLength(), 4);                 // EditCell selects the text
    g->setEditText(QStringLiteral("abc"));
    // The caret now stands after the "a" with nothing selected. This matters for the next key:
    // with text selected, a typed "d" would replace it and fit within the limit of three.
    g->setEditSelStart(1);
    EXPECT_EQ(g->EditSelStart(), 1);
    pressKey(Qt::Key_D, Qt::NoModifier, QStringLiteral("d")); // at the limit: refused
    EXPECT_EQ(g->EditText(), QStringLiteral("abc"));
    // The edit is written to the cell it was opened on, (2,1), not to column 2 where the grid is
    // going.
    g->setCol(2); // moving the cell in code writes the edit
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("abc"));
}

TEST(GridEditing, AChoiceListOffersExactlyItsItems) {
    struct Case {
        QString list;
        QStringList items;
        // Whether the user may type a text that is not in the list.
        bool typedValues;
    };
    // A leading bar makes the list editable and is no item itself. A trailing bar does add one:
    // the first case has two letters and then an empty item, three in all. In the third case the
    // blank after the last bar stays an item of one space and is not trimmed away. Without a
    // leading bar the user can only pick.
    const Case cases[] = {
        {QStringLiteral("|כ|ל|"), {QStringLiteral("כ"), QStringLiteral("ל"), QString()}, true},
        {QStringLiteral("|y|n"), {QStringLiteral("y"), QStringLiteral("n")}, true},
        {QStringLiteral("|y|n| "), {QStringLiteral("y"), QStringLiteral("n"), QStringLiteral(" ")}, true},
        {QStringLiteral("red|green"), {QStringLiteral("red"), QStringLiteral("green")}, false},
    };
    for (const Case& c : cases) {
        // A fresh grid for each case, so that no open editor or earlier list carries over.
        auto g = editableGrid();
        g->setColComboList(1, c.list);
        g->EditCell();
        ASSERT_TRUE(g->isEditing()) << c.list.toStdString();
        auto* combo = qobject_cast<QComboBox*>(g->editorWidget());
        ASSERT_NE(combo, nullptr) << c.list.toStdString();
        EXPECT_EQ(comboItems(combo), c.items) << c.list.toStdString();
        EXPECT_EQ(combo->isEditable(), c.typedValues) << c.list.toStdString();
    }
}

TEST(GridEditing, PickingFromTheListIsAnEditChange) {
    auto g = editableGrid();
    g->setColComboList(1, QStringLiteral("red|green|blue"));
    GridEventLog log(*g);
    // The letter selects "green" as a whole; it does not become the text "g" as it would in a
    // plain cell.
    pressKey(Qt::Key_G, Qt::NoModifier, QStringLiteral("g")); // a typed letter picks its item
    ASSERT_TRUE(g->isEditing());
    EXPECT_EQ(g->EditText(), QStringLiteral("green"));
    auto* combo = qobject_cast<QComboBox*>(g->editorWidget());
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(2);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it itself to stand for a click on the item.
    emit combo->activated(2);
    // Only the last change counts here, as opening on "green" may have logged one of its own.
    EXPECT_EQ(log.events.filter(QStringLiteral("ChangeEdit")).last(), QStringLiteral("ChangeEdit blue"));
    pressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("blue"));
}

TEST(GridEditing, AnEditableListClosingOnAnItemRaisesNoChangeAfterTheEdit) {
    auto g = editableGrid();
    g->setColComboList(1, QStringLiteral("|red|green|blue"));
    // The cell starts on an item of the list, so the editor opens on "blue" and there is an old
    // text that could come back when it closes.
    g->setTextMatrix(2, 1, QStringLiteral("blue"));
    g->EditCell();
    auto* combo = qobject_cast<QComboBox*>(g->editorWidget());
    ASSERT_NE(combo, nullptr);
    // Attached once the editor is open, so the log holds only what the typing and the closing
    // raise.
    GridEventLog log(*g);
    combo->lineEdit()->selectAll();
    // Inserting over the selection replaces "blue" in one step, so exactly one change, to "red",
    // is expected.
    combo->lineEdit()->insert(QStringLiteral("red"));
    g->FinishEditing();
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("red"));
    EXPECT_EQ(log.events.filter(QStringLiteral("ChangeEdit")), QStringList{QStringLiteral("ChangeEdit red")})
        << "no change of the old text once the edit was committed";
}

TEST(GridEditing, TheChoiceListTellsWhichItemItShows) {
    auto g = editableGrid();
    g->setColComboList(1, QStringLiteral("|red|green|blue"));
    // No editor has been open yet, so there is no item to tell of.
    EXPECT_EQ(g->ComboIndex(), -1);
    g->EditCell();
    auto* combo = qobject_cast<QComboBox*>(g->editorWidget());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(g->ComboIndex(), -1) << "the cell's text is no item";
    // Items count from 0 and the leading bar is not one of them: red is 0, green 1, blue 2.
    g->setComboIndex(2);
    EXPECT_EQ(g->EditText(), QStringLiteral("blue"));
    EXPECT_EQ(g->ComboIndex(), 2);
    // setEditText changes the text alone and picks no item, so the two checks that follow show
    // that ComboIndex goes by the text: "purple" matches nothing and gives -1, "green" gives 1.
    combo->setEditText(QStringLiteral("purple"));
    EXPECT_EQ(g->ComboIndex(), -1) << "a typed text that is no item";
    combo->setEditText(QStringLiteral("green"));
    EXPECT_EQ(g->ComboIndex(), 1);
    pressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    ASSERT_FALSE(g->isEditing());
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("green"));
    // The index outlasts the editor, so code that runs after the edit can still ask which item was
    // chosen.
    EXPECT_EQ(g->ComboIndex(), 1) << "the item the edit ended on";
}

TEST(GridEditing, AnEllipsisListGivesTheEditorAButtonThatRaisesCellButtonClick) {
    auto g = editableGrid();
    g->setColComboList(1, QStringLiteral("..."));
    g->setPictureSource([](const QString& key) {
        QPixmap pm(16, 16);
        // Only the key "t_color" gives red; a wrong or empty key would give blue and fail the
        // colour checks below.
        pm.fill(key == QLatin1String("t_color") ? Qt::red : Qt::blue);
        return pm;
    });
    QList<QPoint> pressed;
    QObject::connect(g.get(), &FlexGrid::CellButtonClick, g.get(),
                     [&](int row, int col) { pressed.append(QPoint(col, row)); });
    g->EditCell();
    auto* edit = qobject_cast<QLineEdit*>(g->editorWidget());
    ASSERT_NE(edit, nullptr) << "a line edit, not a list";
    const QList<QToolButton*> buttons = edit->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 1);
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    // The points are built as column, row, so QPoint(1, 2) stands for row 2, column 1.
    EXPECT_EQ(pressed, QList<QPoint>{QPoint(1, 2)});
    EXPECT_TRUE(g->isEditing()) << "the button leaves the edit open";
    // Reads the middle pixel of the icon, which is enough because each test picture is filled with
    // a single colour.
    const auto centre = [](QLineEdit* e) { return e->actions().value(0)->icon().pixmap(16).toImage().pixelColor(8, 8); };
    EXPECT_NE(centre(edit), QColor(Qt::red)) << "the plain button";
    // The picture shows on the button, also of an editor already open.
    g->setCellButtonPicture(QStringLiteral("t_color"));
    EXPECT_EQ(centre(edit), QColor(Qt::red));
    // Down is no list key here: it leaves the cell.
    pressKey(Qt::Key_Down);
    EXPECT_FALSE(g->isEditing());
    EXPECT_EQ(g->Row(), 3);
    g->EditCell();
    // Asked for again, because the editor from row 2 was closed. The picture was set on the grid,
    // so the editor opened on row 3 shows it without being told.
    auto* next = qobject_cast<QLineEdit*>(g->editorWidget());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(centre(next), QColor(Qt::red));
}

TEST(GridEditing, ACellKeptInAnotherFormShowsAndEditsInTheFormTheUserReads) {
    // Kept in lower case, read and typed in upper case: two different
    // directions, so a form used the wrong way round shows.
    auto g = editableGrid();
    g->setTextMatrix(2, 1, QStringLiteral("abc"));
    // The first function turns the kept text into the shown one, the second the typed text into
    // the kept one.
    g->setTextForms([](const QString& kept) { return kept.toUpper(); },
                    [](const QString& typed) { return typed.toLower(); });
    EXPECT_EQ(g->TextDisplay(2, 1), QStringLiteral("ABC"));
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("abc"));
    EXPECT_EQ(g->TextDisplay(0, 1), QStringLiteral("r0c1")) << "fixed cells show what they hold";
    EXPECT_EQ(g->TextDisplay(2, 0), QStringLiteral("r2c0"));
    EXPECT_EQ(g->EditText(), QStringLiteral("ABC")) << "the current cell as its editor would open";
    const auto painted = recordPainting(*g);
    EXPECT_NE(painted->find(QStringLiteral("ABC")), nullptr) << "the cell draws the shown form";
    EXPECT_EQ(painted->find(QStringLiteral("abc")), nullptr);

    // The cell's own text opens in the shown form and goes back unchanged.
    pressKey(Qt::Key_F2);
    ASSERT_TRUE(g->isEditing());
    EXPECT_EQ(g->EditText(), QStringLiteral("ABC"));
    pressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("abc"));

    // What the user types shows as typed and is kept in the cell's form.
    GridEventLog log(*g);
    pressKey(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    pressKey(Qt::Key_Y, Qt::ShiftModifier, QStringLiteral("Y"));
    // Typed text is not converted while the editor is open. Enter then puts "xY" through the
    // second function, so the cell keeps "xy", and the first one shows that as "XY".
    EXPECT_EQ(g->EditText(), QStringLiteral("xY"));
    EXPECT_EQ(log.events.filter(QStringLiteral("ChangeEdit")),
              QStringList({QStringLiteral("ChangeEdit x"), QStringLiteral("ChangeEdit xY")}));
    pressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("xy"));
    EXPECT_EQ(g->TextDisplay(2, 1), QStringLiteral("XY"));

    // Emptied, the cell keeps nothing.
    pressKey(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    // The editor was closed when Backspace came, so that key opened it with an empty text; had it
    // only removed the last character, the cell would now keep "x".
    pressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(g->TextMatrix(2, 1), QString());
}

TEST(GridEditing, AStoredWordDrawnAsAnotherIsEditedAsDrawnAndKeptAsStored) {
    auto g = editableGrid();
    // Each pair is the stored word and then the drawn one. "ef" has no pair and is drawn as it is
    // stored.
    g->setDisplayWords({{QStringLiteral("ab"), QStringLiteral("AB")}, {QStringLiteral("cd"), QStringLiteral("CD")}});
    g->setColComboList(1, QStringLiteral("ab|cd|ef"));
    g->setTextMatrix(2, 1, QStringLiteral("ab"));
    g->EditCell();
    ASSERT_TRUE(g->isEditing());
    EXPECT_EQ(comboItems(g->editorWidget()), (QStringList{"AB", "CD", "ef"})) << "the list as the cells draw it";
    EXPECT_EQ(qobject_cast<QComboBox*>(g->editorWidget())->currentText(), QStringLiteral("AB"));
    EXPECT_EQ(g->EditText(), QStringLiteral("ab")) << "the edit's handlers read the stored word";
    // Index 1 is the item drawn as "CD". Finishing must write "cd", so the drawn word has to be
    // turned back on the way into the cell.
    g->setComboIndex(1);
    g->FinishEditing();
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("cd")) << "the cell keeps the stored word";
    EXPECT_EQ(g->TextDisplay(2, 1), QStringLiteral("CD"));
    // An item without a drawn form, and a cancelled edit, stay as they are.
    g->EditCell();
    g->setComboIndex(2);
    g->FinishEditing();
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("ef"));
    g->EditCell();
    g->setComboIndex(0);
    // Passing true cancels: the "ab" just picked is dropped and the cell keeps "ef" from the edit
    // before.
    g->FinishEditing(true);
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("ef"));
}
