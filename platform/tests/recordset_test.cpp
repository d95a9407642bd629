// The client's recordset: cursor, fields by position and name, the filter
// rule, and the errors of a closed recordset or a missing row.

#include "recordset/recordset.h"
#include "recordset/sql_text.h"
#include "vb/vb_values.h"

#include <gtest/gtest.h>

using namespace veltra;

namespace {

Recordset cities() {
    return Recordset({"kod", "teur"}, {{"01", "Haifa"}, {"02", "haifa bay"}, {"03", QVariant()}, {"04", "O'Hara"},
                                       {"05", "50% off"}});
}

QStringList keysPassing(Recordset& rs, const QString& filter) {
    rs.setFilter(filter);
    QStringList out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        out.append(rs.Value("KOD").toString());
    EXPECT_EQ(rs.RecordCount(), out.size());
    return out;
}

int errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::VbError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST(Recordset, TheFilterRule) {
    struct Case {
        QString filter;
        QStringList keys;
    };
    const Case cases[] = {
        {"teur LIKE 'haifa'", {"01"}},                // whole text, letter case ignored
        {"teur LIKE 'HAIFA*'", {"01", "02"}},         // wildcard at the end
        {"[teur] like '%BAY'", {"02"}},               // at the start; bracketed name, any case of LIKE
        {"teur LIKE '*a*'", {"01", "02", "04"}},      // at both ends; a null never passes
        {"teur LIKE '%'", {"01", "02", "03", "04", "05"}}, // wildcards only: every row
        {"teur LIKE 'o''h*'", {"04"}},                // a doubled quote is one quote
        {"teur LIKE '50%*'", {"05"}},                 // a wildcard inside is an ordinary character
        {"teur LIKE '5*f'", {}},
        {"", {"01", "02", "03", "04", "05"}},
    };
    Recordset rs = cities();
    for (const Case& c : cases)
        EXPECT_EQ(keysPassing(rs, c.filter), c.keys) << c.filter.toStdString();
}

TEST(Recordset, ErrorsOfAClosedRecordsetAMissingRowAndBadFilters) {
    Recordset closed;
    EXPECT_EQ(errorOf([&] { closed.RecordCount(); }), int(Recordset::ObjectClosed));
    EXPECT_EQ(errorOf([&] { closed.MoveFirst(); }), int(Recordset::ObjectClosed));

    Recordset rs = cities();
    rs.MoveFirst();
    rs.Move(4);
    EXPECT_EQ(rs.Value(0).toString(), QStringLiteral("05"));
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(errorOf([&] { rs.Value(0); }), int(Recordset::NoCurrentRecord));
    EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), int(Recordset::NoCurrentRecord));
    rs.MoveFirst();
    EXPECT_EQ(errorOf([&] { rs.Move(-1); }), int(Recordset::NoCurrentRecord));
    EXPECT_EQ(errorOf([&] { rs.Value("nope"); }), int(Recordset::ItemNotFound));
    EXPECT_EQ(errorOf([&] { rs.Value(2); }), int(Recordset::ItemNotFound));
    EXPECT_EQ(errorOf([&] { rs.setFilter("nope LIKE 'x'"); }), int(Recordset::ItemNotFound));
    EXPECT_EQ(errorOf([&] { rs.setFilter("teur = 'x'"); }), int(Recordset::ArgumentsWrong));
    EXPECT_EQ(errorOf([&] { rs.setFilter("teur LIKE 'x' OR 1=1"); }), int(Recordset::ArgumentsWrong));
}

TEST(SqlText, PlainIdentifiersAndDoubledQuotes) {
    for (const char* name : {"kod", "_k", "schema.table_1", "A9"})
        EXPECT_TRUE(sql_text::isPlainIdentifier(QString::fromLatin1(name))) << name;
    for (const char* name : {"", "1a", ".a", "a b", "a;drop", "a'", "a-b", "a(b)"})
        EXPECT_FALSE(sql_text::isPlainIdentifier(QString::fromLatin1(name))) << name;
    EXPECT_EQ(sql_text::quoted(QStringLiteral("o'ne''il")), QStringLiteral("o''ne''''il"));
}
