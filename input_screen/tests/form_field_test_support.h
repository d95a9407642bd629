#pragma once
// Shared by the tests of the form view's fields: a form of real edit fields
// laid out by the screen itself, in a shown and active main window, with
// the host link recorded. The screen stands in for the members other work
// owns where a test must see what they were asked: the focus engine puts
// the focus on the field it is asked for, and the grid's keys, the query
// and fast find are noted.

#include "kelet_test_support.h"

#include "VlpTextBox.h"
#include "inner_parts.h"
#include "RowPickerWs.h"

#include "foundation_state.h"
#include "message_box/message_beep.h"
#include "session_state.h"
#include "station_settings.h"

#include <QApplication>
#include <QTest>

namespace veltra::testing {

class FormScreen : public kelet {
public:
    QStringList calls;

    // The focus engine: a named field, or the field after the given one.
    void tipul_focus(const QString& obj, const QString& num, const QString&, const QString& kind,
                     const QString& direction, const QString&) override {
        calls << QStringLiteral("tipul_focus %1 %2 %3 %4").arg(obj, num, kind, direction);
        int16_t n = get_idx_sade(obj);
        if (obj == QLatin1String("NEXT_FLD"))
            n = int16_t(num.toInt() + (direction == QLatin1String("RIGHT") ? -1 : 1));
        if (n >= 1 && n <= state.num_sadot) {
            paging.curr_col_sade = n;
            sadot[n]->setFocus();
        }
    }
    void tipul_setfocus(int16_t field, int, int, int16_t, const QString& from) override {
        calls << QStringLiteral("tipul_setfocus %1 %2").arg(field).arg(from);
        paging.curr_col_sade = field;
    }
    void delete_record(int32_t rec, int32_t first) override {
        calls << QStringLiteral("delete_record %1 %2").arg(rec).arg(first);
        kelet::delete_record(rec, first);
    }
    void sof_shura(const QString& how) override { calls << QStringLiteral("sof_shura ") + how; }
    void flex_key_down_or_edit(const QString& kind, int16_t& key, int16_t& shift, QString& value, bool&) override {
        calls << QStringLiteral("flex_key_down_or_edit %1 %2 %3 %4").arg(kind).arg(key).arg(shift).arg(value);
    }
    void flex_KeyUp(int16_t& key, int16_t& shift) override {
        calls << QStringLiteral("flex_KeyUp %1 %2").arg(key).arg(shift);
    }
    void back_to_original_screen(const QString& kind, const QString&) override {
        calls << QStringLiteral("back_to_original_screen ") + kind;
    }
    void Iturit(const QString& kind, int16_t sade) override {
        calls << QStringLiteral("Iturit ") + kind;
        kelet::Iturit(kind, sade);
    }
    void make_where_st() override { calls << QStringLiteral("make_where_st"); }
    void RiseFastFindOnSade(int col, const QString& text, int left, int top, int height, int width) override {
        calls << QStringLiteral("RiseFastFindOnSade %1 %2").arg(col).arg(text);
        if (real_fast_find)
            kelet::RiseFastFindOnSade(col, text, left, top, height, width);
        else
            ListWs->show();
    }
    // Fast find runs as the screen's own (against a web service).
    bool real_fast_find = false;
};

class FormFieldTest : public KeletTestOf<FormScreen> {
protected:
    QList<int> beeps;

    void SetUp() override {
        KeletTestOf<FormScreen>::SetUp();
        foundationState().sw_rtl = true;
        msgbox::setBeepListener([this](int type) { beeps << type; });
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    void TearDown() override {
        msgbox::setBeepListener({});
        KeletTestOf<FormScreen>::TearDown();
    }

    // The fields as the host defines them, laid out in the form, on one
    // record; field 1 current.
    void form(const QList<FieldDef>& fields, int recordRows = 1) {
        if (screen->state.num_sadot > 0)
            host(QStringLiteral("DRAW_FRM"), QString());
        define(fields);
        screen->state.sw_show = QStringLiteral("rahav");
        // The form view: the grid keeps the records out of sight.
        screen->flex->hide();
        screen->draw_rahav();
        records(recordRows);
        screen->paging.prepare_to_first_row();
        screen->paging.curr_col_sade = 1;
        // The window's activation told the host; its answer has come.
        if (sessionState().sw_wait_continue)
            hostContinues();
        settle();
        // The grid's start-up on the definition ran the focus engine; what
        // a test does starts after it.
        sent.clear();
        screen->calls.clear();
    }
    VlpTextBox* field(int n) { return screen->sadot[n]; }
    QLineEdit* box(int n) { return screen->sadot[n]->txt; }
    // Field n takes the focus as the user gives it, its focus events run.
    void focus(int n) {
        screen->paging.curr_col_sade = int16_t(n);
        box(n)->setFocus(Qt::MouseFocusReason);
        settle();
    }
    // The events queued by a key or a focus move are handled.
    static void settle() { QCoreApplication::processEvents(); }
    // Real keys on field n.
    void type(int n, const QString& text) {
        QTest::keyClicks(box(n), text);
        settle();
    }
    void press(int n, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(box(n), key, modifiers);
        settle();
    }
    // The host answers the record sent last.
    void hostContinues() {
        QString op = QStringLiteral("CONTINUE"), obj, num, data;
        session->nihul_windows(op, obj, num, data);
        settle();
    }
    QStringList sentOps() const {
        QStringList ops;
        for (const ClientRecord& r : sent)
            ops << QStringList{r.op, r.obj, r.obj_num, r.data}.join(QLatin1Char('|'));
        return ops;
    }
    static QString messageLine() { return foundationState().g_hodaa_text; }
};

} // namespace veltra::testing
