#pragma once
// Shared by the totals window's tests: a query window with fields and rows
// as the host leaves it, the output columns described as the query loader
// describes them, the window built over it and its grid written out as
// text to compare with an expected grid.

#include "kelet_test_support.h"

#include "CaptionModule.h"
#include "frm_total_sh.h"
#include "loaded_forms.h"
#include "queries_state.h"
#include "testing/test_support.h"

#include "grid/flex_grid.h"
#include "vb/vb_values.h"

#include <QFile>

namespace veltra::testing {

// An output column: its screen field's type and the descriptor's texts in
// logical order (reversed here as the host sends them).
struct TotalsColumn {
    QString type = QStringLiteral("0");
    QString operation{};  // "מחושב", "מיון" or empty
    QString leading{};    // "כ" for a leading field
    QString calc{};       // a total caption or "נוסחה לחישוב"
    QString spaceLines{};
    QString formula{};
    QString format{};
    QString grouping{};
};

class TotalsTest : public KeletTest {
protected:
    frm_total_sh* totals = nullptr;

    void SetUp() override {
        KeletTest::SetUp();
        // The total captions, as the program's start sets them.
        SetDefaultCaptions();
    }
    void TearDown() override {
        delete frm_total_sh::loaded();
        totals = nullptr;
        KeletTest::TearDown();
    }
    // A new start for the next case of a table: a fresh query window.
    void fresh() {
        TearDown();
        SetUp();
    }

    // The query window's fields and rows (texts as the screen shows them)
    // and the totals window's descriptors of them.
    void query(const QList<TotalsColumn>& columns, const QList<QStringList>& rows) {
        QList<FieldDef> fields;
        for (const TotalsColumn& c : columns) {
            FieldDef f;
            f.type = c.type;
            fields << f;
        }
        define(fields);
        records(int(rows.size()));
        for (int c = 0; c < columns.size(); ++c)
            flex().setTextMatrix(0, c + 1, QStringLiteral("h%1").arg(c + 1));
        for (int r = 0; r < rows.size(); ++r) {
            flex().setTextMatrix(r + 1, 0, QString::number(r + 1));
            for (int c = 0; c < rows[r].size(); ++c)
                flex().setTextMatrix(r + 1, c + 1, rows[r][c]);
        }
        totals = &frm_total_sh::instance();
        int n = 0;
        for (const TotalsColumn& c : columns)
            totals->add_element_arr_sade_operation(
                QString::number(++n), c.type, c.format, vb::StrReverse(c.operation), c.leading, c.grouping,
                QStringLiteral("0"), QStringLiteral("16777215"), QStringLiteral("0"), QStringLiteral("0"),
                QStringLiteral("0"), vb::StrReverse(c.calc), c.spaceLines, QString(), c.formula);
    }

    void build() { totals->frm_total_sh_Initialize(int16_t(loadedForms().indexOf(screen))); }

    grid::FlexGrid& sums() { return *totals->flex_group_sh; }

    // One line per row: "S<level>" for a subtotal row, "-" for another,
    // then the texts of columns 1 to the last; a last line names the
    // hidden columns.
    QString dump() {
        grid::FlexGrid& g = sums();
        QString out;
        for (int r = 0; r < g.Rows(); ++r) {
            out += g.IsSubtotal(r) ? QStringLiteral("S%1").arg(g.RowOutlineLevel(r)) : QStringLiteral("-");
            for (int c = 1; c < g.Cols(); ++c)
                out += QLatin1Char('|') + g.TextMatrix(r, c);
            out += QLatin1Char('\n');
        }
        out += QStringLiteral("hidden:");
        for (int c = 0; c < g.Cols(); ++c)
            if (g.ColHidden(c))
                out += QStringLiteral(" %1").arg(c);
        return out + QLatin1Char('\n');
    }

    static QString expectedGrid(const QString& name) {
        QFile f(sourceDir() + QStringLiteral("/queries/tests/fixtures/") + name);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("missing fixture ") + name;
        return QString::fromUtf8(f.readAll());
    }
};

} // namespace veltra::testing
