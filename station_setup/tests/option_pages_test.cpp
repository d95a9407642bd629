// The field rules and handlers of the option pages.

#include "station_setup_test_support.h"

#include "remote_fetch/register_remotefetch.h"
#include "ws_sim_process.h"

#include "shown_text/shown_text.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QUrl>

#include <algorithm>

namespace veltra::testing {
namespace {

using station::menu;

// Each test gets a fresh settings window, started without a user name and already active. Tests
// queue replies in answers and dialog_answers before the click that needs them, then read what was
// asked from boxes and dialogs. What reaches the disk is checked through saved().
class OptionPagesTest : public SettingsProgramTest {
protected:
    menu* w = nullptr;
    void SetUp() override {
        SettingsProgramTest::SetUp();
        w = start();
        w->activateWindow();
        // Focus checks and key presses need an active window. A fatal failure here keeps the test
        // body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // Does a real save under the name p1 and cuts one value out of the decoded file: the text
    // after the section header, then after "key=", up to the line end. So "[Printers]",
    // "FileDate=1" gives "1"; a missing header or key gives an empty string. It overwrites the
    // host and port fields on the way, so a test that cares about those must look at them before
    // calling it.
    QString saved(const char* section, const char* key) {
        type(w->txt_host, QStringLiteral("h"));
        type(w->txt_port, QStringLiteral("1"));
        // EXPECT and not ASSERT, because a fatal assertion returns void and cannot stand in a
        // function that returns a QString.
        EXPECT_TRUE(w->save_settings_file(QStringLiteral("p1")));
        return codepage::decode(readFileBytes(settingsFile("p1")))
            .section(QStringLiteral("[") + section + "]", 1)
            .section(QString::fromLatin1(key) + "=", 1)
            .section(QStringLiteral("\r\n"), 0, 0);
    }
};

TEST_F(OptionPagesTest, TheFileNameIsBuiltFromTokens) {
    // Switching the option on hands the name over to the token boxes: they open, and the name
    // field closes to typing.
    click(w->DynamicFileNameflg);
    EXPECT_TRUE(w->dynamicfilenamefrm->isEnabled());
    EXPECT_FALSE(w->txtFileName->isEnabled());
    click(w->FileUserNameflg);
    click(w->FileDateflg);
    EXPECT_EQ(w->txtFileName->text(), QStringLiteral("[UserName][Date]"));
    // Clearing a box takes out its own token and leaves the others, wherever the token stands in
    // the name.
    click(w->FileUserNameflg);
    EXPECT_EQ(w->txtFileName->text(), QStringLiteral("[Date]"));
    // A token the name already ends with goes on again; clearing takes both.
    click(w->FileUserNameflg);
    // The name is "[Date][UserName]" by now, since a token is added at the end; with this it is
    // "[Date][UserName][Date]". Clearing the date box must then leave only "[UserName]". setText
    // is used because the disabled field takes no keys.
    w->txtFileName->setText(w->txtFileName->text() + QStringLiteral("[Date]"));
    click(w->FileDateflg);
    EXPECT_EQ(w->txtFileName->text(), QStringLiteral("[UserName]"));
    click(w->FileDateflg);
    EXPECT_EQ(w->txtFileName->text(), QStringLiteral("[UserName][Date]"));
    EXPECT_EQ(saved("Printers", "txtFileName"), QStringLiteral("[UserName][Date]"));
    // Off: every token box clear, the name empty and typed again.
    click(w->DynamicFileNameflg);
    // The user-name and date boxes are still checked at this point, so those two show that
    // switching off clears them.
    for (QCheckBox* b : {w->FileUserNameflg, w->FileConcflg, w->FileHevraflg, w->Fileknisaflg, w->FileDateflg,
                         w->FileHourflg})
        EXPECT_FALSE(b->isChecked());
    EXPECT_TRUE(w->txtFileName->text().isEmpty());
    EXPECT_TRUE(w->txtFileName->isEnabled());
    EXPECT_FALSE(w->dynamicfilenamefrm->isEnabled());
}

// Each file-name option is saved under its own key from its own box: with
// one box checked, its key holds 1 and every other key 0.
TEST_F(OptionPagesTest, EachFileNameOptionIsSavedFromItsOwnBox) {
    // This local array hides the fixture's boxes, the record of message boxes, for the whole test.
    const std::pair<const char*, QCheckBox*> boxes[] = {
        {"ToFileOnly", w->ToFileOnlyflg}, {"DynamicFileName", w->DynamicFileNameflg},
        {"FileUserName", w->FileUserNameflg}, {"FileConc", w->FileConcflg},
        {"FileHevra", w->FileHevraflg},   {"Fileknisa", w->Fileknisaflg},
        {"FileDate", w->FileDateflg},     {"FileHour", w->FileHourflg}};
    for (const auto& [checkedKey, checkedBox] : boxes) {
        SCOPED_TRACE(checkedKey);
        // setChecked also reaches boxes that are disabled, as the token boxes are while the
        // dynamic name is off; a click would not. All eight states are set before the first save.
        for (const auto& [key, box] : boxes)
            box->setChecked(box == checkedBox);
        // Every key is read through a save of its own, so the eight rounds make 64 saves. A key
        // wired to the wrong box shows up as a 1 in another box's round.
        for (const auto& [key, box] : boxes)
            EXPECT_EQ(saved("Printers", key), QLatin1String(box == checkedBox ? "1" : "0")) << key;
    }
}

TEST_F(OptionPagesTest, OptionsShowAndEnableOtherControls) {
    click(w->opt_db->button(0));
    EXPECT_FALSE(w->SSTab1->isTabVisible(8));
    click(w->opt_db->button(1));
    EXPECT_TRUE(w->SSTab1->isTabVisible(8));
    // The fast-find values stay and are saved with Informix chosen.
    type(w->txtNumRecordsFromIturit, QStringLiteral("44"));
    // This hides tab 8 again, so the value is saved from a field the user can no longer see.
    click(w->opt_db->button(0));
    EXPECT_EQ(saved("FastFind", "NumRecordsToGetFromIturit"), QStringLiteral("44"));

    w->opt_font_grid->select(0);
    EXPECT_TRUE(w->opt_stretch->button(0)->isEnabled() && w->opt_stretch->button(1)->isEnabled());
    w->opt_font_grid->select(1);
    // The negated "or" demands that both stretch buttons are disabled; a negated "and" would pass
    // with one still enabled.
    EXPECT_FALSE(w->opt_stretch->button(0)->isEnabled() || w->opt_stretch->button(1)->isEnabled());

    click(w->opt_Distribution_Option->button(1));
    EXPECT_TRUE(w->txtStandbyTime->isVisible());
    click(w->opt_Distribution_Option->button(0));
    // isHidden looks at the field's own state. A plain "not visible" would also hold if merely its
    // page were not showing.
    EXPECT_TRUE(w->txtStandbyTime->isHidden());
}

TEST_F(OptionPagesTest, WordTransferAsksAndNoGoesBack) {
    // The reply has to be queued before the click, because the question is asked while the click
    // is handled.
    answers = {msgbox::No};
    click(w->opt_MoveDocToWord->button(1));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("אפשרות העברת דוח לקובץ וורד"));
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("לתשומת לבך.\n")));
    // After No the choice is back on the first button, and the save below confirms that the file
    // agrees with the screen.
    EXPECT_TRUE(w->opt_MoveDocToWord->button(0)->isChecked());
    EXPECT_EQ(saved("General", "MoveDocToWord"), QStringLiteral("0"));
    answers = {msgbox::Yes};
    click(w->opt_MoveDocToWord->button(1));
    EXPECT_EQ(saved("General", "MoveDocToWord"), QStringLiteral("1"));
}

