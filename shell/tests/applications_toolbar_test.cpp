/*
 * Drives the applications toolbar through menu items and mouse clicks, and checks its docking, its
 * dial and calendar buttons and the windows they open. One fixture registers a recorder as the
 * dialler, the other lets the real windows open. Those windows are modal, so a test hands a
 * callback to onNextModalDialog before it clicks; the callback reads the window and closes it, and
 * the comparisons follow once the click has returned. The calendar tests fix the clock, which
 * keeps the expected dates constant.
 */
#include "shell_test_support.h"

#include "foundation_state.h"
#include "frm_calander.h"
#include "frm_dailer.h"
#include "mdl_dailer.h"

#include "geometry/twips.h"
#include "object_factory/object_factory.h"
#include "vb/vb_clock.h"

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace veltra::testing {
namespace {

// The dialler as the applications toolbar drives it.
class RecordingDialler : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString ModamNumber MEMBER ModamNumber)
public:
    // Reached by property name, so the spelling has to stay the one the toolbar uses.
    QString ModamNumber;
    // Static, because the toolbar creates the object and the test never holds an instance to ask.
    static inline QStringList shown;
    // Counts creations apart from showings, so a test can tell that no dialler was even made.
    static inline int made = 0;
    RecordingDialler() { ++made; }
    Q_INVOKABLE void show_frm_dailer() { shown << ModamNumber; }
};

class ApplicationsToolbarTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Static members outlive a test, so what the last one recorded has to be cleared.
        RecordingDialler::shown.clear();
        RecordingDialler::made = 0;
        // From here on the dial button gets the recorder, which notes the number and opens no
        // window that would block the click.
        ObjectFactory::registerClass(QStringLiteral("ModemCall.tipul_dailer"), [] { return new RecordingDialler; });
        main->show();
    }
    void TearDown() override {
        // Keeps the recorder from being handed to a later test.
        ObjectFactory::unregisterClass(QStringLiteral("ModemCall.tipul_dailer"));
        ShellTest::TearDown();
    }
    // The toolbar starts hidden, so a test has to trigger f_application before it clicks here.
    void clickDial() { QTest::mouseClick(main->Toolbar_applications->Buttons(QStringLiteral("t_dial"))->widget(), Qt::LeftButton); }
};

TEST_F(ApplicationsToolbarTest, TheDiallerNeedsTheModemPort) {
    item("f_application")->trigger();
    // A port of blanks counts as none, just like an empty one.
    for (const char* port : {"", "   "}) {
        boxes.clear();
        stationSettings().g_com_num = QString::fromLatin1(port);
        clickDial();
        // Fatal, because the lines below read boxes[0].
        ASSERT_EQ(boxes.size(), 1) << '"' << port << '"';
        EXPECT_EQ(boxes[0].text, QStringLiteral("לא הוגדרה יציאת COM למודם "));
        // 1572880 is 16 plus 1572864, the amount that right-to-left layout adds to the style of
        // the same box.
        EXPECT_EQ(boxes[0].style, foundationState().sw_rtl ? 1572880 : 16);
    }
    // The port is checked before the dialler is created, so the two refused clicks made none.
    EXPECT_EQ(RecordingDialler::made, 0);

    boxes.clear();
    stationSettings().g_com_num = QStringLiteral("COM3");
    clickDial();
    EXPECT_TRUE(boxes.isEmpty());
    // One entry shows that the accepted click opened the dialler once, with the station's port as
    // its number.
    EXPECT_EQ(RecordingDialler::shown, QStringList{QStringLiteral("COM3")});
}

