/*
 * Checks the lock that keeps the user's keys and clicks away while the client waits for the host,
 * and the messages shown around it. The fixture sends key and mouse events to a real window, so a
 * test sees both the lock flags and whether input reached the line edit or the button. The lock
 * state lives in foundationState().sw_locked and in input_lock, and the two are expected to agree.
 * Message boxes are not answered by a user: they are collected in boxes, and a test may supply the
 * reply through answer.
 */
#include "foundation_test_support.h"
#include "mdl_stop_key_board.h"
#include "window_update/window_update.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace veltra;
using namespace veltra::testing;
using input_lock::Kind;

namespace {

// A shown window with a line edit and a button, the line edit focused.
class ClientInputLock : public FoundationTest {
protected:
    QWidget window;
    // The layout makes both widgets children of window in SetUp, so window deletes them and no
    // test may do so.
    QLineEdit* edit = new QLineEdit;
    QPushButton* button = new QPushButton(QStringLiteral("go"));

    void SetUp() override {
        FoundationTest::SetUp();
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(button);
        window.show();
        window.activateWindow();
        // Typed keys go to the focused widget of the active window, so nothing below would mean
        // much without activation. A failed ASSERT in SetUp keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
    }

    void click() {
        // The click is sent to the native window rather than straight to the button, so it is
        // dispatched as real input would be. The button is a direct child of window, which is why
        // its geometry is already in window coordinates.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, button->geometry().center());
    }
    void type(const char* text) {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(window.windowHandle(), *c);
    }
};

TEST_F(ClientInputLock, ASecondLockChangesNothingAndOneUnlockFreesBoth) {
    QSignalSpy clicked(button, &QPushButton::clicked);
    locked_mouse_and_key_board(false);
    locked_mouse_and_key_board(true);
    EXPECT_TRUE(foundationState().sw_locked);
    EXPECT_TRUE(input_lock::isLocked(Kind::Keyboard));
    EXPECT_TRUE(input_lock::isLocked(Kind::Mouse));
    type("a");
    click();
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(clicked.count(), 0);

    unlocked_mouse_and_key_board();
    EXPECT_FALSE(foundationState().sw_locked);
    // The text ends as "b", not "ab", and the count as 1, not 2: input during the lock is dropped,
    // not kept and delivered later.
    type("b");
    click();
    EXPECT_EQ(edit->text(), "b");
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(ClientInputLock, TypeAheadKeepsTheKeyboardFreeUnlessForced) {
    QSignalSpy clicked(button, &QPushButton::clicked);
    // With sw_is_buffer set, an unforced lock takes the mouse only, so "k" arrives while the click
    // does not.
    foundationState().sw_is_buffer = true;
    locked_mouse_and_key_board(false);
    type("k");
    click();
    EXPECT_EQ(edit->text(), "k");
    EXPECT_EQ(clicked.count(), 0);
    unlocked_mouse_and_key_board();

    // The unlock before this makes it a fresh lock, not a second one laid over the first. Forced,
    // it takes the keyboard despite the type-ahead, and "m" is lost.
    locked_mouse_and_key_board(true);
    type("m");
    EXPECT_EQ(edit->text(), "k");
    EXPECT_TRUE(input_lock::isLocked(Kind::Mouse));
}

TEST_F(ClientInputLock, NoLockWhileTheStopProcessWindowIsOpenOrInAnotherMode) {
    QWidget stop;
    // The window is never shown: a widget carrying this object name is enough to refuse even a
    // forced lock.
    stop.setObjectName(QStringLiteral("frm_stop_procees"));
    locked_mouse_and_key_board(true);
    EXPECT_FALSE(foundationState().sw_locked);
    EXPECT_FALSE(input_lock::isLocked(Kind::Mouse));
    // Without the name the first reason for refusing is gone, so the refusal below is due to the
    // mode alone.
    stop.setObjectName(QString());

    foundationState().g_lock_input_mode = 0;
    locked_mouse_and_key_board(true);
    EXPECT_FALSE(foundationState().sw_locked);
    EXPECT_FALSE(input_lock::isLocked(Kind::Keyboard));
}

TEST_F(ClientInputLock, UnlockAlwaysReleasesTheWindowUpdateLock) {
    ASSERT_TRUE(window_update::lock(&window));
    EXPECT_FALSE(window.updatesEnabled());
    // Input was never locked here, so the release of the window update lock must not depend on
    // sw_locked.
    unlocked_mouse_and_key_board(); // while unlocked
    EXPECT_EQ(window_update::lockedWindow(), nullptr);
    EXPECT_TRUE(window.updatesEnabled());
}

TEST_F(ClientInputLock, TheSendRoutineLocksBeforeEachRequest) {
    frm_tikshoret form;
    QList<ClientRecord> sent;
    bool closed = false;
    form.setRecordWriter(std::make_unique<RecordingWriter>(&sent, &closed));
    form.send_data(QStringLiteral("OK"), QString(), QString(), QString(), QString());
    EXPECT_FALSE(foundationState().sw_locked); // an unforced OK goes nowhere
    form.send_data(QStringLiteral("FIELD"), QString(), QString(), QString(), QString());
    EXPECT_TRUE(foundationState().sw_locked);
    EXPECT_TRUE(input_lock::isLocked(Kind::Keyboard));
    // One record in all shows that the "OK" above was not written and that "FIELD" was still sent
    // after the lock was taken.
    ASSERT_EQ(sent.size(), 1);
}

TEST_F(ClientInputLock, CodedHostMessagesShowTheirTextsAndBlankRejectedCredentials) {
    // The message part fills exactly 86 columns. Adding the four letters of the value gives 90,
    // and what follows column 86 replaces $1; at exactly 86 there is no value, so the text is only
    // reordered.
    const QString padded86 = QString::fromUtf8("שגיאה $1 בשדה").leftJustified(86, QLatin1Char(' '));
    const struct {
        const char* name;
        QString kind;
        QString text;
        QString prompt;
        bool userBlank;
        bool passwordBlank;
    } cases[] = {
        {"wrong password", "TAKALA", QString::fromUtf8("סיסמא לא חוקית למשתמש"),
         QString::fromUtf8("סיסמא לא חוקית למשתמש"), false, true},
        {"no database", "TAKALA", QString::fromUtf8("לא נמצא בסיס נתונים"), QString::fromUtf8("לא נמצא בסיס נתונים"),
         true, true},
        {"long text: values filled", "TAKALA", padded86 + QString::fromUtf8("מחיר"), QString::fromUtf8("שגיאה מחיר בשדה"),
         false, false},
        // The host's visual order brought to display order: Hebrew stays, the run "$1" turns.
        {"86 columns: only reordered", "TAKALA", padded86, QString::fromUtf8("שגיאה 1$ בשדה"), false, false},
        {"no field for an update", "focuse_idkun", QString(),
         QString::fromUtf8("אין שדות שניתן לבצע עליהם עדכון אורך \r\n עדכון האורך מבוטל...."), false, false},
    };
    for (const auto& c : cases) {
        boxes.clear();
        SessionState& session = sessionState();
        // Refilled for each case, because an earlier one may have blanked them. The fields have
        // fixed widths, and blanking must leave the password at 10 characters instead of emptying
        // the string.
        session.login_user = QStringLiteral("moshe").leftJustified(20);
        session.login_password = QStringLiteral("secret").leftJustified(10);
        msg_locked(c.kind, c.text);
        ASSERT_EQ(boxes.size(), 1) << c.name;
        EXPECT_EQ(boxes[0].text, c.prompt) << c.name;
        EXPECT_EQ(boxes[0].title, QString::fromUtf8("הודעה למתכנת")) << c.name;
        EXPECT_EQ(boxes[0].style, 0) << c.name;
        EXPECT_EQ(session.login_user.trimmed().isEmpty(), c.userBlank) << c.name;
        EXPECT_EQ(session.login_password.trimmed().isEmpty(), c.passwordBlank) << c.name;
        EXPECT_EQ(session.login_password.size(), 10) << c.name;
    }
}

TEST_F(ClientInputLock, ACatalogueTextAndTheRightToLeftStyle) {
    // Entry 27 replaces the host's own wording for a wrong password, so the text is matched first
    // and the catalogue consulted after.
    writeText(foundationState().g_messages_ini_path,
              QString::fromUtf8("[27]\r\nhebrew=הסיסמא שגויה\r\n"));
    foundationState().g_language = QStringLiteral("hebrew");
    foundationState().sw_rtl = true;
    msg_locked(QStringLiteral("TAKALA"), QString::fromUtf8("סיסמא לא חוקית למשתמש"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8("הסיסמא שגויה"));
    EXPECT_EQ(boxes[0].style, 524288 + 1048576);
}

TEST_F(ClientInputLock, TheBoxOfACodedMessageIsAnswerableAndTheLockComesBack) {
    locked_mouse_and_key_board(true);
    bool mouseFreeDuringBox = false;
    // Runs while the box is open, the only moment at which the lifted lock can be seen. The flag
    // starts false, so the test also fails if no box is ever shown.
    answer = [&](const msgbox::Request&) {
        mouseFreeDuringBox = !input_lock::isLocked(Kind::Mouse) && !foundationState().sw_locked;
        return int(msgbox::Ok);
    };
    msg_locked(QStringLiteral("TAKALA"), QString::fromUtf8("תקלה"));
    EXPECT_TRUE(mouseFreeDuringBox);
    EXPECT_TRUE(foundationState().sw_locked);
    EXPECT_TRUE(input_lock::isLocked(Kind::Mouse));
    // Back with force_keyboard false: with type-ahead off that still takes
    // the keyboard.
    EXPECT_TRUE(input_lock::isLocked(Kind::Keyboard));

    unlocked_mouse_and_key_board();
    // The new handler replaces the one that writes to mouseFreeDuringBox, so this round only
    // checks the state afterwards.
    answer = [](const msgbox::Request&) { return int(msgbox::Ok); };
    msg_locked(QStringLiteral("TAKALA"), QString::fromUtf8("תקלה"));
    EXPECT_FALSE(foundationState().sw_locked); // not locked before, not after
}

} // namespace
