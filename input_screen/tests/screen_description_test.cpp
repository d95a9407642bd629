// The screen description file the query designer reads: the main window
// writes it afresh from every open input screen, in the order they were
// loaded, each screen its folder line and a line per field definition.

#include "kelet_test_support.h"

#include "foundation_state.h"
#include "frm_formula_editor.h"
#include "loaded_forms.h"
#include "shell/FormulaEditor.h"
#include "queries_state.h"

#include "codepage/codepage.h"
#include "folders/folders.h"
#include "grid/flex_grid.h"

#include <QAction>
#include <QTimer>

namespace veltra {
namespace {

using testing::FieldDef;
using testing::readFileBytes;

class ScreenDescriptionTest : public testing::KeletTest {
protected:
    static QString path() {
        return folders::toNativePath(
            foundationState().g_general->get_windows_temporary_path(QStringLiteral("screen.z2u")));
    }
    // The query designer's command, with the trial list already there: the
    // file is written, then the designer opens (modal), shows its screen
    // tree (the first column of each row and its key, read while it is
    // open), and the user closes it.
    QStringList openDesigner() {
        queriesState().g_sheilta_idx_2 = -1;
        item("f_sheilta_builder")->setEnabled(true);
        QStringList shown;
        QTimer::singleShot(0, main.get(), [&shown] {
            frm_formula_editor* designer = frm_formula_editor::loaded();
            if (!designer)
                return;
            if (const grid::FlexGrid* tree = designer->FormulaEditor1() ? designer->FormulaEditor1()->flex_screen : nullptr)
                for (int r = 0; r < tree->Rows(); ++r)
                    shown << tree->TextMatrix(r, 0) + QStringLiteral(" | ") + tree->TextMatrix(r, 2);
            designer->reject();
        });
        item("f_sheilta_builder")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return shown;
    }
};

TEST_F(ScreenDescriptionTest, EachScreenWritesItsFolderAndItsFields) {
    FieldDef code, caption;
    code.teur = QStringLiteral("קוד לקוח");
    code.type = QStringLiteral("1");
    // A caption of the full 50 characters, a double quote among them.
    caption.teur = QStringLiteral("say \"so\" ") + QString(41, QLatin1Char('x'));
    caption.type = QStringLiteral("555");
    define({code, caption});
    window_details empty = testing::yesRecord(2, QStringLiteral("W_EMPTY"));
    openScreen<kelet>(empty);

    // The screen keeps the host's caption with its letters the other way.
    ASSERT_EQ(screen->arr_sade[0].teur, QStringLiteral("חוקל דוק"));
    const QStringList tree = openDesigner();
    const QByteArray bytes = readFileBytes(path());
    const QString pad12(12, QLatin1Char(' '));
    const QString pad13(13, QLatin1Char(' '));
    const QString expected =
        QStringLiteral("\"fNULL                W_ORDERS") + pad12 + QStringLiteral("W_ORDERS") + pad12 +
        QStringLiteral("\"\r\n") +
        QStringLiteral("\"sW_ORDERS") + pad12 + QStringLiteral("fld_1               ") +
        QStringLiteral("קוד לקוח") + QString(42, QLatin1Char(' ')) + QStringLiteral("1   \"\r\n") +
        QStringLiteral("\"sW_ORDERS") + pad12 + QStringLiteral("fld_2               ") + QString(41, QLatin1Char('x')) +
        QStringLiteral(" \"os\" yas") + QStringLiteral("555 \"\r\n") +
        QStringLiteral("\"fNULL                W_EMPTY") + pad13 + QStringLiteral("W_EMPTY") + pad13 +
        QStringLiteral("\"\r\n");
    EXPECT_EQ(codepage::decode(bytes), expected);
    // 61 and 95 characters between the quotes, then CR LF: the places the
    // designer cuts the lines at.
    EXPECT_EQ(bytes.size(), 65 + 99 + 99 + 65) << "each record between its quotes, then CR LF";
    // The designer read what the screens wrote: each screen a folder under
    // its window name, each field a leaf keyed by window and field name and
    // captioned in reading order, and its own parameters folder last.
    EXPECT_EQ(tree, (QStringList{QStringLiteral("W_ORDERS | W_ORDERS"),
                                 QStringLiteral("קוד לקוח | ?W_ORDERS.fld_1?"),
                                 QString(41, QLatin1Char('x')) + QStringLiteral(" \"os\" yas | ?W_ORDERS.fld_2?"),
                                 QStringLiteral("W_EMPTY | W_EMPTY"), QStringLiteral("פרמטרים | SP")}));
}

TEST_F(ScreenDescriptionTest, NoScreenOpenGivesAnEmptyFile) {
    delete screen;
    screen = nullptr;
    ASSERT_TRUE(loadedForms().named(QStringLiteral("kelet")).isEmpty());
    openDesigner();
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_EQ(readFileBytes(path()), QByteArray());
}

} // namespace
} // namespace veltra