TEST_F(OptionPagesTest, DigitAndWaitBoxesTakeOnlyTheirKeys) {
    // The boxes differ in what they take. A wait box drops leading zeros ("007" gives "7") but
    // keeps a zero after another digit ("1a0" gives "10"), and it accepts a minus sign in front.
    // The standby box refuses the minus: "4x5-" gives "45".
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* kept;
    } cases[] = {
        {w->txtWait[0], "007", "7"}, {w->txtWait[1], "-1", "-1"},     {w->txtWait[2], "1a0", "10"},
        {w->txtStandbyTime, "4x5-", "45"}, {w->txtShowFastFindAfter, "250ms", "250"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        type(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.kept));
    }
    // Backspace reaches a digit box.
    QTest::keyClick(w->txtStandbyTime, Qt::Key_Backspace);
    // Relies on the "45" the table above left in this box.
    EXPECT_EQ(w->txtStandbyTime->text(), QStringLiteral("4"));
}

TEST_F(OptionPagesTest, KeysMoveTheFocus) {
    const struct {
        QLineEdit* from;
        Qt::Key key;
        QLineEdit* to;
    } cases[] = {{w->txt_host, Qt::Key_Return, w->txt_port},        {w->txt_port, Qt::Key_Up, w->txt_host},
                 {w->txt_gateway, Qt::Key_Down, w->txt_ServerPort}, {w->txtMailSubject, Qt::Key_Return, w->txt_gateway},
                 {w->txt_path_SetUp, Qt::Key_Down, w->txt_path_Shayech}};
    for (const auto& c : cases) {
        // A field on a page that is not showing cannot take the focus, so its tab comes to the
        // front first.
        showTabOf(c.from);
        c.from->setFocus();
        QTest::keyClick(c.from, c.key);
        EXPECT_EQ(QApplication::focusWidget(), c.to) << c.from->objectName().toStdString();
    }
}

