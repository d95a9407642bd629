#pragma once
// Shared by the tests that open the query designer over a session with the
// stand-in host: the demo's order screen the host opens first, the general
// dictionary laid down in the program folder (in the host's visual order)
// with the spreadsheet formulas beside it, and the designer window unloaded
// after each test.

#include "host_screen_test_support.h"

#include "frm_formula_editor.h"
#include "queries_state.h"
#include "session_state.h"
#include "shell/FormulaEditor.h"

#include "host_codec.h"

#include "codepage/codepage.h"
#include "grid/flex_grid.h"
#include "folders/folders.h"
#include "input_lock/input_lock.h"

#include <QDir>
#include <QTabWidget>
#include <algorithm>

namespace veltra::testing {

// The demo's order screen (without its web-service lookups), two rows, and
// the first record's row dialogue answered.
inline QString orderScreenScript() {
    QString s = QStringLiteral(
        "timeout 8000\n"
        "record OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n"
        "record OPEN_WIN|W_ORDERS|| 4000  300  300 9000     zar  0ללorders              "
        "לללללכללכללללללzar  לללללהזמנות לקוח\nsend\nack\n"
        "record MAKE_FLD|BOF||2\n");
    const char* const fields[] = {
        "ord_no||מספר הזמנה                                         כ    61                                                              10   10    ל     orders",
        "cust_name||שם לקוח                                            ל   300                                                              25   10    ל     orders",
        "kod_ir||קוד עיר                                            ל    20                                                              8    10    כ     orders",
        "amount||סכום                                               ל   105                                                              12   10    ל     orders",
        "ord_date||תאריך                                              ל   107                                                              12   10    ל     orders",
        "supplied||סופק                                               ל    1502                                                            6    10    ל     orders",
        "hearot||הערות                                              ל   6013                                                             10   10    ל     orders",
    };
    for (const char* field : fields)
        s += QStringLiteral("record MAKE_FLD|") + QString::fromUtf8(field) + QLatin1Char('\n');
    s += QStringLiteral("record MAKE_FLD|EOF\nrecord MAKE_SHOW\nsend\nexpect *\n");
    const QString pad = QStringLiteral("\\s").repeated(18);
    const QStringList rows[] = {{"1001", "דנה לוי", "", "107.01", "02/02/2026", "כ", ""},
                                {"1002", "משה פרץ", "", "114.02", "03/03/2026", "ל", ""}};
    for (const QStringList& row : rows) {
        for (int n = 0; n < row.size(); ++n)
            if (!row[n].isEmpty())
                s += QStringLiteral("record SHOW||%1|%2%3\n").arg(n + 1).arg(pad, row[n]);
        s += QStringLiteral("record SHOW|EOL\n");
    }
    s += QStringLiteral("record SHOW|EOB||%1\nrecord CONTINUE\nsend\n").arg(QStringLiteral("\\s").repeated(30));
    s += QStringLiteral("expect BEFORE_ROW|ord_no|1||W_ORDERS|orders|*|zar\n");
    const char* const names[] = {"ord_no", "cust_name", "kod_ir", "amount", "ord_date", "supplied", "hearot"};
    for (int n = 0; n < 7; ++n)
        s += QStringLiteral("expect ACCEPT|%1|%2|*|W_ORDERS|orders|*|zar\n").arg(QLatin1String(names[n])).arg(n + 1);
    s += QStringLiteral("expect END_ACCEPT|ord_no|1||W_ORDERS|orders|*|zar\nrecord CONTINUE\nsend\n");
    return s;
}

class DesignerHostTest : public HostScreenTest {
protected:
    void SetUp() override {
        HostScreenTest::SetUp();
        const QString dictionary = folders::programFolder() + QStringLiteral("duv_files/");
        QDir().mkpath(dictionary);
        const auto line = [](const char* group, const char* table, const char* title, const char* field,
                             const char* fieldTitle, const char* type) {
            return QString::fromUtf8(group).leftJustified(20) + QString::fromLatin1(table).leftJustified(20) +
                   QString::fromUtf8(title).leftJustified(20) + QString::fromLatin1(field).leftJustified(20) +
                   QString::fromUtf8(fieldTitle).leftJustified(18) + QString::fromLatin1(type).leftJustified(5);
        };
        QByteArray bytes;
        for (const QString& l : {line("תוריכמ", "orders", "תונמזה", "ord_no", "הנמזה 'סמ", "1"),
                                 line("תוריכמ", "orders", "תונמזה", "cust_name", "חוקל םש", "128"),
                                 line("תוריכמ", "customers", "תוחוקל", "cust_no", "חוקל 'סמ", "1"),
                                 line("יאלמ", "items", "םיטירפ", "item_no", "טירפ", "0")})
            bytes += codepage::encode(l) + "\r\n";
        writeFileBytes(dictionary + QStringLiteral("veltra_dic.rec"), bytes);
        writeFileBytes(dictionary + QStringLiteral("excel_func.z2u"), "SUM=SUM()\r\n");
        sessionState().path_dic_file = dictionary + QStringLiteral("veltra_dic.rec");
    }
    // The session's queries are those of company 0, concern 0.
    void queriesOfCompanyZero() {
        session->hevra = QStringLiteral("0");
        session->conc = QStringLiteral("0");
    }
    // The designer window once the user can work in it: shown, modal, and
    // the keyboard let go by the host; nullptr before.
    static frm_formula_editor* designerOpenToTheUser() {
        frm_formula_editor* window = frm_formula_editor::loaded();
        if (!window || !window->isVisible() || !window->isModal() || input_lock::isLocked(input_lock::Kind::Keyboard))
            return nullptr;
        return window;
    }
    // The designer window as the client opens it, shown; its control.
    qry::FormulaEditor* openDesignerWindow() {
        queriesState().g_sheilta_idx_2 = -1;
        auto* window = new frm_formula_editor(main.get());
        window->show();
        return window->FormulaEditor1();
    }
    // The user double-clicks the dictionary's field with the tab up.
    static void pickDictionaryField(qry::FormulaEditor* editor, int tab, const QString& key) {
        editor->SSTab1->setCurrentIndex(tab);
        grid::FlexGrid* tree = editor->flex_db;
        const int row = tree->FindRow(key, 0, 2, true);
        ASSERT_GE(row, 0) << key.toStdString();
        tree->setRow(row);
        emit tree->DblClick();
    }
    void TearDown() override {
        delete frm_formula_editor::loaded();
        HostScreenTest::TearDown();
    }
};

// A save record's data as the host reads it, written from the record's
// layout: each text starting at its column (counted from 1), blanks
// between, the trailing blanks dropped.
struct AtColumn {
    int column;
    QString text;
};
inline QString recordAtColumns(std::initializer_list<AtColumn> fields) {
    QString data;
    for (const AtColumn& f : fields) {
        // A text that runs into the next field's column is the fixture's
        // mistake, shown in the comparison.
        if (data.size() > f.column - 1)
            data += QStringLiteral("<overlaps column %1>").arg(f.column);
        data = data.leftJustified(f.column - 1) + f.text;
    }
    while (data.endsWith(QLatin1Char(' ')))
        data.chop(1);
    return data;
}

// The data of a client record the host received, as the host reads it,
// without its trailing blanks.
inline QString receivedData(const QByteArray& record) {
    QString data =
        codepage::decode(host_sim::clientField(host_sim::readClientLine(record), host_sim::ClientField::Data));
    while (data.endsWith(QLatin1Char(' ')))
        data.chop(1);
    return data;
}

// The data of the save records of these roles among the records the host
// received, in the order they came.
inline QStringList receivedSaveData(const QList<QByteArray>& received, std::initializer_list<const char*> roles) {
    QStringList data;
    for (const QByteArray& record : received) {
        const QByteArray read = host_sim::readClientLine(record);
        const QByteArray role = host_sim::clientField(read, host_sim::ClientField::ViewMode).trimmed();
        if (host_sim::clientField(read, host_sim::ClientField::Op).trimmed() == "SHEILTA" &&
            std::any_of(roles.begin(), roles.end(), [&](const char* r) { return role == r; }))
            data << receivedData(record);
    }
    return data;
}

} // namespace veltra::testing
