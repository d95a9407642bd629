/*
 * Wraps a QCalendarWidget in a widget of fixed size and passes its signals on as DateDblClick,
 * DateClick and TopClick. The inner calendar holds the only copy of the chosen date, so reading
 * and writing the date both go straight to it.
 */
#include "MonthView.h"

#include "geometry/twips.h"
#include "vb/vb_values.h"
#include "window_messages/window_messages.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

namespace veltra::vlp {
namespace {

// The room the field keeps under itself, in twips.
constexpr int kWidth = 2700, kHeight = 2370;

} // namespace

MonthView::MonthView(QWidget* parent) : QWidget(parent), calendar_(new QCalendarWidget(this)) {
    calendar_->setObjectName(QStringLiteral("calendar"));
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    calendar_->setGridVisible(true);
    QFont small = font();
    small.setPointSizeF(7.5);
    calendar_->setFont(small);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(calendar_);
    setFixedSize(twips::toPixels(QSize(kWidth, kHeight)));
    // The calendar's own double click and Enter on a day both pick it.
    connect(calendar_, &QCalendarWidget::activated, this, &MonthView::DateDblClick);
    connect(calendar_, &QCalendarWidget::clicked, this, &MonthView::DateClick);
    connect(calendar_, &QCalendarWidget::currentPageChanged, this, &MonthView::TopClick);
}

QDate MonthView::DateValue() const { return calendar_->selectedDate(); }

void MonthView::setDateValue(const QVariant& value) {
    QDate date;
    // Real dates are taken by their exact type, so only other values go through text, where the
    // day comes first: 03/04/2020 is 3 April.
    if (value.metaType() == QMetaType::fromType<QDate>())
        date = value.toDate();
    else if (value.metaType() == QMetaType::fromType<QDateTime>())
        date = value.toDateTime().date();
    else
        date = vb::dateFromDayFirst(value.toString());
    if (!date.isValid())
        return;
    calendar_->setSelectedDate(date);
    // Selecting the date that is already selected does not turn the page, so this brings back a
    // month the user has left. A page change made here raises TopClick as well.
    calendar_->setCurrentPage(date.year(), date.month());
}

int32_t MonthView::HWND() { return winmsg::handleOf(this); }

} // namespace veltra::vlp
