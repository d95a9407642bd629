// A dictionary field added as a from/to pair of parameters, and the
// default-parameter file that gives the pair its lookup.

#include "designer_test_support.h"

#include "grids/flex_sadot.h"

#include "grid/flex_grid.h"

#include <QFile>

namespace veltra::qry::testing {
namespace {

// Adds dictionary fields with add_sade_to_flex_parms and reads the two rows it writes in
// flex_parms, the from row and the to row right below it. Columns 1 to 6 take the name, type,
// format, length, a yes or no mark and the default; columns 7 to 11 take the lookup. The lookup
// comes from the default-parameter file, which cmd_write_default_parm_Click writes and which is
// read while a field is being added. A test that expects a lookup must therefore have the file in
// place before it adds the field.
class ParmPairsTest : public DesignerTest {
protected:
    grid::FlexGrid& parms() { return *editor->flex_parms; }
    QString defaultParmFile() const { return base() + QStringLiteral("duv_files/duv_default_parm_iturit.z2u"); }
    // A field as the dictionary tree holds it: its title in reading order.
    static new_sade_rec field(const char* readingTitle, const char* type) {
        new_sade_rec rec;
        rec.teur = QString::fromUtf8(readingTitle);
        rec.type_code = QString::fromLatin1(type);
        return rec;
    }
    std::pair<int, int> add(const new_sade_rec& rec) {
        // -7 is no row of the grid, so a call that adds nothing can be told by its outputs.
        int from = -7, to = -7;
        editor->add_sade_to_flex_parms(rec, from, to);
        return {from, to};
    }
    // Both ends are included: columns 2 to 4 give three cells.
    QStringList row(int r, int first, int last) {
        QStringList cells;
        for (int c = first; c <= last; ++c)
            cells << parms().TextMatrix(r, c);
        return cells;
    }
};

TEST_F(ParmPairsTest, ADateFieldBecomesAFromAndAToRow) {
    start();
    const auto [from, to] = add(field("תאריך הזמנה", "7"));
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 2);
    // The name is the title with the Hebrew prefix for from, in reading order, while the type word
    // beside it is stored with its letters reversed.
    EXPECT_EQ(row(1, 1, 6), (QStringList{u("מתאריך הזמנה"), u("ךיראת"), QStringLiteral("DD/MM/YYYY"),
                                          QStringLiteral("10"), u("ל"), QStringLiteral("01/01/2000")}));
    // The to row has its own prefix, the mark yes instead of no, and COPY_LAST where the from row
    // has a fixed date.
    EXPECT_EQ(row(2, 1, 6), (QStringList{u("עד תאריך הזמנה"), u("ךיראת"), QStringLiteral("DD/MM/YYYY"),
                                          QStringLiteral("10"), u("כ"), QStringLiteral("COPY_LAST")}));
    EXPECT_EQ(row(1, 7, 11), QStringList(5, QString())) << "no default-parameter file: no lookup";
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ParmPairsTest, EachTypeGroupGivesItsTypeFormatLengthAndFromDefault) {
    start();
    // Codes fall into groups: 128 and 999 are Hebrew text, 0 and 998 English text, 261 a number
    // and 263 a date. Code 2 belongs to none of them and leaves the cells blank.
    struct Case {
        const char* code;
        const char* type;
        const char* format;
        const char* length;
        const char* fromDefault;
        bool greyFormat;
    } const cases[] = {
        {"128", "תירבע", "", "20", "", true},      {"999", "תירבע", "", "20", "", true},
        {"261", "רפסמ", "----,--&.&&", "11", "0", false}, {"263", "ךיראת", "DD/MM/YYYY", "10", "01/01/2000", false},
        {"0", "תילגנא", "", "20", "", true},       {"998", "תילגנא", "", "20", "", true},
        {"2", "", "", "", "", false},
    };
    for (const Case& c : cases) {
        // Emptying the rows makes each pair land in rows 1 and 2 again and keeps the repeated
        // title from getting a number.
        for (int r = 1; r <= 2; ++r)
            for (int col = 1; col < parms().Cols(); ++col)
                parms().setTextMatrix(r, col, QString());
        add(field("שדה", c.code));
        for (int r : {1, 2}) {
            EXPECT_EQ(row(r, 2, 4), (QStringList{u(c.type), QString::fromLatin1(c.format), QString::fromLatin1(c.length)}))
                << c.code << " row " << r;
            // Text types have no format, so their format cell is greyed. The clearing above resets
            // texts only, so after the grey of 999 the number type has to paint the cell white
            // itself.
            EXPECT_EQ(parms().CellBackColor(r, 3), c.greyFormat ? QColor(229, 229, 229) : QColor(255, 255, 255))
                << c.code;
        }
        EXPECT_EQ(parms().TextMatrix(1, 6), QString::fromLatin1(c.fromDefault)) << c.code;
    }
}

TEST_F(ParmPairsTest, TheSameFieldTwiceEndsInANumberAndAPairNeverWritesOverAParameter) {
    start();
    add(field("לקוח", "0"));
    // The first pair fills rows 1 and 2, so this one goes to 3 and 4, and both of its names end in
    // _1.
    const auto [from, to] = add(field("לקוח", "0"));
    EXPECT_EQ(from, 3);
    EXPECT_EQ(to, 4);
    EXPECT_EQ(parms().TextMatrix(3, 1), u("מלקוח_1"));
    EXPECT_EQ(parms().TextMatrix(4, 1), u("עד לקוח_1"));
    EXPECT_EQ(parms().TextMatrix(1, 1), u("מלקוח"));

    // Rows 1 and 3 hold parameters: the pair goes to the first two free rows.
    for (int r = 1; r <= 4; ++r)
        parms().setTextMatrix(r, 1, QString());
    parms().setTextMatrix(1, 1, QStringLiteral("one"));
    parms().setTextMatrix(3, 1, QStringLiteral("three"));
    parms().setTextMatrix(3, 2, u("תירבע"));
    // Row 2 is free but stands alone between two used rows. A pair needs two free rows next to
    // each other, so it takes 4 and 5. Row 4 counts as free because its name is empty, although
    // its other cells were not cleared.
    const auto [from2, to2] = add(field("פריט", "0"));
    EXPECT_EQ(from2, 4);
    EXPECT_EQ(to2, 5);
    EXPECT_EQ(row(3, 1, 2), (QStringList{QStringLiteral("three"), u("תירבע")}));

    // Only the last row free: nothing is added and the rows come back as given.
    for (int r = 1; r < parms().Rows() - 1; ++r)
        parms().setTextMatrix(r, 1, QStringLiteral("p%1").arg(r));
    const auto [from3, to3] = add(field("פריט", "0"));
    // One free row cannot hold a pair, so the outputs keep their starting values and no message
    // appears.
    EXPECT_EQ(from3, -7);
    EXPECT_EQ(to3, -7);
    EXPECT_EQ(parms().TextMatrix(30, 1), QString());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ParmPairsTest, TheWrittenFileIsSevenQuotedRecordsInCodePage1255) {
    start();
    editor->cmd_write_default_parm_Click();
    const QByteArray bytes = veltra::testing::readFileBytes(defaultParmFile());
    // Seven records of 174 bytes: an opening quote, 170 bytes of fields (20 + 20 + 20 + 10 + 100),
    // a closing quote, a carriage return and a line feed.
    ASSERT_EQ(bytes.size(), 1218);
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(lines.last().isEmpty());
    for (int i = 0; i < 7; ++i) {
        // The split removed the line feed, so one is added back to the length.
        EXPECT_EQ(lines[i].size() + 1, 174) << i;
        EXPECT_TRUE(lines[i].startsWith('"') && lines[i].endsWith("\"\r")) << i;
    }
    // Record 5: name, table, field, kind, then the condition with its
    // quotes as they stand.
    const QString fifth = codepage::decode(lines[4].mid(1, 170));
    // Code page 1255 uses one byte for a character, so positions in the decoded text equal the
    // byte positions in the record.
    EXPECT_EQ(fifth.left(20), u("סעיף מאזן").leftJustified(20));
    EXPECT_EQ(fifth.mid(20, 20), QStringLiteral("eht22").leftJustified(20));
    EXPECT_EQ(fifth.mid(40, 20), QStringLiteral("seif_mazan").leftJustified(20));
    EXPECT_EQ(fifth.mid(60, 10), u("הליגר").leftJustified(10));
    EXPECT_EQ(fifth.mid(70), u("sug_doch=\"מאזן\"").leftJustified(100));
    // Byte 71 follows the opening quote and the 70 bytes of the first four fields. The 15 bytes
    // are 9 for the name with its equals sign and 6 for the quoted word. Its quotes are not
    // doubled, so a record has to be cut by position and not at its quotes.
    EXPECT_EQ(lines[4].mid(71, 9 + 6), QByteArray("sug_doch=\"") + codepage::encode(u("מאזן")) + '"');
    // The second click must replace the file; appending would double its size.
    editor->cmd_write_default_parm_Click();
    EXPECT_EQ(veltra::testing::readFileBytes(defaultParmFile()), bytes) << "writing again gives the same file";
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ParmPairsTest, ThePairTakesTheLookupOfTheFirstRecordItsTitleBeginsWith) {
    start();
    editor->cmd_write_default_parm_Click();
    struct Case {
        const char* title;
        const char* table;
        const char* field;
        const char* condition;
    } const cases[] = {
        {"חשבון לקוח", "eht01", "heshbon", ""},
        {"סעיף מאזן בוחן", "eht22", "seif_mazan", "sug_doch=\"מאזן\""}, // record 5 is its prefix
        {"סעיף רווח והפסד", "eht22", "seif_mazan", "sug_doch=\"רווח והפסד\""},
        {"לקוח חשבון", "", "", ""},
    };
    for (const Case& c : cases) {
        for (int r = 1; r <= 2; ++r)
            for (int col = 1; col < parms().Cols(); ++col)
                parms().setTextMatrix(r, col, QString());
        // Code 2 brings no type or format of its own, which leaves the lookup columns as the part
        // that changes between the cases.
        add(field(c.title, "2"));
        const bool found = *c.table != 0;
        for (int r : {1, 2})
            EXPECT_EQ(row(r, 7, 11), found ? (QStringList{u("כ"), u("הליגר"), QString::fromLatin1(c.table),
                                                           QString::fromLatin1(c.field), u(c.condition)})
                                           : QStringList(5, QString()))
                << c.title << " row " << r;
        EXPECT_EQ(row(1, 2, 4), QStringList(3, QString())) << "code 2 leaves type and length blank";
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ParmPairsTest, AShortLineEndsTheReadingWithTheErrorBoxAndABlankNameMatchesEveryField) {
    start();
    // Builds a record with the same field widths as the written file, 172 characters with its
    // quotes; the line break is not part of it.
    const auto record = [](const char* name, const char* table) {
        return QLatin1Char('"') + u(name).leftJustified(20) + QString::fromLatin1(table).leftJustified(20) +
               QStringLiteral("fld").leftJustified(20) + u("הליגר").leftJustified(10) + QString(100, QLatin1Char(' ')) +
               QLatin1Char('"');
    };
    // The first record's name does not match the field, so the reading goes on to the one-letter
    // line and fails there. The blank-named third record would match, but it is not reached.
    writeLines(defaultParmFile(), {record("חשבון", "t1"), QStringLiteral("x"), record("", "t2")});
    add(field("לקוח", "0"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.endsWith(QStringLiteral(" Ocx_formula_editor --- add_sade_to_flex_parms")))
        << boxes[0].text.toStdString();
    // The pair is written before the file is read, so an error in the file costs the lookup but
    // not the rows.
    EXPECT_EQ(parms().TextMatrix(1, 1), u("מלקוח")) << "what was written before stays";
    EXPECT_EQ(parms().TextMatrix(1, 7), QString());

    boxes.clear();
    for (int r = 1; r <= 2; ++r)
        parms().setTextMatrix(r, 1, QString());
    // Without the short line the reading reaches the second record. Its padded name trims to
    // nothing, and every title begins with nothing, so the pair takes table t2.
    writeLines(defaultParmFile(), {record("חשבון", "t1"), record("", "t2")});
    add(field("לקוח", "0"));
    EXPECT_TRUE(boxes.isEmpty()) << "the final line break starts no line";
    EXPECT_EQ(parms().TextMatrix(2, 9), QStringLiteral("t2"));
}

} // namespace
} // namespace veltra::qry::testing
