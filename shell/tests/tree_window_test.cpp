// The menu tree window itself: the fold toggle of the menu frame, the light
// look and the background picture chosen at load, the places of the boxes
// in both reading directions, the label borders, what activation does with
// the host link and after an entry's session, and the refused close.

#include "tree_test_support.h"

#include "foundation_state.h"
#include "mdl_Maintenance_session.h"
#include "program_end.h"
#include "twips_place.h"

#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTcpServer>
#include <QTest>

namespace veltra::testing {
namespace {

// Loads the menu tree window under different settings and checks its look, layout, folding,
// activation and closing. The window reads its settings while loading, so a test with several
// cases sets them, loads, checks, and deletes the parent MDI window before the next case.
// Positions are compared in twips, or in pixels where two layouts are set side by side. Activation
// depends on flags in the session state: it may close the host link, ask for a fresh menu, or end
// the run and start a new client, which a recording function stands in for.
const QColor kLight(254, 253, 235);

class TreeWindow : public TreeTest {
protected:
    // Sends a real mouse click to the label's middle, in the label's own coordinates, so the path
    // from the event to the handler is tested too.
    void click(QLabel* label) {
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
        QApplication::processEvents();
    }

    // A real picture file of the pictures folder (or anywhere).
    QString picture(const QString& path) {
        // The folder may not exist yet, and saving an image does not create it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(path, "JPG")) << path.toStdString();
        return path;
    }
    // Ends in a slash, so a file name can be added directly.
    QString picturesFolder() const { return folders.program() + QStringLiteral("veltra_pictures/"); }
};

// The toggle has two pieces of state, whether it is armed and whether the frame is folded. The
// first click changes only the armed state; later ones fold and unfold.
TEST_F(TreeWindow, TheFirstClickArmsTheToggleTheSecondFoldsTheThirdGivesTheHeightBack) {
    loadTree();
    tree->parentWidget()->resize(900, 600);
    QApplication::processEvents();
    const int unfolded = twipsOf(tree->FrmMenu, "Height");
    // The frame must be taller than its strip to begin with, or folding it to the strip's height
    // would show no difference.
    ASSERT_GT(unfolded, twipsOf(tree->MenuPic, "Height"));

    click(tree->HideShowMenu);
    EXPECT_TRUE(tree->menu_toggle_armed);
    EXPECT_FALSE(tree->flex_tree->isHidden()) << "the first click only arms the toggle";
    EXPECT_EQ(tree->HideShowMenu->text(), QStringLiteral("-"));

    click(tree->HideShowMenu);
    EXPECT_TRUE(tree->flex_tree->isHidden());
    EXPECT_EQ(tree->HideShowMenu->text(), QStringLiteral("+"));
    EXPECT_EQ(twipsOf(tree->FrmMenu, "Height"), twipsOf(tree->MenuPic, "Height"));
    EXPECT_TRUE(tree->LblMinMenu->isHidden());

    // The window changes size while folded: the fold stays, and unfolding
    // gives back the height the frame had.
    tree->parentWidget()->resize(700, 450);
    QApplication::processEvents();
    EXPECT_EQ(twipsOf(tree->FrmMenu, "Height"), twipsOf(tree->MenuPic, "Height"));
    click(tree->HideShowMenu);
    EXPECT_FALSE(tree->flex_tree->isHidden());
    EXPECT_EQ(tree->HideShowMenu->text(), QStringLiteral("-"));
    // The window went from 600 to 450 pixels high while folded, yet the frame gets its earlier
    // height back: it is remembered, not worked out from the new size.
    EXPECT_EQ(twipsOf(tree->FrmMenu, "Height"), unfolded);
    EXPECT_FALSE(tree->LblMinMenu->isHidden());
    EXPECT_EQ(tree->LblMinMenu->frameShape(), QFrame::NoFrame);
}

TEST_F(TreeWindow, WhileTheWindowIsDisabledTheToggleFoldsNothing) {
    loadTree();
    // Armed by hand, so the arming click cannot be the reason why nothing folds.
    tree->menu_toggle_armed = true;
    tree->setEnabled(false);
    const int height = twipsOf(tree->FrmMenu, "Height");
    // Called directly, since Qt does not deliver mouse clicks to a widget in a disabled window.
    tree->HideShowMenu_Click();
    tree->HideShowMenu_Click();
    EXPECT_FALSE(tree->flex_tree->isHidden());
    EXPECT_EQ(twipsOf(tree->FrmMenu, "Height"), height);
    EXPECT_EQ(tree->HideShowMenu->text(), QStringLiteral("-"));
}

// The setting is compared as a number, so "1.0" counts as 1, and an empty text must be taken as
// not 1 without failing.
TEST_F(TreeWindow, BackgroundOneInAnyNumericSpellingGivesTheLightLookAndTheLines) {
    const struct {
        const char* setting;
        bool light;
    } cases[] = {{"1", true}, {"1.0", true}, {"2", false}, {"", false}, {"0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        stationSettings().g_background = QString::fromLatin1(c.setting);
        loadTree();
        // The colour shows only if the window also fills its own background, so the light look
        // needs both; the plain look may lack either.
        EXPECT_EQ(tree->palette().color(QPalette::Window) == kLight && tree->autoFillBackground(), c.light);
        EXPECT_EQ(tree->flex_tree->BackColor() == kLight, c.light);
        EXPECT_EQ(tree->lbl_msg->palette().color(QPalette::Window) == kLight, c.light);
        // These three lines come and go with the light look, while Line4 and Line5 below stay
        // hidden in both looks.
        for (QFrame* line : {tree->Line1, tree->Line2, tree->Line3})
            EXPECT_EQ(!line->isHidden(), c.light) << line->objectName().toStdString();
        EXPECT_TRUE(tree->Line4->isHidden());
        EXPECT_TRUE(tree->Line5->isHidden());
        EXPECT_TRUE(tree->lbl_msg->isHidden()) << "the hint label is never shown";
        // The tree is a child of its MDI window and goes with it, so the next round loads a new
        // window that reads the next setting.
        delete tree->parentWidget();
    }
}

// A picture named in the setting wins. Without one, a right-to-left window takes the home picture
// at either width, and a left-to-right one takes the r picture at 800 and the b picture at 1024.
TEST_F(TreeWindow, TheBackgroundPictureFollowsTheSettingTheDirectionAndTheScreenWidth) {
    for (const char* name : {"1_home.jpg", "p_tree_r_eng.jpg", "p_tree_b_eng.jpg"})
        picture(picturesFolder() + QString::fromLatin1(name));
    // Lies outside the pictures folder, so the setting must be used as a full path.
    const QString own = picture(folders.program() + QStringLiteral("own_back.jpg"));
    const struct {
        bool rtl;
        int width;
        QString setting;
        QString shown;
    } cases[] = {
        {true, 800, QString(), picturesFolder() + "1_home.jpg"},
        {true, 1024, QString(), picturesFolder() + "1_home.jpg"},
        {false, 800, QString(), picturesFolder() + "p_tree_r_eng.jpg"},
        {false, 1024, QString(), picturesFolder() + "p_tree_b_eng.jpg"},
        {false, 1024, own, own},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString() + (c.rtl ? " rtl " : " ltr ") + std::to_string(c.width));
        foundationState().sw_rtl = c.rtl;
        foundationState().g_screen_width = int16_t(c.width);
        stationSettings().g_menu_bkrnd = c.setting;
        loadTree();
        // Both paths are cleaned first, so a doubled slash or a dot in one of them does not count
        // as a different file.
        EXPECT_EQ(QDir::cleanPath(tree->bkrn_picture_file()), QDir::cleanPath(c.shown));
        EXPECT_FALSE(tree->BkrnImg->pixmap().isNull());
        delete tree->parentWidget();
    }
    // Read after all the cases: no choice among existing pictures may leave an error record.
    EXPECT_TRUE(errorRecords().isEmpty());
}

TEST_F(TreeWindow, AMissingBackgroundFileIsRecordedOnceAndTheHomePictureTakesItsPlace) {
    picture(picturesFolder() + QStringLiteral("1_home.jpg"));
    // This file is not created, so the load must fall back to the home picture made above.
    stationSettings().g_menu_bkrnd = folders.program() + QStringLiteral("gone.jpg");
    loadTree();
    EXPECT_TRUE(tree->bkrn_picture_file().endsWith(QStringLiteral("veltra_pictures/1_home.jpg")));
    const QStringList records = errorRecords();
    // The count must be exactly one, and it is asserted because the first record is read next.
    ASSERT_EQ(records.size(), 1);
    EXPECT_TRUE(records[0].contains(QStringLiteral("gone.jpg Can not find  picture &  -->at  tree:Form_load")))
        << records[0].toStdString();
    EXPECT_TRUE(records[0].contains(QStringLiteral("53")));

    // Without the home picture either the window loads without a picture.
    QFile::remove(picturesFolder() + QStringLiteral("1_home.jpg"));
    // The setting still names the missing file, so the second load finds neither its own picture
    // nor the home one.
    delete tree->parentWidget();
    loadTree();
    EXPECT_TRUE(tree->bkrn_picture_file().isEmpty());
    EXPECT_TRUE(tree->BkrnImg->pixmap().isNull());
    EXPECT_EQ(tree->flex_tree->Rows(), 10) << "the menu still builds";
}

TEST_F(TreeWindow, TheLoadingPutsTheBoxesWhereTheirDirectionSays) {
    const struct {
        bool rtl;
        Qt::Alignment drawn; // where the texts sit, as the user sees them
    } cases[] = {{true, Qt::AlignRight}, {false, Qt::AlignLeft}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtl ? "right to left" : "left to right");
        foundationState().sw_rtl = c.rtl;
        // Loaded without building a menu, since only the places set by the loading are checked
        // here.
        tree = &Tree::load();
        const int width = twips::fromPixels(tree->width());
        // The left-to-right design's places, mirrored in a right-to-left window.
        auto left = [&](int designed, int w) { return c.rtl ? width - designed - w : designed; };
        // A mirrored left edge is the window's width less the designed left less the box's width.
        // In a window 15000 twips wide the box at 3360, 2895 wide, goes to 15000 - 3360 - 2895 =
        // 8745.
        EXPECT_EQ(twipsOf(tree->combo_knisot, "Left"), left(3360, 2895));
        EXPECT_EQ(twipsOf(tree->combo_knisot, "Top"), 0);
        EXPECT_EQ(twipsOf(tree->FindEntery, "Left"), left(8860, 2895));
        EXPECT_EQ(twipsOf(tree->FindEntery, "Top"), 0);
        EXPECT_EQ(twipsOf(tree->FindEntery, "Height"), 375);
        // The list hangs below the find box, their edges together.
        EXPECT_EQ(twipsOf(tree->EntreyFound, "Top"), 375);
        EXPECT_EQ(twipsOf(tree->EntreyFound, "Left"), twipsOf(tree->FindEntery, "Left"));
        // The label's width is read from the label itself, unlike the fixed 2895 of the boxes.
        EXPECT_EQ(twipsOf(tree->lbl_msg, "Left"), left(6480, twipsOf(tree->lbl_msg, "Width")));
        EXPECT_EQ(twipsOf(tree->lbl_msg, "Top"), 0);
        // Qt swaps left and right alignment in a right-to-left widget, so the stored flag does not
        // tell where the text sits. The visual alignment does, and the mask drops the vertical
        // flags.
        EXPECT_EQ(QStyle::visualAlignment(tree->FindEntery->layoutDirection(), tree->FindEntery->alignment()) &
                      (Qt::AlignLeft | Qt::AlignRight),
                  c.drawn);
        QLineEdit* digits = tree->combo_knisot->lineEdit();
        EXPECT_EQ(QStyle::visualAlignment(digits->layoutDirection(), digits->alignment()) & (Qt::AlignLeft | Qt::AlignRight),
                  c.drawn);
        EXPECT_EQ(tree->FindEntery->layoutDirection(), c.rtl ? Qt::RightToLeft : Qt::LeftToRight);
        EXPECT_EQ(tree->flex_tree->RightToLeft(), c.rtl);
        delete tree->parentWidget();
    }
}

// The Hebrew window uses the whole width as the English one does: the
// menu frame, its strip and labels and the boxes are the English places
// mirrored.
// The window has no title of its own for the main window to show, and the
// tree's pictures are drawn at the size of its rows: each picture fills
// its square clearly (not a dot or a letter) and no two are alike.
TEST_F(TreeWindow, TheWindowShowsNoInternalNameAndItsPicturesFitTheRows) {
    main->show();
    loadTree();
    // A maximized MDI window passes its title on to the main window's title bar, where an internal
    // name would be seen.
    tree->parentWidget()->showMaximized();
    QApplication::processEvents();
    EXPECT_FALSE(main->windowTitle().contains(QStringLiteral("Tree"))) << main->windowTitle().toStdString();
    EXPECT_FALSE(tree->parentWidget()->windowTitle().contains(QStringLiteral("Tree")));

    QFont big = grid().font();
    big.setPointSize(20);
    grid().setFont(big);
    // The expected side is the height of the font just set, so a picture kept at a fixed size
    // would fail.
    const int side = QFontMetrics(big).height();
    QList<QImage> seen;
    for (const char* key : {"MenuImg", "MenuWheel", "MenuHammer", "MenuPrint", "MenuGlass", "MenuPaper",
                            "img_open_folders", "img_close_folders"}) {
        SCOPED_TRACE(key);
        const QImage picture = grid().pictureFor(QString::fromLatin1(key)).toImage();
        // Asserted, because the loops below read pixels up to this size.
        ASSERT_EQ(picture.size(), QSize(side, side));
        int inked = 0;
        // Counts the pixels that are more than half opaque. With a side of 30 there are 900
        // pixels, and more than 180 of them must be drawn.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                inked += qAlpha(picture.pixel(x, y)) > 128 ? 1 : 0;
        EXPECT_GT(inked, side * side / 5) << "the picture fills its square";
        // Images are compared by their pixels, so two keys that draw the same picture are caught.
        EXPECT_FALSE(seen.contains(picture)) << "each picture is its own";
        seen.append(picture);
    }
}

// The left-to-right round must come first: it only records where each widget lies, and the
// right-to-left round is measured against that record.
TEST_F(TreeWindow, TheRightToLeftWindowIsTheLeftToRightOneMirrored) {
    main->resize(1000, 700);
    main->show();
    QMap<QString, QRect> ltr;
    for (bool rtl : {false, true}) {
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        foundationState().sw_rtl = rtl;
        loadTree();
        QApplication::processEvents();
        const QList<QWidget*> placed = {tree->combo_knisot, tree->FindEntery,   tree->FrmMenu,
                                        tree->flex_tree,    tree->MenuPic,      tree->HideShowMenu,
                                        tree->LblMinMenu,   tree->Command1};
        for (QWidget* w : placed)
            ASSERT_NE(w, nullptr);
        EXPECT_GT(tree->FrmMenu->width(), tree->width() * 9 / 10) << "the menu takes the window's width";
        for (QWidget* w : placed) {
            const QRect r = w->geometry();
            if (!rtl) {
                ltr[w->objectName()] = r;
                continue;
            }
            const QRect l = ltr.value(w->objectName());
            // A geometry is relative to the widget's own parent, so a label in the frame is
            // mirrored in the frame and not in the window. In a parent 1000 wide, a widget at 100
            // and 200 wide belongs at 700.
            const int parentWidth = w->parentWidget()->width();
            EXPECT_EQ(r.top(), l.top()) << w->objectName().toStdString();
            EXPECT_EQ(r.size(), l.size()) << w->objectName().toStdString();
            // Twips round to whole pixels on either side.
            EXPECT_NEAR(r.left(), parentWidth - l.left() - l.width(), 1) << w->objectName().toStdString();
        }
        delete tree->parentWidget();
    }
}

// Between the boxes and the menu's first row the window shows no band of its
// own grey wider than the gap above the frame: the frame's strip heads the
// menu in the grid's colour, in both reading directions.
TEST_F(TreeWindow, NoGreyBandLiesBetweenTheBoxesAndTheMenu) {
    main->resize(1000, 700);
    main->show();
    for (bool rtl : {false, true}) {
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        foundationState().sw_rtl = rtl;
        loadTree();
        QApplication::processEvents();
        const QImage drawn = tree->grab().toImage();
        // The bottom of a QRect is its last row of pixels, so the search starts one row below it.
        const int boxesBottom = std::max(tree->combo_knisot->geometry().bottom(), tree->FindEntery->geometry().bottom());
        // The grid lies inside the frame, so its top is translated into the window's coordinates,
        // in which the grabbed picture is read.
        const int menuTop = tree->flex_tree->mapTo(tree, QPoint(0, 0)).y();
        ASSERT_GT(menuTop, boxesBottom);
        const QRgb grey = tree->palette().color(QPalette::Window).rgb();
        const QRect frame = tree->FrmMenu->geometry();
        int greyRows = 0;
        for (int y = boxesBottom + 1; y < menuTop; ++y) {
            int greyPixels = 0;
            for (int x = frame.left(); x <= frame.right(); ++x)
                greyPixels += drawn.pixel(x, y) == grey;
            // A row counts as grey when more than half of the frame's width has the window's
            // colour, so a few stray pixels of that colour do not matter.
            greyRows += greyPixels > frame.width() / 2;
        }
        EXPECT_LE(greyRows, frame.top() - boxesBottom) << "rows of grey above the menu";
        delete tree->parentWidget();
    }
}

// The limits are 100 from the left, right and top edges and 300 from the bottom one: 375 - 100 =
// 275 and 615 - 300 = 315. The limits themselves are outside, so 101 shows the border and 100 does
// not.
TEST_F(TreeWindow, ALabelShowsItsBorderOnlyWellInsideItsEdges) {
    loadTree();
    // The labels are 375 by 615 twips: the border shows for 100 < x < 275
    // and 100 < y < 315.
    const struct {
        int x, y;
        bool border;
    } cases[] = {{150, 200, true}, {100, 200, false}, {101, 200, true}, {275, 200, false}, {150, 100, false},
                 {150, 315, false}, {150, 314, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        tree->HideShowMenu_MouseMove(0, 0, c.x, c.y);
        EXPECT_EQ(tree->HideShowMenu->frameShape() == QFrame::Box, c.border);
        tree->LblMinMenu_MouseMove(0, 0, c.x, c.y);
        EXPECT_EQ(tree->LblMinMenu->frameShape() == QFrame::Box, c.border);
    }
}

// One window serves the three rounds, so whatever activation changes is set again at the start of
// each. Either flag alone is enough to keep the link open.
TEST_F(TreeWindow, ActivationClosesTheLinkUnlessItIsKeptOrAMenuIsAskedFor) {
    const struct {
        bool keep, asked, closed;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    loadTree();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.keep) + std::to_string(c.asked));
        linkClosed = false;
        session->setRecordWriter(std::make_unique<RecordingWriter>(&sent, &linkClosed));
        sessionState().sw_keep_connection = c.keep;
        sessionState().sw_tipul_open = c.asked;
        // Disabled on purpose, so the check below shows that activation enables it again.
        tree->combo_knisot->setEnabled(false);
        tree->Form_Activate();
        EXPECT_EQ(linkClosed, c.closed);
        EXPECT_TRUE(tree->combo_knisot->isEnabled());
        EXPECT_TRUE(main->Toolbar_main->isHidden());
        EXPECT_TRUE(main->tab_win->isEnabled());
    }
}

