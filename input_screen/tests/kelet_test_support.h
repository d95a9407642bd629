#pragma once
// Shared by the input screen's tests: a fresh start as the main window's
// tests have it (the host link recorded, the main window loaded), one input
// screen registered in the window table and active, and the fixed-column
// lines the host defines a screen with.

#include "shell_test_support.h"

#include "grid/flex_grid.h"
#include "kelet.h"
#include "shell_state.h"
#include "vb/vb_values.h"

#include <QStringList>

namespace veltra::testing {

// A fixed-column line of the host: texts put at 1-based columns.
class FixedLine {
public:
    explicit FixedLine(int width) : text_(width, QLatin1Char(' ')) {}
    FixedLine& at(int column, const QString& value) {
        text_.replace(column - 1, value.size(), value);
        return *this;
    }
    QString text() const { return text_; }

private:
    QString text_;
};

// One field-definition line (columns of MAKE_FLD); a length of 10 unless
// said otherwise.
struct FieldDef {
    QString teur = QStringLiteral("שדה");
    QString hova = QStringLiteral(" ");
    QString key = QStringLiteral("ל");
    QString len = QStringLiteral("   10");
    QString type = QStringLiteral("0");
    QString format;
    QString mechdal;
    QString zar = QStringLiteral("5");
    QString rahav = QStringLiteral("5");
    QString bdika = QStringLiteral(" ");
    QString iturit = QStringLiteral("ל");
    QString bdika_bef = QStringLiteral(" ");
    QString key_blank = QStringLiteral(" ");
    QString skip;
    QString idkun = QStringLiteral(" ");
    QString tavla = QStringLiteral("tbl");

    QString line() const {
        return FixedLine(147)
            .at(1, teur)
            .at(51, hova)
            .at(52, key)
            .at(53, len)
            .at(58, type)
            .at(63, format)
            .at(83, mechdal)
            .at(121, zar)
            .at(126, rahav)
            .at(131, bdika)
            .at(132, iturit)
            .at(133, bdika_bef)
            .at(134, key_blank)
            .at(135, skip)
            .at(137, idkun)
            .at(138, tavla)
            .text();
    }
};

// A screen that records the calls of some of its members (each still runs).
class WatchedScreen : public kelet {
public:
    QStringList calls;
    void tipul_focus(const QString& w_obj, const QString& w_obj_num, const QString&, const QString& w_sug_tipul,
                     const QString& w_kivun, const QString&) override {
        calls << QStringLiteral("tipul_focus %1 %2 %3 %4").arg(w_obj, w_obj_num, w_sug_tipul, w_kivun);
    }
    void sof_shura(const QString& how) override { calls << QStringLiteral("sof_shura ") + how; }
    void display_field(int16_t field, const QString& value, const QString& type) override {
        calls << QStringLiteral("display_field %1 %2 %3").arg(field).arg(value, type);
        kelet::display_field(field, value, type);
    }
    void refresh_kot_zar() override {
        calls << QStringLiteral("refresh_kot_zar");
        kelet::refresh_kot_zar();
    }
    void flex_curr_screen_event(const QString& op, int row, int col, const QString& from) override {
        calls << QStringLiteral("flex_curr_screen_event %1 %2 %3").arg(op).arg(row).arg(col);
        kelet::flex_curr_screen_event(op, row, col, from);
    }
};

template <class Screen>
class KeletTestOf : public ShellTest {
protected:
    Screen* screen = nullptr;
    window_details record;

    void SetUp() override {
        ShellTest::SetUp();
        main->show();
        record = yesRecord(1, QStringLiteral("W_ORDERS"));
        record.style = QStringLiteral("zar  ");
        record.height = 6000;
        record.width = 10500;
        screen = openScreen<Screen>(record);
        screen->resize(700, 400);
    }

    grid::FlexGrid& flex() { return *screen->flex; }

    // The host's MAKE_FLD sequence for these fields.
    void define(const QList<FieldDef>& fields, const QString& columns = QStringLiteral("2")) {
        make(QStringLiteral("BOF"), columns);
        int n = 0;
        for (const FieldDef& f : fields)
            make(QStringLiteral("fld_%1").arg(++n), f.line());
        make(QStringLiteral("EOF"), QString());
    }
    void make(const QString& obj, const QString& data) {
        QString op = QStringLiteral("MAKE_FLD"), o = obj, num, d = data;
        EXPECT_TRUE(screen->nihul_masach(op, o, num, d));
    }
    // One host record through the screen's dispatcher.
    void host(const QString& op, const QString& obj, const QString& num = QString(), const QString& data = QString()) {
        QString o = op, b = obj, n = num, d = data;
        EXPECT_TRUE(screen->nihul_masach(o, b, n, d)) << op.toStdString();
    }
    // A SHOW value of field n with its 18-character display prefix.
    void value(int n, const QString& text, const QString& prefix = QString(18, QLatin1Char(' '))) {
        host(QStringLiteral("SHOW"), QString(), QString::number(n), prefix + text);
    }
    // Gives the grid that many record rows.
    void records(int n) { flex().setRows(n + 1); }
};

using KeletTest = KeletTestOf<WatchedScreen>;

} // namespace veltra::testing
