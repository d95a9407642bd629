// The form fields' keys with real key events: Enter accepts a field (its
// display form, its checks, AFTER with the host's form of the value), the
// mandatory and duplicate-key rules, update mode's empty field, the
// Validate that keeps a refused field, the key table, the shortcuts (a
// real shortcut program recording its arguments), and the router of
// remembered keys.

#include "form_field_test_support.h"

#include "foundation_state.h"
#include "mdl_arr_window.h"
#include "shell_state.h"

#include "codepage/codepage.h"

#include "navigation.h"

#include <QFile>
#include <QSignalSpy>
#include <QLineEdit>

namespace veltra {
namespace {

using testing::FieldDef;
using testing::readFileBytes;
using testing::writeFileBytes;

// Adds nothing to the fixture; it only groups these tests under their own name. Each test gets a
// fresh screen with right-to-left on, and form() empties sent and calls at its end, so a test sees
// only what its own keys caused.
class FormFieldKeys : public testing::FormFieldTest {};

// Sets only the type and the format; whatever else FieldDef holds keeps its default, so a test
// that needs a key or a lookup builds its FieldDef by hand. Both strings are read as Latin-1, so
// Hebrew codes can't be passed here.
FieldDef typed(const char* type, const char* format = "") {
    FieldDef f;
    f.type = QString::fromLatin1(type);
    f.format = QString::fromLatin1(format);
    return f;
}

// Three forms of one value are told apart: what is typed, what box and grid show, and what AFTER
// carries. With HH:MM, 1230 is shown as 12:30 but sent as 12:30:00; with type 502, y stays y on
// the screen and only the record carries the Hebrew letter.
TEST_F(FormFieldKeys, EnterFormatsChecksAndSendsTheValueInTheHostsForm) {
    const struct {
        bool rtl;
        const char* type;
        const char* format;
        QString typedText;
        QString shown;
        QString sent;
    } cases[] = {
        {true, "5", "###&.&&", QStringLiteral("12.5"), QStringLiteral("12.50"), QStringLiteral("12.50")},
        {true, "7", "DD/MM/YYYY", QStringLiteral("15032026"), QStringLiteral("15/03/2026"),
         QStringLiteral("15/03/2026")},
        {false, "502", "", QStringLiteral("y"), QStringLiteral("y"), QStringLiteral("כ")},
        {true, "266", "HH:MM", QStringLiteral("1230"), QStringLiteral("12:30"), QStringLiteral("12:30:00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Set before form(), because the layout places captions and fields by this flag, and set
        // in each case, because the flag is global and would otherwise carry over from the case
        // before.
        foundationState().sw_rtl = c.rtl;
        form({typed(c.type, c.format), typed("0")});
        focus(1);
        type(1, c.typedText);
        press(1, Qt::Key_Return);
        EXPECT_EQ(field(1)->Text(), c.shown);
        EXPECT_EQ(flex().TextMatrix(1, 1), c.shown) << "the record holds the value";
        EXPECT_EQ(sentOps(), QStringList{QStringLiteral("AFTER|fld_1|1|") + c.sent});
        // Answers the AFTER so that the next case does not start with the host still at work, when
        // keys are refused.
        hostContinues();
    }
}

// All three fields are mandatory and left empty. Only the second case, where key and key_blank are
// both כ, lets Enter through, and its AFTER then carries empty data. A key that may not be blank
// and a field that is no key are both refused.
TEST_F(FormFieldKeys, AMandatoryKeyFieldMayStayEmptyOnlyWhenItsKeyMayBeBlank) {
    const struct {
        const char* key;
        const char* keyBlank;
        bool refused;
    } cases[] = {{"כ", "ל", true}, {"כ", "כ", false}, {"ל", " ", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + c.keyBlank);
        FieldDef f;
        f.teur = QStringLiteral("רפסמ");
        f.hova = QStringLiteral("ח");
        f.key = QString::fromUtf8(c.key);
        f.key_blank = QString::fromUtf8(c.keyBlank);
        form({f, FieldDef()});
        // The message line is global. Without this, the message left by the first case would
        // satisfy the check in the third even if no new one were raised.
        foundationState().g_hodaa_text.clear();
        focus(1);
        press(1, Qt::Key_Return);
        if (c.refused) {
            // The field named as its caption reads.
            EXPECT_EQ(messageLine(), QStringLiteral("חובה להזין ערך לשדה: ") + flex().TextMatrix(0, 1));
            EXPECT_TRUE(sent.isEmpty());
        } else {
            EXPECT_EQ(sentOps(), QStringList{QStringLiteral("AFTER|fld_1|1|")});
            hostContinues();
        }
    }
}

// Row 1 already holds key 100 and the same key is typed into row 2. The screen settles this
// without the host: it deletes row 2, moves back to row 1 and fills the fields from it. FormScreen
// notes delete_record and then runs the real one, so the grid's contents can be checked too.
TEST_F(FormFieldKeys, ADuplicateKeyRemovesTheNewRecordAndShowsTheExistingOne) {
    FieldDef key;
    key.key = QStringLiteral("כ");
    form({key, FieldDef()}, 2);
    flex().setTextMatrix(1, 1, QStringLiteral("100"));
    flex().setTextMatrix(1, 2, QStringLiteral("existing"));
    // curr_rec counts from 0 and is added to the first row: 1 + 1 gives row 2.
    screen->paging.curr_rec = 1; // the new record, row 2
    focus(1);
    type(1, QStringLiteral("100"));
    press(1, Qt::Key_Return);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(screen->calls.contains(QStringLiteral("delete_record 1 1")));
    EXPECT_TRUE(flex().TextMatrix(2, 1).isEmpty()) << "the typed record is gone";
    EXPECT_EQ(messageLine(), QStringLiteral("קיים כבר מפתח כזה"));
    EXPECT_EQ(screen->paging.currentRow(), 1);
    EXPECT_EQ(field(1)->Text(), QStringLiteral("100"));
    EXPECT_EQ(field(2)->Text(), QStringLiteral("existing"));
    EXPECT_EQ(QApplication::focusWidget(), box(1)) << "the first field that takes entry";
}

TEST_F(FormFieldKeys, EnterOnAnEmptyFieldInUpdateModeSendsNothing) {
    form({FieldDef(), FieldDef()});
    // Must come after form(), which puts the mode back to rahav.
    screen->state.sw_show = QStringLiteral("IDKUN");
    focus(2);
    press(2, Qt::Key_Return);
    EXPECT_TRUE(sent.isEmpty());
    // The same key on the same field now sends a record, which shows that the silence before came
    // from the empty value and not from a key that never arrived.
    type(2, QStringLiteral("new"));
    press(2, Qt::Key_Return);
    EXPECT_EQ(sentOps(), QStringList{QStringLiteral("AFTER|fld_2|2|new")});
}

TEST_F(FormFieldKeys, AWrongDateKeepsTheFocusOnTabUntilARightOneIsAccepted) {
    form({typed("7", "DD/MM/YYYY"), typed("0")});
    focus(1);
    type(1, QStringLiteral("45/13/2026"));
    press(1, Qt::Key_Return);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(screen->state.curr_err_key, QStringLiteral("illegal_date"));
    // Cleared so that the message found after Tab must have been raised by Tab's own check, not
    // left over from Enter.
    foundationState().g_hodaa_text.clear();
    press(1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box(1)) << "the field keeps the focus";
    EXPECT_EQ(messageLine(), QStringLiteral("תאריך לא חוקי"));

    // The refused text is still in the box; selecting it makes the typed date replace it instead
    // of being added to it.
    box(1)->selectAll();
    type(1, QStringLiteral("15/03/2026"));
    press(1, Qt::Key_Return);
    EXPECT_EQ(sentOps(), QStringList{QStringLiteral("AFTER|fld_1|1|15/03/2026")});
    hostContinues();
    press(1, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), box(1)) << "a right value lets the focus go";
}

TEST_F(FormFieldKeys, AnApostropheArrivesAsABackQuote) {
    form({FieldDef()});
    focus(1);
    type(1, QStringLiteral("it's"));
    EXPECT_EQ(field(1)->Text(), QStringLiteral("it`s"));
}

// Each row gives a key, the field it is pressed on, the first screen call expected and the start
// of the first record expected. Down on field 1 asks for the field after 1 with LEFT, and Up on
// field 2 for the one before it with RIGHT, since the order runs right to left. Home names no
// object, hence the two blanks in its call.
TEST_F(FormFieldKeys, TheKeyTableMovesLooksUpAndAsks) {
    FieldDef lookup;
    lookup.iturit = QStringLiteral("כ");
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int current;
        const char* call;
        const char* record;
    } cases[] = {
        {Qt::Key_Down, Qt::NoModifier, 1, "tipul_focus NEXT_FLD 1 ONEWAY LEFT", ""},
        {Qt::Key_Up, Qt::NoModifier, 2, "tipul_focus NEXT_FLD 2 ONEWAY RIGHT", ""},
        {Qt::Key_Home, Qt::NoModifier, 2, "tipul_focus  1 ONEWAY LEFT", ""},
        {Qt::Key_F8, Qt::NoModifier, 2, "Iturit FIND", "FIND|fld_2|2"},
        {Qt::Key_F8, Qt::ShiftModifier, 2, "Iturit HAKAMA", "HAKAMA|fld_2|2"},
        {Qt::Key_Escape, Qt::NoModifier, 1, "", "CLOSE_WIN||"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        form({FieldDef(), lookup, FieldDef()});
        focus(c.current);
        // Cleared after focus(), so that value(0) below is the first call made by the key and not
        // one made by the focus move.
        screen->calls.clear();
        press(c.current, c.key, c.modifiers);
        // An empty call means the calls are not checked, while an empty record below demands that
        // nothing at all was sent.
        if (*c.call)
            EXPECT_EQ(screen->calls.value(0), QString::fromLatin1(c.call));
        const QStringList ops = sentOps();
        // Sections 0 to 2 are the operation, the object and its number; the data after them is
        // left out of the comparison.
        if (*c.record)
            EXPECT_EQ(ops.value(0).section(QLatin1Char('|'), 0, 2), QString::fromLatin1(c.record));
        else
            EXPECT_TRUE(ops.isEmpty()) << ops.join(',').toStdString();
        hostContinues();
    }
}

TEST_F(FormFieldKeys, EscapeInCriteriaOrUpdateGoesBackAndWhileTheHostWorksKeysOnlyBeep) {
    form({FieldDef()});
    screen->state.sw_show = QStringLiteral("IDKUN");
    focus(1);
    press(1, Qt::Key_Escape);
    EXPECT_TRUE(screen->calls.contains(QStringLiteral("back_to_original_screen cancel")));

    screen->state.sw_show = QStringLiteral("rahav");
    screen->calls.clear();
    // The key goes straight to TipulKeyDown as code 40, the down arrow, which would otherwise move
    // the focus and leave a tipul_focus call.
    sessionState().sw_wait_continue = true;
    int16_t key = 40, shift = 0;
    screen->TipulKeyDown(1, key, shift);
    EXPECT_TRUE(screen->calls.isEmpty());
    // The whole list is compared, so this also shows that the Escape above did not beep.
    EXPECT_EQ(beeps, QList<int>{msgbox::AsteriskBeep});
}

TEST_F(FormFieldKeys, PageDownOnTheLastRecordAsksForMoreOnlyWhenTheHostHasMore) {
    form({FieldDef()}, 2);
    // Row 2 of 2, so there is no loaded record to move to and only t_flag_next_show decides
    // whether the host is asked.
    screen->paging.curr_rec = 1;
    focus(1);
    press(1, Qt::Key_PageDown);
    EXPECT_TRUE(sent.isEmpty());
    screen->t_flag_next_show = true;
    press(1, Qt::Key_PageDown);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].op, QStringLiteral("SHOW"));
    EXPECT_EQ(sent[0].obj, QStringLiteral("NEXT"));
}

// On the 502 field End runs sof_shura at once. On the other field the value goes to the host first
// and the end of the row is only marked as pending, so sof_shura must not have run while the
// answer is outstanding. The expected call ends in a blank because its argument is empty.
TEST_F(FormFieldKeys, EndOnAYesNoFieldEndsTheRowAndOnOtherFieldsAcceptsItFirst) {
    windowRegistryState().arr_window[0].sw_ishur_win = QStringLiteral("ל");
    form({typed("502"), typed("0")});
    screen->paging.max_rows = 1;
    focus(1);
    press(1, Qt::Key_End);
    EXPECT_TRUE(screen->calls.contains(QStringLiteral("sof_shura ")));
    EXPECT_TRUE(sent.isEmpty()) << "the yes/no field is not accepted";

    screen->calls.clear();
    focus(2);
    type(2, QStringLiteral("x"));
    press(2, Qt::Key_End);
    EXPECT_TRUE(screen->state.sw_end_row_pending);
    EXPECT_EQ(sentOps(), QStringList{QStringLiteral("AFTER|fld_2|2|x")});
    EXPECT_FALSE(screen->calls.contains(QStringLiteral("sof_shura ")));
}

TEST_F(FormFieldKeys, CtrlEndTypedDoesNothingButPassedInEndsTheRow) {
    form({FieldDef(), FieldDef()});
    focus(1);
    press(1, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(screen->calls.isEmpty());
    // Code 35 with shift 2 is Ctrl+End, handed directly to the handler as a caller in the program
    // would do it. The same combination typed on the keyboard, just above, must leave no call.
    int16_t key = 35, shift = 2;
    screen->TipulKeyDown(1, key, shift);
    EXPECT_EQ(screen->calls, QStringList{QStringLiteral("tipul_focus  2 ONEWAY RIGHT")})
        << "the focus goes to the end of the row";
}

// The row lock stops the lookup of F8, although the field has one, but not the requests of Ctrl+S
// and Ctrl+Q. The records add up in sent, so the last one is looked at after Ctrl+Q.
TEST_F(FormFieldKeys, OnALockedRowCtrlSStillAsksTheHostWhileF8OnlyLocksTheFieldAgain) {
    FieldDef lookup;
    lookup.iturit = QStringLiteral("כ");
    form({lookup});
    screen->state.sw_locked_row = true;
    focus(1);
    press(1, Qt::Key_F8);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(field(1)->Locked());
    press(1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(sentOps(), QStringList{QStringLiteral("ACTION|fld_1|1|")});
    hostContinues();
    press(1, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(sentOps().last(), QStringLiteral("QUERY|fld_1|1|"));
}

// Today is written in the field's own picture, with leading zeros: 5 March 2026 would read
// 05/03/2026.
TEST_F(FormFieldKeys, CtrlSemicolonPutsTodayIntoADateField) {
    form({typed("7", "DD/MM/YYYY")});
    focus(1);
    QTest::keyClick(box(1), Qt::Key_Semicolon, Qt::ControlModifier);
    EXPECT_EQ(field(1)->Text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

// The control name is compared with its case: Flex and Sadot are routed, flex and sadot are
// dropped. For Flex, code 35 reaches flex_KeyUp as 999 while 40 passes unchanged; for Sadot, 40
// becomes a move to the next field.
TEST_F(FormFieldKeys, ARememberedKeyGoesByItsExactControlName) {
    form({FieldDef(), FieldDef()});
    const struct {
        const char* control;
        int key;
        const char* call;
    } cases[] = {
        {"Flex", 35, "flex_KeyUp 999 0"},
        {"Flex", 40, "flex_KeyUp 40 0"},
        {"Sadot", 40, "tipul_focus NEXT_FLD 1 ONEWAY LEFT"},
        {"sadot", 40, ""},
        {"flex", 35, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.key));
        // The Sadot case moves the current field to 2, so each case starts again from field 1.
        screen->paging.curr_col_sade = 1;
        screen->calls.clear();
        screen->BeforeTipulKeyUp(QString::fromLatin1(c.control), int16_t(c.key), 0, 1);
        // value(0) gives an empty string when no call was noted, so an empty expectation means
        // that nothing ran.
        EXPECT_EQ(screen->calls.value(0), QString::fromLatin1(c.call));
    }
}

// A maximum length of 0 means no limit. With the parser ready, the equals sign turns the 10 into 0
// to leave room for a formula; without it the field keeps its 10.
TEST_F(FormFieldKeys, AnEqualsSignLiftsTheLengthLimitOnlyWhenFormulasCanBeReckoned) {
    for (const bool parser : {false, true}) {
        SCOPED_TRACE(parser);
        foundationState().sw_math_parser_ok = parser;
        form({typed("5")});
        focus(1);
        type(1, QStringLiteral("="));
        EXPECT_EQ(field(1)->MaxLength(), parser ? 0 : 10);
    }
}

// PageUp is seen through the PrevRec signal, which must stay silent on the first record. In
// criteria mode End calls make_where_st instead of ending the row, so no pending row end may be
// left behind.
TEST_F(FormFieldKeys, PageUpGoesToThePreviousRecordAndEndInCriteriaRunsTheQuery) {
    form({FieldDef()}, 2);
    QSignalSpy previous(screen->navigation, &::navigation::PrevRec);
    focus(1);
    press(1, Qt::Key_PageUp);
    EXPECT_EQ(previous.count(), 0) << "the first record has none before it";
    screen->paging.curr_rec = 1;
    press(1, Qt::Key_PageUp);
    EXPECT_EQ(previous.count(), 1);

    screen->state.sw_show = QStringLiteral("criteria");
    press(1, Qt::Key_End);
    EXPECT_TRUE(screen->calls.contains(QStringLiteral("make_where_st")));
    EXPECT_FALSE(screen->state.sw_end_row_pending);
}

// The shortcut programs: a recorder child program writes down the arguments
// it was started with and answers through the answer file.
class FormFieldShortcuts : public testing::FormFieldTest {
protected:
    // The ini path given to the screen, the child program, and the file in which that program
    // leaves its arguments. They depend on the test's folders, so they are filled in SetUp.
    QString ini, recorder, argsFile;

    void SetUp() override {
        FormFieldTest::SetUp();
        ini = folders.program() + QStringLiteral("ExternalPrograms.ini");
        shellState().g_external_programs_ini_path = ini;
        argsFile = folders.temp() + QStringLiteral("args");
        recorder = folders.program() + QStringLiteral("recorder.sh");
        // The script empties the arguments file and writes each argument in brackets on a line of
        // its own. It then cuts its second argument at the first semicolon to get the answer file,
        // and writes its first argument there under keys 1 and 6, so one script serves both slots.
        // Started with 42 first, it answers 1=42 and 6=42. The section name is padded to 20
        // characters, as in the argument it receives.
        writeFileBytes(recorder, ("#!/bin/sh\n"
                                  ": > '" + argsFile + "'\n"
                                  "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> '" + argsFile + "'; done\n"
                                  "last=$2\n"
                                  "file=${last%%;*}\n"
                                  "printf '[dana                ]\\r\\n1=%s\\r\\n6=%s\\r\\n' \"$1\" \"$1\" > \"$file\"\n")
                                     .toUtf8());
        // The file is written as plain data; without the execute permission it could not be
        // started as a program.
        QFile::setPermissions(recorder, QFile::permissions(recorder) | QFileDevice::ExeOwner);
    }
    // Slots are numbered from 1 and the array from 0, so slot 6 is element 5. fields is a
    // comma-separated list of field names whose values are handed to the program; an empty one
    // hands over none.
    void slot(int n, const QString& command, const QString& fields) {
        shortcut_slot& s = shellState().arr_shortcuts[size_t(n - 1)];
        s.ExeBatchFile = command;
        s.WaitInSeconds = -1;
        s.ScreenParm = fields;
    }
    // Dropping empty lines removes the one after the last line break. An empty argument is not
    // lost, since it was written as [].
    QStringList arguments() const {
        QStringList lines = QString::fromUtf8(readFileBytes(argsFile)).split(QLatin1Char('\n'));
        lines.removeAll(QString());
        return lines;
    }
};

TEST_F(FormFieldShortcuts, CtrlOneRunsTheProgramWithTheFieldValuesAndTakesItsAnswer) {
    FieldDef wide;
    // A width of 40 leaves room for the test values.
    wide.len = QStringLiteral("   40");
    form({wide, wide, wide});
    slot(1, QLatin1Char('"') + recorder + QStringLiteral("\" answer"), QStringLiteral("fld_1,fld_2"));
    // Blanks and a command substitution in one value: splitting at blanks would give several
    // arguments, and a shell would replace the text and create the file looked for below.
    field(1)->setText(QStringLiteral("a b $(touch pwned)"));
    field(2)->setText(QStringLiteral("שלום"));
    focus(3);
    press(3, Qt::Key_1, Qt::ControlModifier);
    // The second argument holds the ini path, the user name padded to 20 characters and the slot
    // number, parted by semicolons.
    const QString head = ini + QLatin1Char(';') + QStringLiteral("dana").leftJustified(20) + QStringLiteral(";1");
    EXPECT_EQ(arguments(), (QStringList{QStringLiteral("[answer]"), QLatin1Char('[') + head + QLatin1Char(']'),
                                        QStringLiteral("[a b $(touch pwned)]"), QStringLiteral("[שלום]")}))
        << "each value an argument of its own";
    EXPECT_FALSE(QFile::exists(folders.program() + QStringLiteral("pwned"))) << "no shell read the values";
    EXPECT_EQ(field(3)->Text(), QStringLiteral("answer"));

    // A slot with no program leaves the field as it is.
    press(3, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(field(3)->Text(), QStringLiteral("answer"));
}

// The remembered key is 99, so nothing may run after the first 9. The second completes it, slot 6
// runs, and its answer 42 replaces the typed 99 without any record going to the host.
TEST_F(FormFieldShortcuts, TheShortcutSixKeyTypedIntoANumberFieldRunsSlotSixOnAnyKey) {
    shellState().g_shortcut6_key = QStringLiteral("99");
    form({typed("5"), FieldDef()});
    slot(6, QLatin1Char('"') + recorder + QStringLiteral("\" 42"), QString());
    focus(1);
    type(1, QStringLiteral("99"));
    EXPECT_EQ(field(1)->Text(), QStringLiteral("42")) << "the key up of the second 9 ran it";
    EXPECT_TRUE(sent.isEmpty());
}

} // namespace
} // namespace veltra