TEST_F(TreeWindow, AfterEntry919TheRunEndsInsteadOfAFreshMenu) {
    // The ended entry's client hands over to a fresh client for the menu:
    // the program file exists and the start is recorded.
    sessionState().exe_path = QCoreApplication::applicationFilePath();
    // The blanks around the password let the 917 case show that it is handed over trimmed.
    sessionState().login_password = QStringLiteral(" secret ");
    QList<ClientLaunch> launches;
    // Records the launch and reports success, so no process is started.
    setClientStarter([&](const ClientLaunch& launch) {
        launches << launch;
        return true;
    });
    struct Case {
        const char* code;
        std::optional<QString> password;
    };
    // 919 changes the user's password: the new client asks for it itself.
    const Case cases[] = {{"919", std::nullopt}, {"917", QStringLiteral("secret")}};
    loadTree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        boxes.clear();
        launches.clear();
        // The first round ends the program and tries a restart. Both marks are cleared, or the
        // second round would start from the state of a run that is already over.
        resetProgramEnd();
        foundationState().client_restart_tried = false;
        sessionState().sw_nituk_tikshoret = true;
        sessionState().curr_knisa = QString::fromLatin1(c.code);
        tree->Form_Activate();
        // These entries end the run through the exit command, without asking.
        EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
        // Asking for a menu would empty the grid, so ten rows show that it was not asked for.
        EXPECT_EQ(grid().Rows(), 10) << "the menu is not asked again";
        EXPECT_TRUE(programEndRequested());
        ASSERT_EQ(launches.size(), 1);
        EXPECT_EQ(launches[0].program, sessionState().exe_path);
        EXPECT_EQ(launches[0].arguments.mid(0, 2), QStringList({QStringLiteral("/E"), QString()}));
        EXPECT_EQ(launches[0].password, c.password);
    }
    // The starter refers to the local list of launches, so it is removed before that list is gone.
    setClientStarter({});
}

