// The help-desk request form, opened from the main window's help menu and
// filled as a user fills it: its checks, the requester's details kept in the
// station file, the fields of each kind of problem, the request file (read
// back by Python's csv reader in the Windows Hebrew code page), the HTML
// summary, and both mails at a local SMTP sink, read back as a mail reader
// parses them.

#include "delivery_test_support.h"

#include "GetGlobalsModule.h"
#include "directory_user.h"
#include "frmServiceRequests.h"
#include "program_info.h"
#include "session_state.h"
#include "station_settings.h"

#include "codepage/codepage.h"
#include "profile/profile_file.h"
#include "security/security.h"
#include "testing/interface_language.h"
#include "vb/vb_clock.h"

#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

using namespace veltra;
using veltra::testing::DeliveryTest;
using veltra::testing::SmtpSink;

namespace {

// Two fixtures open the form through the main window's own menu command, fill its boxes and check
// what it shows, stores and sends. SetUp fixes the clock, the login and the company fields, so the
// file name, the CSV columns and the HTML cells are known text. Boxes shown on the way collect in
// the base fixture's list, which a test clears before a second send, so that it compares the
// latest one alone. A mail test calls startSink before helpDeskSettings, as the settings take
// their port and certificate file from the sink.
const QString kHelpDeskAccount = QStringLiteral("helpdesk@veltra.test");
// Differs from the account, so a mail sent to the login address in place of the mailbox fails the
// recipient check.
const QString kHelpDeskMailbox = QStringLiteral("requests@veltra.test");

class HelpDeskRequest : public DeliveryTest {
protected:
    VORIREV* main = nullptr;

