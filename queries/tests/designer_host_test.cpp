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
using testing::orderScreenScript;

TEST_F(DesignerHostTest, TheWizardWaitsForTheTrialCatalogueThenOpensOverTheDictionaryAndTheScreen) {
    QString script = orderScreenScript();
    // The wizard asks for the trial catalogue (list flag 1) from the order
    // screen; the host has no trial query and ends the catalogue.
    script += QStringLiteral("expect SHEILTA|ACCEPT||1|W_ORDERS|orders|*|ORDERS\n"
                             "record SHEILTA|ACCEPT||EOF\nsend\nack\n"
                             "record CONTINUE\nsend\nhold\n") +
              testing::nothingMoreThenAnAcknowledgedMessage();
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
    sim.proceed();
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