TEST_F(ApplicationsToolbarTest, ShownHiddenAndDocked) {
    QToolBar* bar = main->Toolbar_applications;
    EXPECT_TRUE(bar->isHidden()) << "hidden at start";
    item("f_application")->trigger();
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(item("f_application")->isChecked());

    item("f_left_toolbar_applications")->trigger();
    EXPECT_EQ(main->toolBarArea(bar), Qt::LeftToolBarArea);
    EXPECT_EQ(bar->width(), twips::toPixels(600));
    item("f_top_toolbar_applications")->trigger();
    // The new docking is laid out by queued events; without this the width read below could still
    // be the old one.
    QCoreApplication::processEvents();
    EXPECT_EQ(main->toolBarArea(bar), Qt::TopToolBarArea);
    EXPECT_EQ(bar->width(), main->width()) << "a line of its own across the window";

    // Closed from its pop-up: hidden, the check mark gone; the menu item
    // brings it back.
    item("f_close_toolbar_applications")->trigger();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(item("f_application")->isChecked());
    item("f_application")->trigger();
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(item("f_application")->isChecked());
}

// Shown beside the main toolbar of an input screen, in a window of the
// design's width, every button of the applications toolbar is in sight (none
// pushed into the toolbar's overflow).
TEST_F(ApplicationsToolbarTest, ItsButtonsShowBesideTheMainToolbar) {
    main->resize(800, 600);
    main->SetToolBarMain(true, true);
    item("f_application")->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(main->Toolbar_main->isVisible());
    for (const char* key : {"t_calc", "t_calander", "t_dial"}) {
        SCOPED_TRACE(key);
        const QToolButton* button = main->Toolbar_applications->Buttons(QString::fromLatin1(key))->widget();
        EXPECT_TRUE(button->isVisible());
        // A button can count as visible and still lie partly outside, so its rectangle is turned
        // into window coordinates and must fit as a whole.
        EXPECT_TRUE(main->rect().contains(QRect(button->mapTo(main.get(), QPoint(0, 0)), button->size())));
    }
}

// The toolbar with the program's own calendar and dialler.
class ApplicationsToolbarDialogsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        main->show();
        item("f_application")->trigger();
    }
    void TearDown() override {
        // Drops the clock a test has fixed, so its date does not reach the tests that follow.
        vb::setClock({});
        ShellTest::TearDown();
    }
    void click(const char* key) {
        QTest::mouseClick(main->Toolbar_applications->Buttons(QString::fromLatin1(key))->widget(), Qt::LeftButton);
    }
};

TEST_F(ApplicationsToolbarDialogsTest, TheCalendarButtonShowsTheCalendarOnToday) {
    vb::setClock([] { return QDateTime(QDate(2024, 3, 24), QTime(9, 0)); });
    QString caption;
    QDate date;
    bool modal = false;
    // Has to be set before the click, which does not return while the modal window is open. The
    // results go into locals and are compared afterwards.
    onNextModalDialog([&](QDialog* shown) {
        if (auto* window = qobject_cast<date_pad::frm_calander*>(shown)) {
            caption = window->windowTitle();
            date = window->Calendar1->selectedDate();
            modal = window->isModal();
        }
        // Stands outside the type check so that an unexpected dialog is closed too; left open, it
        // would keep the click from returning.
        shown->close();
    });
    click("t_calander");
    EXPECT_EQ(caption, QStringLiteral("לוח שנה"));
    EXPECT_EQ(date, QDate(2024, 3, 24));
    EXPECT_TRUE(modal);
    EXPECT_TRUE(main->Status_Msg_text->text().isEmpty()) << "installed: no \"no_app\"";
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ApplicationsToolbarDialogsTest, TheDiallerButtonShowsTheDiallerWithTheStationsPort) {
    stationSettings().g_com_num = QStringLiteral("2");
    bool shown = false;
    // A starting value that is not empty tells an empty number field from a callback that never
    // reached the dialler.
    QString number = QStringLiteral("not shown");
    onNextModalDialog([&](QDialog* dialog) {
        if (auto* window = qobject_cast<modem_call::frm_dailer*>(dialog)) {
            shown = window->isModal();
            number = window->txt_number->text();
        }
        dialog->close();
    });
    click("t_dial");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(number.isEmpty()) << "the toolbar gives no number";
    // The port goes to the dialler's module, not into the number field, which stays empty.
    EXPECT_EQ(modem_call::mdl_dailer::modemPort(), QStringLiteral("2"));
    EXPECT_TRUE(main->Status_Msg_text->text().isEmpty());

    // A station that lacks the dialler is told so on the message line.
    ObjectFactory::unregisterClass(QStringLiteral("ModemCall.tipul_dailer"));
    // The second click finds no class under the identifier, so a message is expected and no
    // callback is needed for a window.
    click("t_dial");
    EXPECT_EQ(main->Status_Msg_text->text(), QStringLiteral("התוכנה לא מותקנת, הפעולה הופסקה - MODEMCALL"));
    EXPECT_TRUE(boxes.isEmpty());
}

