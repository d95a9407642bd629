// When one of the program's top-level windows goes, the keys come back to
// the window the user was in before it (the main window at last), with no
// window manager to do it: the field that had the focus there has it again.

#include "shell_test_support.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

namespace veltra::testing {
namespace {

class WindowFocusReturnTest : public ShellTest {
protected:
    QLineEdit* field = nullptr;

    void SetUp() override {
        ShellTest::SetUp();
        main->show();
        // A field in a child window of the main window, where the user types.
        field = new QLineEdit;
        field->setObjectName(QStringLiteral("field"));
        main->showChildForm(field);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        field->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return field->hasFocus(); }));
    }

    // A window of the program's own above the others, active.
    std::unique_ptr<QDialog> openActive(const char* name) {
        auto dialog = std::make_unique<QDialog>();
        dialog->setObjectName(QString::fromLatin1(name));
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get())) << name;
        return dialog;
    }

    static bool becomesActive(QWidget* window) {
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000);
    }
};

TEST_F(WindowFocusReturnTest, TheMainWindowTakesTheKeysBackWhenAWindowAboveItCloses) {
    for (const bool deleted : {false, true}) {
        auto preview = openActive("preview");
        if (deleted)
            preview.reset();
        else
            preview->hide();
        EXPECT_TRUE(becomesActive(main.get())) << "deleted " << deleted;
        EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == field; }, 2000))
            << "the field the user was in has the focus again; deleted " << deleted;
    }
    // What the user types next reaches the field.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ok"));
    EXPECT_EQ(field->text(), QStringLiteral("ok"));
}

TEST_F(WindowFocusReturnTest, TheWindowActiveBeforeTheOneThatClosedTakesTheKeys) {
    auto dialog = openActive("dialog");
    auto busy = openActive("busy");
    busy->hide();
    EXPECT_TRUE(becomesActive(dialog.get())) << "the dialog, not the main window";
    dialog->hide();
    EXPECT_TRUE(becomesActive(main.get()));
}

TEST_F(WindowFocusReturnTest, TheKeysComeBackWhenTheyGoAfterABriefWindowThatHadThemUnheard) {
    // The busy window showed and took the keys from the desktop, unheard by
    // the program, which still counts the main window active; the desktop
    // takes them away once the busy window has gone.
    auto busy = openActive("busy");
    main->activateWindow();
    ASSERT_TRUE(becomesActive(main.get()));
    busy->hide();
    QApplication::setActiveWindow(nullptr);
    EXPECT_TRUE(becomesActive(main.get()));
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == field; }, 2000));
}

TEST_F(WindowFocusReturnTest, AWindowThatClosesWhileAnotherIsActiveMovesNothing) {
    auto behind = openActive("behind");
    auto front = openActive("front");
    behind->hide();
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), front.get());
}

} // namespace
} // namespace veltra::testing
