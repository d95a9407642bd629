#pragma once
// Shared by the tests that play the host over loopback: the stand-in host
// runs a script against the real client, whose session opens, defines and
// fills its screens from the host's records; the test works those screens
// as a user does (clicks and keys) and the host's script checks every
// record the client sends.

#include "kelet_test_support.h"

#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "geometry/twips.h"
#include "loaded_forms.h"
#include "mdl_system.h"
#include "session_state.h"
#include "socket_record_writer.h"

#include "host_sim.h"
#include "testing/host_script.h"
#include "testing/test_support.h"

#include <QMdiSubWindow>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace veltra::testing {

// A key pressed and released with the text the X server gives it: control
// keys type their control character (Delete the DEL character, Ctrl with a
// letter the letter's control code).
inline void pressKey(QWidget* target, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QString text;
    if (k == Qt::Key_Delete)
        text = QStringLiteral("\x7f");
    else if (k == Qt::Key_Backspace)
        text = QStringLiteral("\b");
    else if (k == Qt::Key_Escape)
        text = QStringLiteral("\x1b");
    else if (k == Qt::Key_Tab)
        text = QStringLiteral("\t");
    else if ((modifiers & Qt::ControlModifier) && k >= Qt::Key_A && k <= Qt::Key_Z)
        text = QString(QChar(char16_t(k - Qt::Key_A + 1)));
    if (text.isEmpty())
        QTest::keyClick(target, k, modifiers);
    else
        QTest::sendKeyEvent(QTest::Click, target, k, text, modifiers);
}

class HostScreenTest : public ShellTest {
protected:
    host_sim::HostSim sim;

    // Starts the host on the script and connects the client for the entry
    // ORDERS; false (with the host's report) when either fails.
    ::testing::AssertionResult connect(const QString& script) {
        if (!sim.loadScript(script))
            return ::testing::AssertionFailure() << sim.scriptError().toStdString();
        // The station's screen is the size the host designs its windows for.
        foundationState().g_screen_width = 800;
        foundationState().g_screen_height = 600;
        main->show();
        session->setRecordWriter(std::make_unique<SocketRecordWriter>(session->tcpclient, nullptr));
        // The application's keyboard hook is not this test's.
        foundationState().g_lock_input_mode = 1;
        Unhook();
        sessionState().curr_knisa = QStringLiteral("ORDERS");
        if (!sim.start())
            return ::testing::AssertionFailure() << "the host does not listen";
        session->OpenConnection(QStringLiteral("127.0.0.1"), QString::number(sim.port()), false);
        if (session->socketState() != RecordWriter::kConnected)
            return ::testing::AssertionFailure() << "not connected";
        return ::testing::AssertionSuccess();
    }

    // Runs the event loop until the host has handed control back and the
    // condition holds; false when that does not come about.
    bool hostDone(const std::function<bool()>& condition = [] { return true; }) {
        return testing::waitUntil([&] { return !sessionState().sw_wait_continue && condition(); }, 8000);
    }
    // Every record the host has sent so far has been handled: the host has
    // its acknowledgements sooner, on their arrival.
    bool recordsHandled() {
        return testing::waitUntil([this] { return !session->records_pending(); }, 8000);
    }
    // Lets the host go on from each hold it comes to once the client has
    // handled every record and waits for no answer, until the script ends;
    // whether it ended and passed.
    bool proceedWhenIdleToTheEnd() {
        for (;;) {
            if (!testing::waitUntil(
                    [this] {
                        return sim.isFinished() ||
                               (sim.holding() && !sessionState().sw_wait_continue && !session->records_pending());
                    },
                    15000))
                return false;
            if (sim.isFinished())
                return sim.passed();
            sim.proceed();
        }
    }
    // Until the host has received that many records in all, and answered.
    bool received(qsizetype records) {
        return hostDone([&] { return sim.received().size() >= records; });
    }

    // The screen the host opened under that window name, once it is there.
    static kelet* screenNamed(const QString& name) {
        for (QObject* form : loadedForms().named(QStringLiteral("kelet")))
            if (auto* screen = qobject_cast<kelet*>(form); screen && vb::Trim(screen->state.win_name) == name)
                return screen;
        return nullptr;
    }
    // The screen the host opened under that window name once the host has
    // received that many records, with the main window active as the
    // user's; false (with the host's report) when it does not come about.
    ::testing::AssertionResult openedScreen(const QString& name, qsizetype records, kelet*& screen) {
        if (!hostDone([&] {
                screen = screenNamed(name);
                return screen && sim.received().size() >= records;
            }))
            return ::testing::AssertionFailure() << sim.report().toStdString();
        main->activateWindow();
        if (!QTest::qWaitForWindowActive(main.get()))
            return ::testing::AssertionFailure() << "the main window is not active";
        return ::testing::AssertionSuccess();
    }
    static QMdiSubWindow* frameOf(kelet* screen) { return qobject_cast<QMdiSubWindow*>(screen->parentWidget()); }