    void SetUp() override {
        DeliveryTest::SetUp();
        // The login is held padded to 20 characters, while the tests expect a bare dana in the
        // file name, the CSV and the summary: the padding has to be cut on the way.
        sessionState().login_user = QStringLiteral("dana").leftJustified(20);
        sessionState().host_version = QStringLiteral("4.2.1");
        // The blanks around the 7 tell two outputs apart: the CSV column is expected as 7 without
        // them, the summary cell with them.
        form->conc = QStringLiteral(" 7 ");
        form->hevra = QStringLiteral("02");
        form->shana = QStringLiteral("2026");
        // Holds an ampersand and angle brackets, so the summary's first row shows whether the
        // title is escaped.
        form->init_title = QStringLiteral("A&B <x>");
        // Single-digit month, day, hour, minute and second show that the stamp pads each to two
        // digits. As time stands still, two requests in one test get the same file name.
        vb::setClock([] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); });
        main = &VORIREV::get();
    }
    void TearDown() override {
        // The fixed clock is taken away first, then a form that is still open is deleted before
        // the base fixture takes down what it set up. After a test whose form has closed, loaded()
        // is null and the delete does nothing.
        vb::setClock({});
        delete frmServiceRequests::loaded();
        DeliveryTest::TearDown();
    }

    // The form as the help menu opens it.
    frmServiceRequests* openForm() {
        // The window is not modal, so trigger() returns with the form open and loaded() can give
        // it. The EXPECT below does not stop a test, which is why callers assert the pointer again
        // before using it.
        main->commands().item(QStringLiteral("MenuServiceRequest"))->trigger();
        frmServiceRequests* f = frmServiceRequests::loaded();
        EXPECT_NE(f, nullptr);
        return f;
    }
    // Typed into the box; a Hebrew text arrives as the keyboard's input
    // method gives it, whole.
    static void type(QLineEdit* box, const QString& text) {
        // Neither branch empties the box first: text goes in at the cursor. A caller that wants to
        // replace a value clears the box before the call.
        box->setFocus();
        // One character of 128 or above sends the whole text through insert(). A Hebrew name with
        // a comma and a blank is therefore inserted in one piece, not split between keys and
        // insert.
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(box, text);
        else
            box->insert(text);
    }
    static void send(frmServiceRequests* f) { QTest::mouseClick(f->cmdOpenServiceRequest, Qt::LeftButton); }
    // A request with the requester's three details typed.
    void fillRequester(frmServiceRequests* f) {
        // The comma makes the CSV writer quote this column, and the Hebrew letters make the file's
        // code page matter.
        type(f->txtUserName, QStringLiteral("כהן, משה"));
        type(f->txtPhone, QStringLiteral("03-5551234"));
        type(f->txtEmail, QStringLiteral("moshe@client.test"));
    }
    void writeDetailsFile(const QStringList& lines) { writeStation(QStringLiteral("dana"), lines); }
    QString detailsValue(const char* key) const {
        // The default text tells a key that was never written from one written empty.
        return profile::readString(QStringLiteral("ServiceRequest"), QString::fromLatin1(key), QStringLiteral("<none>"),
                                   stationPath(QStringLiteral("dana")));
    }

    // The help-desk settings of the installation for the sink, the
    // password sealed.
    void helpDeskSettings(const SmtpSink& sink, bool withMailbox = true) {
        const QString path = installation_settings_path();
        const QString section = QStringLiteral("ServiceRequest");
        profile::writeString(section, QStringLiteral("Server"), QStringLiteral("127.0.0.1"), path);
        profile::writeString(section, QStringLiteral("Account"), kHelpDeskAccount, path);
        // The password is sealed with the station settings folder as its second argument, and only
        // the sealed text goes into the settings file.
        const std::optional<QString> sealed =
            security::encrypt(QString::fromLatin1(SmtpSink::kPassword), station_settings_folder());
        // In a void helper this ends the helper alone: the calling test runs on, without a
        // password, mailbox or port set.
        ASSERT_TRUE(sealed);
        profile::writeString(section, QStringLiteral("Password"), *sealed, path);
        // The mail tests expect the address without this leading blank among the recipients.
        // Without withMailbox the key is left unwritten.
        if (withMailbox)
            profile::writeString(section, QStringLiteral("Mailbox"), QStringLiteral(" ") + kHelpDeskMailbox, path);
        // The cast keeps the port's sixteen bits, so a port above 32767 is stored as a negative
        // number: 40000 becomes -25536.
        stationSettings().g_gateway_port = int16_t(sink.port());
        // The variable belongs to the whole process, so each call replaces the certificate path of
        // an earlier sink.
        qputenv("VELTRA_SMTP_CA_FILE", sink.caFile().toUtf8());
    }
    // The trimmed login followed by the fixed clock as fourteen digits: 2026-03-04 05:06:07 gives
    // 20260304050607.
    QString requestFile() const {
        return folders.program() + QStringLiteral("ServiceRequest/dana20260304050607.csv");
    }
    // The rows of a CSV file in the Windows Hebrew code page, as Python's
    // csv module reads them.
    static QList<QStringList> csvRows(const QString& path) {
        // The path travels as an argument, so it needs no quoting inside the script. newline=''
        // hands the line ends to the csv module untouched, and json.dumps writes Hebrew as ASCII
        // escapes, so the console's encoding cannot change it.
        const QString json = veltra::testing::runProgram(
            QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import csv, json, sys\n"
                            "with open(sys.argv[1], newline='', encoding='cp1255') as f:\n"
                            "    print(json.dumps(list(csv.reader(f))))\n"),
             path});
        // When the script fails and prints no JSON, the list stays empty and the caller's check of
        // the row count fails.
        QList<QStringList> rows;
        for (const QJsonValue& row : QJsonDocument::fromJson(json.toUtf8()).array()) {
            QStringList cells;
            for (const QJsonValue& cell : row.toArray())
                cells << cell.toString();
            rows << cells;
        }
        return rows;
    }
    // The rows of the HTML summary, each row's cells as written.
    static QStringList htmlRows(const QString& html) {
        QStringList rows;
        // The match is lazy, so each row ends at its own closing tag. The dot does not match a
        // line feed, so a row with a raw line break inside would be missing from the list and
        // change the row count.
        static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"));
        for (auto it = row.globalMatch(html); it.hasNext();)
            rows << it.next().captured(1);
        return rows;
    }
    // Counts the result lines in the error document. A mail the server refused leaves one as well,
    // so a request with its confirmation adds two either way.
    int resultLines() const { return int(errorDocument().count(QStringLiteral(" -->Result of SendServiceRequest"))); }
};

