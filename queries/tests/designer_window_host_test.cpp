// The designer window against the stand-in host: its events turned into
// requests (or refused with their messages), its save sequence record by
// record (a sender that fails leaves the others and the end record to go
// out), and its hiding while the host opens a window.

#include "designer_host_support.h"
#include "fault_window_closer.h"

#include "foundation_state.h"
#include "frm_total_sh.h"
#include "mdl_sheilta.h"
#include "queries_state.h"
#include "shell_state.h"
#include "shell/FormulaEditor.h"

#include "host_codec.h"
#include "mdl_help.h"
#include "office/desktop_opener.h"
#include "command_registry.h"
#include "grid/flex_grid.h"

#include <QAction>

#include <QTimer>

#include <memory>
#include <new>

namespace veltra {
namespace {

// A client record's field as the host reads it, decoded.
QString readField(const QByteArray& raw, host_sim::ClientField field) {
    return codepage::decode(host_sim::clientField(host_sim::readClientLine(raw), field));
}

class DesignerWindowHost : public testing::DesignerHostTest {
protected:
    qry::FormulaEditor* editor = nullptr;

    void SetUp() override {
        DesignerHostTest::SetUp();
        queriesOfCompanyZero();
    }
    void openDesigner() { editor = openDesignerWindow(); }
    void header(QString number, QString name, QString owner = QStringLiteral("dana")) {
        editor->setNum_sheilta(number);
        editor->setName_sheilta(name);
        editor->setUser_name(owner);
    }
    // The records the host received from the first that starts so on.
    QList<QByteArray> receivedFrom(qsizetype first) const { return sim.received().mid(first); }
};

TEST_F(DesignerWindowHost, EventsBecomeRequestsOrAreRefusedWithTheirMessage) {
    const QString script = QStringLiteral(
        "timeout 8000\n"
        // A picked query number reads it for the designer's menu entry.
        "expect SHEILTA|READ||dana|sales||120|ORDERS\n"
        // A picked name reads it for the entry being run.
        "expect SHEILTA|READ||dana|sales||120|ORDERS\n"
        // The copy of query 55 of moshe into entry 77.
        "expect SHEILTA|COPY||moshe|src||55|77\n"
        "expect SHEILTA|DELETE||dana|sales||120|\n"
        "expect SHEILTA|ACCEPT||3|||1|77\n"
        "hold\n") + testing::nothingMoreThenAnAcknowledgedMessage();
    ASSERT_TRUE(connect(script));
    openDesigner();
    int picked = 0, typed = -1;

    // A name of blanks: message 33, no request.
    header(QStringLiteral("120"), QStringLiteral("   "));
    emit editor->AfterNameSheilta(picked);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("חובה להזין שם שאילתה"));
    // A typed number: no request.
    header(QStringLiteral("120"), QStringLiteral("sales"));
    emit editor->AfterNumSheilta(typed);
    emit editor->AfterNumSheilta(picked);
    emit editor->AfterNameSheilta(picked);
    // A copy target out of range: message 34, the copy stays, nothing sent.
    QString source = QStringLiteral("55"), sourceName = QStringLiteral("src"), sourceUser = QStringLiteral("moshe"),
            entry = QStringLiteral("77"), badTarget = QStringLiteral("4000"), target = QStringLiteral("12");
    boxes.clear();
    emit editor->IshurHataka(source, sourceName, sourceUser, entry, badTarget);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("מספר שאילתה לא חוקי"));
    emit editor->IshurHataka(source, sourceName, sourceUser, entry, target);
    // Ignored events.
    emit editor->EditEditor();
    emit editor->MouseMove();
    header(QStringLiteral("120"), QStringLiteral("sales"));
    const qsizetype deleteAt = 3;
    emit editor->DelEditor();
    emit editor->AfterSelecetDuv();
    EXPECT_EQ(foundationState().g_hodaa_text, QStringLiteral("יש להזין מספר ושם שאילתה"));
    emit editor->AfterNumknisa(entry);
    // Saves and reads of numbers out of range send nothing.
    boxes.clear();
    header(QStringLiteral("4000"), QStringLiteral("sales"));
    QVariant mode;
    emit editor->SaveEditor(mode);
    session->conc = QStringLiteral("5");
    header(QStringLiteral("35"), QStringLiteral("sales"));
    emit editor->SaveCheckEditor(mode);
    emit editor->AfterNumSheilta(picked);
    EXPECT_EQ(boxes.size(), 3);