TEST_F(TreeWindow, AfterAnEntrysSessionTheCaptionNamesTheUserAndTheMenuIsAskedAgain) {
    // The host the fresh menu is asked of.
    QTcpServer host;
    ASSERT_TRUE(host.listen(QHostAddress::LocalHost));
    session->host = QStringLiteral("127.0.0.1");
    // The system picks a free port for the listening server, so the session must be told which one
    // it is.
    session->port = host.serverPort();
    loadTree();
    sessionState().sw_nituk_tikshoret = true;
    sessionState().sw_tipul_open = true;
    sessionState().curr_knisa = QStringLiteral("120");
    tree->Form_Activate();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(main->windowTitle().contains(sessionState().login_user)) << main->windowTitle().toStdString();
    EXPECT_FALSE(main->windowTitle().contains(QStringLiteral("$1")));
    // Activation uses the flag up, so the next activation does not ask for the menu once more.
    EXPECT_FALSE(sessionState().sw_nituk_tikshoret);
    EXPECT_FALSE(sessionState().sw_tipul_open) << "the refresh is asked with false";
    // The server in this test accepts the connection but sends nothing, so the grid stays empty
    // with no width.
    EXPECT_EQ(grid().Rows(), 0) << "the grid waits for the fresh menu";
    EXPECT_EQ(twipsOf(tree->flex_tree, "Width"), 0);
    // The client connected while it waited for the link.
    EXPECT_TRUE(host.hasPendingConnections() || host.waitForNewConnection(3000))
        << "the link is opened again for the menu";
    EXPECT_EQ(session->tcpclient.State(), HostSocket::sckConnected);
}

