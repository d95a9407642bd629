// The Window menu's list of the open windows: the windows shown, each by
// its title as it reads, so the menu stays as narrow as its items.

#include "shell_test_support.h"

#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

namespace veltra::testing {
namespace {

class WindowMenu : public ShellTest {
protected:
    QMdiSubWindow* child(const QString& title, bool shown) {
        auto* form = new QWidget;
        QMdiSubWindow* frame = main->mdi->addSubWindow(form);
        frame->setWindowTitle(title);
        frame->resize(300, 200);
        frame->setVisible(shown);
        return frame;
    }
};

TEST_F(WindowMenu, ListsTheShownWindowsByTheirTitlesWithoutTheirBlanks) {
    main->resize(1000, 600);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    // A host's title padded to its field, a window without a title (the
    // background picture's), and one hidden.
    QMdiSubWindow* orders = child(QStringLiteral("הזמנות לקוח") + QString(400, QLatin1Char(' ')), true);
    child(QString(), true);
    child(QStringLiteral("   "), true);
    child(QStringLiteral("מוסתר"), false);
    main->mdi->setActiveSubWindow(orders);

    QMenu* windows = item("f_window")->menu();
    emit windows->aboutToShow();
    QStringList texts;
    for (QAction* a : windows->actions())
        if (!a->isSeparator())
            texts << a->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("סידור"), QStringLiteral("הזמנות לקוח")}));
    EXPECT_LT(windows->sizeHint().width(), main->width() / 2) << "the menu is as wide as its items";
    EXPECT_TRUE(windows->actions().last()->isChecked()) << "the active window is marked";

    // Opened again, the list is made afresh, not added to.
    emit windows->aboutToShow();
    int entries = 0;
    for (QAction* a : windows->actions())
        entries += a->text() == QStringLiteral("הזמנות לקוח");
    EXPECT_EQ(entries, 1);
}

} // namespace
} // namespace veltra::testing