    // The refused events sent nothing: the host's next message is
    // acknowledged first.
    sim.proceed();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    // The delete request's header, column by column, and its owner.
    ASSERT_GT(sim.received().size(), deleteAt);
    const QByteArray del = host_sim::readClientLine(sim.received()[deleteAt]);
    EXPECT_EQ(codepage::decode(del.mid(833, 58)).leftJustified(58), QStringLiteral("sales").leftJustified(40) +
                                                      QStringLiteral("120").leftJustified(8) + QString(10, QLatin1Char(' ')));
    EXPECT_EQ(readField(sim.received()[deleteAt], host_sim::ClientField::Data).trimmed(), QStringLiteral("dana"));
}

TEST_F(DesignerWindowHost, TheSaveSequenceRecordByRecord) {
    const QString l150 = QStringLiteral("a").repeated(89) + QLatin1Char(' ') + QStringLiteral("b").repeated(60);
    const QString l99 = QStringLiteral("c").repeated(99);
    const QString empty = QStringLiteral("ריק"), pivot = QStringLiteral("אבג");
    QString script = QStringLiteral("timeout 8000\n");
    // An empty designer: the head and the end only.
    script += QStringLiteral("expect SHEILTA|ADD||*|%1||1|BOF\nexpect SHEILTA|ADD|||%1||1|EOF\n").arg(empty);
    // A pivot table with its statement: lines cut at the last blank within
    // 98 characters, or at 98; an empty line sends nothing; a bare LF ends
    // a line as CR LF does.
    // (The pivot table's name, with its marker, is checked below.)
    script += QStringLiteral("expect SHEILTA|ADD_CHECK||*|*||2|BOF\n");
    for (const QString& piece : {l150.left(90), l150.mid(90), l99.left(98), l99.mid(98), QStringLiteral("x"),
                                 QStringLiteral("SELECT a"), QStringLiteral("FROM b")})
        script += QStringLiteral("expect SHEILTA|ADD_CHECK||%1|*||2|SQL\n").arg(piece.trimmed());
    // Output column widths in characters, halves to the even number.
    for (int n = 1; n <= 3; ++n)
        script += QStringLiteral("expect SHEILTA|ADD_CHECK||*|*||2|SADE\n");
    script += QStringLiteral("expect SHEILTA|ADD_CHECK|||*||2|EOF\nhold\n") + testing::nothingMoreThenAnAcknowledgedMessage();
    ASSERT_TRUE(connect(script));
    openDesigner();

    editor->new_sheilta();
    header(QStringLiteral("1"), empty);
    QString none;
    editor->setText(none);
    QString hidden = QStringLiteral("0");
    editor->setOPE_sw_Hide_sh(hidden);
    QVariant mode;
    emit editor->SaveEditor(mode);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.received().size() >= 2; }, 8000)) << sim.report().toStdString();

    editor->new_sheilta();
    header(QStringLiteral("2"), pivot);
    QString kind = QStringLiteral("ציר");
    editor->setType_sheilta(kind);
    QString text = l150 + QStringLiteral("\r\n") + l99 + QStringLiteral("\r\nx\r\n\r\nSELECT a\nFROM b");
    editor->setText(text);
    hidden = QStringLiteral("1");
    editor->setOPE_sw_Hide_sh(hidden);
    const int widths[] = {1360, 1410, 1510};
    for (int n = 1; n <= 3; ++n) {
        editor->Set_flex_sadot_text(QStringLiteral("םוכס"), 1, n);
        editor->Set_flex_sadot_text(QStringLiteral("orders"), 4, n);
        editor->Set_flex_sadot_text(QStringLiteral("amount"), 5, n);
        editor->Set_flex_sadot_col_width(n, widths[n - 1]);
    }
    editor->Set_flex_sadot_text(QStringLiteral("Z2U תילגנא"), 2, 1);
    editor->Set_flex_sadot_text(QStringLiteral("-1"), 19, 1);
    editor->Set_flex_sadot_text(QStringLiteral("x"), 20, 1);
    emit editor->SaveCheckEditor(mode);
    sim.proceed();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_EQ(editor->Text(), l150 + QStringLiteral("\r\n") + l99 + QStringLiteral("\r\nx\r\n\r\nSELECT a\r\nFROM b"))
        << "the designer keeps the text as sent";

    const QList<QByteArray> got = sim.received();
    ASSERT_EQ(got.size(), 2 + 1 + 7 + 3 + 1 + 1);
    EXPECT_EQ(got.last(), "OK") << "nothing after the end record";
    using F = host_sim::ClientField;
    // The head: owner, kind, the hidden-query letter at 190.
    EXPECT_EQ(readField(got[0], F::Data).mid(189, 1), QStringLiteral("ל"));
    EXPECT_EQ(readField(got[2], F::Data).mid(189, 1), QStringLiteral("כ"));
    EXPECT_EQ(readField(got[2], F::Data).left(20), QStringLiteral("dana").leftJustified(20));
    EXPECT_EQ(readField(got[2], F::Data).mid(25, 20), kind.leftJustified(20));
    // The pivot table's name ends in its marker at column 20, in code page
    // 1255.
    const QByteArray head = host_sim::readClientLine(got[2]);
    EXPECT_EQ(head.mid(833, 20), codepage::encode(pivot) + QByteArray(16, ' ') + QByteArray(1, char(0xAE)));
    const char* const sent[] = {"12", "12", "14"};
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(readField(got[10 + n], F::Data).mid(50, 4), QString::fromLatin1(sent[n]).leftJustified(4)) << n;
    // English Z2U travels as "-1"; bold "-1" is the yes letter, any other
    // value the no letter.
    const QString first = readField(got[10], F::Data);
    EXPECT_EQ(first.mid(54, 5), QStringLiteral("-1   "));
    EXPECT_EQ(first.mid(184, 3), QStringLiteral("כלל"));
    // And each output column's record whole, as its layout places the
    // fields: description, width, type code, table, field, the bold,
    // underline and italic letters.
    using testing::recordAtColumns;
    const auto column = [](const char* width, const QString& type, const QString& letters) {
        return recordAtColumns({{1, QStringLiteral("םוכס")}, {51, QString::fromLatin1(width)}, {55, type},
                                {90, QStringLiteral("orders")}, {100, QStringLiteral("amount")}, {185, letters}});
    };
    EXPECT_EQ(testing::receivedSaveData(got, {"SADE"}),
              (QStringList{column("12", QStringLiteral("-1"), QStringLiteral("כלל")),
                           column("12", QString(), QStringLiteral("ללל")), column("14", QString(), QStringLiteral("ללל"))}));
}

