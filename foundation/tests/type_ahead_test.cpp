#include "BufferModule.h"
#include "KeyTablesModule.h"
#include "VORIREV.h"
#include "foundation_test_support.h"
#include "kelet.h"
#include "keyboard/key_sender.h"
#include "mdl_stop_key_board.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest/QTest>

using namespace veltra;
using namespace veltra::testing;

namespace {

QList<int> codesOf(const QString& buffer) {
    QList<int> codes;
    for (QChar c : buffer)
        codes.append(codepage::code(c));
    return codes;
}

// The client as far as type-ahead reaches it: the communication form, the
// main window with an input screen whose field "sadot" replays the keys
// when it gets the focus, as the screen's focus handler does, and type-ahead
// switched on in the station settings.
class TypeAhead : public FoundationTest {
protected:
    frm_tikshoret form;
    QList<ClientRecord> sent;
    bool closed = false;
    VORIREV main;
    kelet* screen = new kelet;
    QLineEdit* sadot = new QLineEdit(screen);
    int16_t fieldType = 1;
    QStringList entered; // the field's Enter handling saw these texts

    void SetUp() override {
        FoundationTest::SetUp();
        for (const char* table : {"Heb", "Eng", "ShiftOn", "H2E"})
            FillKeyTables(QString::fromLatin1(table));
        FoundationState& s = foundationState();
        s.sw_is_buffer = s.sw_is_buffer_setting = s.sw_buffer_stopped = true;
        form.setRecordWriter(std::make_unique<RecordingWriter>(&sent, &closed));

        sadot->setObjectName(QStringLiteral("sadot"));
        sadot->setGeometry(10, 10, 150, 24);
        QObject::connect(sadot, &QLineEdit::returnPressed, sadot, [this] { entered << sadot->text(); });
        replayOnFocus();
        main.mdi->addSubWindow(screen)->resize(300, 200);
        main.resize(500, 400);
        main.show();
        screen->show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        main.mdi->setActiveSubWindow(main.mdi->subWindowList().first());
    }

    // The input screen's focus handler: each piece of the buffer is typed
    // into the field and its key performed as a key press of the field.
    void replayOnFocus() {
        struct Replay : QObject {
            TypeAhead* t;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::FocusIn)
                    QMetaObject::invokeMethod(this, [this] { t->replay(); }, Qt::QueuedConnection);
                return false;
            }
        };
        auto* r = new Replay;
        r->t = this;
        r->setParent(sadot);
        sadot->installEventFilter(r);
    }

    void replay() {
        const FoundationState& s = foundationState();
        while (s.sw_is_buffer && !s.g_buffer.isEmpty()) {
            const buffer_step step = FixAndSplit(fieldType);
            if (step.finished)
                return;
            if (step.key_code == 17 && !step.text.isEmpty()) {
                Z2USendKeys(QStringLiteral("^(") + step.text + QLatin1Char(')'), false);
            } else {
                if (!step.text.isEmpty()) {
                    sadot->setText(step.text);
                    sadot->setCursorPosition(int(step.text.size()));
                }
                if (step.key_code != 0)
                    keyboard::pressKey(step.key_code);
            }
            if (!s.sw_buffer_stopped)
                return;
        }
    }

    // The host's CONTINUE as far as type-ahead goes.
    void hostContinues() {
        unlocked_mouse_and_key_board();
        FoundationState& s = foundationState();
        s.sw_is_buffer = s.sw_is_buffer_setting;
        StopRecoredBuffer();
        sadot->setFocus();
        QTest::qWait(20);
    }

    // A request to the host: type-ahead starts, the send routine locks.
    void request() {
        StartRecoredBuffer(true);
        form.send_data(QStringLiteral("FIELD"), QString(), QString(), QString(), QString());
    }

    QWindow* keyboardWindow() { return main.windowHandle(); }
};

