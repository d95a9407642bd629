#pragma once
// Shared by the tests of the screen's host dialogue: a screen that notes
// what the dispatcher and the continuation hand on to the handlers that
// own the work, a screen of fields defined as the host defines them, and
// each record the screen sent as the 891 columns the session lays it into.

#include "kelet_test_support.h"

#include "codepage/codepage.h"
#include "host_codec.h"
#include "wire/record_sender.h"
#include "session_state.h"

#include <QByteArray>

namespace veltra::testing {

class DialogueScreen : public WatchedScreen {
public:
    // What the handlers were given, one line each.
    QStringList handed;
    int16_t focus_line_row = 0;
    QString where_text;

    void note(const QString& what, const QStringList& args = {}) {
        handed << (args.isEmpty() ? what : what + QLatin1Char(' ') + args.join(QLatin1Char('|')));
    }
    QVariant show_big_arrival(const QString& op, const QString& obj, const QString& num, const QString& data) override {
        note("show_big_arrival", {op, obj, num, data});
        return {};
    }
    void tipul_locked_row(const QString& obj) override { note("tipul_locked_row", {obj}); }
    void tipul_draw_frm() override { note("tipul_draw_frm"); }
    void tipul_clean_win() override { note("tipul_clean_win"); }
    void tipul_idkun_fld(const QString& obj, const QString& num, const QString& data) override {
        note("tipul_idkun_fld", {obj, num, data});
    }
    void tipul_disp_fld(const QString& obj, const QString& data, const QString& num) override {
        note("tipul_disp_fld", {obj, data, num});
    }
    void tipul_disp_color(const QString& obj, int16_t field, const QString& prefix, int row,
                          bool current) override {
        note("tipul_disp_color", {obj, QString::number(field), prefix, QString::number(row),
                                  current ? QStringLiteral("current") : QStringLiteral("other")});
    }
    int16_t focus_line(const QString& obj) override {
        note("focus_line", {obj});
        return focus_line_row;
    }
    void delete_record(int32_t rec, int32_t first) override {
        note("delete_record", {QString::number(rec), QString::number(first)});
    }
    void insert_record() override { note("insert_record"); }
    void init_arr_last_row() override { note("init_arr_last_row"); }
    void txt_sade_txt_disp_txt(const QString& obj, const QString& data) override {
        note("txt_sade_txt_disp_txt", {obj, data});
    }
    QString make_sql_st(const QString& op) override {
        note("make_sql_st", {op});
        return where_text;
    }
    void criterion(bool from_toolbar) override {
        note("criterion", {from_toolbar ? QStringLiteral("toolbar") : QStringLiteral("host")});
    }
    void TipulKeyDown(int16_t field, int16_t& key, int16_t& shift) override {
        note("TipulKeyDown", {QString::number(field), QString::number(key), QString::number(shift)});
    }
    void flex_KeyUp(int16_t& key, int16_t& shift) override {
        note("flex_KeyUp", {QString::number(key), QString::number(shift)});
    }
    void focuse_fictive(int32_t row, int32_t col) override {
        note("focuse_fictive", {QString::number(row), QString::number(col)});
    }
    void flex_force_before_row(int) override { note("flex_force_before_row"); }
    void sof_shura(const QString& how) override { note("sof_shura", {how}); }
    void tipul_focus(const QString& obj, const QString& num, const QString&, const QString& kind,
                     const QString& direction, const QString& row) override {
        note("tipul_focus", {obj, num, kind, direction, row});
    }
};

// The bytes the session's record writer puts on the wire for a record.
inline QByteArray wireBytes(const ClientRecord& r) {
    QByteArray bytes;
    wire::RecordSender sender([&bytes](const QByteArray& written) { bytes = written; });
    sender.send({r.op, r.obj, r.obj_num, r.data}, r.header, r.version, r.login, r.masked);
    return bytes;
}

// The record as the host reads those bytes (the stand-in host's own
// reading): operation 1-10, object 11-30, object number 31-33, data
// 34-833 and the header 834-891, padded with the blanks the wire drops.
inline QByteArray columnsOf(const ClientRecord& r) {
    QByteArray bytes = wireBytes(r);
    if (bytes.endsWith(host_sim::kLineEnd))
        bytes.chop(1);
    return host_sim::readClientLine(bytes).leftJustified(891, ' ');
}

// Columns first..last (1-based) of the laid-out record.
inline QByteArray columns(const QByteArray& record, int first, int last) { return record.mid(first - 1, last - first + 1); }

inline QByteArray blanks(int n) { return QByteArray(n, ' '); }

class HostDialogueTest : public KeletTestOf<DialogueScreen> {
protected:
    // One host record handed to the screen's dispatcher; its answer.
    bool dispatch(const QString& op, const QString& obj = {}, const QString& num = {}, const QString& data = {}) {
        QString o = op, b = obj, n = num, d = data;
        return screen->nihul_masach(o, b, n, d);
    }
    // Three fields, each a lookup field, and a grid of that many records.
    void threeFields(int recordRows = 2) {
        QList<FieldDef> fields(3);
        for (FieldDef& f : fields)
            f.iturit = QStringLiteral("כ");
        define(fields);
        records(recordRows);
        sent.clear();
    }
    void cell(int row, int field, const QString& text) { flex().setTextMatrix(row, field, text); }
    // The records sent as the host reads them (operation, object, number).
    QStringList sentOps() const {
        QStringList ops;
        for (const ClientRecord& r : sent)
            ops << QStringList{r.op, r.obj, r.obj_num}.join(QLatin1Char('|'));
        return ops;
    }
};

} // namespace veltra::testing