// The session's writer on its socket, which runs out of memory on the
// first record of the kind it is set to, once: the sender of that record
// fails where the language's out-of-memory error would stop it.
class WriterOutOfMemoryOnce : public SocketRecordWriter {
public:
    using SocketRecordWriter::SocketRecordWriter;
    QString failOn; // the save record's kind (header columns 49-58)
    void write(const ClientRecord& record) override {
        if (!failOn.isEmpty() && record.header.mid(48, 10).trimmed() == failOn) {
            failOn.clear();
            throw std::bad_alloc();
        }
        SocketRecordWriter::write(record);
    }
};

TEST_F(DesignerWindowHost, ASenderThatFailsLeavesTheOthersAndTheEndRecordToGoOut) {
    const QStringList kinds{"BOF", "SQL", "SADE", "SADE", "WHERE", "MIYUN", "PARM", "EOF"};
    // The sender that fails, by the kind of its records, and the procedure
    // its fault is reported under.
    const struct {
        const char* kind;
        const char* sender;
    } cases[] = {{"SQL", "send_sql_sentence"},
                 {"SADE", "send_fields_sadot"},
                 {"WHERE", "send_criteria_sadot"},
                 {"MIYUN", "send_sort_sadot"},
                 {"PARM", "send_parms_sadot"}};
    QString script = QStringLiteral("timeout 8000\n");
    for (const auto& c : cases)
        for (const QString& kind : kinds)
            if (kind != QLatin1String(c.kind))
                script += QStringLiteral("expect SHEILTA|ADD||*|*||120|%1\n").arg(kind);
    ASSERT_TRUE(connect(script + QStringLiteral("hold\n") + testing::nothingMoreThenAnAcknowledgedMessage()));
    auto writer = std::make_unique<WriterOutOfMemoryOnce>(session->tcpclient, nullptr);
    WriterOutOfMemoryOnce& faulty = *writer;
    session->setRecordWriter(std::move(writer));
    openDesigner();
    // A definition with records of every kind: a statement line, two
    // output columns, a criterion, a sort column and a parameter.
    header(QStringLiteral("120"), QStringLiteral("sales"));
    QString text = QStringLiteral("SELECT a");
    editor->setText(text);
    for (int n = 1; n <= 2; ++n) {
        editor->Set_flex_sadot_text(QStringLiteral("םוכס"), 1, n);
        editor->Set_flex_sadot_text(QStringLiteral("orders"), 4, n);
        editor->Set_flex_sadot_text(QStringLiteral("amount"), 5, n);
    }
    editor->Set_flex_criteria_text(QStringLiteral("orders"), 1, 1);
    editor->Set_flex_sort_text(QStringLiteral("orders"), 1, 1);
    editor->Set_flex_parms_text(QStringLiteral("ךיראתמ"), 1, 1);

    qsizetype expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        boxes.clear();
        faulty.failOn = QString::fromLatin1(c.kind);
        testing::FaultWindowCloser faults;
        QVariant mode;
        emit editor->SaveEditor(mode);
        expected += kinds.size() - kinds.count(QString::fromLatin1(c.kind));
        ASSERT_TRUE(QTest::qWaitFor([&] { return sim.received().size() >= expected; }, 8000))
            << sim.report().toStdString();
        // The one fault, the out-of-memory error, under the failing sender,
        // in the fault window; the save went on once it was closed.
        EXPECT_EQ(faults.seen.size(), 1);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
        const QStringList records = errorRecords().filter(QStringLiteral("proc:  ") + QString::fromLatin1(c.sender) +
                                                          QStringLiteral("   ;"));
        ASSERT_EQ(records.size(), 1) << errorRecords().join('\n').toStdString();
        EXPECT_TRUE(records[0].contains(vb::errorDescription(vb::OutOfMemory))) << records[0].toStdString();
    }
    sim.proceed();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
}

