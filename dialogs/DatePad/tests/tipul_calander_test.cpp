// The calendar as the client drives it through the object factory: the
// show loads the window on today's date, modally, and closing it unloads
// it, so the next show starts on today again.

#include "frm_calander.h"
#include "mdl_calander.h"
#include "tipul_calander.h"

#include "object_factory/object_factory.h"
#include "testing/test_support.h"
#include "vb/vb_clock.h"

#include <QCalendarWidget>
#include <QLabel>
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
