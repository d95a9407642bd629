// The form fields' other events with real keys and clicks: type-ahead typed
// while the host works reaching the fields in order, a password field's
// text kept out of the whole-text box, the tool tips and the logs (also on
// the wire to the stand-in host), the active colour and the caret, the
// double click's lookup or document, the picture button, the value shown
// again on leaving, and the key catcher giving the focus back.

#include "form_field_test_support.h"

#include "foundation_state.h"
#include "KeyTablesModule.h"
#include "host_sim.h"
#include "mdl_system.h"
#include "socket_log.h"
#include "socket_record_writer.h"

#include "office/desktop_opener.h"
#include "vb/vb_color.h"

#include <QLineEdit>
#include <QUrl>

namespace veltra {
namespace {

using testing::FieldDef;

class FormFieldEvents : public testing::FormFieldTest {
protected:
    QList<QUrl> opened;

    void SetUp() override {
        FormFieldTest::SetUp();
        desktop::setOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override {
        // The opener outlives a single test and holds a pointer to this fixture, so it must be
        // cleared before the fixture is destroyed.
        desktop::setOpener({});
        FormFieldTest::TearDown();
    }
    // Gets type-ahead ready without starting it. The recorder begins stopped, and Enter in a field
    // sets it going; while it is stopped, keys go straight into the field.
    void typeAheadOn() {
        // As start-up fills them: the recorder reads its keys through them.
        for (const char* table : {"Heb", "Eng", "ShiftOn", "H2E"})
            FillKeyTables(QString::fromLatin1(table));
        FoundationState& f = foundationState();
        f.sw_is_buffer = true;
        f.sw_is_buffer_setting = true;
        f.sw_buffer_stopped = true;
    }
    // Works on local copies, so the caller's strings stay as they are whatever the dispatcher does
    // with its arguments.
    void hostSends(const QString& op, const QString& obj, const QString& num = QString()) {
        QString o = op, b = obj, n = num, d;
        session->nihul_windows(o, b, n, d);
    }
    // The tool tips a field can show.
    QStringList toolTips(int n) { return {field(n)->ToolTipText(), field(n)->toolTip(), box(n)->toolTip()}; }
};

// Enter in the empty field 1 sends AFTER and leaves the session waiting, with the focus on txtMax.
// "12", Enter, "abc" and Enter are then recorded there, and each answer of the host releases the
// keys up to the next Enter.
TEST_F(FormFieldEvents, KeysTypedWhileTheHostWorksReachTheFieldsInOrder) {
    typeAheadOn();
    form({FieldDef(), FieldDef()});
    focus(1);
    press(1, Qt::Key_Return);
    ASSERT_EQ(sentOps(), QStringList{QStringLiteral("AFTER|fld_1|1|")});
    ASSERT_TRUE(sessionState().sw_wait_continue);
    EXPECT_EQ(QApplication::focusWidget(), screen->txtMax) << "the key catcher takes the keys";

    // Typed while the host has not answered.
    QTest::keyClicks(screen->txtMax, QStringLiteral("12"));
    QTest::keyClick(screen->txtMax, Qt::Key_Return);
    QTest::keyClicks(screen->txtMax, QStringLiteral("abc"));
    QTest::keyClick(screen->txtMax, Qt::Key_Return);
    settle();
    EXPECT_EQ(sent.size(), 1) << "nothing reached a field yet";

    // The replay types "12" into field 1 and its Enter sends the second AFTER. That puts the
    // session back to waiting, so "abc" has to stay recorded until the host has moved the focus to
    // field 2.
    hostContinues();
    EXPECT_EQ(field(1)->Text(), QStringLiteral("12"));
    ASSERT_EQ(sentOps().value(1), QStringLiteral("AFTER|fld_1|1|12"));

    // The host moves on to field 2 and hands control back.
    hostSends(QStringLiteral("FOCUS_FLD"), QStringLiteral("fld_2"), QStringLiteral("2"));
    hostContinues();
    EXPECT_EQ(field(2)->Text(), QStringLiteral("abc"));
    EXPECT_EQ(sentOps(), (QStringList{QStringLiteral("AFTER|fld_1|1|"), QStringLiteral("AFTER|fld_1|1|12"),
                                      QStringLiteral("AFTER|fld_2|2|abc")}));
    // The last Enter was replayed as well; a key left behind would turn up in some later field.
    EXPECT_TRUE(foundationState().g_buffer.isEmpty());
}

TEST_F(FormFieldEvents, ARefusedFieldStopsTheRecordingItsEnterStarted) {
    typeAheadOn();
    FieldDef date;
    date.type = QStringLiteral("7");
    date.format = QStringLiteral("DD/MM/YYYY");
    form({date});
    focus(1);
    // Day 99 of month 99 is no date, so Enter is refused in the field itself and no AFTER goes
    // out.
    type(1, QStringLiteral("99999999"));
    press(1, Qt::Key_Return);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(foundationState().sw_buffer_stopped) << "no recording waits for an answer that never comes";
    EXPECT_EQ(QApplication::focusWidget(), box(1));
    // Selected so that the first digit typed replaces the refused text instead of being added to
    // it.
    box(1)->selectAll();
    type(1, QStringLiteral("15032026"));
    EXPECT_TRUE(foundationState().g_buffer.isEmpty()) << "the correction went into the field only";
}

TEST_F(FormFieldEvents, APasswordNeverShowsOutsideItsFieldNorInTheLogs) {
    sessionState().sw_msg_log = true;
    FieldDef secret;
    // This type is what makes the field a password field, here and in the wire test below.
    secret.type = QStringLiteral("503");
    form({secret, FieldDef()});
    focus(1);
    // Checked after each character, because the whole-text box follows the typing and could show a
    // part of the password for a moment.
    for (QChar c : QStringLiteral("secret")) {
        QTest::keyClick(box(1), c.toLatin1());
        settle();
        EXPECT_TRUE(screen->txt_curr_text->text().isEmpty()) << "after " << c.toLatin1();
        for (const QString& tip : toolTips(1))
            EXPECT_TRUE(tip.isEmpty()) << tip.toStdString();
    }
    // A click is another way for a field's text to reach the whole-text box, so it is tried apart
    // from the typing.
    screen->sadot_Click(1);
    EXPECT_TRUE(screen->txt_curr_text->text().isEmpty());
    press(1, Qt::Key_Return);
    EXPECT_EQ(sentOps(), QStringList{QStringLiteral("AFTER|fld_1|1|secret")}) << "the host gets the value";
    hostContinues();
    press(1, Qt::Key_Tab); // leaving shows the record's value again
    for (const QString& tip : toolTips(1))
        EXPECT_TRUE(tip.isEmpty()) << tip.toStdString();
    const QString log = fileText(foundationState().path_msg_log);
    // The AFTER record must be in the log, or the missing password would prove nothing.
    EXPECT_TRUE(log.contains(QStringLiteral("OP=>AFTER"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("secret"))) << log.toStdString();

    // Another field's value is logged as it is.
    focus(2);
    // The counter-check: an ordinary field does fill the whole-text box and the log, so the empty
    // results above come from the field's type.
    type(2, QStringLiteral("plain"));
    EXPECT_EQ(screen->txt_curr_text->text(), QStringLiteral("plain"));
    press(2, Qt::Key_Return);
    EXPECT_TRUE(fileText(foundationState().path_msg_log).contains(QStringLiteral("DATA=>plain")));
}

TEST_F(FormFieldEvents, APasswordGoesOverTheWireButNotIntoTheSocketLog) {
    sessionState().sw_log_to_file = true;
    foundationState().g_lock_input_mode = 1;
    SocketLog socketLog;
    // Records now leave through the real socket writer, which is also what feeds the socket log
    // examined at the end.
    session->setRecordWriter(std::make_unique<SocketRecordWriter>(session->tcpclient, &socketLog));
    FieldDef secret;
    secret.type = QStringLiteral("503");
    form({secret});

    // The script expects the password itself as the fourth part of the AFTER record, so a script
    // that finishes proves that the value was hidden from the log only and not from the host.
    host_sim::HostSim sim;
    ASSERT_TRUE(sim.loadScript(QStringLiteral("timeout 5000\nexpect AFTER|fld_1|1|secret|W_ORDERS|*|*|rahav\n")))
        << sim.scriptError().toStdString();
    // The simulator has to be listening before the session connects, because the port is asked
    // from it.
    ASSERT_TRUE(sim.start());
    session->OpenConnection(QStringLiteral("127.0.0.1"), QString::number(sim.port()), false);
    ASSERT_EQ(session->socketState(), RecordWriter::kConnected);
    focus(1);
    type(1, QStringLiteral("secret"));
    press(1, Qt::Key_Return);
    EXPECT_TRUE(sim.waitForFinished(5000)) << sim.report().toStdString();
    const QString log = fileText(foundationState().path_comm_log);
    EXPECT_TRUE(log.contains(QStringLiteral("AFTER"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("secret"))) << log.toStdString();
}

TEST_F(FormFieldEvents, TheFieldWithTheFocusTakesTheActiveColourAndItsCaretBySetting) {
    form({FieldDef(), FieldDef()});
    // Set before the field gets the focus, since that is when the colour is applied. The text
    // "255" is read as a colour number.
    stationSettings().g_active_field_background_color = QStringLiteral("255");
    field(1)->setText(QStringLiteral("text"));
    focus(1);
    EXPECT_EQ(field(1)->BackColor(), vb::colorFromNumber(255));

    // With the active cell type off, all 4 characters of "text" are selected and the caret stands
    // at 4. With it on, nothing is selected and the caret goes to 0, unless the caller asks for
    // the whole text.
    const struct {
        bool activeCell;
        bool selectAll;
        int selected;
    } cases[] = {{false, false, 4}, {true, false, 0}, {true, true, 4}};
    for (const auto& c : cases) {
        stationSettings().g_active_cell_type = c.activeCell;
        // Cleared before each round, so the selection counted is the one this call makes.
        box(1)->deselect();
        screen->sadot_init_gotfocus(1, c.selectAll);
        EXPECT_EQ(box(1)->selectedText().size(), c.selected) << c.activeCell << c.selectAll;
        EXPECT_EQ(box(1)->cursorPosition(), c.selected == 0 ? 0 : 4);
    }
    // F2 selects the whole text whatever the setting.
    box(1)->deselect();
    press(1, Qt::Key_F2);
    EXPECT_EQ(box(1)->selectedText(), QStringLiteral("text"));
}

// The field's definition decides first: field 1 has a lookup and asks the host with FIND, field 3
// does nothing even for a real document, and field 4 sends AFTER. Only field 2 goes on to judge
// the value itself.
TEST_F(FormFieldEvents, ADoubleClickLooksUpOrOpensADocumentOrAWebPageOnly) {
    const QString report = folders.temp() + QStringLiteral("report.pdf");
    writeText(report, QStringLiteral("%PDF"));
    const QString tool = folders.temp() + QStringLiteral("tool.exe");
    // Both files exist on disk, so tool.exe is turned down for its kind and not because it cannot
    // be found.
    writeText(tool, QStringLiteral("MZ"));
    FieldDef lookup;
    lookup.iturit = QStringLiteral("כ");
    FieldDef hidden;
    hidden.hova = QStringLiteral("ה");
    FieldDef passes;
    passes.bdika = QStringLiteral("ד");
    FieldDef wide;
    // Leaves room for a full path in the temp folder, which is the value of field 2 in two cases.
    wide.len = QStringLiteral("  200");
    passes.len = wide.len;
    form({lookup, wide, hidden, passes});
    struct Case {
        int field;
        QString value;
        QStringList sent;
        QStringList opened;
        int boxes;
        // When empty, the message line is not checked for that case.
        QString line;
    };
    const QList<Case> cases = {
        {1, QStringLiteral("x"), {QStringLiteral("FIND|fld_1|1")}, {}, 0, {}},
        {2, report, {}, {QUrl::fromLocalFile(report).toString()}, 0, {}},
        {2, QStringLiteral("https://example.org/a"), {}, {QStringLiteral("https://example.org/a")}, 0, {}},
        {2, tool, {}, {}, 1, {}},
        {2, QStringLiteral("mailto:a@b.c"), {}, {}, 0, {}},
        {2, QString(), {}, {}, 0, QStringLiteral(" אין איתורית לשדה זה")},
        {3, report, {}, {}, 0, {}},
        {4, QStringLiteral("no such file"), {QStringLiteral("AFTER|fld_4|4")}, {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.field).arg(c.value).toStdString());
        // The records, addresses and boxes pile up across cases, so each case starts from empty
        // lists.
        sent.clear();
        opened.clear();
        boxes.clear();
        foundationState().g_hodaa_text.clear();
        field(c.field)->setText(c.value);
        focus(c.field);
        QTest::mouseDClick(box(c.field), Qt::LeftButton);
        settle();
        QStringList ops = sentOps();
        // Keeps operation, object and number and drops the data, so "FIND|fld_1|1|x" is compared
        // as "FIND|fld_1|1".
        for (QString& op : ops)
            op = op.section(QLatin1Char('|'), 0, 2);
        EXPECT_EQ(ops, c.sent);
        QStringList urls;
        for (const QUrl& u : opened)
            urls << u.toString();
        EXPECT_EQ(urls, c.opened);
        EXPECT_EQ(boxes.size(), c.boxes);
        if (c.boxes)
            EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("tool.exe")));
        if (!c.line.isEmpty())
            EXPECT_EQ(messageLine(), c.line);
        // FIND and AFTER leave the session waiting; without an answer the next case would
        // double-click while the host still holds control.
        if (sessionState().sw_wait_continue)
            hostContinues();
    }
}

TEST_F(FormFieldEvents, ThePictureOfAFastFindFieldTogglesTheWholeListInTheActiveWindowOnly) {
    form({FieldDef()});
    field(1)->setIsAutoComplete(true);
    screen->arr_sade[0].fast_find_sql = QStringLiteral("select code, teur from items");
    // The field is already marked and has its query, so this setting alone is what keeps the first
    // click from opening the list.
    stationSettings().sw_find_with_ws = false;
    focus(1);
    QTest::mouseClick(field(1)->Img, Qt::LeftButton);
    EXPECT_TRUE(screen->calls.filter(QStringLiteral("RiseFastFindOnSade")).isEmpty()) << "fast find is off";
    stationSettings().sw_find_with_ws = true;
    // The custom pointer and its icon go together: both appear when the picture is switched on and
    // both are gone at the end of the test.
    screen->setSadotPictureProperty(1, true);
    EXPECT_EQ(field(1)->ImgMousePointer(), 99);
    EXPECT_FALSE(field(1)->ImgMouseIcon().isNull());
    focus(1);
    QTest::mouseClick(field(1)->Img, Qt::LeftButton);
    // The picture asks with "%", the SQL wildcard that matches any text, where typing passes the
    // typed text.
    EXPECT_TRUE(screen->calls.contains(QStringLiteral("RiseFastFindOnSade 1 %")));
    EXPECT_TRUE(screen->ListWs->isVisible());
    QTest::mouseClick(field(1)->Img, Qt::LeftButton);
    EXPECT_FALSE(screen->ListWs->isVisible());

    screen->calls.clear();
    // Only the window's name changes, so the name alone must be enough to make the same click do
    // nothing. Names are padded with blanks to 20 characters here.
    screen->state.win_name = QStringLiteral("OTHER_WINDOW").leftJustified(20);
    QTest::mouseClick(field(1)->Img, Qt::LeftButton);
    EXPECT_TRUE(screen->calls.isEmpty()) << "not the main window's active window";

    screen->setSadotPictureProperty(1, false);
    EXPECT_EQ(field(1)->ImgMousePointer(), 0);
    EXPECT_TRUE(field(1)->ImgMouseIcon().isNull());
}

TEST_F(FormFieldEvents, TypingIntoAFastFindFieldStartsTheListUnlessTheProgramSkipsIt) {
    form({FieldDef(), FieldDef()});
    screen->arr_sade[0].fast_find_sql = QStringLiteral("select code from items");
    stationSettings().sw_find_with_ws = true;
    focus(1);
    type(1, QStringLiteral("ab"));
    // Each character starts a new search with the text so far: "a" and then "ab".
    EXPECT_EQ(screen->calls.filter(QStringLiteral("RiseFastFindOnSade")),
              (QStringList{QStringLiteral("RiseFastFindOnSade 1 a"), QStringLiteral("RiseFastFindOnSade 1 ab")}));
    screen->calls.clear();
    // Setting the text from the program raises the same change as typing. The flag swallows one
    // such change and is cleared by it, so it has to be set again before each change that should
    // not search.
    screen->state.sw_skip_fast_find = true;
    field(1)->setText(QStringLiteral("abc"));
    EXPECT_TRUE(screen->calls.isEmpty());
    EXPECT_FALSE(screen->ListWs->isVisible());
    EXPECT_FALSE(screen->state.sw_skip_fast_find) << "skipped once";
    // The station setting is still on; field 2 gets no list because its definition has no query.
    focus(2);
    type(2, QStringLiteral("x"));
    EXPECT_TRUE(screen->calls.filter(QStringLiteral("RiseFastFindOnSade")).isEmpty()) << "no fast find there";
}

TEST_F(FormFieldEvents, LeavingAFieldWithoutEnterShowsTheRecordsValueAgain) {
    FieldDef number;
    number.type = QStringLiteral("5");
    number.format = QStringLiteral("#,##&.&&");
    form({number, FieldDef()});
    // The grid cell holds the record's value and the field only shows it. The typed "77" is never
    // sent, so leaving with Tab reads the cell again and formats 1234.5 as "1,234.50".
    flex().setTextMatrix(1, 1, QStringLiteral("1234.5"));
    focus(1);
    type(1, QStringLiteral("77"));
    EXPECT_EQ(screen->txt_curr_text->text(), QStringLiteral("77"));
    press(1, Qt::Key_Tab);
    EXPECT_EQ(field(1)->Text(), QStringLiteral("1,234.50"));
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(FormFieldEvents, EnterInTheKeyCatcherAfterAHostMessageGivesTheFieldTheFocusBack) {
    form({FieldDef(), FieldDef()});
    FoundationState& f = foundationState();
    // The state in which the catcher holds the focus: the flag says so, and the control name and
    // row say where the focus goes back to. For a form field the row is the field number, here 2.
    f.sw_txt_max = true;
    f.g_buffer_focus_ctl = QStringLiteral("sadot");
    f.g_buffer_focus_row = 2;
    screen->txtMax->setFocus();
    QTest::keyClick(screen->txtMax, Qt::Key_Return);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), box(2));
    EXPECT_FALSE(f.sw_txt_max);
    EXPECT_TRUE(screen->txtMax->text().isEmpty()) << "Enter is no character of the catcher";
}

TEST_F(FormFieldEvents, APickedValueAndTheDefaultRowFollowTheView) {
    form({FieldDef(), FieldDef()}, 3);
    // In the form the current field decides both results: where a picked value lands and which row
    // number is filled in.
    screen->paging.curr_col_sade = 2;
    screen->update_current_text_cell(QStringLiteral("picked"));
    EXPECT_EQ(field(2)->Text(), QStringLiteral("picked"));
    QString row;
    screen->update_w_row(row);
    EXPECT_EQ(row, QStringLiteral("2")) << "the form's row is its current field";

    screen->state.sw_show = QStringLiteral("zar");
    // In the grid view the current cell takes over that role, here row 2, column 1.
    flex().setRow(2);
    flex().setCol(1);
    screen->update_current_text_cell(QStringLiteral("cell"));
    // Emptied first, because update_w_row fills in only an empty row. The "2" left from the form
    // equals the result expected here and would hide a call that did nothing.
    row.clear();
    screen->update_w_row(row);
    EXPECT_EQ(flex().TextMatrix(2, 1), QStringLiteral("cell"));
    EXPECT_EQ(row, QStringLiteral("2")) << "the grid's row is its current row";
    QString given = QStringLiteral("7");
    screen->update_w_row(given);
    EXPECT_EQ(given, QStringLiteral("7")) << "a row given stays";
}

} // namespace
} // namespace veltra