TEST_F(DesignerWindowHost, TheDesignerStandsAsideWhileTheHostOpensAWindowComesBackToTheFrontAndRunsTheQuery) {
    QList<testing::FieldDef> fields{testing::FieldDef{}};
    QString script = QStringLiteral("timeout 8000\nexpect SHEILTA|ACCEPT||0|||1|ORDERS\n"
                                    "record OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n");
    script += testing::hostOpensScreen(QStringLiteral("W_LIST"), QStringLiteral("P_LIST"), fields, {{"1"}});
    // The screen's first row, and the host brings the designer back.
    script += QStringLiteral("expect BEFORE_ROW|*|*|*|*|*|*|*\nexpect ACCEPT|*|*|*|*|*|*|*\n"
                             "expect END_ACCEPT|*|*|*|*|*|*|*\n"
                             "record FOCUS_WIN|SQL_BUILDER\nrecord CONTINUE\nsend\nack\n"
                             // The user runs the query from the designer.
                             "expect SHEILTA|RETRIEVE||*|sales||120|1\n");
    ASSERT_TRUE(connect(script + QStringLiteral("hold\n") + testing::nothingMoreThenAnAcknowledgedMessage()));
    openDesigner();
    ASSERT_TRUE(editor->window()->isVisible());
    send_accept_sheilta(sessionState().curr_knisa, QStringLiteral("0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screenNamed(QStringLiteral("W_LIST")) != nullptr; }, 8000))
        << sim.report().toStdString();
    EXPECT_FALSE(editor->window()->isVisible()) << "hidden while the host opens its window";
    EXPECT_TRUE(queriesState().sw_focus_sheilta_win);
    // The host brings "SQL_BUILDER" to the front: the designer is back,
    // modal again; the user then leaves it by its exit command.
    bool back = false, markCleared = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        frm_formula_editor* window = frm_formula_editor::loaded();
        if (back || !window || !window->isVisible())
            return;
        back = true;
        markCleared = !queriesState().sw_focus_sheilta_win;
        header(QStringLiteral("120"), QStringLiteral("sales"));
        emit window->FormulaEditor1()->RunEditor();
        emit window->FormulaEditor1()->CloseEditor();
    });
    watch.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return back; }, 8000)) << sim.report().toStdString();
    EXPECT_TRUE(markCleared);
    sim.proceed();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    // The request: the calling window, the screen's field in focus, the
    // owner, then the open screen's name and row key; then only the
    // acknowledgement of the host's message.
    ASSERT_GE(sim.received().size(), 2);
    EXPECT_EQ(sim.received().last(), "OK");
    const QString data = readField(sim.received()[sim.received().size() - 2], host_sim::ClientField::Data);
    EXPECT_EQ(data.left(60), QStringLiteral("SQL_BUILDER").leftJustified(20) + QStringLiteral("fld_1").leftJustified(20) +
                                 QStringLiteral("dana").leftJustified(20));
    EXPECT_EQ(data.mid(60, 20), QStringLiteral("W_LIST").leftJustified(20));
    EXPECT_EQ(data.mid(88).trimmed(), QString()) << "one screen, one group";
}

