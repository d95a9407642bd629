// The calendar of a date field on a real form on the offscreen screen: where
// it opens and on which day, what picking a day writes, the pointer watch
// and the focus leaving the field.

#include "MonthView.h"
#include "VlpTextBox.h"
#include "inner_parts.h"

#include <QCalendarWidget>
#include <QCursor>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace veltra {
namespace {

class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override {
        register_VlpTextBoxProject();
        form = std::make_unique<QWidget>();
        form->setGeometry(100, 80, 500, 400);
        field = new VlpTextBox(form.get());
        field->move(30, 40);
        field->setShowImage(true);
        field->setControlType(VlpTextBox::DateType);
        field->setTextWidth(1500);
        field->setTextHeight(300);
        other = new QLineEdit(form.get());
        other->move(30, 300);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        field->txt->setFocus();
        QCursor::setPos(field->mapToGlobal(QPoint(5, 5)));
    }

    // A click on the picture, as the user makes it.
    void clickImage() { QTest::mouseClick(field->Img, Qt::LeftButton, {}, QPoint(4, 4)); }

    // The day's cell of the calendar's month grid.
    QPoint dayCell(int day, QTableView** view) const {
        *view = field->monthView()->calendar()->findChild<QTableView*>();
        QAbstractItemModel* model = (*view)->model();
        for (int row = 1; row < model->rowCount(); ++row)
            for (int col = 0; col < model->columnCount(); ++col) {
                const QModelIndex cell = model->index(row, col);
                // The month's own days: a day number in the first rows is
                // this month's only from 1 to 20.
                if (cell.data().toInt() == day && !(row > 3 && day < 15) && !(row < 3 && day > 20))
                    return (*view)->visualRect(cell).center();
            }
        ADD_FAILURE() << "no cell for day " << day;
        return {};
    }

    std::unique_ptr<QWidget> form;
    VlpTextBox* field = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(CalendarTest, AClickOnAFieldWithoutADateOpensTodayUnderTheField) {
    QSignalSpy pictureClicks(field, &VlpTextBox::PictureClick);
    for (const QString& text : {QString(), QStringLiteral("31/02/2024"), QStringLiteral("abc")}) {
        SCOPED_TRACE(text.toStdString());
        field->setText(text);
        const QPoint bottomLeft = field->mapToGlobal(QPoint(0, field->height()));
        clickImage();
        ASSERT_TRUE(field->calendarShown());
        EXPECT_EQ(field->monthView()->DateValue(), QDate::currentDate());
        EXPECT_TRUE(field->monthView()->isWindow());
        EXPECT_EQ(field->monthView()->geometry().topLeft(), bottomLeft);
        // The field covers the calendar's area; the watch keeps to it.
        EXPECT_EQ(field->Width(), 1500 + 360 + 2700);
        EXPECT_EQ(field->Height(), 300 + 15 + 2370 + 15);
        EXPECT_EQ(field->watchRectangle(), QRect(field->mapToGlobal(QPoint(0, 0)), field->size()));
        ASSERT_NE(field->stopwatch(), nullptr);
        EXPECT_EQ(field->stopwatch()->interval(), 20);
        clickImage(); // hides it again
        EXPECT_FALSE(field->calendarShown());
    }
    EXPECT_EQ(pictureClicks.count(), 6) << "after every click, opening or hiding";
}

TEST_F(CalendarTest, AValidDateOpensOnThatDateAndOnlyADoubleClickWritesADay) {
    field->setText(QStringLiteral("15/03/2024"));
    QSignalSpy change(field, &VlpTextBox::Change);
    clickImage();
    ASSERT_TRUE(field->calendarShown());
    EXPECT_EQ(field->monthView()->DateValue(), QDate(2024, 3, 15));

    QTableView* view = nullptr;
    const QPoint day20 = dayCell(20, &view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, day20);
    EXPECT_EQ(field->Text(), QStringLiteral("15/03/2024")) << "a single click writes nothing";
    EXPECT_TRUE(field->calendarShown());
    EXPECT_EQ(change.count(), 0);

    const QPoint day7 = dayCell(7, &view);
    // A double click as the pointer makes it: the first click picks the
    // day, the second press comes as the double click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, day7);
    EXPECT_EQ(field->Text(), QStringLiteral("15/03/2024"));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, day7);
    EXPECT_EQ(field->Text(), QStringLiteral("07/03/2024"));
    EXPECT_EQ(change.count(), 1);
    EXPECT_FALSE(field->calendarShown());
    EXPECT_EQ(field->monthView(), nullptr) << "the calendar is removed";
    EXPECT_EQ(field->stopwatch(), nullptr);
    EXPECT_EQ(field->Width(), 1740);
}

TEST_F(CalendarTest, ThePointerLeavingTheWatchedPlaceClosesTheCalendarAtTheNextTick) {
    clickImage();
    ASSERT_TRUE(field->calendarShown());
    // Over the calendar's area it stays open, tick after tick.
    QCursor::setPos(field->monthView()->geometry().center());
    QSignalSpy ticks(field->stopwatch(), &QTimer::timeout);
    ASSERT_TRUE(ticks.wait());
    ASSERT_TRUE(ticks.wait());
    EXPECT_TRUE(field->calendarShown());

    QCursor::setPos(field->watchRectangle().bottomRight() + QPoint(5, 5));
    ASSERT_TRUE(ticks.wait());
    EXPECT_FALSE(field->calendarShown());
    ASSERT_NE(field->monthView(), nullptr) << "closed, the calendar stays for the next click";
    EXPECT_FALSE(field->monthView()->isWindow()) << "back inside the field";
    EXPECT_EQ(field->stopwatch(), nullptr);
    EXPECT_EQ(field->Width(), 1740);

    // The next click opens the same calendar again.
    veltra::vlp::MonthView* kept = field->monthView();
    QCursor::setPos(field->mapToGlobal(QPoint(5, 5)));
    clickImage();
    EXPECT_EQ(field->monthView(), kept);
    EXPECT_TRUE(field->calendarShown());
}

TEST_F(CalendarTest, LeavingTheFieldRemovesTheCalendarAndItsWatchInEveryState) {
    for (int clicks : {1, 2}) { // open, and hidden by a second click
        SCOPED_TRACE(clicks);
        field->txt->setFocus();
        for (int i = 0; i < clicks; ++i)
            clickImage();
        ASSERT_NE(field->stopwatch(), nullptr);
        EXPECT_EQ(field->calendarShown(), clicks == 1);
        other->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(field->monthView(), nullptr);
        EXPECT_EQ(field->stopwatch(), nullptr) << "no watch left running without a calendar";
        EXPECT_FALSE(field->findChild<QTimer*>(QStringLiteral("tmrStopwatch")));
        EXPECT_EQ(field->Width(), 1740);
    }
}

TEST_F(CalendarTest, OtherKindsTakeTheFocusToTheTextOnAClick) {
    field->setControlType(VlpTextBox::StringType);
    other->setFocus();
    QSignalSpy pictureClicks(field, &VlpTextBox::PictureClick);
    clickImage();
    EXPECT_TRUE(field->txt->hasFocus());
    EXPECT_EQ(field->monthView(), nullptr);
    EXPECT_EQ(pictureClicks.count(), 1);
}

} // namespace
} // namespace veltra
