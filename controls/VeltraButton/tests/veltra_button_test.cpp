// The flat button made by its identifier on a real window: its access key,
// what raises Click and with which reason, the look that follows the
// pointer, the design-mode-only properties and the default button.

#include "VeltraButton.h"
#include "control_host/control_site.h"
#include "control_host/property_bag.h"
#include "object_factory/object_factory.h"
#include "vb/vb_values.h"

#include <functional>
#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace veltra {
namespace {

// Each test gets a fresh dialog holding a line edit and one button. Both are children of window,
// so the raw pointers other and button must not be used once window is gone. SetUp() leaves the
// dialog hidden; a test that depends on focus, pointer or painting calls showWindow() first.
class VeltraButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        register_VeltraButton();
        window = std::make_unique<QDialog>();
        window->resize(300, 120);
        other = new QLineEdit(window.get());
        other->setGeometry(10, 70, 120, 24);
        button = make();
    }

    // The new button belongs to window, which deletes it. Without a bag it keeps its start values,
    // AlwaysHighlighted being true among them. Each button lands on the same spot, so a test that
    // needs two side by side moves the second to x = 150.
    VeltraButton* make(const controls::PropertyBag* bag = nullptr) {
        auto* b = ObjectFactory::createAs<VeltraButton>(QStringLiteral("VeltraButtonProject.VeltraButton"));
        EXPECT_NE(b, nullptr);
        b->setParent(window.get());
        if (bag)
            b->ReadProperties(*bag);
        b->setGeometry(10, 10, 120, 40);
        return b;
    }

    void showWindow() {
        window->show();
        // A failed ASSERT here leaves only this helper, not the test that called it; the checks
        // after the call still run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // A widget has the focus only in the active window, so the hasFocus() checks depend on
        // this activation being processed.
        window->activateWindow();
        QApplication::processEvents();
    }

    // The colour of the surface a pixel in from the top-left corner, where
    // the raised edge draws its light side.
    QColor edgeColour(const VeltraButton* b) const { return b->surface().pixelColor(0, 0); }

    std::unique_ptr<QDialog> window;
    QLineEdit* other = nullptr;
    VeltraButton* button = nullptr;
};

TEST_F(VeltraButtonTest, TheLastSingleAmpersandChoosesTheAccessKey) {
    // A doubled ampersand is literal and chooses nothing, so "&&abc" has no key. In "a&b&c" the
    // later single one wins and gives c, while in "&a&&b" the pair after it does not displace a.
    // The ampersand ending "abc&" has no character to choose. An empty QChar stands for no key.
    const QList<std::pair<QString, QChar>> cases{
        {"&&abc", QChar()}, {"a&b&c", QChar('c')}, {"abc&", QChar()},   {"&Yes", QChar('Y')},
        {"x&&y", QChar()},  {"&a&&b", QChar('a')}, {"כ&ן", QChar(u'ן')}, {"plain", QChar()},
    };
    for (const auto& [caption, key] : cases) {
        SCOPED_TRACE(caption.toStdString());
        button->setCaption(caption);
        EXPECT_EQ(button->accessKey(), key);
        EXPECT_EQ(button->lblCaption()->text(), caption) << "the caption box shows the ampersands";
    }
    // A button that was never given a caption reads back this start value.
    EXPECT_EQ(make()->Caption(), QStringLiteral("Z2UCommand"));
}