// In the English interface, with the demo's catalogue beside the program,
// the window and its messages are English and it reads from the left.
TEST_F(HelpDeskRequest, TheEnglishInterfaceWithTheDemosCatalogue) {
    FoundationState& f = foundationState();
    const QString catalogue = folders.path(QStringLiteral("Caption.ini"));
    // The catalogue in the source tree is UTF-8, so it is recoded into the Hebrew code page before
    // it is written where the program will read it.
    veltra::testing::writeFileBytes(catalogue, codepage::encode(QString::fromUtf8(veltra::testing::readFileBytes(
                                           veltra::testing::sourceDir() + QStringLiteral("/app/catalogue/Caption.ini")))));
    // Path, language and direction are set before the form opens, since its captions and layout
    // are checked as soon as it is there.
    f.g_caption_ini_path = catalogue;
    f.g_language = QStringLiteral("english");
    f.sw_rtl = false;
    QStringList messages;
    msgbox::setAnswerer([&](const msgbox::Request& r) {
        // Title and text are joined so that the comparison at the end checks both, and also that
        // no second box followed.
        messages << r.title + QStringLiteral("|") + r.text;
        return int(msgbox::Ok);
    });
    frmServiceRequests* request = openForm();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(veltra::testing::hebrewCaptions(*request), QStringList());
    QStringList kinds;
    for (int i = 0; i < request->cmbSug->count(); ++i)
        kinds << request->cmbSug->itemText(i);
    EXPECT_EQ(kinds, (QStringList{"General", "In a report", "In input"}));
    // Nothing has been typed, so the first check, the one for the name, stops the request.
    send(request);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Open a service request|Your name is required")});
}

TEST_F(HelpDeskRequest, TheChecksComeInOrderEachWithItsMessageAndFocus) {
    // The station file exists but has no section for the form, so the boxes open empty and the
    // first save has to add the section.
    writeDetailsFile({QStringLiteral("[UserDefine]"), QStringLiteral("Host=h")});
    frmServiceRequests* f = openForm();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->isModal());
    EXPECT_EQ(f->cmbSug->currentText(), QStringLiteral("כללית")) << "a request always has a kind";
    // Each step fills the box the step before complained of and expects the complaint about the
    // next one. The first step fills nothing. Values stay in the boxes from step to step.
    const struct {
        QLineEdit* fill;
        const char* text;
        const char* message;
        QLineEdit* focus;
    } steps[] = {
        {nullptr, "", "חובה להקיש שם פונה", f->txtUserName},
        {f->txtUserName, "Dana", "חובה להקיש טלפון לחזרה", f->txtPhone},
        {f->txtPhone, "03-555", "חובה להקיש כתובת דואר לחזרה", f->txtEmail},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.message);
        if (s.fill)
            type(s.fill, QString::fromLatin1(s.text));
        // Blanks are no value.
        if (s.focus == f->txtEmail)
            type(f->txtEmail, QStringLiteral("   "));
        boxes.clear();
        send(f);
        ASSERT_EQ(boxTexts(), QStringList{QString::fromUtf8(s.message)});
        EXPECT_EQ(boxes[0].title, QStringLiteral("פתיחת קריאת שרות"));
        EXPECT_EQ(boxes[0].style, msgbox::Information | msgbox::RightToLeft);
        // The form's own focusWidget() gives its focused child even when the window is not the
        // active one, which a test run cannot count on.
        EXPECT_EQ(f->focusWidget(), s.focus);
        EXPECT_EQ(detailsValue("UserName"), QStringLiteral("<none>")) << "nothing kept before the checks pass";
    }

    // In a report, without the set that shows the problem: the details are
    // kept already when the message comes.
    f->txtEmail->clear();
    // The box was cleared because it still held the three blanks of the last step, so the stored
    // address is compared with exactly what is typed here.
    type(f->txtEmail, QStringLiteral("d@x.test"));
    // Details are stored after the requester's three checks and before the check of the chosen
    // kind. An empty set number therefore stops the request with the details kept but no request
    // folder made.
    f->cmbSug->setCurrentIndex(1);
    boxes.clear();
    send(f);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("חובה להקיש מספר סט")});
    EXPECT_EQ(f->focusWidget(), f->txtNumSet);
    EXPECT_EQ(detailsValue("UserName"), QStringLiteral("Dana"));
    EXPECT_EQ(detailsValue("Phone"), QStringLiteral("03-555"));
    EXPECT_EQ(detailsValue("Email"), QStringLiteral("d@x.test"));
    EXPECT_FALSE(QFileInfo::exists(folders.program() + QStringLiteral("ServiceRequest"))) << "nothing written";
    EXPECT_EQ(frmServiceRequests::loaded(), f) << "the window stays";
}

