#pragma once
// Shared by the tests of the grid's keys, events, focus engine and option
// fields: the screen runs its own members (nothing is stubbed but the
// criteria check, which its own work owns), the deferred-focus timer runs
// on a clock the test moves, the active window is this screen, and every
// record the screen sends is recorded by the session's send_data.

#include "kelet_test_support.h"

#include "foundation_state.h"
#include "geometry/twips.h"
#include "loaded_forms.h"
#include "mdl_arr_window.h"
#include "message_box/message_beep.h"
#include "screen_timer.h"
#include "session_state.h"
#include "shell_state.h"

#include <QTest>
#include <functional>
#include <utility>

namespace veltra::testing {

// A timer on a clock the test moves: it fires when the clock reaches its
// start plus its interval.
class SimulatedTimer : public ScreenTimer {
public:
    explicit SimulatedTimer(int& now) : now_(now) {}
    void start() override {
        due_ = now_ + interval;
        active_ = true;
    }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }
    void advance(int ms) {
        now_ += ms;
        if (active_ && now_ >= due_) {
            active_ = false;
            if (timeout)
                timeout();
        }
    }

private:
    int& now_;
    int due_ = 0;
    bool active_ = false;
};

class GridScreen : public kelet {
public:
    // The criteria check of a cell: illegal for the fields listed.
    QList<int> illegal_criteria;
    QStringList criteria_checked;
    bool flex_enter_in_criteria(int col, int row, const QString& value, const QString& caller) override {
        criteria_checked << QStringLiteral("%1,%2 %3 %4").arg(row).arg(col).arg(value, caller);
        return illegal_criteria.contains(col);
    }
    // The ends of the row asked for (the end of the row is its own work).
    QStringList rows_ended;
    void sof_shura(const QString& how) override { rows_ended << how; }
};

class GridDialogueTest : public KeletTestOf<GridScreen> {
protected:
    int now = 0;
    SimulatedTimer* timer = nullptr;
    QList<int> beeps;

    void SetUp() override {
        KeletTestOf::SetUp();
        auto focusTimer = std::make_unique<SimulatedTimer>(now);
        timer = focusTimer.get();
        screen->setFocusTimer(std::move(focusTimer));
        windowRegistryState().arr_window[0].sys_num = int16_t(loadedForms().indexOf(screen));
        simun_active_win_arr_win(1);
        shellState().g_kod_peula_win = screen->state.win_name;
        // The keys reach the grid while the host works: what the screen does
        // with them is what these tests look at.
        foundationState().g_lock_input_mode = 0;
        msgbox::setBeepListener([this](int type) { beeps << type; });
    }
    void TearDown() override {
        msgbox::setBeepListener({});
        KeletTestOf::TearDown();
    }

    // A screen of these fields with that many records, each record's key
    // "K<row>"; the host has answered everything so far.
    void fields(const QList<FieldDef>& defs, int recordRows) {
        define(defs);
        records(recordRows);
        const int keyColumn = int(defs.size()) + 1;
        for (int r = 1; r <= recordRows; ++r)
            flex().setTextMatrix(r, keyColumn, QStringLiteral("K%1").arg(r));
        hostAnswered();
        sent.clear();
    }
    void plainFields(int count, int recordRows) { fields(QList<FieldDef>(count), recordRows); }
    void hostAnswered() {
        sessionState().sw_wait_continue = false;
        foundationState().sw_locked = false;
    }

    // The grid, or its cell editor while one is open.
    QWidget* keyTarget() { return flex().isEditing() ? flex().editorWidget() : static_cast<QWidget*>(&flex()); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(keyTarget(), k, modifiers); }
    void type(const QString& text) {
        for (QChar c : text)
            QTest::keyClick(keyTarget(), c.toLatin1());
    }
    void clickCell(int row, int col) {
        const auto [w, at] = cellCentre(row, col);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    }
    // The widget under the centre of a cell, and that centre in its own
    // coordinates.
    std::pair<QWidget*, QPoint> cellCentre(int row, int col) {
        const QRect r = flex().CellRect(row, col);
        const QPoint centre(twips::toPixels(r.x() + r.width() / 2), twips::toPixels(r.y() + r.height() / 2));
        QWidget* w = flex().childAt(centre);
        if (!w)
            w = &flex();
        return {w, w->mapFrom(&flex(), centre)};
    }
    // Puts the grid on a cell without its events reaching the screen.
    void placeOn(int row, int col) {
        screen->state.sw_flex_busy = true;
        flex().Select(row, col);
        screen->state.sw_flex_busy = false;
    }

    QList<ClientRecord> sentAs(const QString& op) const {
        QList<ClientRecord> out;
        for (const ClientRecord& r : sent)
            if (r.op == op)
                out << r;
        return out;
    }
    // The row key of a record's header (columns 41-48).
    static QString rowKey(const ClientRecord& r) { return r.header.mid(40, 8).trimmed(); }
    static QString mode(const ClientRecord& r) { return r.header.mid(48).trimmed(); }
};

} // namespace veltra::testing