TEST_F(TypeAhead, KeysTypedWhileTheHostWorksAreRecordedAndReplayedIntoTheField) {
    request();
    EXPECT_TRUE(foundationState().sw_locked);
    EXPECT_TRUE(input_lock::isLocked(input_lock::Kind::Mouse));
    EXPECT_FALSE(input_lock::isLocked(input_lock::Kind::Keyboard)); // type-ahead keeps the keys
    EXPECT_TRUE(screen->txtMax->hasFocus());

    // A click on the field, as the window system delivers it: swallowed, so
    // the focus stays and nothing is replayed yet.
    QTest::mouseClick(keyboardWindow(), Qt::LeftButton, Qt::NoModifier, sadot->mapTo(&main, QPoint(5, 5)));
    EXPECT_TRUE(screen->txtMax->hasFocus());
    for (char c : {'a', 'b', 'c'})
        QTest::keyClick(keyboardWindow(), c);
    QTest::keyClick(keyboardWindow(), Qt::Key_Return);
    EXPECT_EQ(codesOf(foundationState().g_buffer), QList<int>({'a', 'b', 'c', 13}));
    EXPECT_EQ(screen->txtMax->text(), "abc"); // the keys landed in the key catcher
    EXPECT_TRUE(entered.isEmpty());

    hostContinues();
    EXPECT_EQ(entered, QStringList({"abc"})); // the text, then the field's own Enter handling
    EXPECT_EQ(sadot->text(), "abc");
    EXPECT_TRUE(foundationState().g_buffer.isEmpty());
    EXPECT_FALSE(input_lock::isLocked(input_lock::Kind::Mouse));
}

TEST_F(TypeAhead, AForcedLockSwallowsTheKeysButTheRecordingKeepsThem) {
    StartRecoredBuffer(true);
    locked_mouse_and_key_board(true);
    EXPECT_TRUE(input_lock::isLocked(input_lock::Kind::Keyboard));
    QTest::keyClick(keyboardWindow(), 'x');
    QTest::keyClick(keyboardWindow(), Qt::Key_F5);
    EXPECT_EQ(screen->txtMax->text(), "");
    EXPECT_EQ(codesOf(foundationState().g_buffer), QList<int>({'x', 216}));
}

TEST_F(TypeAhead, EachReleasedKeyIsRecordedAsTheCharacterItTypes) {
    const struct {
        const char* name;
        std::function<void(QWidget*)> type;
        QList<int> codes;
    } cases[] = {
        {"letters and a digit", [](QWidget* w) { QTest::keyClicks(w, "ab1"); }, {97, 98, 49}},
        {"Shift with a letter", [](QWidget* w) { QTest::keyClick(w, 'A', Qt::ShiftModifier); }, {65}},
        {"Shift with a digit", [](QWidget* w) { QTest::keyClick(w, Qt::Key_1, Qt::ShiftModifier); }, {33}},
        {"Shift with a sign key", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Slash, Qt::ShiftModifier); }, {63}},
        {"Caps Lock with a letter",
         [](QWidget* w) {
             QTest::keyClick(w, Qt::Key_CapsLock);
             QTest::keyClick(w, Qt::Key_A);
             QTest::keyClick(w, Qt::Key_A, Qt::ShiftModifier);
             QTest::keyClick(w, Qt::Key_CapsLock);
         },
         {20, 65, 97, 20}},
        {"keys without characters",
         [](QWidget* w) {
             // F4 is a key no command takes (F5 copies the field above).
             for (Qt::Key k : {Qt::Key_F4, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Backspace, Qt::Key_Escape,
                               Qt::Key_Control, Qt::Key_F16, Qt::Key_Delete})
                 QTest::keyClick(w, k);
         },
         {215, 13, 9, 8, 27, 17, 227, 46}},
        {"numeric pad",
         [](QWidget* w) {
             QTest::keyClick(w, Qt::Key_7, Qt::KeypadModifier);
             QTest::keyClick(w, Qt::Key_Plus, Qt::KeypadModifier);
             QTest::keyClick(w, Qt::Key_Period, Qt::KeypadModifier);
         },
         {'7', '+', 190}},
        {"sign keys", [](QWidget* w) { QTest::keyClicks(w, ".;[\\'"); }, {190, 186, '[', '\\', '\''}},
        {"Ctrl+C: C, then Ctrl", [](QWidget* w) { QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier); }, {99, 17}},
        {"a system key", [](QWidget* w) { QTest::keyClick(w, Qt::Key_X, Qt::AltModifier); }, {}},
        {"the keyboard language flipped, then Hebrew",
         [](QWidget* w) {
             QTest::keyClick(w, Qt::Key_X, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
             QTest::keyClicks(w, "a0.");
         },
         {241, 17, 249, '0', 245}},
    };
    for (const auto& c : cases) {
        ClearBuffer(true);
        StartRecoredBuffer(true);
        c.type(screen->txtMax);
        EXPECT_EQ(codesOf(foundationState().g_buffer), c.codes) << c.name;
    }
}

