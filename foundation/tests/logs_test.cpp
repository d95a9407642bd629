/*
 * Runs the log writers and the session's send path against files in a test folder and compares
 * what lands on disk. The tests set switches and fields in the shared foundation and session
 * state, call a writer or send_data, then read the file back as bytes or text. Records that leave
 * the session are caught in a list by a recording writer, so what is logged and what is sent can
 * be checked apart.
 */
#include "foundation_test_support.h"
#include "mdl_system.h"

#include <QDate>
#include <QFile>

namespace veltra {
namespace {

using testing::FoundationTest;

class LogsTest : public FoundationTest {};

TEST_F(LogsTest, TheSocketLogIsWrittenOnlyWithItsSwitch) {
    const QString path = foundationState().path_comm_log;
    // The flag tells whether the call ends the line. False writes a quoted field and a comma and
    // leaves the line open; true puts a bar before the text and closes the line with CR LF.
    write_to_socket_log(QStringLiteral("12:00:00:7 - VB"), false);
    write_to_socket_log(QStringLiteral("KEY"), true);
    EXPECT_FALSE(QFile::exists(path));

    sessionState().sw_log_to_file = true;
    write_to_socket_log(QStringLiteral("12:00:00:7 - VB"), false);
    write_to_socket_log(QStringLiteral("OPEN \"x\" שלום"), true);
    write_to_socket_log(QStringLiteral("12:00:01:120 ARE YOU STILL THERE - 4GL"), true);
    // Compared as bytes because the encoding matters: the four Hebrew letters take one byte each,
    // as in Windows-1255. Quotes inside a field are doubled, so "x" becomes ""x"". The last call
    // had no open line before it and makes a line of one field.
    EXPECT_EQ(testing::readFileBytes(path),
              QByteArray("\"12:00:00:7 - VB\",\"|OPEN \"\"x\"\" \xF9\xEC\xE5\xED\"\r\n"
                         "\"|12:00:01:120 ARE YOU STILL THERE - 4GL\"\r\n"));
}

TEST_F(LogsTest, TheMessageLogHoldsEverySentRecordButNeverThePassword) {
    const QString path = foundationState().path_msg_log;
    frm_tikshoret session;
    QList<ClientRecord> sent;
    bool closed = false;
    session.setRecordWriter(std::make_unique<testing::RecordingWriter>(&sent, &closed));
    sessionState().hidden_password = QStringLiteral("Xq3#9");

    session.send_data(QStringLiteral("OK"), QStringLiteral("a"), QString(), QString(), QString());
    EXPECT_FALSE(QFile::exists(path)) << "off without /Z";

    sessionState().sw_msg_log = true;
    session.send_data(QStringLiteral("OK"), QStringLiteral("FLD"), QStringLiteral("3"), QStringLiteral("v"), QString());
    // The op is the hidden password padded to ten characters. The log shows blanks in its place,
    // while the record sent keeps the real text.
    session.send_data(QStringLiteral("Xq3#9     "), QStringLiteral("dana"), QStringLiteral("כ"), QStringLiteral("01"),
                      QString());
    // The last argument forces the send; without it an OK is logged but held back.
    session.send_data(QStringLiteral("OK"), QString(), QString(), QString(), QString(), true);
    EXPECT_EQ(fileText(path), QStringLiteral("\"VB=====OP=>OK OBJ=>FLD OBJ_NUM=>3 DATA=>v\"\r\n"
                                             "\"VB=====OP=>           OBJ=>dana OBJ_NUM=>כ DATA=>01\"\r\n"
                                             "\"VB=====OP=>OK OBJ=> OBJ_NUM=> DATA=>\"\r\n"));
    EXPECT_FALSE(testing::readFileBytes(path).contains("Xq3#9"));
    // An unforced OK reaches nobody; the login and a forced OK go out.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].op, QStringLiteral("Xq3#9     "));
    EXPECT_EQ(sent[1].op, QStringLiteral("OK"));
    // The switch is text, not a bool, so the comparison is with the word True.
    EXPECT_EQ(sessionState().sw_wait_host, QStringLiteral("True"));
    EXPECT_TRUE(session.tmr_stop_process.isActive());
}

TEST_F(LogsTest, NothingGoesOutOnAClosedLink) {
    frm_tikshoret session;
    QList<ClientRecord> sent;
    bool closed = false;
    session.setRecordWriter(
        std::make_unique<testing::RecordingWriter>(&sent, &closed, RecordWriter::kClosed));
    // KEY is used since an unforced OK would be held back even on an open link and prove nothing.
    session.send_data(QStringLiteral("KEY"), QString(), QString(), QString(), QString());
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_FALSE(session.tmr_stop_process.isActive());
}

TEST_F(LogsTest, TheFastFindLogStartsWithItsHeading) {
    sessionState().login_user = QStringLiteral("  dana  ");
    sessionState().curr_knisa = QStringLiteral("55");
    write_to_fast_find_log(QStringLiteral("fmt"), QStringLiteral("sade"), QStringLiteral("select 1"),
                           QStringLiteral("select \"2\""), QStringLiteral("ORA-00942"));
    write_to_fast_find_log(QStringLiteral("f2"), QString(), QString(), QString(), QString());
    const QStringList lines = fileText(foundationState().g_fast_find_log_path).split(QStringLiteral("\r\n"));
    // Heading, two records and the empty piece after the last CR LF make four, so the second write
    // added no second heading.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral(R"("User","Date","Hour","Knisa","Format","sade","Sql1","Sql2","Error")"));
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yy"));
    // The hour is matched by shape only, as the clock moves on. The user name is expected without
    // its outer blanks.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\"dana\",\"") + QRegularExpression::escape(today) +
                                   QStringLiteral("\",\"\\d\\d:\\d\\d:\\d\\d\",\"55\",\"fmt\",\"sade\",\"select 1\","
                                                  "\"select \"\"2\"\"\",\"ORA-00942\"$"))
                    .match(lines[1])
                    .hasMatch())
        << lines[1].toStdString();
    // Empty arguments still write "" so that each record keeps its nine columns.
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("\"f2\",\"\",\"\",\"\",\"\"")));
}

TEST_F(LogsTest, AnUnwritableFolderLosesTheRecordQuietly) {
    foundationState().path_err_log = folders.temp() + QStringLiteral("no/such/folder/err.z2u");
    write_to_err_doc(5, QStringLiteral("x"));
    // The missing folder is not created, and the failure raises no message box.
    EXPECT_FALSE(QFile::exists(foundationState().path_err_log));
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace
} // namespace veltra
