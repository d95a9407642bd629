// The statements of the web-service list, as the host database receives
// them (read from the stand-in service's trace) and as it answers them.

#include "row_picker_test_support.h"

#include "error_document/error_document.h"

#include <QRegularExpression>

using namespace veltra;
using namespace veltra::testing;

namespace {

// Collects error document records while it lives, each as the number, a blank and the text. The
// writer is global and holds this object's address, so keep one at a time and do not copy it.
struct ErrorDocument {
    QStringList records;
    ErrorDocument() {
        error_document::setWriter([this](int number, const QString& text) {
            records.append(QString::number(number) + QLatin1Char(' ') + text);
        });
    }
    // Without this a later record would be written into a destroyed object.
    ~ErrorDocument() { error_document::setWriter({}); }
};

} // namespace

// BuildSqlCmd only joins text, so a list without client or service is enough here. The texts are
// compared character by character, including the two blanks before From, where one fragment ends
// with a blank and the next begins with one.
TEST(RowPickerStatements, CodeTableStatementIsJoinedExactlyWithQuotesDoubledAndBlanksKept) {
    RowPickerWs list;
    struct Case {
        QString conc, hevra, tavla, key, expected;
    };
    // The group '2' with its own quotes becomes '''2''': each inner quote doubled, plus the
    // enclosing pair. The blanks around 1 stay.
    const Case cases[] = {
        {"1", "2", "tbl", "kod", "select kod, FixTeur(teur) as teur, eteur  From tbl Where conc = '1' AND hevra = '2'"},
        {"a'b", "2", "tbl", "kod", "select kod, FixTeur(teur) as teur, eteur  From tbl Where conc = 'a''b' AND hevra = '2'"},
        {" 1 ", "'2'", "schema.t_1", "_k9",
         "select _k9, FixTeur(teur) as teur, eteur  From schema.t_1 Where conc = ' 1 ' AND hevra = '''2'''"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.BuildSqlCmd(c.conc, c.hevra, c.tavla, c.key), c.expected);
}

// Table and column names are spliced in without quotes, so BuildSqlCmd takes only plain names,
// with a schema prefix allowed for the table. Refused here are separators, blanks, dashes, an
// empty name, a leading digit and Hebrew letters.
TEST(RowPickerStatements, ATableOrColumnThatIsNotAPlainNameIsRefusedWithAnErrorDocumentRecord) {
    ErrorDocument doc;
    RowPickerWs list;
    const QString refused[][2] = {{"tbl; drop", "kod"}, {"tbl", "kod, pwd"}, {"", "kod"}, {"1tbl", "kod"},
                                  {"tbl", "kod--"}, {"t bl", "kod"}, {"tbl", "קוד"}};
    for (const auto& names : refused) {
        // Emptied for each pair, so the count of 1 below belongs to a single refusal.
        doc.records.clear();
        EXPECT_EQ(list.BuildSqlCmd("1", "2", names[0], names[1]), QString()) << names[0].toStdString();
        ASSERT_EQ(doc.records.size(), 1);
        EXPECT_TRUE(doc.records[0].contains(QStringLiteral("-->at RowPickerWs:BuildSqlCmd")));
    }
}

// A refused name ends the fill before anything is sent, without an error to the caller. The
// recordset it leaves can still be shown and counts as having no rows.
TEST(RowPickerStatements, ARefusedCodeTableReachesNoServiceAndLeavesAnEmptyResult) {
    ErrorDocument doc;
    auto service = startService();
    auto list = connectedList(service->url());
    // Takes away what the service has received so far, so the next call returns only what the fill
    // sends.
    service->takeStatements();
    list->FillGlobalAdoWteurEteurFromParms("1", "1", "kod_ir; drop table kod_ir", "kod");
    EXPECT_EQ(service->takeStatements(), QStringList());
    EXPECT_EQ(doc.records.size(), 1);
    // "%" matches every row, so the message line comes from the empty result and not from the
    // filter.
    list->FillListWteurFromGlobalAdo("%");
    EXPECT_EQ(lines(*list), QStringList{"No Data Found ..."});
}

// Checks the exact text the service receives and then the rows it answers. A check that is on
// travels as 0 and one that is off as 100, so this list's settings appear as 0,100 at the end of
// the function call.
TEST(RowPickerStatements, FormatLookupDefinitionsCarryTheChecksAndRunOnTheHostDatabase) {
    auto service = startService();
    auto list = connectedList(service->url()); // closed objects checked, permissions not
    service->takeStatements();
    const QString head = "SELECT a.tavla_iturit,a.sug_iturit,a.where_str,a.key_1,a.key_2,a.key_3,a.seder,"
                         "b.tavla_sade,fixteur(b.sade) sade";
    const QString tail = " FROM ect57 a inner join ect23 b ON a.format = b.format AND a.makor_sade = b.makor_sade"
                         " AND a.seder = b.seder AND a.sade = b.sade WHERE a.format = 'DEMO01'"
                         " AND a.tavla_iturit IS NOT null AND a.makor_sade = '0' AND a.sug_iturit IN ('KOD','SUG','OTHER')";

    bool with = true;
    // Blanks around the company, group and format are given on purpose; the expected statement has
    // them trimmed.
    RecordsetPtr rs = list->GetFieldsIturitSql(" 1 ", "1 ", " DEMO01", with);
    EXPECT_EQ(service->takeStatements(),
              QStringList{head + ",get_iturit_sql_statement('1','1',a.format,b.tavla_sade,NULL,NULL,0,100) ituritSql" +
                          tail});
    ASSERT_TRUE(rs->isOpen());
    ASSERT_EQ(rs->RecordCount(), 3);
    // Fields count from 0: the nine columns of head are 0 to 8, so the looked-up statement is
    // field 9.
    EXPECT_EQ(rs->fieldName(9), QStringLiteral("ituritSql"));
    EXPECT_EQ(rs->Value("tavla_sade").toString(), QStringLiteral("lakoach.kod_ir"));
    EXPECT_EQ(rs->Value("ituritSql").toString(),
              QStringLiteral("select kod, FixTeur(teur) as teur, eteur From kod_ir Where conc = '1' AND hevra = '1' "
                             "AND sagur = 0"));

    // Now the tenth column is a count of ect571 rows instead of a built statement, and company and
    // group no longer occur in the text.
    with = false;
    rs = list->GetFieldsIturitSql("1", "1", "DEMO01", with);
    EXPECT_EQ(service->takeStatements(),
              QStringList{head + ",(SELECT Count(*) FROM ect571 WHERE ect571.format= a.format AND ect571.seder = "
                                 "a.seder) cEct571" + tail});
    ASSERT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->Value("cEct571").toInt(), 2);
}