TEST_F(TypeAhead, OnlyKeyReleasesAreRecordedOnceEach) {
    StartRecoredBuffer(true);
    StartRecoredBuffer(true); // a second start installs nothing more
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_K, Qt::NoModifier, QStringLiteral("k"), true);
    QApplication::sendEvent(screen->txtMax, &repeat);
    QTest::keyClick(screen->txtMax, Qt::Key_K);
    QTest::mouseClick(screen->txtMax, Qt::LeftButton);
    EXPECT_EQ(codesOf(foundationState().g_buffer), QList<int>({'k'}));
}

TEST_F(TypeAhead, NoRecordingStartsWhileLockedAndAJournalCancelStopsIt) {
    foundationState().sw_locked = true;
    StartRecoredBuffer(false);
    EXPECT_TRUE(foundationState().sw_buffer_stopped);
    QTest::keyClick(screen->txtMax, 'q');
    EXPECT_TRUE(foundationState().g_buffer.isEmpty());
    foundationState().sw_locked = false;

    StartRecoredBuffer(false);
    QTest::keyClick(screen->txtMax, 'r');
    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive); // the system took the input
    QCoreApplication::sendEvent(qApp, &inactive);
    EXPECT_TRUE(foundationState().sw_buffer_stopped);
    QTest::keyClick(screen->txtMax, 's');
    EXPECT_EQ(foundationState().g_buffer, "r");
}

TEST_F(TypeAhead, WithTypeAheadOffNothingIsRecordedAndTheLockTakesTheKeyboard) {
    FoundationState& s = foundationState();
    s.sw_is_buffer = s.sw_is_buffer_setting = false;
    StartRecoredBuffer(true);
    QTest::keyClick(screen->txtMax, 'q');
    EXPECT_TRUE(s.g_buffer.isEmpty());
    locked_mouse_and_key_board(false);
    EXPECT_TRUE(input_lock::isLocked(input_lock::Kind::Keyboard));
}

TEST_F(TypeAhead, AnActiveWindowWithoutAKeyCatcherStillRecords) {
    // The active child is no input screen: there is nothing to park the
    // focus in, which must neither raise a box nor switch type-ahead off.
    auto* other = new QWidget;
    main.mdi->addSubWindow(other)->show();
    main.mdi->setActiveSubWindow(main.mdi->subWindowList().last());
    StartRecoredBuffer(true);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(foundationState().sw_is_buffer_setting);
    EXPECT_FALSE(foundationState().sw_buffer_stopped);
    EXPECT_FALSE(fileText(foundationState().path_err_log).contains(QStringLiteral(" at StartRecoredBuffer function")));
}

TEST_F(TypeAhead, ACtrlPieceIsTypedWithCtrlHeldAndTheRestFollows) {
    sadot->setText("hello");
    StartRecoredBuffer(true);
    QTest::keyClick(screen->txtMax, Qt::Key_A, Qt::ControlModifier); // select all: a, then Ctrl
    QTest::keyClicks(screen->txtMax, "xy");
    hostContinues();
    QTest::qWait(20);
    // Ctrl+A selected the field's text, and the rest replaced it.
    EXPECT_EQ(sadot->text(), "xy");
}

} // namespace