TEST_F(HelpDeskRequest, TheKeptDetailsLoadAndTheStationsOwnAddressIsNeverWritten) {
    writeDetailsFile({QStringLiteral("[ServiceRequest]"), QStringLiteral("UserName=דנה לוי"), QStringLiteral("Phone=03-1"),
                      QStringLiteral("Email=kept@x.test")});
    {
        frmServiceRequests* f = openForm();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->txtUserName->text(), QStringLiteral("דנה לוי"));
        EXPECT_EQ(f->txtPhone->text(), QStringLiteral("03-1"));
        EXPECT_EQ(f->txtEmail->text(), QStringLiteral("kept@x.test"));
        f->cmdCancel->click();
        // The closed form is deleted through a posted event, and no event loop runs here to
        // deliver it. Without this line loaded() would still give the old form, and the next
        // opening would not test a fresh one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmServiceRequests::loaded(), nullptr);
    }
    stationSettings().g_my_mail = QStringLiteral("own@station.test");
    frmServiceRequests* f = openForm();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->txtEmail->text(), QStringLiteral("own@station.test"));
    f->txtPhone->clear();
    type(f->txtPhone, QStringLiteral("04-2"));
    f->txtEmail->clear();
    type(f->txtEmail, QStringLiteral("typed@x.test"));
    // In a report with no set number, the send stops right after the details are stored. That
    // tests the storing alone, with no request file and no mail.
    f->cmbSug->setCurrentIndex(1);
    send(f);
    EXPECT_EQ(detailsValue("Phone"), QStringLiteral("04-2"));
    EXPECT_EQ(detailsValue("Email"), QStringLiteral("kept@x.test")) << "never written while the station names its own";
}

