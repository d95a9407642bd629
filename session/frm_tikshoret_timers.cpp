// The host's periodic timers: TIMER starts, restarts or stops one; every
// record sent pauses them all and CONTINUE lets them run again; at the end
// of its period a timer names the active input screen's window to the host
// so that the host can refresh it.

#include "frm_tikshoret.h"

#include "StackModule.h"
#include "event_guard.h"
#include "kelet.h"
#include "main_commands.h"
#include "mdl_system.h"

#include "vb/vb_values.h"

#include <cmath>

namespace veltra {
namespace {

// The language's error for an element of a control array that was never
// created.
constexpr int kNoSuchElement = 340;

} // namespace

void frm_tikshoret::setTimerClock(std::unique_ptr<HostTimerClock> clock) { timer_clock_ = std::move(clock); }

void frm_tikshoret::tipul_refresh(int16_t timer_number, const QString& obj_num, const QString& data) {
    const StackScope trace(QStringLiteral("frm_tikshoret_tipul_refresh"));
    guarded(
        QStringLiteral("tipul_refresh"), [&] {
        const int i = timer_number - 1;
        if (i < 0)
            throw vb::VbError(kNoSuchElement);
        const QString what = vb::Trim(obj_num);
        if (what == QLatin1String("1")) {
            if (!vb::IsNumeric(data))
                throw vb::VbError(vb::TypeMismatch);
            if (size_t(i) >= arr_timer_details_.size())
                arr_timer_details_.resize(size_t(i) + 1);
            timer_details& t = arr_timer_details_[size_t(i)];
            const double ms = std::round(vb::Val(data) * 1000.0);
            if (ms < 1) {
                // A period of nothing cannot tick: the timer stops.
                t.state = QStringLiteral("OFF");
                timer_clock_->disarm(i);
            } else {
                t.state = QStringLiteral("ON");
                t.start(int64_t(ms));
                // While a record waits for the host the timers are paused;
                // this one starts with the others at CONTINUE.
                if (arr_timers_enabled_)
                    timer_clock_->arm(i, t.interval_ms);
            }
        } else if (what == QLatin1String("0")) {
            if (size_t(i) >= arr_timer_details_.size())
                throw vb::VbError(kNoSuchElement);
            arr_timer_details_[size_t(i)].state = QStringLiteral("OFF");
            timer_clock_->disarm(i);
        }
        if (size_t(i) >= arr_timer_details_.size())
            throw vb::VbError(kNoSuchElement);
        arr_timer_details_[size_t(i)].Tag = obj_num;
    }, false);
}

void frm_tikshoret::enable_arr_timer(bool enabled) {
    const StackScope trace(QStringLiteral("frm_tikshoret_enable_arr_timer"));
    arr_timers_enabled_ = enabled;
    for (size_t i = 0; i < arr_timer_details_.size(); ++i) {
        timer_details& t = arr_timer_details_[i];
        // What the tick under way has run counts, so that neither the waits
        // for the host nor a CONTINUE that finds the timers running holds a
        // long period back.
        if (t.state == QLatin1String("ON"))
            t.pause(timer_clock_->remaining(int(i)));
        if (enabled && t.state == QLatin1String("ON"))
            timer_clock_->arm(int(i), t.interval_ms);
        else
            timer_clock_->disarm(int(i));
    }
}

void frm_tikshoret::ipus_arr_timer() {
    for (size_t i = 0; i < arr_timer_details_.size(); ++i)
        timer_clock_->disarm(int(i));
    arr_timer_details_.assign(1, timer_details{});
    arr_timers_enabled_ = true;
}

void frm_tikshoret::arr_timer_Timer(int index) {
    guarded(QStringLiteral("arr_timer_Timer"), [&] {
        if (index < 0 || size_t(index) >= arr_timer_details_.size())
            return;
        timer_details& t = arr_timer_details_[size_t(index)];
        if (t.state != QLatin1String("ON") || !arr_timers_enabled_)
            return;
        const bool due = t.tick();
        timer_clock_->arm(index, t.interval_ms);
        if (!due)
            return;
        auto* screen = qobject_cast<kelet*>(activeChildForm());
        if (!screen)
            return;
        const QString mode = screen->get_sw_show();
        if (mode != QLatin1String("zar") && mode != QLatin1String("rahav"))
            return;
        QString win_name = QString(20, QLatin1Char(' '));
        QString prog_name = QString(20, QLatin1Char(' '));
        screen->get_curr_prog_and_win_name(win_name, prog_name);
        QString key = QStringLiteral("1").leftJustified(8);
        QString view = QString(10, QLatin1Char(' '));
        screen->get_details_to_send(key, view);
        send_data(QStringLiteral("TIMER"), QString::number(index + 1), QString(), QString(),
                  win_name + prog_name + key + view, false);
    }, false);
}

} // namespace veltra