TEST_F(OptionPagesTest, AShortcutProgramMustBeOneThatExists) {
    const QString bat = folders.temp() + QStringLiteral("RUN.BAT");
    writeFileBytes(bat, "echo\r\n");
    // A program of this system need not carry an ending.
    const QString runner = folders.temp() + QStringLiteral("runner");
    writeFileBytes(runner, "#!/bin/sh\n");
    // With no ending to go by, the execute permission is what marks this file as a program.
    QFile::setPermissions(runner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // An ending alone is not enough: none.exe has a good one but no file. The READ_ONLY_INI_FILE
    // word passes without a file, blanks around it ignored, and sets the wait to -1; in small
    // letters it is refused like any wrong ending. An empty field is accepted.
    const struct {
        QString text;
        QString message;
        QString wait;
    } cases[] = {
        {bat, QString(), QString()},
        {runner, QString(), QString()},
        {folders.temp() + "none.exe", QStringLiteral("קובץ לא קיים"), QString()},
        {"x.cmd", QStringLiteral("שם תוכנית חייב להסתיים ב BAT או EXE "), QString()},
        {"read_only_ini_file", QStringLiteral("שם תוכנית חייב להסתיים ב BAT או EXE "), QString()},
        {" READ_ONLY_INI_FILE ", QString(), QStringLiteral("-1")},
        {"", QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        boxes.clear();
        // Otherwise the -1 set by the READ_ONLY_INI_FILE row would still stand when the empty row
        // is checked.
        w->txtWait[2]->clear();
        type(w->txtBatchExe[2], c.text);
        // Leaving the field is what starts the check.
        w->txtComment[2]->setFocus();
        // Events posted by the focus change must run before the boxes and the focus are read.
        QApplication::processEvents();
        QApplication::processEvents();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(boxes.isEmpty());
            EXPECT_EQ(QApplication::focusWidget(), w->txtComment[2]);
        } else {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_EQ(boxes[0].text, c.message);
            EXPECT_EQ(boxes[0].style, msgbox::OkOnly | msgbox::RightToLeft);
            // A refused name brings the user back to the field that holds it.
            EXPECT_EQ(QApplication::focusWidget(), w->txtBatchExe[2]);
        }
        EXPECT_EQ(w->txtWait[2]->text(), c.wait);
        // Emptied before the focus moves away, because leaving a refused name in place would raise
        // its message again and disturb the next row.
        w->txtBatchExe[2]->clear();
        w->txtComment[2]->setFocus();
        QApplication::processEvents();
    }
    // F8 offers the programs, starting in the settings folder.
    showTabOf(w->txtBatchExe[0]);
    w->txtBatchExe[0]->setFocus();
    dialog_answers.push_back(chosen(bat));
    QTest::keyClick(w->txtBatchExe[0], Qt::Key_F8);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(dialogs[0].filter.startsWith(QStringLiteral("Program Files|*.bat;*.exe|")));
    EXPECT_EQ(dialogs[0].initialPath, settingsFolder());
    EXPECT_EQ(w->txtBatchExe[0]->text(), bat);
}

TEST_F(OptionPagesTest, FastFindFillsTheAddressFromTheHost) {
    type(w->txt_host, QStringLiteral(" srv2 "));
    click(w->FastFindFlg);
    EXPECT_TRUE(w->FastFindWsUrl->isEnabled() && w->FastFindBy->isEnabled() && w->FastFindChkConnect->isEnabled());
    // The blanks typed around the host are trimmed before it goes into the address.
    EXPECT_EQ(w->FastFindWsUrl->text(), QStringLiteral("http://srv2:91/service.asmx"));
    click(w->FastFindFlg);
    EXPECT_FALSE(w->FastFindWsUrl->isEnabled() || w->FastFindBy->isEnabled() || w->FastFindChkConnect->isEnabled());
    // An address already typed stays.
    click(w->FastFindFlg);
    type(w->FastFindWsUrl, QStringLiteral("http://typed/ws"));
    click(w->FastFindFlg);
    // Switching on is the moment the address gets filled from the host, so this click is the one
    // that could overwrite the typed one.
    click(w->FastFindFlg);
    EXPECT_EQ(w->FastFindWsUrl->text(), QStringLiteral("http://typed/ws"));
}

TEST_F(OptionPagesTest, ColoursAndPictures) {
    commondialog::Answer blue;
    blue.accepted = true;
    blue.color = QColor(0, 0, 255);
    dialog_answers.push_back(blue);
    click(w->cmd_color_nag);
    // Colours are stored as red + 256 * green + 65536 * blue, so pure blue is 255 * 65536 =
    // 16711680.
    EXPECT_EQ(w->display_negative_numbers, 16711680);
    EXPECT_EQ(w->lbl_example->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // Cancelled: the colour stays.
    click(w->cmd_color_field);
    EXPECT_EQ(saved("Design", "ActiveFieldBackgroundColor"), QStringLiteral("16777215"));
    EXPECT_EQ(saved("Design", "DisplayNegativeNumbers"), QStringLiteral("16711680"));

    const QString picture = folders.temp() + QStringLiteral("menu.png");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(picture));
    dialog_answers.push_back(chosen(picture));
    click(w->cmd_MenuBkrnd);
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Open Picture File"));
    EXPECT_EQ(w->menu_bkrnd_path, picture);
    EXPECT_FALSE(w->MenuBkrnd->pixmap().isNull());
    // Cancelling keeps the preview and the path.
    click(w->cmd_MenuBkrnd);
    EXPECT_EQ(w->menu_bkrnd_path, picture);
    EXPECT_FALSE(w->MenuBkrnd->pixmap().isNull());
    // This save also leaves the p1 settings file on disk, which is chosen below as the file that
    // is no picture.
    EXPECT_EQ(saved("Design", "MenuBkrnd"), picture);
    // A file that is no picture leaves no path.
    dialog_answers.push_back(chosen(settingsFile("p1")));
    click(w->cmd_KltBkrnd);
    EXPECT_TRUE(w->klt_bkrnd_path.isEmpty());
    // Restoring the default empties the path.
    click(w->DfltBkrnd);
    EXPECT_TRUE(w->menu_bkrnd_path.isEmpty());
    EXPECT_TRUE(w->MenuBkrnd->pixmap().isNull());
}

TEST_F(OptionPagesTest, FoldersComeFromTheBrowser) {
    const QString chosenFolder = folders.temp() + QStringLiteral("help");
    QDir().mkpath(chosenFolder);
    commondialog::Answer folder;
    folder.accepted = true;
    folder.fileName = chosenFolder;
    dialog_answers.push_back(folder);
    click(w->cmd_brows_help_files);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].title, QStringLiteral("מסלול קבצי עזרה"));
    EXPECT_EQ(w->txt_path_help_files->text(), chosenFolder);
    // Cancelled: the folder stays.
    click(w->cmd_brows_help_files);
    // The second dialog opens at the folder the field already holds.
    EXPECT_EQ(dialogs[1].initialPath, chosenFolder);
    EXPECT_EQ(w->txt_path_help_files->text(), chosenFolder);
}