TEST_F(HelpDeskRequest, EachKindShowsItsOwnFields) {
    frmServiceRequests* f = openForm();
    ASSERT_NE(f, nullptr);
    // The kind decides about these two groups, each shown or hidden as a whole, while the third
    // list has to stay visible throughout.
    const QList<QWidget*> report{f->lblNumSet, f->txtNumSet};
    const QList<QWidget*> screen{f->lblTofes, f->txtTofes,  f->lblMoked,  f->txtMoked,    f->lblTeuda,
                                 f->txtTeuda, f->lblEntity, f->txtEntity, f->txtSugEntity};
    const QList<QWidget*> always{f->txtUserName, f->txtPhone, f->txtEmail, f->cmbSug, f->txtKnisa, f->txtDetails};
    const struct {
        int item;
        bool report, screen;
    } kinds[] = {{1, true, false}, {2, false, true}, {0, false, false}};
    // The general kind comes last because the form opens on it: coming back to it from another
    // kind shows that the fields are hidden again.
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.item);
        f->cmbSug->setCurrentIndex(k.item);
        for (QWidget* w : report)
            EXPECT_EQ(w->isVisible(), k.report) << w->objectName().toStdString();
        for (QWidget* w : screen)
            EXPECT_EQ(w->isVisible(), k.screen) << w->objectName().toStdString();
        for (QWidget* w : always)
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    }
    // As the main window opens it for a report or a screen: the kind and the
    // entry; another kind changes nothing.
    QString kind = QStringLiteral("2"), entry = QStringLiteral("K77");
    // The kind is the index in the list as text, so 2 selects the third item and brings up the
    // screen fields.
    f->ShowControlsAtStart(kind, entry);
    EXPECT_EQ(f->cmbSug->currentIndex(), 2);
    EXPECT_EQ(f->txtKnisa->text(), QStringLiteral("K77"));
    EXPECT_TRUE(f->txtTofes->isVisible());
    kind = QStringLiteral("5");
    entry = QStringLiteral("K88");
    // The list ends at index 2, so kind 5 matches no item, and the entry is ignored along with it:
    // K77 stays and K88 is not taken.
    f->ShowControlsAtStart(kind, entry);
    EXPECT_EQ(f->cmbSug->currentIndex(), 2);
    EXPECT_EQ(f->txtKnisa->text(), QStringLiteral("K77"));
}

TEST_F(HelpDeskRequest, TheRequestFileIsOneLineOfEighteenColumnsInTheHebrewCodePage) {
    frmServiceRequests* f = openForm();
    ASSERT_NE(f, nullptr);
    fillRequester(f);
    f->cmbSug->setCurrentIndex(2);
    type(f->txtKnisa, QStringLiteral("K12"));
    type(f->txtTofes, QStringLiteral("ט\"ז"));
    type(f->txtEntity, QStringLiteral("1001"));
    f->txtDetails->setPlainText(QStringLiteral("a \"b\"\nc"));
    // An earlier request of the same second is replaced.
    QDir().mkpath(folders.program() + QStringLiteral("ServiceRequest"));
    // The old file has two lines under the same name. Had the new request been appended, the count
    // of line ends below would be three.
    writeText(requestFile(), QStringLiteral("old\r\nlines\r\n"));

    const QString path = f->WriteServiceRequestCsv();
    EXPECT_EQ(path, requestFile());
    const QByteArray bytes = veltra::testing::readFileBytes(path);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // The two counts belong together: one CRLF pair and one line feed in all mean that the line
    // feed typed in the details did not reach the file.
    EXPECT_EQ(bytes.count("\r\n"), 1);
    EXPECT_EQ(bytes.count('\n'), 1) << "one line";
    EXPECT_TRUE(bytes.contains(codepage::encode(QStringLiteral("כהן, משה")))) << "in the code page";
    // The details a "b", line feed, c first get a blank for the break, then each quote is doubled
    // and the column is wrapped in quotes.
    EXPECT_TRUE(bytes.endsWith(",\"a \"\"b\"\" c\"\r\n")) << bytes.toStdString();

    const ProgramVersion v = programVersion();
    const QList<QStringList> rows = csvRows(path);
    ASSERT_EQ(rows.size(), 1);
    // A box left empty still takes its column, which keeps the count at eighteen and the details
    // at index 17. The kind is written as its list index, here 2, not as its caption.
    EXPECT_EQ(rows[0], (QStringList{"7", "02", "2026", "dana",
                                    QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision), "4.2.1",
                                    "כהן, משה", "03-5551234", "moshe@client.test", "2", "K12", "", "ט\"ז", "", "",
                                    "", "1001", "a \"b\" c"}));

    // Every kind of line break becomes one blank.
    const struct {
        const char* details;
        const char* column;
    } breaks[] = {{"1\r\n2", "1 2"}, {"1\r2", "1 2"}, {"1\n\n2", "1  2"}};
    // A CRLF pair counts as one break and gives one blank, while two line feeds give two, as
    // neighbouring breaks are not merged. Each round overwrites the same file.
    for (const auto& b : breaks) {
        f->txtDetails->setPlainText(QString::fromLatin1(b.details));
        f->WriteServiceRequestCsv();
        const QList<QStringList> again = csvRows(path);
        ASSERT_EQ(again.size(), 1) << b.column;
        // value() gives an empty text when the row is too short, so a lost column fails the
        // comparison instead of reading past the end.
        EXPECT_EQ(again[0].value(17), QString::fromLatin1(b.column));
    }
}