// Runs with both checks reversed, so the codes appear as 100,0, and a swap of the two arguments
// would show.
TEST(RowPickerStatements, QueryParameterDefinitionsTrimAndQuoteEveryValue) {
    auto service = startService();
    auto list = connectedList(service->url());
    bool sagur = false, harshot = true; // closed objects not checked, permissions checked
    QString url = service->url();
    // The flags are given together with the address, and the list connects again afterwards,
    // before any statement is sent.
    list->SetWsUrl(url, sagur, harshot);
    QString dbase = kDbase, user = kUser, pwd = kPassword;
    ASSERT_TRUE(list->SetConnect(dbase, user, pwd));
    service->takeStatements();
    const QString head = "SELECT tavla_iturit,sug_iturit,where_str,key_iturit key_1,NULL key_2,NULL key_3,"
                         "mis_ratz seder,'parm_'||mis_ratz tavla_sade,fixteur(teur_sade) sade";
    // who is the user name as it stands in the SQL, so a quote in it must already be doubled by
    // the caller.
    const auto tail = [](const QString& who) {
        return " From ect87 WHERE conc IN ('0','1') AND hevra IN ('0','1') AND user_name IN ('" + who +
               "',' ') AND knisa='00011' AND mis_sheilta='1'";
    };

    bool with = true;
    RecordsetPtr rs = list->GetShFieldsIturitSql("1", " 1", " demo ", "00011 ", "1", with);
    EXPECT_EQ(service->takeStatements(),
              QStringList{head +
                          ",CASE WHEN Trim(Upper(sug_iturit))= 'OTHER' THEN get_iturit_other('1','1',' ',"
                          "REPLACE(where_str,'\"',''''),tavla_iturit,key_iturit,' ',' ',100,0)"
                          " WHEN Trim(Upper(sug_iturit))= 'SUG' THEN get_iturit_sugim_kodim('1','1','SUG',tavla_iturit)"
                          " WHEN Trim(Upper(sug_iturit))= 'KOD' THEN get_iturit_kodim('1','1',tavla_iturit,100,0)"
                          " Else ' ' END ituritSql" +
                          tail("demo")});
    ASSERT_EQ(rs->RecordCount(), 3);
    QStringList parms, lookups;
    // Walks the recordset once from its first row; the lists keep the row order, which the indexes
    // below depend on.
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        parms.append(rs->Value("tavla_sade").toString());
        lookups.append(rs->Value("ituritSql").toString());
    }
    // Each name is 'parm_' joined with the row's mis_ratz, here 1 to 3.
    EXPECT_EQ(parms, (QStringList{"parm_1", "parm_2", "parm_3"}));
    EXPECT_TRUE(lookups[1].contains(QStringLiteral("sug = 'LAKOACH'")));
    EXPECT_TRUE(lookups[2].contains(QStringLiteral("From kod_mahlaka Where (sagur = 0)")));

    with = false;
    // The quote in the name is doubled in the statement. No row belongs to this user, so only the
    // rows with a blank user name come back: 2, against 3 for demo, who has one of its own.
    rs = list->GetShFieldsIturitSql("1", "1", "o'neil", "00011", "1", with);
    EXPECT_EQ(service->takeStatements(), QStringList{head + ",0 cEct571" + tail("o''neil")});
    EXPECT_EQ(rs->RecordCount(), 2); // the blank user's rows
}

