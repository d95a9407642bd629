#pragma once
// Shared by the tests of a row's life on the screen (entering it, its end,
// the unsaved-row guard and undo, inserting and deleting, navigation): a
// screen whose own row members all run, that notes the calls it makes into
// the parts built elsewhere (the focus engine, the field actions, the keys),
// and the records it sent as the host reads them.

#include "host_dialogue_test_support.h"

#include "foundation_state.h"
#include "window_update/window_update.h"

namespace veltra::testing {

class RowScreen : public kelet {
public:
    QStringList calls;
    void note(const QString& what, const QStringList& args = {}) {
        calls << (args.isEmpty() ? what : what + QLatin1Char(' ') + args.join(QLatin1Char('|')));
    }
    void tipul_focus(const QString& obj, const QString& num, const QString& data, const QString& kind,
                     const QString& direction, const QString& row) override {
        note("tipul_focus", {obj, num, data, kind, direction, row});
    }
    void flex_curr_screen_event(const QString& op, int row, int col, const QString& from) override {
        note("flex_curr_screen_event", {op, QString::number(row), QString::number(col)});
        kelet::flex_curr_screen_event(op, row, col, from);
    }
    void curr_screen_event(const QString& op, QWidget* control, int16_t index, bool status,
                           const QString& from) override {
        note("curr_screen_event", {op, QString::number(index), from});
        kelet::curr_screen_event(op, control, index, status, from);
    }
    void focuse_fictive(int32_t row, int32_t col) override {
        note("focuse_fictive", {QString::number(row), QString::number(col)});
    }
    void bizua_delays_actions(const QString& kind) override { note("bizua_delays_actions", {kind}); }
    void flex_KeyUp(int16_t& key, int16_t& shift) override {
        note("flex_KeyUp", {QString::number(key), QString::number(shift)});
    }
    void TipulKeyDown(int16_t field, int16_t& key, int16_t& shift) override {
        note("TipulKeyDown", {QString::number(field), QString::number(key), QString::number(shift)});
    }
    void disp_tochen_line_rahav() override {
        note("disp_tochen_line_rahav");
        kelet::disp_tochen_line_rahav();
    }
};

template <class Screen>
class RowLifeTestOf : public KeletTestOf<Screen> {
protected:
    using KeletTestOf<Screen>::screen;
    using KeletTestOf<Screen>::sent;
    using KeletTestOf<Screen>::record;
    using KeletTestOf<Screen>::flex;
    using KeletTestOf<Screen>::define;
    using KeletTestOf<Screen>::records;

    void TearDown() override {
        // A row entry holds the main window's drawing until the host answers.
        window_update::unlock();
        KeletTestOf<Screen>::TearDown();
    }
    // Fields as given, a grid of that many record rows, nothing sent yet.
    void fields(const QList<FieldDef>& defs, int recordRows) {
        define(defs);
        records(recordRows);
        sent.clear();
        screen->calls.clear();
    }
    void cell(int row, int field, const QString& text) { flex().setTextMatrix(row, field, text); }
    void fillRow(int row, const QStringList& texts) {
        for (int i = 0; i < texts.size(); ++i)
            cell(row, i + 1, texts[i]);
    }
    QString text(int row, int field) { return flex().TextMatrix(row, field); }
    // The records sent as the host reads them (operation, object, number).
    QStringList sentOps() const {
        QStringList ops;
        for (const ClientRecord& r : sent)
            ops << QStringList{r.op, r.obj, r.obj_num}.join(QLatin1Char('|'));
        return ops;
    }
    QByteArray modeOf(int record) const { return columns(columnsOf(sent[record]), 882, 891); }
    QByteArray rowKeyOf(int record) const { return columns(columnsOf(sent[record]), 874, 881); }
    QString message() const { return foundationState().g_hodaa_text; }
    // The current record at grid row r of the first page.
    void at(int r) {
        screen->paging.first_row = 1;
        screen->paging.curr_rec = int16_t(r - 1);
        screen->state.sw_flex_busy = true;
        flex().Select(r, 1);
        screen->state.sw_flex_busy = false;
    }
    window_details& windowRecord() { return windowRegistryState().arr_window[record.num - 1]; }
};

using RowLifeTest = RowLifeTestOf<RowScreen>;

} // namespace veltra::testing