TEST_F(HelpDeskRequest, TheSummaryEscapesEveryValueAndLaysOutTheRowsOfTheKind) {
    frmServiceRequests* f = openForm();
    ASSERT_NE(f, nullptr);
    fillRequester(f);
    f->txtUserName->setText(QStringLiteral("<b>Moshe</b> & \"co\""));
    f->txtDetails->setPlainText(QStringLiteral("line one\n<i>two</i>  end"));

    // The kind is still the general one the form opened with, so this summary has ten rows. Either
    // other kind adds one more before the details.
    const QString general = f->BuildServiceRequestHtml();
    EXPECT_TRUE(general.startsWith(QStringLiteral("<html dir='rtl'><head><title></title></head>"
                                                  "<body style='font-family:Arial;color:black;font-size:10pt'><table>")));
    QStringList rows = htmlRows(general);
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows[0], QStringLiteral("<td colspan='11'>ישנה קריאת שרות מלקוח A&amp;B &lt;x&gt;.</td>"));
    // Four pairs of caption and value with three spacers make eleven cells, the width the full
    // rows span with colspan 11.
    EXPECT_EQ(rows[2], QStringLiteral("<td>קונצרן:</td><td> 7 </td><td style='width:20px'>&nbsp;</td><td>חברה:</td>"
                                      "<td>02</td><td style='width:20px'>&nbsp;</td><td>שנה:</td><td>2026</td>"
                                      "<td style='width:20px'>&nbsp;</td><td>משתמש:</td><td>dana</td>"));
    EXPECT_TRUE(rows[5].startsWith(QStringLiteral("<td>שם הפונה:</td><td colspan='4'>&lt;b&gt;Moshe&lt;/b&gt; &amp; "
                                                  "&quot;co&quot;</td>")));
    EXPECT_EQ(rows[7], QStringLiteral("<td>הבעיה היא:</td><td>כללית</td><td style='width:20px'>&nbsp;</td>"
                                      "<td colspan='9'>&nbsp;</td>"));
    EXPECT_EQ(rows[8], QStringLiteral("<td colspan='11'>פרטי הבעיה:</td>")) << "no row of the kind";
    // Values are escaped before blanks and breaks turn into markup; the other way round, the
    // inserted &nbsp; would be escaped too and show as text. Both blanks before end are kept, one
    // &nbsp; for each.
    EXPECT_EQ(rows[9], QStringLiteral("<td colspan='11'>line&nbsp;one<br/>&lt;i&gt;two&lt;/i&gt;&nbsp;&nbsp;end</td>"));

    // The kind is chosen before typing because the screen fields are hidden under the general
    // kind.
    f->cmbSug->setCurrentIndex(2);
    type(f->txtKnisa, QStringLiteral("K12"));
    type(f->txtTofes, QStringLiteral("T1"));
    type(f->txtMoked, QStringLiteral("M<2>"));
    type(f->txtTeuda, QStringLiteral("D3"));
    type(f->txtSugEntity, QStringLiteral("acct"));
    type(f->txtEntity, QStringLiteral("1001"));
    rows = htmlRows(f->BuildServiceRequestHtml());
    ASSERT_EQ(rows.size(), 11);
    // The entry takes two cells of its own, so the filler at the end shrinks from nine columns to
    // seven.
    EXPECT_EQ(rows[7], QStringLiteral("<td>הבעיה היא:</td><td>בקלט</td><td style='width:20px'>&nbsp;</td>"
                                      "<td> בכניסה - </td><td>K12</td><td colspan='7'>&nbsp;</td>"));
    EXPECT_EQ(rows[8], QStringLiteral("<td colspan='11'>טופס: T1 מוקד: M&lt;2&gt; תעודה: D3 בישות: acct - 1001</td>"));

    // The screen fields still hold T1 and the rest, but the row count stays at eleven and the
    // kind's row names the set alone: values of a kind no longer chosen are left out.
    f->cmbSug->setCurrentIndex(1);
    type(f->txtNumSet, QStringLiteral("S9"));
    rows = htmlRows(f->BuildServiceRequestHtml());
    ASSERT_EQ(rows.size(), 11);
    EXPECT_EQ(rows[8], QStringLiteral("<td colspan='11'>ניתן לבדוק את התקלה בסט מספר - S9</td>"));
}