// The calendar's Hebrew date, from the first time the calendar takes the
// focus.

// Opens the calendar as its toolbar button does and runs the steps on the
// window while it is shown; false when it never showed.
bool withCalendar(const std::function<void()>& click, const std::function<void(date_pad::frm_calander*)>& steps) {
    bool shown = false;
    onNextModalDialog([&](QDialog* dialog) {
        if (auto* window = qobject_cast<date_pad::frm_calander*>(dialog)) {
            shown = true;
            steps(window);
        }
        // Still runs when a fatal assertion ends the steps early, since that only returns from the
        // steps.
        dialog->close();
    });
    // Returns after the window has closed, so the steps have run and shown is final.
    click();
    return shown;
}

QStringList shownHebrewDate(const date_pad::frm_calander* window) {
    // The order is day, month, year, holiday; the expected lists below rely on it.
    return {window->lbl_day->text(), window->lbl_month->text(), window->lbl_year->text(),
            window->lbl_holiday->text()};
}

// The calendar draws its days in an inner table view, which is the widget that takes the day
// clicks and arrow keys.
QTableView* daysOf(const date_pad::frm_calander* window) { return window->Calendar1->findChild<QTableView*>(); }

// Clicks a day of the month the calendar shows. Up to the 22nd the first
// cell with the number is the month's own: the days of the month before
// that the first line shows are the 23rd or later.
void clickDay(const date_pad::frm_calander* window, int day) {
    QTableView* view = daysOf(window);
    const QAbstractItemModel* model = view->model();
    // Week numbers, when shown, fill column 0 and could be mistaken for days, so the search starts
    // beside them.
    const int firstColumn = window->Calendar1->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    // Row 0 holds the names of the weekdays.
    for (int row = 1; row < model->rowCount(); ++row)
        for (int column = firstColumn; column < model->columnCount(); ++column)
            if (const QModelIndex cell = model->index(row, column); cell.data().toString() == QString::number(day)) {
                // Item views take mouse events on their viewport, and visualRect is given in its
                // coordinates.
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
                return;
            }
    // Without this a missing day would pass unnoticed here and show up later as a wrong date.
    ADD_FAILURE() << "no day " << day << " on the page";
}

void clickArrow(const date_pad::frm_calander* window, const char* name, int times = 1) {
    // The names are the object names that QCalendarWidget gives its navigation buttons.
    auto* arrow = window->Calendar1->findChild<QToolButton*>(QString::fromLatin1(name));
    ASSERT_NE(arrow, nullptr) << name;
    for (int i = 0; i < times; ++i)
        QTest::mouseClick(arrow, Qt::LeftButton);
}

