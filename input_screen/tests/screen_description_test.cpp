// The screen description file the query designer reads: the main window
// writes it afresh from every open input screen, in the order they were
// loaded, each screen its folder line and a line per field definition.

#include "kelet_test_support.h"

#include "foundation_state.h"
#include "frm_formula_editor.h"
#include "loaded_forms.h"
#include "queries_state.h"

#include "codepage/codepage.h"
#include "folders/folders.h"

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
    // file is written, then the designer opens (modal), and the user
    // closes it.
    void openDesigner() {
        queriesState().g_sheilta_idx_2 = -1;
        item("f_sheilta_builder")->setEnabled(true);
        QTimer::singleShot(0, main.get(), [] {
            if (frm_formula_editor* designer = frm_formula_editor::loaded())
                designer->reject();
        });
        item("f_sheilta_builder")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
    openDesigner();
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
    EXPECT_EQ(bytes.size(), 65 + 99 + 99 + 65) << "each record between its quotes, then CR LF";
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