class HelpDeskMail : public HelpDeskRequest {
protected:
    // Null until startSink runs, so a test calls that before it reads the sink or passes it on.
    std::unique_ptr<SmtpSink> sink;
    void TearDown() override {
        // The sink works in a folder the fixture provides, so it is stopped before the base
        // fixture takes its folders down.
        sink.reset();
        HelpDeskRequest::TearDown();
    }
    // Every mail is accepted when no subject is given. A subject to refuse is handed over before
    // start(), so the rule holds from the first mail on.
    void startSink(const QString& refused = QString()) {
        sink = std::make_unique<SmtpSink>(folders.path(QStringLiteral("sink")), QStringLiteral("starttls"),
                                          kHelpDeskAccount);
        if (!refused.isEmpty())
            sink->refuseSubject(refused);
        ASSERT_TRUE(sink->start()) << sink->error().toStdString();
    }
    // No log of the client holds the password.
    void expectNoPasswordInLogs() const {
        // The bytes are read as Latin-1, one character for each, so Hebrew text or a damaged line
        // cannot hide the password through a failed decoding.
        for (const QString& log : {foundationState().path_err_log, foundationState().path_comm_log,
                                   foundationState().path_msg_log, requestFile()})
            EXPECT_FALSE(QString::fromLatin1(veltra::testing::readFileBytes(log)).contains(QString::fromLatin1(SmtpSink::kPassword)))
                << log.toStdString();
    }
};

