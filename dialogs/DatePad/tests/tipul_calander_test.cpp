// The calendar as the client drives it through the object factory: the
// show loads the window on today's date, modally, and closing it unloads
// it, so the next show starts on today again.

#include "frm_calander.h"
#include "mdl_calander.h"
#include "tipul_calander.h"

#include "object_factory/object_factory.h"
#include "testing/interface_language.h"
#include "testing/test_support.h"
#include "vb/vb_clock.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace veltra::date_pad {
namespace {

class DatePadTest : public ::testing::Test {
protected:
    void TearDown() override { vb::setClock({}); }
};

TEST_F(DatePadTest, TheCalendarOpensOnTodayAndClosingUnloadsIt) {
    register_DatePad();
    const std::unique_ptr<QObject> calendar(ObjectFactory::create(QStringLiteral("DatePad.tipul_calander")));
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(mdl_calander::form().loaded(), nullptr) << "the factory's check makes and drops objects";

    for (const QDate today : {QDate(2024, 3, 24), QDate(2025, 9, 23)}) {
        vb::setClock([today] { return QDateTime(today, QTime(10, 30)); });
        struct {
            QString caption;
            QDate date;
            QStringList captions, values;
            bool modal = false;
        } seen;
        testing::onNextModalDialog([&](QDialog* shown) {
            if (auto* window = qobject_cast<frm_calander*>(shown)) {
                seen.caption = window->windowTitle();
                seen.date = window->Calendar1->selectedDate();
                seen.captions = {window->Label1->text(), window->Label2->text(), window->Label3->text(),
                                 window->Label4->text()};
                seen.values = {window->lbl_day->text(), window->lbl_month->text(), window->lbl_year->text(),
                               window->lbl_holiday->text()};
                seen.modal = window->isModal() && window->isVisible();
            }
            shown->close();
        });
        QMetaObject::invokeMethod(calendar.get(), "show_frm_calander");
        EXPECT_EQ(seen.caption, QStringLiteral("לוח שנה"));
        EXPECT_TRUE(seen.modal);
        EXPECT_EQ(seen.date, today) << "a fresh window on each show";
        EXPECT_EQ(seen.captions, (QStringList{"יום", "חודש", "שנה", "חג"}));
        EXPECT_EQ(seen.values, (QStringList{"", "", "", ""})) << "nothing picked yet";
        EXPECT_EQ(mdl_calander::form().loaded(), nullptr);
    }
}

} // namespace
} // namespace veltra::date_pad

namespace veltra::date_pad {
namespace {

// The calendar in the demo station's languages: its captions from the
// catalogue in the interface's language, and its month running the
// interface's way: in English the arrow that goes on a month stands to the
// right of the one that goes back, and the week's first day to the left of
// its last; in Hebrew both the other way round.
TEST_F(DatePadTest, TheCalendarFollowsTheInterfaceLanguageAndDirection) {
    const struct {
        const char* language;
        bool forwardOnTheRight;
        QStringList captions;
    } cases[] = {
        {"english", true, {"Calendar", "Day", "Month", "Year", "Holiday"}},
        {"hebrew", false, {"לוח שנה", "יום", "חודש", "שנה", "חג"}},
    };
    for (const auto& c : cases) {
        const testing::InterfaceLanguage language(QString::fromLatin1(c.language));
        frm_calander window;
        window.show();
        EXPECT_EQ((QStringList{window.windowTitle(), window.Label1->text(), window.Label2->text(),
                               window.Label3->text(), window.Label4->text()}),
                  c.captions)
            << c.language;
        const QWidget* forward = window.Calendar1->findChild<QWidget*>(QStringLiteral("qt_calendar_nextmonth"));
        const QWidget* back = window.Calendar1->findChild<QWidget*>(QStringLiteral("qt_calendar_prevmonth"));
        ASSERT_TRUE(forward && back);
        const int forwardX = forward->mapTo(&window, QPoint(forward->width() / 2, 0)).x();
        const int backX = back->mapTo(&window, QPoint(back->width() / 2, 0)).x();
        EXPECT_EQ(forwardX > backX, c.forwardOnTheRight) << c.language << " forward " << forwardX << " back " << backX;
        if (QLatin1String(c.language) == QLatin1String("english")) {
            EXPECT_EQ(testing::hebrewCaptions(window), QStringList());
        }
        // The month's name over the page and the days' names over its
        // columns are in the interface's language too.
        const auto* month = window.Calendar1->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        const auto* days = window.Calendar1->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_TRUE(month && days);
        QStringList names{month->text()};
        for (int col = 0; col < days->model()->columnCount(); ++col)
            names << days->model()->index(0, col).data().toString();
        const QRegularExpression other(QLatin1String(c.language) == QLatin1String("english")
                                           ? QStringLiteral("[\\x{05D0}-\\x{05EA}]")
                                           : QStringLiteral("[A-Za-z]"));
        EXPECT_FALSE(names.join(QLatin1Char(' ')).contains(other)) << c.language << ": " << names.join(QLatin1Char(' ')).toStdString();
        EXPECT_GE(names.size(), 8) << "a month and the seven days";
    }
}

} // namespace
} // namespace veltra::date_pad