TEST_F(TreeWindow, ClosingIsRefusedWhileAModalEntryWindowIsOpenAndOtherwiseAsksToExit) {
    loadTree();
    // The user's answer is No throughout, so a close that does ask is still refused and the same
    // window can be used for the next step.
    answer = [](const msgbox::Request&) { return int(msgbox::No); };
    windowRegistryState().sw_modaly_win = true;
    EXPECT_FALSE(tree->close());
    // The refusal comes without a question: with the modal flag set the user is not asked at all.
    EXPECT_TRUE(boxes.isEmpty());

    windowRegistryState().sw_modaly_win = false;
    EXPECT_FALSE(tree->close());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("האם לצאת מהיישום ?"));
    EXPECT_EQ(Tree::loaded(), tree) << "the window stays loaded";

    boxes.clear();
    foundationState().sw_end_process = true;
    int cancel = 0;
    // The handler is called directly, so the window stays loaded. A cancel left at 0 means the
    // unload may go on, which it does without a question once the process is ending.
    tree->Form_Unload(cancel);
    EXPECT_EQ(cancel, 0);
    EXPECT_TRUE(boxes.isEmpty());
    // The flag lies in shared state, so it is put back before the fixture is torn down.
    foundationState().sw_end_process = false;
}

TEST_F(TreeWindow, TheCollapseLabelClosesEveryFolderAndHidesItself) {
    loadTree();
    grid().setIsCollapsed(0, grid::OutlineExpanded);
    EXPECT_FALSE(tree->LblMinMenu->isHidden()) << "opening a folder shows the label";
    tree->LblMinMenu_Click();
    EXPECT_EQ(grid().IsCollapsed(0), grid::OutlineCollapsed);
    // Row 1 is a child of the folder, so its being hidden shows that the closing reached the rows
    // and not just the folder's mark.
    EXPECT_TRUE(grid().RowHidden(1));
    EXPECT_TRUE(tree->LblMinMenu->isHidden());
}

} // namespace
} // namespace veltra::testing