TEST_F(HelpDeskMail, TheRequestAndItsConfirmationGoToTheHelpDeskMailbox) {
    startSink();
    helpDeskSettings(*sink);
    // Both logs have to exist before the send: a log that is present is attached after the request
    // file. The fault written next creates the error document.
    writeText(foundationState().path_comm_log, QStringLiteral("socket log"));
    write_err_doc_line(0, QStringLiteral("an earlier fault"));
    frmServiceRequests* f = openForm();
    ASSERT_NE(f, nullptr);
    fillRequester(f);
    f->txtDetails->setPlainText(QStringLiteral("the report\nstops"));
    send(f);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("קריאת השירות נשלחה לטוברל")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmServiceRequests::loaded(), nullptr) << "the window closes";

    const QList<QJsonObject> mails = sink->messages(2);
    ASSERT_EQ(mails.size(), 2);
    const QJsonObject& request = mails[0];
    EXPECT_TRUE(request["tls_at_login"].toBool());
    EXPECT_EQ(request["login"].toString(), kHelpDeskAccount);
    EXPECT_EQ(request["from"].toString(), QStringLiteral("Service Request <") + kHelpDeskAccount + QLatin1Char('>'));
    EXPECT_EQ(SmtpSink::recipients(request), QStringList{kHelpDeskMailbox});
    // The sender is the shared account, so the requester's address appears as the reply address,
    // which lets the help desk answer the person who asked.
    EXPECT_EQ(request["reply_to"].toString(), QStringLiteral("moshe@client.test"));
    EXPECT_EQ(request["subject"].toString(), QStringLiteral("ServiceRequest"));
    EXPECT_EQ(request["body_type"].toString(), QStringLiteral("text/html"));
    EXPECT_TRUE(request["body"].toString().contains(QStringLiteral("the&nbsp;report<br/>stops")));
    EXPECT_EQ(SmtpSink::attachmentNames(request),
              (QStringList{"dana20260304050607.csv", "aaaa.z2u", "err_veltra_Z2U.z2u"}));
    EXPECT_EQ(veltra::testing::readFileBytes(SmtpSink::attachmentPaths(request).value(0)), veltra::testing::readFileBytes(requestFile()));

    const QJsonObject& confirmation = mails[1];
    EXPECT_EQ(confirmation["subject"].toString(), QStringLiteral("Service call was received"));
    EXPECT_EQ(confirmation["from"].toString(), QStringLiteral("Tovrel Help Desk <") + kHelpDeskAccount + QLatin1Char('>'));
    // The confirmation goes to the same mailbox, not to the requester's address, and carries no
    // attachment.
    EXPECT_EQ(SmtpSink::recipients(confirmation), QStringList{kHelpDeskMailbox});
    EXPECT_TRUE(confirmation["body"].toString().contains(QStringLiteral("Please Do Not Replay to this message")));
    EXPECT_TRUE(SmtpSink::attachmentNames(confirmation).isEmpty());
    EXPECT_EQ(resultLines(), 2);
    expectNoPasswordInLogs();

    // Without the logs the request file goes alone.
    QFile::remove(foundationState().path_comm_log);
    // Removed only now, because the count of result lines and the search for the password read
    // this document.
    QFile::remove(foundationState().path_err_log);
    f = openForm();
    ASSERT_NE(f, nullptr);
    fillRequester(f);
    send(f);
    // The sink keeps the first two mails, so the second request is awaited as a total of four and
    // found at index 2.
    const QList<QJsonObject> more = sink->messages(4);
    ASSERT_EQ(more.size(), 4);
    EXPECT_EQ(SmtpSink::attachmentNames(more[2]), QStringList{"dana20260304050607.csv"});
}

TEST_F(HelpDeskMail, ARefusedConfirmationOrAMissingMailboxLeavesTheRequestNotSent) {
    // Only the confirmation has this subject, so the request is accepted and the second mail
    // fails.
    startSink(QStringLiteral("Service call was received"));
    helpDeskSettings(*sink);
    frmServiceRequests* f = openForm();
    ASSERT_NE(f, nullptr);
    fillRequester(f);
    send(f);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("קריאת השירות לא נשלחה ,נא לפנות טלפונית לטוברל")});
    // Delivers a deletion the form may have posted. Without it a form about to close would still
    // be loaded, and the next check would pass wrongly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmServiceRequests::loaded(), f) << "the window stays with everything typed";
    EXPECT_EQ(f->txtUserName->text(), QStringLiteral("כהן, משה"));
    EXPECT_EQ(sink->messages(1).size(), 1) << "the request itself went";
    // The accepted request and the refused confirmation each left a result line, though the sink
    // holds one mail.
    EXPECT_EQ(resultLines(), 2);
    expectNoPasswordInLogs();

    // A mailbox the installation does not name: nothing is sent, and the
    // error document names the key.
    profile::writeString(QStringLiteral("ServiceRequest"), QStringLiteral("Mailbox"), QString(),
                         installation_settings_path());
    // The second send uses the same window with nothing typed again, so the box list is emptied to
    // compare the new message alone.
    boxes.clear();
    send(f);
    // The box comes once the request was given up: a mail sent for it
    // would be in the sink before it.
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("קריאת השירות לא נשלחה ,נא לפנות טלפונית לטוברל")});
    EXPECT_EQ(sink->messages(1, 0).size(), 1) << "nothing more";
    // The missing mailbox is found before a mail is tried, so the count stays at the two lines of
    // the first send.
    EXPECT_EQ(resultLines(), 2);
    EXPECT_TRUE(errorDocument().contains(QStringLiteral("[ServiceRequest] Mailbox of installation.ini is missing")));
    expectNoPasswordInLogs();
}

} // namespace
