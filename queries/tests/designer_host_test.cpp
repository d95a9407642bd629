// The query wizard against the stand-in host: the host opens the demo's
// order screen, the user chooses "אשף שאילתות", the client asks for the
// trial catalogue, and the end of that catalogue opens the designer over
// the general dictionary and the open screen's fields.

#include "designer_host_support.h"

#include "VORIREV.h"
#include "frm_formula_editor.h"
#include "loaded_forms.h"
#include "queries_state.h"
#include "session_state.h"
#include "shell/FormulaEditor.h"

#include "codepage/codepage.h"
#include "folders/folders.h"
#include "grid/flex_grid.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTimer>

namespace veltra {
namespace {

// The demo's order screen (without its web-service lookups), two rows, and
// the first record's row dialogue answered.
QString orderScreenScript() {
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

// What the open designer showed, taken while it was up.
struct DesignerSeen {
    bool seen = false;
    QStringList dbFolders;   // the dictionary tree's group and table folders
    QStringList screenKeys;  // the screen tree's keys, in order
    QString lastScreenText;  // the screen tree's last node
    int typeItems = 0;
    QString typeText;
    bool entryBoxShown = true;
    bool closeBox = true;
    bool openAfterClose = false; // the title bar's close, then Escape
    bool openAfterEscape = false;
};

using testing::DesignerHostTest;

TEST_F(DesignerHostTest, TheWizardWaitsForTheTrialCatalogueThenOpensOverTheDictionaryAndTheScreen) {
    QString script = orderScreenScript();
    // The wizard asks for the trial catalogue (list flag 1) from the order
    // screen; the host has no trial query and ends the catalogue.
    script += QStringLiteral("expect SHEILTA|ACCEPT||1|W_ORDERS|orders|*|ORDERS\n"
                             "record SHEILTA|ACCEPT||EOF\nsend\nack\n"
                             "record CONTINUE\nsend\nquiet 300\n");
    ASSERT_TRUE(connect(script));
    ASSERT_TRUE(received(3 + 9)) << sim.report().toStdString();
    ASSERT_NE(screenNamed(QStringLiteral("W_ORDERS")), nullptr);

    QAction* wizard = item("f_sheilta_builder");
    ASSERT_EQ(wizard->text(), QStringLiteral("אשף שאילתות"));
    ASSERT_TRUE(wizard->isVisible()) << "the dictionary file is there";
    ASSERT_TRUE(wizard->isEnabled());

    // The designer is modal: what it shows is taken while it is up, then
    // the user leaves it by its exit command.
    DesignerSeen seen;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        frm_formula_editor* window = frm_formula_editor::loaded();
        if (!window || !window->isVisible() || !window->isModal() || seen.seen)
            return;
        qry::FormulaEditor* editor = window->FormulaEditor1();
        seen.seen = true;
        grid::FlexGrid& db = *editor->flex_db;
        for (int r = 0; r < db.Rows(); ++r)
            if (db.TextMatrix(r, 1) == QLatin1String("f"))
                seen.dbFolders << db.TextMatrix(r, 0);
        grid::FlexGrid& fields = *editor->flex_screen;
        for (int r = 0; r < fields.Rows(); ++r)
            seen.screenKeys << fields.TextMatrix(r, 2);
        if (fields.Rows() > 0)
            seen.lastScreenText = fields.TextMatrix(fields.Rows() - 1, 0);
        seen.typeItems = editor->combo_type_sh->count();
        seen.typeText = editor->combo_type_sh->currentText();
        seen.entryBoxShown = editor->MenuEnterVisable();
        seen.closeBox = window->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        window->close();
        seen.openAfterClose = window->isVisible();
        QTest::keyClick(window, Qt::Key_Escape);
        seen.openAfterEscape = window->isVisible();
        emit editor->CloseEditor();
    });
    watch.start();

    const qsizetype before = sim.received().size();
    wizard->trigger();
    // The first choice only asks: the designer waits for the catalogue.
    EXPECT_EQ(queriesState().g_sheilta_idx_2, -1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.seen; }, 8000)) << sim.report().toStdString();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    ASSERT_GT(sim.received().size(), before);
    EXPECT_TRUE(sim.received()[before].startsWith("SHEILTA")) << sim.received()[before].constData();

    EXPECT_EQ(seen.dbFolders, (QStringList{QStringLiteral("מכירות"), QStringLiteral("הזמנות"),
                                           QStringLiteral("לקוחות"), QStringLiteral("מלאי"),
                                           QStringLiteral("פריטים")}));
    EXPECT_EQ(seen.screenKeys,
              (QStringList{QStringLiteral("W_ORDERS"), QStringLiteral("?W_ORDERS.ord_no?"),
                           QStringLiteral("?W_ORDERS.cust_name?"), QStringLiteral("?W_ORDERS.kod_ir?"),
                           QStringLiteral("?W_ORDERS.amount?"), QStringLiteral("?W_ORDERS.ord_date?"),
                           QStringLiteral("?W_ORDERS.supplied?"), QStringLiteral("?W_ORDERS.hearot?"),
                           QStringLiteral("SP")}));
    EXPECT_EQ(seen.lastScreenText, QStringLiteral("פרמטרים"));
    EXPECT_EQ(seen.typeItems, 4);
    EXPECT_EQ(seen.typeText, QStringLiteral("רגילה"));
    EXPECT_FALSE(seen.entryBoxShown);
    // Only the designer's exit command closes its window.
    EXPECT_FALSE(seen.closeBox);
    EXPECT_TRUE(seen.openAfterClose);
    EXPECT_TRUE(seen.openAfterEscape);
    EXPECT_FALSE(queriesState().sw_sheilta_builder) << "the second pass opened it";
    // Closed by its exit command, it gives the wizard back.
    EXPECT_TRUE(QTest::qWaitFor([] { return frm_formula_editor::loaded() == nullptr; }, 4000));
    EXPECT_TRUE(wizard->isEnabled());
    EXPECT_EQ(errorRecords(), QStringList()) << "the error document stays empty";
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
}

} // namespace
} // namespace veltra