TEST_F(OptionPagesTest, TheConnectionTestShowsTheServiceAnswer) {
    register_RemoteFetch();
    ws_sim::WsSimProcess service;
    ASSERT_TRUE(service.start()) << service.error().toStdString();
    click(w->FastFindFlg);
    // Typed after the option is switched on, since the address field is disabled until then.
    type(w->FastFindWsUrl, service.url());
    click(w->FastFindChkConnect);
    ASSERT_EQ(boxes.size(), 1);
    // The mask keeps only the icon part of the style, so buttons and text direction do not matter
    // here.
    EXPECT_EQ(boxes[0].style & 0x70, msgbox::Information);
    EXPECT_TRUE(boxes[0].text.contains(service.url())) << boxes[0].text.toStdString();

    // The same address is tried again with nothing answering behind it.
    service.stop();
    boxes.clear();
    click(w->FastFindChkConnect);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].style & 0x70, msgbox::Critical);
    // The number in the message is the sum, -2147220502, followed by a blank and the reason.
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Error Conecting to Web Service ") +
                                         QString::number(-2147221504 + 1002) + QLatin1Char(' ')))
        << boxes[0].text.toStdString();
    // The failure says where it looked: the service's host and port.
    const QUrl address(service.url());
    EXPECT_TRUE(boxes[0].text.contains(address.host() + QLatin1Char(':') + QString::number(address.port())))
        << boxes[0].text.toStdString();
}



