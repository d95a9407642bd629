// The menu tree window as the user meets it, with a Hebrew menu read from
// right to left, saved as a picture among the build's artefacts.

#include "tree_test_support.h"

#include "twips_place.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>

namespace veltra::testing {
namespace {

class TreeWindowScreenshot : public TreeTest {};

TEST_F(TreeWindowScreenshot, AHebrewMenuReadsFromTheRight) {
    foundationState().g_language = QStringLiteral("hebrew");
    foundationState().sw_rtl = true;
    main->setRightToLeft(true);
    main->resize(1000, 700);
    loadTree();
    tree->combo_knisot->addItem(QStringLiteral("121            הזמנה חדשה"), 121);
    grid().setIsCollapsed(0, grid::OutlineExpanded);
    grid().setIsCollapsed(1, grid::OutlineExpanded);
    grid().Select(2, 0);
    tree->FindEntery->setText(QStringLiteral("12"));
    QApplication::processEvents();

    const QString folder = QString::fromLocal8Bit(qgetenv("VELTRA_BUILD_DIR")) + QStringLiteral("/artifacts");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/tree_window_rtl.png");
    ASSERT_TRUE(main->grab().save(path));
    const QImage shot(path);
    EXPECT_EQ(shot.size(), main->size() * main->devicePixelRatio());

    // The rows are drawn from the right edge of the grid; the find box
    // stands beside the recent-entries box, to its left, its list under it.
    EXPECT_EQ(tree->layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(grid().RightToLeft());
    EXPECT_EQ(grid().ColAlignment(0), grid::AlignRightCenter);
    EXPECT_EQ(tree->FindEntery->geometry().top(), tree->combo_knisot->geometry().top());
    EXPECT_LT(tree->FindEntery->geometry().right(), tree->combo_knisot->geometry().left());
    EXPECT_EQ(tree->EntreyFound->geometry().top(), tree->FindEntery->geometry().bottom() + 1);
    EXPECT_FALSE(tree->EntreyFound->isHidden());
    EXPECT_EQ(tree->EntreyFound->count(), 5);
    EXPECT_TRUE(tree->isVisible());
}

} // namespace
} // namespace veltra::testing