TEST_F(DesignerWindowHost, OpeningCopiesTheSecondQueryMenusItemsInRange) {
    // The second query menu as the catalogue left it: caption columns 4-9
    // the number, 13-62 the long name; tag columns 1-20 the owner, 26 the
    // kind digit, 27-46 the name.
    CommandRegistry& commands = main->commands();
    const QString array = QStringLiteral("f_sheilta_2_i");
    if (commands.elements(array).isEmpty())
        commands.addElement(array, new QAction(main.get()));
    struct Item {
        const char *number, *kind, *name;
    } const items[] = {{"120", "0", "sales"}, {"4000", "0", "stock"}, {"35", "1", "pivot"}};
    for (const Item& i : items) {
        auto* action = new QAction(QStringLiteral("   ") + QString::fromLatin1(i.number).leftJustified(6) +
                                       QStringLiteral("   ") + QStringLiteral("long ") + QString::fromLatin1(i.name),
                                   main.get());
        action->setData(QStringLiteral("dana").leftJustified(20) + QStringLiteral("-1  ") + QStringLiteral("כ") +
                        QString::fromLatin1(i.kind) + QString::fromLatin1(i.name).leftJustified(20));
        commands.addElement(array, action);
    }
    queriesState().g_sheilta_idx_2 = 3;
    auto* window = new frm_formula_editor(main.get());
    grid::FlexGrid& catalogue = *window->FormulaEditor1()->flex_sheilta_details;
    QStringList numbers, kinds;
    for (int r = 0; r < catalogue.Rows(); ++r)
        if (!catalogue.TextMatrix(r, 0).trimmed().isEmpty()) {
            numbers << catalogue.TextMatrix(r, 0).trimmed();
            kinds << catalogue.TextMatrix(r, 6).trimmed();
        }
    // "4000" lies above "399999" as text: left out, without a message.
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("120"), QStringLiteral("35")}));
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    EXPECT_TRUE(sent.isEmpty()) << "the catalogue was there: nothing is asked";
}

TEST_F(DesignerWindowHost, HelpOpensTheDesignersPageAndActivationItsHelpFile) {
    const QString page = folders::programFolder() + QStringLiteral("help_files/h_sheilta_builder.htm");
    QDir().mkpath(folders::programFolder() + QStringLiteral("help_files"));
    testing::writeFileBytes(page, "<html></html>");
    QList<QUrl> opened;
    desktop::setOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    openDesigner();
    emit editor->Help();
    desktop::setOpener({});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].toLocalFile().endsWith(QStringLiteral("help_files/h_sheilta_builder.htm")))
        << opened[0].toString().toStdString();

    // While the designer is the active window, F1 finds the designer's
    // topics; once it is not, no help file is set.
    QWidget* window = editor->window();
    QEvent activate(QEvent::WindowActivate), deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(window, &activate);
    EXPECT_EQ(foundationState().app_help_file, designerHelpFile());
    QApplication::sendEvent(window, &deactivate);
    EXPECT_EQ(foundationState().app_help_file, QString());
}

} // namespace
} // namespace veltra
