// The month calendar a date field drops down under itself on a click of its
// picture, and the pointer watch that takes it back once the pointer leaves
// the field and the place under it.

#include "VlpTextBox.h"

#include "MonthView.h"
#include "geometry/twips.h"
#include "inner_parts.h"
#include "object_factory/object_events.h"
#include "vb/vb_format.h"
#include "vb/vb_values.h"

#include <QCursor>
#include <QDateTime>
#include <QTimer>

namespace vlp = veltra::vlp;

namespace {

const QString kMonthViewName = QStringLiteral("MonthViewctl");
const QString kStopwatchName = QStringLiteral("tmrStopwatch");
constexpr int kWatchMs = 20;
constexpr int kBelowText = 15;

// The calendar floats as a window of its own above the form, placed where
// the field says without the window manager's say, without a frame and
// without taking the focus or the activation from the field's form.
constexpr Qt::WindowFlags kFloating =
    Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;

QRect screenRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

} // namespace

void VlpTextBox::Img_Click() {
    if (controlType_ == DateType) {
        CreateMonthView();
        if (MonthViewctl) {
            if (!calendarShown()) {
                const QString text = Text();
                if (veltra::vb::dateFromDayFirst(text).isValid())
                    MonthViewctl->setDateValue(text);
                else
                    MonthViewctl->setDateValue(QDate::currentDate());
                // Its top-left corner meets the field's bottom-left corner on
                // the screen, with no adjustment near the screen's edge.
                const QRect field = screenRect(this);
                MonthViewctl->setParent(window(), kFloating);
                MonthViewctl->move(field.left(), field.top() + field.height());
                MonthViewctl->show();
            } else {
                MonthViewctl->hide();
            }
        }
        UserControl_Resize();
        watchRect_ = screenRect(this);
        CreateStopwatch();
    } else {
        txt->setFocus(Qt::OtherFocusReason);
    }
    emit PictureClick();
}

void VlpTextBox::CreateMonthView() {
    if (MonthViewExists())
        return;
    try {
        MonthViewctl = veltra::addControlAs<vlp::MonthView>(
            QStringLiteral("CalendarDrop.MonthView"), kMonthViewName, this,
            [this](const QString& name, const QVariantList& params) { MonthViewctl_ObjectEvent(name, params); });
        MonthViewctl->hide();
        MonthViewctl->move(0, veltra::twips::toPixels(txtHeight_ + kBelowText));
    } catch (const veltra::vb::VbError&) {
        // A calendar that cannot be made leaves the click without one.
    }
}

void VlpTextBox::RemoveMonthView() {
    if (!MonthViewExists())
        return;
    // Its own event may be what removes it: it goes once that has returned.
    MonthViewctl->hide();
    MonthViewctl->setParent(nullptr);
    MonthViewctl->deleteLater();
    MonthViewctl = nullptr;
}

bool VlpTextBox::MonthViewExists() const { return !MonthViewctl.isNull(); }

void VlpTextBox::CreateStopwatch() {
    if (StopwatchExists())
        return;
    tmrStopwatch = new QTimer(this);
    tmrStopwatch->setObjectName(kStopwatchName);
    tmrStopwatch->setInterval(kWatchMs);
    connect(tmrStopwatch, &QTimer::timeout, this, &VlpTextBox::tmrStopwatch_Timer);
    tmrStopwatch->start();
}

void VlpTextBox::RemoveStopwatch() {
    if (!StopwatchExists())
        return;
    tmrStopwatch->stop();
    // Out of the field's controls at once; deleted once its own tick, which
    // may be what removes it, has returned.
    tmrStopwatch->setParent(nullptr);
    tmrStopwatch->deleteLater();
    tmrStopwatch = nullptr;
}

bool VlpTextBox::StopwatchExists() const { return !tmrStopwatch.isNull(); }

void VlpTextBox::tmrStopwatch_Timer() {
    cursorPoint_ = QCursor::pos();
    if (!watchRect_.contains(cursorPoint_))
        CloseMonthView();
}

void VlpTextBox::CloseMonthView() {
    if (MonthViewctl) {
        // Back into the field, hidden.
        MonthViewctl->hide();
        MonthViewctl->setParent(this, Qt::Widget);
        MonthViewctl->hide();
        MonthViewctl->move(0, veltra::twips::toPixels(txtHeight_ + kBelowText));
    }
    if (QWidget* grabber = QWidget::mouseGrabber(); grabber && (grabber == this || isAncestorOf(grabber)))
        grabber->releaseMouse();
    RemoveStopwatch();
    UserControl_Resize();
}

void VlpTextBox::MonthViewctl_ObjectEvent(const QString& name, const QVariantList& params) {
    if (name == QLatin1String("DateDblClick") && !params.isEmpty())
        SetDateText(params.first().toDate());
}

void VlpTextBox::SetDateText(const QDate& date) {
    setText(veltra::vb::Format(QDateTime(date, QTime()), u"dd/mm/yyyy"));
    CloseMonthView();
    RemoveMonthView();
}

// Leaving the field closes and removes the calendar, and ends the pointer
// watch in every state: a watch left running with no calendar would have
// nothing to close.
void VlpTextBox::UserControl_LostFocus() {
    if (MonthViewExists()) {
        if (calendarShown())
            CloseMonthView();
        RemoveMonthView();
    }
    RemoveStopwatch();
}