TEST_F(VeltraButtonTest, ClickComesWithTheReasonOfWhatCausedIt) {
    button->setCaption(QStringLiteral("a&b&c"));
    showWindow();
    QSignalSpy clicks(button, &VeltraButton::Click);
    // Takes the first argument of each Click since the last call and empties the spy, so every
    // check below sees only what its own action raised.
    auto reasons = [&] {
        QList<int> r;
        for (const QList<QVariant>& c : clicks)
            r.append(c.at(0).toInt());
        clicks.clear();
        return r;
    };

    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 3)); // the face
    EXPECT_EQ(reasons(), QList<int>{VeltraButton::b2kReasonMouse});
    // The caption box covers part of the button and gets its own mouse events, so this click
    // counts only because the box hands it on.
    QTest::mouseClick(button->lblCaption(), Qt::LeftButton);
    EXPECT_EQ(reasons(), QList<int>{VeltraButton::b2kReasonMouse});

    button->setFocus();
    ASSERT_TRUE(button->lblCaption()->hasFocus());
    QTest::keyClick(button->lblCaption(), Qt::Key_Return);
    // Enter has no reason of its own here: it reports the same one as the mouse.
    EXPECT_EQ(reasons(), QList<int>{VeltraButton::b2kReasonMouse});
    QTest::keyClick(button->lblCaption(), Qt::Key_Space);
    EXPECT_EQ(reasons(), QList<int>()) << "Space only restores the look";

    // The key goes to the line edit, since an access key has to work wherever the focus is in the
    // window.
    QTest::keyClick(other, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(reasons(), QList<int>{VeltraButton::b2kReasonAccessKey});
    // B follows an ampersand too, but not the last single one.
    QTest::keyClick(other, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(reasons(), QList<int>()) << "only the chosen key";

    // Disabling must silence both routes, the pointer and the access key.
    button->setEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::keyClick(other, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(reasons(), QList<int>());
}

TEST_F(VeltraButtonTest, AnEnterThatWentDownElsewhereDoesNotPressTheButton) {
    showWindow();
    QSignalSpy clicks(button, &VeltraButton::Click);
    button->setFocus();
    // A release without its press, as when Enter went down in another window. The full press and
    // release after it must bring the total to exactly one, so the stray release may neither click
    // nor spoil the next Enter.
    QTest::keyRelease(button->lblCaption(), Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 0);
    QTest::keyPress(button->lblCaption(), Qt::Key_Return);
    QTest::keyRelease(button->lblCaption(), Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(VeltraButtonTest, TheArrowsMoveTheFocusAlongTheWindow) {
    VeltraButton* second = make();
    second->move(150, 10);
    // The chain runs button, second, other. Right follows it forwards one step at a time and Left
    // goes back, so the expected widgets below depend on this order.
    QWidget::setTabOrder(button, second);
    QWidget::setTabOrder(second, other);
    showWindow();
    button->setFocus();
    QTest::keyClick(button->lblCaption(), Qt::Key_Right);
    EXPECT_TRUE(second->hasFocus());
    QTest::keyClick(second->lblCaption(), Qt::Key_Right);
    EXPECT_TRUE(other->hasFocus());
    second->setFocus();
    QTest::keyClick(second->lblCaption(), Qt::Key_Left);
    EXPECT_TRUE(button->hasFocus());
}

TEST_F(VeltraButtonTest, DesignOnlyPropertiesRefuseRunTimeWrites) {
    VeltraButton* b = button;
    // writes[i] and reads[i] belong to the same property, so both lists must keep the same order.
    const std::function<void(bool)> writes[] = {[b](bool on) { b->setFocusRect(on); },
                                                [b](bool on) { b->setAlwaysHighlighted(on); }};
    const std::function<bool()> reads[] = {[b] { return b->FocusRect(); }, [b] { return b->AlwaysHighlighted(); }};
    for (int i = 0; i < 2; ++i) {
        try {
            // Both properties start as true. Writing false therefore shows two things: the write
            // throws error 383, and the value read afterwards is still true.
            writes[i](false);
            ADD_FAILURE() << "written at run time";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number(), 383);
        }
        EXPECT_TRUE(reads[i]()) << i;
    }
    // Design mode is set on the window, and the button inside it follows. The spy is made only
    // now, so the one notice it holds comes from the accepted write.
    controls::setDesignMode(window.get(), true);
    QSignalSpy notices(button->site(), &controls::ControlSite::propertyChanged);
    button->setFocusRect(false);
    EXPECT_FALSE(button->FocusRect());
    // This has to stop the test on a mismatch, because at(0) on an empty spy would be out of
    // range.
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.at(0).at(0).toString(), QStringLiteral("FocusRect"));
}

TEST_F(VeltraButtonTest, OffTheFaceItIsFlatOnItTheRaisedEdgeAndTheHoverColourShow) {
    // The bag is the way to switch AlwaysHighlighted off at run time, since its setter throws
    // outside design mode. With it on, the edge would show from the start and there would be no
    // flat look to compare.
    controls::PropertyBag bag;
    bag.WriteProperty(QStringLiteral("AlwaysHighlighted"), false, true);
    bag.WriteProperty(QStringLiteral("HoverColor"), QColor(Qt::red), QColor());
    bag.WriteProperty(QStringLiteral("BackColor"), QColor(200, 200, 200), QColor());
    VeltraButton* flat = make(&bag);
    flat->move(150, 10);
    showWindow();
    const QColor face(200, 200, 200);
    const QColor buttonText = QApplication::palette().color(QPalette::ButtonText);
    auto captionColour = [&] { return flat->lblCaption()->palette().color(QPalette::Text); };

    // The point lies below both buttons, which end at y = 50, so the next move really enters the
    // face.
    QTest::mouseMove(window.get(), QPoint(5, 100)); // off the button
    QApplication::processEvents();
    EXPECT_FALSE(flat->hovering());
    EXPECT_EQ(edgeColour(flat), face);

    QTest::mouseMove(flat, QPoint(2, 2)); // on the face
    QApplication::processEvents();
    EXPECT_TRUE(flat->hovering());
    EXPECT_NE(edgeColour(flat), face) << "the raised edge";
    EXPECT_EQ(captionColour(), QColor(Qt::red));

    // The caption box is a child widget with its own enter and leave events. Moving onto it counts
    // as leaving the face, although the pointer is still within the button's outline.
    QTest::mouseMove(flat->lblCaption(), flat->lblCaption()->rect().center()); // the caption box is away
    QApplication::processEvents();
    EXPECT_FALSE(flat->hovering());
    EXPECT_EQ(edgeColour(flat), face);
    EXPECT_EQ(captionColour(), buttonText);

    // Always highlighted: the edge from the start, the caption never changes.
    EXPECT_NE(edgeColour(button), button->BackColor());
    // Hovering over this button must leave its caption in the normal text colour.
    QTest::mouseMove(button, QPoint(2, 2));
    QApplication::processEvents();
    EXPECT_EQ(button->lblCaption()->palette().color(QPalette::Text), buttonText);
}

TEST_F(VeltraButtonTest, PressedOnTheFaceAndReleasedOutsideItStaysFlat) {
    controls::PropertyBag bag;
    bag.WriteProperty(QStringLiteral("AlwaysHighlighted"), false, true);
    VeltraButton* flat = make(&bag);
    showWindow();
    QSignalSpy clicks(flat, &VeltraButton::Click);
    // Remembered before the press, so that the shift by one pixel and the return can both be
    // measured against it.
    const QPoint rest = flat->lblCaption()->pos();
    QTest::mousePress(flat, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(flat->lblCaption()->pos(), rest + QPoint(1, 1)) << "the caption moves down and right";
    // The point is in the button's own coordinates. The button is 120 × 40, so (200, 60) is
    // outside, and the release must undo the pressed look without raising Click.
    QTest::mouseRelease(flat, Qt::LeftButton, {}, QPoint(200, 60));
    EXPECT_EQ(flat->lblCaption()->pos(), rest);
    EXPECT_FALSE(flat->hovering());
    EXPECT_EQ(edgeColour(flat), flat->BackColor());
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(VeltraButtonTest, TheDefaultButtonTakesTheFocusAndTheWindowsEnter) {
    VeltraButton* second = make();
    second->move(150, 10);
    showWindow();
    QSignalSpy firstClicks(button, &VeltraButton::Click);
    QSignalSpy secondClicks(second, &VeltraButton::Click);
    // Making a button the default also moves the focus to its caption box.
    second->setDefault(true);
    EXPECT_TRUE(second->lblCaption()->hasFocus());
    // Enter where the focus is elsewhere presses the default button.
    other->setFocus();
    // The line edit has the focus, so this Enter can reach a button only through the window's
    // default.
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(secondClicks.count(), 1);
    EXPECT_EQ(firstClicks.count(), 0);
    // Setting no only stores it.
    other->setFocus();
    second->setDefault(false);
    EXPECT_TRUE(other->hasFocus());
    QTest::keyClick(other, Qt::Key_Return);
    // The spy is not emptied, so a total still at one means the second Enter pressed nothing.
    EXPECT_EQ(secondClicks.count(), 1);
}

// A button with a picture and no caption (the login dialog's two) shows the
// picture centred on its raised face, not an empty framed square.
TEST_F(VeltraButtonTest, APictureWithoutACaptionShowsOnTheFace) {
    QPixmap red(16, 16);
    red.fill(Qt::red);
    // The start caption is not empty, so it has to be cleared for the picture to stand alone.
    button->setCaption(QString());
    button->setIcon(QIcon(red));
    button->setIconSize(red.size());
    // The 16 pixel picture leaves (30 - 16) / 2 = 7 pixels on each side and covers 7 to 22 both
    // ways. So (8, 8) and (15, 15) fall on it, while (5, 15) falls on the face beside it.
    button->setGeometry(10, 10, 30, 30);
    showWindow();
    const QImage shown = button->grab().toImage();
    EXPECT_EQ(shown.pixelColor(15, 15), QColor(Qt::red)) << "the picture at the centre";
    EXPECT_EQ(shown.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_NE(shown.pixelColor(0, 0), QColor(Qt::red)) << "the raised edge around it";
    EXPECT_NE(shown.pixelColor(5, 15), QColor(Qt::red)) << "the face beside it";
}

} // namespace
} // namespace veltra