// The window keeps its design width and shows all ten tabs in it, each
// whole as the project measures a shown text: none scrolled out of view,
// none cut, a caption wrapped where the tab wraps it.
TEST_F(OptionPagesTest, TheTenTabsShowWholeInTheWindowsWidth) {
    EXPECT_EQ(w->width(), 760);
    QTabBar* bar = w->SSTab1->tabBar();
    ASSERT_EQ(bar->count(), 10);
    // The bar's right edge, in window coordinates, must not pass the window's own.
    EXPECT_LE(bar->mapTo(w, QPoint(bar->width(), 0)).x(), w->width());
    for (int i = 0; i < bar->count(); ++i) {
        SCOPED_TRACE(bar->tabText(i).toStdString());
        EXPECT_TRUE(bar->isTabVisible(i));
        // A tab scrolled out of view still counts as visible to the bar; only its rectangle gives
        // it away.
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << "in view";
    }
    int tabs = 0;
    for (const shown_text::ShownText& t : shown_text::shownTexts(*w)) {
        if (t.widget != bar)
            continue;
        ++tabs;
        EXPECT_TRUE(t.fits()) << t.text.toStdString() << " needs " << t.needed << " of " << t.room;
    }
    // Without this count the loop would pass even if no tab text had been measured.
    EXPECT_EQ(tabs, 10);
}

// The drop-down lists of the right-to-left window open with their items on
// the reading side: the first item's ink nearer the right edge than the
// left.
TEST_F(OptionPagesTest, TheDropDownItemsStandOnTheRightInTheRightToLeftWindow) {
    for (QComboBox* c : {w->cmbLanguage, w->cmbWinStyle[0], w->FastFindBy, w->cmbSignTypes}) {
        SCOPED_TRACE(c->objectName().toStdString());
        ASSERT_GT(c->count(), 0);
        c->showPopup();
        QAbstractItemView* list = c->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        const QImage picture = list->viewport()->grab().toImage();
        // Clipped to the viewport, so that the pixel reads below stay inside the picture.
        const QRect item = list->visualRect(list->model()->index(0, 0)) & list->viewport()->rect();
        // Ink: far from the row's own background (the current item's is the
        // highlight, its text light).
        QHash<QRgb, int> counts;
        // Counts the colours of the first row; the most frequent one is taken as its background.
        for (int x = 0; x < picture.width(); ++x)
            for (int y = item.top(); y <= item.bottom(); ++y)
                ++counts[picture.pixel(x, y)];
        const QRgb background = std::max_element(counts.cbegin(), counts.cend()).key();
        int first = -1, last = -1;
        // Goes column by column from the left. One pixel more than 80 grey levels from the
        // background makes a column ink: the first such column is kept, and last moves on to the
        // rightmost.
        for (int x = 0; x < picture.width(); ++x)
            for (int y = item.top(); y <= item.bottom(); ++y)
                if (std::abs(qGray(picture.pixel(x, y)) - qGray(background)) > 80) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
        // Closed before the assertions, since a fatal one would leave the test with the list still
        // open.
        c->hidePopup();
        ASSERT_GE(first, 0) << "the first item shows";
        // Compares the right margin with the left. In a picture 200 wide with ink from 120 to 190,
        // the margins are 200 - 1 - 190 = 9 and 120, which passes.
        EXPECT_LT(picture.width() - 1 - last, first) << "ink from " << first << " to " << last << " of "
                                                      << picture.width();
    }
}

} // namespace
} // namespace veltra::testing