// Unlike a fill, the two lookup calls hand no error to their caller. With a stopped service or
// with no client at all the recordset is simply not open, so callers have to test isOpen() before
// reading it.
TEST(RowPickerStatements, LookupDefinitionsNeverFailButGiveAnUnopenedRecordset) {
    auto service = startService();
    auto list = connectedList(service->url());
    service->stop();
    EXPECT_FALSE(list->GetFieldsIturitSql("1", "1", "DEMO01")->isOpen());
    EXPECT_FALSE(list->GetShFieldsIturitSql("1", "1", "demo", "00011", "1")->isOpen());
    RowPickerWs noClient;
    EXPECT_FALSE(noClient.GetFieldsIturitSql("1", "1", "DEMO01")->isOpen());
    QString fn = "get_open_cities";
    // Without a client GetWhereString likewise gives an empty text instead of raising an error.
    EXPECT_EQ(noClient.GetWhereString(fn), QString());
}

// These answers come from the service through the client, not from the statement builders. The
// field is named as table and column, as in lakoach.sug.
TEST(RowPickerStatements, TheClientBuildsAFieldLookupAndGivesWhereClauses) {
    auto service = startService();
    auto list = connectedList(service->url());
    EXPECT_EQ(list->BuildSqlFromFormat("1", "1", "2026", "DEMO01", "lakoach.sug"),
              QStringLiteral("select kod, FixTeur(teur) as teur, eteur From ect_sugim Where conc = '1' AND "
                             "hevra = '1' AND sug = 'LAKOACH'"));
    // A field the service does not know gives an empty text, not an error, so a caller must check
    // for it before running the result.
    EXPECT_EQ(list->BuildSqlFromFormat("1", "1", "2026", "DEMO01", "no.such"), QString());
    QString fn = "get_open_cities";
    EXPECT_EQ(list->GetWhereString(fn), QStringLiteral("sagur = 0"));
    EXPECT_EQ(list->GetSecondaryDb(), QStringLiteral("veltra_sec"));
}
