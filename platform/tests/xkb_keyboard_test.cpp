/*
 * Checks language switching and the lock keys against a real X server. The functions that work out
 * the groups from names are tested without one; the other tests use a fixture that starts a
 * private Xvfb and connects to it. Each of these first sets the server's layouts with setxkbmap,
 * then makes a keyboard on that connection. Handing it to usePlatformKeyboard puts it behind the
 * free functions such as activateLayout and isToggled, and the results are read back from the
 * server.
 */
#include "keyboard/keyboard_layout.h"
#include "keyboard/platform_keyboard.h"
#include "keyboard/virtual_keys.h"
#include "keyboard/xkb_keyboard.h"

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <X11/XKBlib.h>

using namespace veltra;
using namespace veltra::keyboard;

namespace {

TEST(XkbGroups, LayoutsOfTheGroupsFromTheSymbolsName) {
    // A layout without a number belongs to the first group, "il:2" to the second; a variant in
    // brackets is dropped, and parts such as pc and inet(evdev) are no layouts. A group the name
    // says nothing about gets an empty entry.
    const struct {
        const char* symbols;
        int groups;
        QStringList layouts;
    } cases[] = {
        {"pc+us+il:2+inet(evdev)+group(alt_shift_toggle)", 2, {"us", "il"}},
        {"pc+il(phonetic)+us:2+inet(evdev)", 2, {"il", "us"}},
        {"pc+us+inet(evdev)", 1, {"us"}},
        {"pc+us+ru:2+il:3", 3, {"us", "ru", "il"}},
        {"pc+us+il:2", 3, {"us", "il", ""}},
        {"", 1, {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(groupLayouts(QString::fromLatin1(c.symbols), c.groups), c.layouts) << c.symbols;

    // Groups count from 0, and -1 means that there is none of the kind asked for.
    EXPECT_EQ(hebrewGroup({"us", "il"}, {}), 1);
    EXPECT_EQ(otherGroup({"us", "il"}, {}), 0);
    EXPECT_EQ(hebrewGroup({"il", "us"}, {}), 0);
    EXPECT_EQ(otherGroup({"il", "us"}, {}), 1);
    EXPECT_EQ(hebrewGroup({"us", ""}, {"English (US)", "Hebrew"}), 1); // by the group's name
    EXPECT_EQ(hebrewGroup({"us"}, {"English (US)"}), -1);
    EXPECT_EQ(otherGroup({"il"}, {}), -1);
}

// A private X server with a keyboard whose layouts the test chooses.
class XServer : public ::testing::Test {
protected:
    QProcess server;
    QString name;
    // Null until a server has answered; the loop in SetUp and the clean-up in TearDown both go by
    // it.
    Display* display = nullptr;

    void SetUp() override {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        ASSERT_FALSE(xvfb.isEmpty()) << "Xvfb is missing: tools/deps installs it";
        // The first number depends on the process id, so that runs side by side seldom try the
        // same display: id 1234 starts at 104, then tries 111.
        for (int n = 70 + int(QCoreApplication::applicationPid() % 100); n < 400 && !display; n += 7) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            name = QStringLiteral(":%1").arg(n);
            server.start(xvfb, {name, QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
            if (!server.waitForStarted(5000))
                continue;
            // The server needs a moment before it accepts connections, so opening is tried again
            // and again. The wait also ends when the server has exited, which is why the display
            // is checked separately below.
            const bool answered = QTest::qWaitFor(
                [&] {
                    display = XOpenDisplay(name.toLatin1().constData());
                    return display || server.state() == QProcess::NotRunning;
                },
                5000);
            if (!answered || !display) { // taken by another server meanwhile, or too slow
                server.kill();
                // A QProcess can't be started again until its last process has ended.
                server.waitForFinished(5000);
            }
        }
        ASSERT_NE(display, nullptr) << "no X server could be started";
    }

    void TearDown() override {
        // The keyboard was made on this connection, so it is given up before the connection is
        // closed.
        usePlatformKeyboard(nullptr);
        activateLayout(kEnglishLayout);
        // TearDown runs even when SetUp has failed, and then there may be no connection.
        if (display)
            XCloseDisplay(display);
        server.terminate();
        server.waitForFinished(5000);
    }

    void setLayouts(const QString& layouts) {
        QProcess setxkbmap;
        setxkbmap.start(QStringLiteral("setxkbmap"), {QStringLiteral("-display"), name, QStringLiteral("-layout"), layouts});
        ASSERT_TRUE(setxkbmap.waitForFinished(10000));
        ASSERT_EQ(setxkbmap.exitCode(), 0) << setxkbmap.readAllStandardError().toStdString();
        // Waits until the server has handled what this connection sent; False keeps the events
        // already queued.
        XSync(display, False);
    }

    unsigned lockedGroup() {
        XkbStateRec state;
        // Asks the server itself, so a switch that was merely noted in the client would not pass.
        XkbGetState(display, XkbUseCoreKbd, &state);
        return state.locked_group;
    }
};

TEST_F(XServer, WithHebrewAmongTheLayoutsTheLanguageSwitchesTheGroup) {
    setLayouts(QStringLiteral("us,il"));
    std::unique_ptr<PlatformKeyboard> keyboard = xkbKeyboard(display);
    ASSERT_NE(keyboard, nullptr);
    ASSERT_TRUE(keyboard->hasHebrew());
    keyboard->switchLanguage(true);
    EXPECT_EQ(lockedGroup(), 1u);
    keyboard->switchLanguage(false);
    EXPECT_EQ(lockedGroup(), 0u);

    // Through the layer: the window system types Hebrew, the client maps
    // nothing itself.
    usePlatformKeyboard(std::move(keyboard));
    activateLayout(kHebrewLayout);
    EXPECT_TRUE(windowSystemSwitchesLanguage());
    EXPECT_EQ(lockedGroup(), 1u);
    QLineEdit edit;
    edit.show();
    edit.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    // keyClicks makes Qt events without going through the X server. The text must stay "t"; a
    // client mapping Hebrew itself would make it the letter on the T key.
    QTest::keyClicks(&edit, "t");
    EXPECT_EQ(edit.text(), "t");
    activateLayout(kEnglishLayout);
    EXPECT_EQ(lockedGroup(), 0u);
}

TEST_F(XServer, HebrewFirstAndNoHebrewAtAll) {
    setLayouts(QStringLiteral("il,us"));
    std::unique_ptr<PlatformKeyboard> keyboard = xkbKeyboard(display);
    ASSERT_TRUE(keyboard && keyboard->hasHebrew());
    // With Hebrew first the groups change places: the other language is group 1 here.
    keyboard->switchLanguage(false);
    EXPECT_EQ(lockedGroup(), 1u);
    keyboard->switchLanguage(true);
    EXPECT_EQ(lockedGroup(), 0u);

    setLayouts(QStringLiteral("us"));
    // A new keyboard is made after the layouts have changed, and it is still a valid one without
    // Hebrew.
    keyboard = xkbKeyboard(display);
    ASSERT_NE(keyboard, nullptr);
    EXPECT_FALSE(keyboard->hasHebrew());
    usePlatformKeyboard(std::move(keyboard));
    EXPECT_FALSE(windowSystemSwitchesLanguage()); // the client maps Hebrew itself
}

TEST_F(XServer, LockKeysAreAskedOfAndToggledByTheServer) {
    setLayouts(QStringLiteral("us"));
    usePlatformKeyboard(xkbKeyboard(display));
    EXPECT_FALSE(isToggled(kCapsLock));
    toggleLockKey(kCapsLock);
    EXPECT_TRUE(isToggled(kCapsLock));
    XkbStateRec state;
    XkbGetState(display, XkbUseCoreKbd, &state);
    EXPECT_TRUE(state.locked_mods & LockMask); // the server's own Caps Lock
    toggleLockKey(kCapsLock);
    EXPECT_FALSE(isToggled(kCapsLock));
    // Num Lock's first state isn't assumed, just that toggling changes it.
    const bool numLock = isToggled(kNumLock);
    toggleLockKey(kNumLock);
    EXPECT_NE(isToggled(kNumLock), numLock);
}

} // namespace