    static void clickCell(grid::FlexGrid& grid, int row, int col) {
        const QRect r = grid.CellRect(row, col);
        const QPoint centre(twips::toPixels(r.x() + r.width() / 2), twips::toPixels(r.y() + r.height() / 2));
        ASSERT_TRUE(grid.rect().contains(centre)) << row << "," << col;
        QWidget* target = grid.childAt(centre);
        if (!target)
            target = &grid;
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(&grid, centre));
    }
    // The grid, or its cell editor while one is open: where the keyboard is.
    static QWidget* keyTarget(grid::FlexGrid& grid) { return grid.isEditing() ? grid.editorWidget() : &grid; }
    static void key(grid::FlexGrid& grid, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        pressKey(keyTarget(grid), k, modifiers);
    }
    static void type(grid::FlexGrid& grid, const QString& text) {
        for (QChar c : text)
            QTest::keyClick(keyTarget(grid), c.toLatin1());
    }
};

// Script lines of the host: a window of the program opened (grid view,
// new records allowed) and defined with these fields (named fld_1, fld_2,
// ... where no names are given), and the show asked for. The client's
// answers to OPEN_WIN and to MAKE_SHOW are taken as they come; the rows are
// the script's to send.
inline QString hostDefinesScreen(const QString& window, const QString& program, const QList<FieldDef>& fields,
                                 const QStringList& names = {}) {
    QString s = QStringLiteral("record OPEN_WIN|%1|| 4000  300  300 9000     zar  0לל%2"
                               "כללללככלכללללללzar  לכללל%1\nsend\nack\n")
                    .arg(window, program.leftJustified(20));
    s += QStringLiteral("record MAKE_FLD|BOF||2\n");
    for (int n = 0; n < fields.size(); ++n)
        s += QStringLiteral("record MAKE_FLD|%1||%2\n")
                 .arg(n < names.size() ? names[n] : QStringLiteral("fld_%1").arg(n + 1), fields[n].line());
    s += QStringLiteral("record MAKE_FLD|EOF\nrecord MAKE_SHOW\nsend\nexpect *\n");
    return s;
}

// The same window then shown with these records (one text per field) and
// control handed back.
inline QString hostOpensScreen(const QString& window, const QString& program, const QList<FieldDef>& fields,
                               const QList<QStringList>& records, const QStringList& names = {}) {
    QString s = hostDefinesScreen(window, program, fields, names);
    for (const QStringList& record : records) {
        for (int n = 0; n < record.size(); ++n)
            s += QStringLiteral("record SHOW||%1|%2%3\n").arg(n + 1).arg(QStringLiteral("\\s").repeated(18), record[n]);
        s += QStringLiteral("record SHOW|EOL\n");
    }
    s += QStringLiteral("record SHOW|EOB||%1\nrecord CONTINUE\nsend\n").arg(QStringLiteral("\\s").repeated(30));
    return s;
}

// A window W_ROWS of program P_ROWS that takes no new records, opened with
// that many records, each a number (1, 2, ...) and "name N".
inline QString hostOpensNumberedRows(int records) {
    FieldDef number;
    number.type = QStringLiteral("5");
    QList<QStringList> rows;
    for (int r = 1; r <= records; ++r)
        rows.append({QString::number(r), QStringLiteral("name %1").arg(r)});
    QString shown = hostOpensScreen(QStringLiteral("W_ROWS"), QStringLiteral("P_ROWS"), {number, FieldDef{}}, rows);
    const QString program = QStringLiteral("P_ROWS").leftJustified(20);
    shown.replace(program + QStringLiteral("כ"), program + QStringLiteral("ל"));
    return shown;
}

// The host's side of the client entering one of those records with the
// focus on the field (fld_1 or fld_2): it checks the record's key and
// values, then hands control back.
inline QString numberedRowDialogue(int record, const QString& field) {
    return QStringLiteral("expect BEFORE_ROW|%2|%3||W_ROWS|P_ROWS|%1|zar\n"
                          "expect ACCEPT|fld_1|1|%1|W_ROWS|P_ROWS|%1|zar\n"
                          "expect ACCEPT|fld_2|2|name %1|W_ROWS|P_ROWS|%1|zar\n"
                          "expect END_ACCEPT|%2|%3||W_ROWS|P_ROWS|%1|zar\n"
                          "record CONTINUE\nsend\n")
        .arg(record)
        .arg(field, field.right(1));
}

} // namespace veltra::testing
