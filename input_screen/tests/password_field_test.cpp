// A password field (type 503) in both views: its value reaches the host as
// typed and the grid and the form keep it, but it never shows outside its
// own field (the whole-text box, a tool tip), the grid draws it as
// asterisks, and the records that carry it are logged with blanks.

#include "grid_dialogue_test_support.h"

#include "VlpTextBox.h"
#include "inner_parts.h"

#include "TovrelWinSockModule.h"
#include "frm_buffer.h"
#include "frm_tikshoret.h"
#include "grid/flex_grid.h"
#include "host_sim.h"
#include "mdl_arr_window.h"
#include "wire/host_record.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace veltra {
namespace {

using testing::FieldDef;

class PasswordField : public testing::GridDialogueTest {
protected:
    void SetUp() override {
        GridDialogueTest::SetUp();
        sessionState().sw_msg_log = true;
        // The window offers both views.
        windowRegistryState().arr_window[0].style = QStringLiteral("both ");
        // Field 1 the password, field 2 a plain text.
        QList<FieldDef> defs(2);
        defs[0].type = QStringLiteral("503");
        fields(defs, 1);
    }
    // A host record as the session's framing hands it on.
    static void arrive(const QString& op, const QString& obj = {}, const QString& num = {},
                       const QString& data = {}) {
        host_record r{op, obj, num, data};
        DataTreatement(0, r);
        QCoreApplication::processEvents();
    }
    // The host's focus on a field: FOCUS_FLD is held until CONTINUE, which
    // hands it to the focus engine.
    void hostFocus(const QString& field, const QString& row = QStringLiteral("1")) {
        arrive(QStringLiteral("FOCUS_FLD"), field, QString(), row);
        arrive(QStringLiteral("CONTINUE"));
        hostAnswered();
    }
    // The mouse comes to rest over a cell: the move reaches the grid's
    // viewport as the window system hands it on.
    void hoverCell(int row, int col) {
        const auto [w, at] = cellCentre(row, col);
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QCoreApplication::processEvents();
    }
    QString wholeText() const { return screen->txt_curr_text->text(); }
    static QString msgLog() { return fileText(foundationState().path_msg_log); }
};

const QString kPrefix(18, QLatin1Char(' '));

TEST_F(PasswordField, ItsValueNeverShowsOutsideItsFieldInEitherViewNorInTheLogs) {
    // The host's rows: the password and a plain value in each.
    arrive(QStringLiteral("SHOW"), QString(), QStringLiteral("1"), kPrefix + QStringLiteral("secret"));
    arrive(QStringLiteral("SHOW"), QString(), QStringLiteral("2"), kPrefix + QStringLiteral("plain"));
    arrive(QStringLiteral("SHOW"), QStringLiteral("EOL"));
    arrive(QStringLiteral("DISP_FLD"), QStringLiteral("fld_1"), QStringLiteral("1"), QStringLiteral("hidden"));
    arrive(QStringLiteral("DISP_COLOR"), QStringLiteral("fld_1"), QStringLiteral("1"),
           QStringLiteral("255000000") + QString(9, u' ') + QStringLiteral("coloured"));
    arrive(QStringLiteral("DISP_FLD"), QStringLiteral("fld_1"), QStringLiteral("1"), QStringLiteral("secret"));
    ASSERT_EQ(flex().TextMatrix(1, 1), "secret") << "the grid keeps the value";
    EXPECT_EQ(flex().TextMatrix(1, 2), "plain");
    // What the grid draws.
    EXPECT_EQ(flex().TextDisplay(1, 1), "******");
    EXPECT_EQ(flex().TextDisplay(1, 2), "plain");

    // --- The grid -------------------------------------------------------------------
    // The host's focus on the plain field, then on the password.
    hostFocus(QStringLiteral("fld_2"));
    ASSERT_EQ(flex().Col(), 2);
    EXPECT_EQ(wholeText(), "plain");
    hostFocus(QStringLiteral("fld_1"));
    ASSERT_EQ(flex().Col(), 1);
    EXPECT_EQ(wholeText(), "");
    // Again, on the cell already current.
    hostFocus(QStringLiteral("fld_1"));
    EXPECT_EQ(wholeText(), "");

    // The user's click on a cell (its entry), plain then password.
    clickCell(1, 2);
    ASSERT_EQ(flex().Col(), 2);
    EXPECT_EQ(wholeText(), "plain");
    clickCell(1, 1);
    ASSERT_EQ(flex().Col(), 1);
    EXPECT_EQ(wholeText(), "");

    // The mouse over a cell: its tool tip tells a plain value, never the
    // password's.
    hoverCell(1, 2);
    ASSERT_EQ(flex().MouseCol(), 2);
    EXPECT_EQ(flex().ToolTipText(), "plain");
    hoverCell(1, 1);
    EXPECT_EQ(flex().MouseRow(), 1);
    EXPECT_EQ(flex().MouseCol(), 1);
    EXPECT_EQ(flex().ToolTipText(), "");

    // Typing into the cell: its editor echoes asterisks and the whole-text
    // box stays empty.
    flex().setFocus();
    type("x");
    ASSERT_TRUE(flex().isEditing());
    auto* editor = qobject_cast<QLineEdit*>(flex().editorWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
    EXPECT_EQ(editor->text(), "x");
    EXPECT_EQ(wholeText(), "");
    key(Qt::Key_Escape);

    // --- The form -----------------------------------------------------------------
    screen->zar_rahav();
    QCoreApplication::processEvents();
    ASSERT_EQ(screen->state.sw_show, "rahav");
    QLineEdit* secretBox = screen->sadot[1]->txt;
    ASSERT_EQ(secretBox->text(), "secret");
    EXPECT_EQ(secretBox->displayText(), "******");
    hostFocus(QStringLiteral("fld_2"));
    EXPECT_EQ(wholeText(), "plain");
    hostFocus(QStringLiteral("fld_1"));
    EXPECT_TRUE(secretBox->hasFocus());
    EXPECT_EQ(wholeText(), "");
    hostFocus(QStringLiteral("fld_1"));
    EXPECT_EQ(wholeText(), "");
    // The user's click into the plain field, then into the password.
    QLineEdit* plainBox = screen->sadot[2]->txt;
    QTest::mouseClick(plainBox, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(plainBox->hasFocus());
    EXPECT_EQ(wholeText(), "plain");
    hostAnswered();
    QTest::mouseClick(secretBox, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(secretBox->hasFocus());
    EXPECT_EQ(wholeText(), "");
    hostAnswered();
    // Typing in the field.
    secretBox->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClick(secretBox, 'y');
    QCoreApplication::processEvents();
    EXPECT_EQ(wholeText(), "");
    EXPECT_EQ(secretBox->toolTip(), "");
    EXPECT_EQ(screen->sadot[1]->ToolTipText(), "");

    // --- The logs ------------------------------------------------------------------------
    // The message log has every record, with blanks for the password.
    const QString log = msgLog();
    EXPECT_TRUE(log.contains(QStringLiteral("4GL=====OP=>SHOW OBJ=> OBJ_NUM=>1 DATA=>") + QString(24, u' ')))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("4GL=====OP=>SHOW OBJ=> OBJ_NUM=>2 DATA=>") + kPrefix +
                             QStringLiteral("plain")));
    EXPECT_TRUE(log.contains(QStringLiteral("4GL=====OP=>DISP_FLD OBJ=>fld_1 OBJ_NUM=>1 DATA=>      ")));
    EXPECT_TRUE(log.contains(QStringLiteral("4GL=====OP=>DISP_COLOR OBJ=>fld_1 OBJ_NUM=>1 DATA=>255000000") +
                             QString(9 + 8, u' ')));
    for (const char* value : {"secret", "hidden", "coloured"})
        EXPECT_FALSE(log.contains(QLatin1String(value))) << value;

    // The bytes to the host are the value as typed.
    sent.clear();
    secretBox->setFocus(Qt::MouseFocusReason);
    secretBox->selectAll();
    QTest::keyClicks(secretBox, QStringLiteral("pw9"));
    QTest::keyClick(secretBox, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_FALSE(sentAs(QStringLiteral("AFTER")).isEmpty());
    EXPECT_EQ(sentAs(QStringLiteral("AFTER"))[0].data, "pw9");
    EXPECT_TRUE(sentAs(QStringLiteral("AFTER"))[0].masked);
    EXPECT_FALSE(msgLog().contains(QStringLiteral("pw9")));

    // After a fault is shown every record goes to the error document, and
    // the fault window tells the last record that came.
    arrive(QStringLiteral("NO_SUCH_OP"));
    auto* faults = frm_buffer::loaded();
    ASSERT_NE(faults, nullptr);
    arrive(QStringLiteral("DISP_FLD"), QStringLiteral("fld_1"), QStringLiteral("1"), QStringLiteral("secret"));
    const QString errors = errorRecords().join(QStringLiteral("\n"));
    EXPECT_TRUE(errors.contains(QStringLiteral("4GL=====OP=>DISP_FLD OBJ=>fld_1 OBJ_NUM=>1 DATA=>      ")))
        << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("secret"))) << errors.toStdString();
    EXPECT_EQ(faults->last_data_arrival, QStringLiteral("DISP_FLDfld_11      "));
    EXPECT_FALSE(faults->get_r_bffer_text().contains(QStringLiteral("secret")));

}

TEST_F(PasswordField, TheRecordsThatCarryItReachTheSocketLogWithBlanks) {
    sessionState().sw_log_to_file = true;
    host_sim::HostSim sim;
    ASSERT_TRUE(sim.loadScript(QStringLiteral("timeout 5000\n"
                                              "record SHOW||1|") +
                               kPrefix +
                               QStringLiteral("secret\n"
                                              "record SHOW||2|") +
                               kPrefix +
                               QStringLiteral("plain\n"
                                              "record DISP_FLD|fld_1|1|hidden\n"
                                              "record SHOW|EOL\n"
                                              "send\n")))
        << sim.scriptError().toStdString();
    ASSERT_TRUE(sim.start());
    session->OpenConnection(QStringLiteral("127.0.0.1"), QString::number(sim.port()), false);
    ASSERT_EQ(session->socketState(), RecordWriter::kConnected);
    EXPECT_TRUE(sim.waitForFinished(5000)) << sim.report().toStdString();
    // The second value shown, and the records after it handled too.
    ASSERT_TRUE(testing::waitUntil(
        [this] { return flex().TextMatrix(1, 2) == QLatin1String("plain") && !session->records_pending(); }, 5000));
    EXPECT_EQ(flex().TextMatrix(1, 1), "hidden") << "the screen has the value";

    const QString log = fileText(foundationState().path_comm_log);
    // The plain value as it came (its blank run written as its count);
    // the password's records in their columns with blanks for the value.
    EXPECT_TRUE(log.contains(QStringLiteral("SHOW~26~2~20~plain"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("SHOW") + QString(26, u' ') + QStringLiteral("1  ") + QString(24, u' ')))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("DISP_FLD  fld_1") + QString(15, u' ') + QStringLiteral("1        ")))
        << log.toStdString();
    for (const char* value : {"secret", "hidden"})
        EXPECT_FALSE(log.contains(QLatin1String(value))) << value;
}

} // namespace
} // namespace veltra
