/*
 * Checks which keyboard layout a field gets, by its host type, and through which path the layout
 * is switched. pressAltShift chooses by type and acts only in the right-to-left interface;
 * SetKeyboardLanguage takes the language by number in either interface. With sw_win8_or_later set
 * the switch goes through a component created by the object factory, otherwise through a helper.
 * The factory's registrations and the active layout are shared by the tests, which is why the
 * fixture unregisters the component before and after each of them.
 */
#include "LanguageModule.h"
#include "component_libraries.h"
#include "foundation_test_support.h"
#include "keyboard/input_language_helper.h"
#include "keyboard/keyboard_layout.h"
#include "object_factory/object_factory.h"
#include "vb/vb_values.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest/QTest>

using namespace veltra;
using namespace veltra::testing;

namespace {

uint32_t layout() { return keyboard::activeLayout(); }
constexpr uint32_t kHebrew = keyboard::kHebrewLayout;
constexpr uint32_t kEnglish = keyboard::kEnglishLayout;

class KeyboardLanguage : public FoundationTest {
protected:
    // The language component is installed only where a test says so.
    void SetUp() override {
        FoundationTest::SetUp();
        ObjectFactory::unregisterClass(QString::fromLatin1(keyboard::kInputLanguageHelperId));
    }
    void TearDown() override {
        // One test registers the component libraries; without this the component would still be
        // there for a test that needs it missing.
        ObjectFactory::unregisterClass(QString::fromLatin1(keyboard::kInputLanguageHelperId));
        FoundationTest::TearDown();
    }
};

// Two fields of an input screen whose focus switches the language by the
// field's host type, as the screen's focus handlers do.
TEST_F(KeyboardLanguage, TheHebrewLayoutIsTypedInAHebrewFieldAndAnEnglishFieldIsLeftAlone) {
    foundationState().sw_rtl = true;
    QWidget window;
    auto* hebrewField = new QLineEdit;
    auto* englishField = new QLineEdit;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(hebrewField);
    layout->addWidget(englishField);
    // Switches the language as the field gains focus. Returning false lets the event go on to the
    // field, which would otherwise not handle its own focus.
    struct FocusLanguage : QObject {
        int32_t type = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::FocusIn)
                pressAltShift(type);
            return false;
        }
    } hebrewType, englishType;
    hebrewType.type = 128;
    englishType.type = 1;
    hebrewField->installEventFilter(&hebrewType);
    englishField->installEventFilter(&englishType);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_FALSE(keyboard::windowSystemSwitchesLanguage()); // the client maps the keys itself here

    hebrewField->setFocus();
    // The keys go to the window and not straight to the field, so they take the way real typing
    // takes and can be mapped on it: t, c, d arrive as א, ב, ג.
    for (char c : {'t', 'c', 'd'})
        QTest::keyClick(window.windowHandle(), c);
    englishField->setFocus();
    for (char c : {'t', 'c', 'd'})
        QTest::keyClick(window.windowHandle(), c);
    EXPECT_EQ(hebrewField->text(), QString::fromUtf8("אבג"));
    EXPECT_EQ(englishField->text(), "tcd");
}

TEST_F(KeyboardLanguage, FieldTypesChooseTheLanguageOnBothPaths) {
    foundationState().sw_rtl = true;
    register_component_libraries();
    const struct {
        int32_t type;
        uint32_t layout;
    } cases[] = {{502, kHebrew}, {1, kEnglish}, {128, kHebrew}, {5, kEnglish}, {141, kHebrew},
                 {7, kEnglish},  {504, kHebrew}, {261, kEnglish}, {999, kHebrew}, {14, kHebrew}};
    for (bool win8 : {false, true}) {
        foundationState().sw_win8_or_later = win8;
        for (const auto& c : cases) {
            // Each case starts from the opposite layout, so a call that does nothing fails instead
            // of passing by luck.
            keyboard::activateLayout(c.layout == kHebrew ? kEnglish : kHebrew);
            pressAltShift(c.type);
            EXPECT_EQ(layout(), c.layout) << c.type << (win8 ? " component" : " helper");
        }
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(KeyboardLanguage, ALeftToRightInterfaceKeepsItsLayoutUnlessNamed) {
    foundationState().sw_rtl = false;
    pressAltShift(128);
    EXPECT_EQ(layout(), kEnglish);
    // 0 names Hebrew and 1 English; 2 names none and leaves the layout alone. Unlike
    // pressAltShift, this call works with sw_rtl off.
    SetKeyboardLanguage(0);
    EXPECT_EQ(layout(), kHebrew);
    SetKeyboardLanguage(2); // no language
    EXPECT_EQ(layout(), kHebrew);
    SetKeyboardLanguage(1);
    EXPECT_EQ(layout(), kEnglish);
}

TEST_F(KeyboardLanguage, AMissingLanguageComponentIsReportedOrReachesTheCaller) {
    FoundationState& s = foundationState();
    s.sw_rtl = true;
    s.sw_win8_or_later = true;
    // The two entry points treat the same failure differently: pressAltShift runs on a focus
    // change and catches it with a message, SetKeyboardLanguage lets the error through to its
    // caller.
    pressAltShift(128);
    ASSERT_EQ(boxes.size(), 1); // reported, not fatal: the field is still typed into
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("pressAltShift--- LanguageModule"))) << boxes[0].text.toStdString();
    try {
        SetKeyboardLanguage(0);
        ADD_FAILURE() << "no error reached the caller";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), vb::CannotCreateObject);
    }
}

TEST_F(KeyboardLanguage, TheWindows8GenerationByVersion) {
    EXPECT_FALSE(IsWin8OrLater(WindowsVersion{6, 1}));
    // 6.2 is the lowest version that counts. The major number decides first: 10.0 passes although
    // its minor number is below 2, and 5.9 fails although 9 is above it.
    EXPECT_TRUE(IsWin8OrLater(WindowsVersion{6, 2}));
    EXPECT_TRUE(IsWin8OrLater(WindowsVersion{10, 0}));
    EXPECT_FALSE(IsWin8OrLater(WindowsVersion{5, 9}));
    EXPECT_FALSE(IsWin8OrLater(std::nullopt));
    EXPECT_FALSE(IsWin8OrLater()); // no Windows version to read here
}

} // namespace