TEST_F(ApplicationsToolbarDialogsTest, TheCalendarShowsTheSelectedDaysHebrewDate) {
    vb::setClock([] { return QDateTime(QDate(2024, 3, 24), QTime(9, 0)); });
    struct {
        QStringList beforeFocus, onFocus, nextMonth, october3, weekBefore;
        QDate afterArrow, afterArrows, afterClick, afterUp;
    } seen;
    const bool shown = withCalendar([this] { click("t_calander"); }, [&](date_pad::frm_calander* window) {
        // Read before the window is activated, because the focus is what fills the labels.
        seen.beforeFocus = shownHebrewDate(window);
        // The window comes to the front and its one control, the calendar,
        // takes the focus.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        seen.onFocus = shownHebrewDate(window);

        clickArrow(window, "qt_calendar_nextmonth");
        seen.afterArrow = window->Calendar1->selectedDate();
        seen.nextMonth = shownHebrewDate(window);
        // Six more months lead from 24 April to 24 October, so the click below falls on the page
        // of October.
        clickArrow(window, "qt_calendar_nextmonth", 6);
        seen.afterArrows = window->Calendar1->selectedDate();

        clickDay(window, 3);
        seen.afterClick = window->Calendar1->selectedDate();
        seen.october3 = shownHebrewDate(window);

        // One line up is a week back, from 3 October to 26 September, which also crosses from one
        // Hebrew year into the one before.
        QTest::keyClick(daysOf(window), Qt::Key_Up);
        seen.afterUp = window->Calendar1->selectedDate();
        seen.weekBefore = shownHebrewDate(window);
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(seen.beforeFocus, QStringList({"", "", "", ""}));
    EXPECT_EQ(seen.onFocus, QStringList({"  יד", "  אדר ב", "  התשפד", "  פורים"}));
    EXPECT_EQ(seen.afterArrow, QDate(2024, 4, 24)) << "the arrow moves the selected day a month on";
    EXPECT_EQ(seen.nextMonth, QStringList({"  טז", "  ניסן", "  התשפד", "  חהמ\"פ"}));
    EXPECT_EQ(seen.afterArrows, QDate(2024, 10, 24));
    EXPECT_EQ(seen.afterClick, QDate(2024, 10, 3));
    // The blanks must match as well: two stand in front of each text, and one follows a one-letter
    // day.
    EXPECT_EQ(seen.october3, QStringList({"  א ", "  תשרי", "  התשפה", "  ראש השנה א"}));
    EXPECT_EQ(seen.afterUp, QDate(2024, 9, 26));
    // A day without a holiday leaves two blanks, unlike the empty labels before the focus.
    EXPECT_EQ(seen.weekBefore, QStringList({"  כג", "  אלול", "  התשפד", "  "}));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ApplicationsToolbarDialogsTest, TheCalendarOffers1900To2100) {
    vb::setClock([] { return QDateTime(QDate(2024, 3, 24), QTime(9, 0)); });
    struct {
        QDate first, last, beforeFirst, afterLast;
        QStringList firstDay, lastDay;
    } seen;
    const bool shown = withCalendar([this] { click("t_calander"); }, [&](date_pad::frm_calander* window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QCalendarWidget* calendar = window->Calendar1;
        seen.first = calendar->minimumDate();
        seen.last = calendar->maximumDate();
        // The user picks January 1900 in the navigation bar and its 1st, and
        // tries to go a week and a month further back; then December 2100,
        // its last day, a week and a month on.
        calendar->setCurrentPage(1900, 1);
        // Turning the page does not select a day, so the 1st is clicked to give the keys a
        // starting point.
        clickDay(window, 1);
        // A week up would be 25 December 1899, before the first date allowed.
        QTest::keyClick(daysOf(window), Qt::Key_Up);
        clickArrow(window, "qt_calendar_prevmonth");
        // Read after both attempts, so one comparison covers the key and the arrow.
        seen.beforeFirst = calendar->selectedDate();
        seen.firstDay = shownHebrewDate(window);
        calendar->setCurrentPage(2100, 12);
        QTest::keyClick(daysOf(window), Qt::Key_End);
        // A week down from 31 December would be 7 January 2101, past the last date allowed.
        QTest::keyClick(daysOf(window), Qt::Key_Down);
        clickArrow(window, "qt_calendar_nextmonth");
        seen.afterLast = calendar->selectedDate();
        seen.lastDay = shownHebrewDate(window);
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(seen.first, QDate(1900, 1, 1));
    EXPECT_EQ(seen.last, QDate(2100, 12, 31));
    EXPECT_EQ(seen.beforeFirst, QDate(1900, 1, 1));
    EXPECT_EQ(seen.firstDay, QStringList({"  א ", "  שבט", "  התרס ", "  "}));
    EXPECT_EQ(seen.afterLast, QDate(2100, 12, 31));
    // Hanukkah begins on 25 Kislev, so the 29th is its fifth day, the ה in brackets.
    EXPECT_EQ(seen.lastDay, QStringList({"  כט", "  כסלו", "  התתסא", "  חנוכה (ה)"}));
}

} // namespace
} // namespace veltra::testing

#include "applications_toolbar_test.moc"
