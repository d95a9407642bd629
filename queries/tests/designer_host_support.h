#pragma once
// Shared by the tests that open the query designer over a session with the
// stand-in host: the general dictionary laid down in the program folder (in
// the host's visual order) with the spreadsheet formulas beside it, and the
// designer window unloaded after each test.

#include "host_screen_test_support.h"

#include "frm_formula_editor.h"
#include "queries_state.h"
#include "session_state.h"

#include "codepage/codepage.h"
#include "folders/folders.h"

#include <QDir>

namespace veltra::testing {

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
    // The designer window as the client opens it, shown; its control.
    qry::FormulaEditor* openDesignerWindow() {
        queriesState().g_sheilta_idx_2 = -1;
        auto* window = new frm_formula_editor(main.get());
        window->show();
        return window->FormulaEditor1();
    }
    void TearDown() override {
        delete frm_formula_editor::loaded();
        HostScreenTest::TearDown();
    }
};

} // namespace veltra::testing
