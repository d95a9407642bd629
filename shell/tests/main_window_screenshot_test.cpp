#include "shell_test_support.h"

#include "mdl_screen_event.h"
#include "status_panel.h"
#include "tab_strip.h"

#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace veltra::testing {
namespace {

class MainWindowScreenshotTest : public ShellTest {
protected:
    // The window as a user meets it: an input screen open, its commands set,
    // three window tabs, the status panels filled.
    void dressWindow() {
        window_details record = yesRecord(1, QStringLiteral("orders"));
        record.prog_name = QStringLiteral("ord01").leftJustified(20);
        kelet* screen = openScreen(record);
        screen->t_num_rec_to_show = QStringLiteral("30");
        screen->parentWidget()->setWindowTitle(QStringLiteral("הזמנות לקוח"));
        screen->parentWidget()->setGeometry(20, 20, 520, 300);
        main->SetToolBarMain(true, false);
        screen->design_curr_win();
        main->Toolbar_win->show();
        int position = 0;
        for (const char* caption : {"תפריט ראשי  (1)", "הזמנות לקוח  (2)", "מלאי  (3)"}) {
            main->tab_win->addTab(QStringLiteral("t_win_%1").arg(position + 1), QString::fromUtf8(caption), position);
            ++position;
        }
        main->tab_win->setValue(1);
        main->StatusBar1_Panels(7)->setText(QStringLiteral("קונצרן: 1"));
        main->StatusBar1_Panels(5)->setText(QStringLiteral("הזמנות"));
        main->StatusBar1_Panels(3)->setStyle(StatusPanel::sbrDate);
        main->resize(1100, 650);
        main->show();
        QApplication::processEvents();
    }

    // Saves the window's picture under the build folder's artefacts.
    QString save(const char* name) {
        const QString folder = QString::fromLocal8Bit(qgetenv("VELTRA_BUILD_DIR")) + QStringLiteral("/artifacts");
        QDir().mkpath(folder);
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(name);
        EXPECT_TRUE(main->grab().save(path));
        return path;
    }

    QRect menuRect(const char* name) const { return main->menuBar()->actionGeometry(item(name)); }
};

TEST_F(MainWindowScreenshotTest, HebrewWindowIsMirrored) {
    foundationState().g_language = QStringLiteral("hebrew");
    foundationState().sw_rtl = true;
    main->setRightToLeft(true);
    dressWindow();
    const QString path = save("main_window_rtl.png");

    // The menus start at the right: the file menu is rightmost, the next
    // ones follow to its left.
    const int width = main->menuBar()->width();
    EXPECT_GT(menuRect("f_file").right(), width - 40);
    EXPECT_LT(menuRect("f_edit").right(), menuRect("f_file").left() + 1);
    EXPECT_LT(menuRect("f_style").right(), menuRect("f_edit").left() + 1);
    // So does the main toolbar, from the exit button.
    QToolButton* exit = button("t_exit")->widget();
    QToolButton* update = button("t_update")->widget();
    EXPECT_GT(exit->mapTo(main.get(), QPoint(exit->width(), 0)).x(), main->width() - 60);
    EXPECT_LT(update->mapTo(main.get(), QPoint()).x(), exit->mapTo(main.get(), QPoint()).x());
    // The tabs read from the right too.
    EXPECT_GT(main->tab_win->tabRect(0).left(), main->tab_win->tabRect(1).left());

    const QImage shot(path);
    EXPECT_EQ(shot.size(), main->size() * main->devicePixelRatio());
}

TEST_F(MainWindowScreenshotTest, EnglishWindowReadsLeftToRight) {
    foundationState().g_language = QStringLiteral("english");
    main->setRightToLeft(false);
    dressWindow();
    save("main_window_ltr.png");
    EXPECT_LT(menuRect("f_file").left(), 40);
    EXPECT_GT(menuRect("f_edit").left(), menuRect("f_file").right() - 1);
}

} // namespace
} // namespace veltra::testing
