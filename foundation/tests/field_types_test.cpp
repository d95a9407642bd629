#include "field_types.h"

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

namespace {

using veltra::fieldTypeCode;
using veltra::isFieldType;

// The host's type codes arrive as padded texts or as numbers: every form
// reads by its value, and what is no number is no type.
TEST(FieldTypes, ATypeReadsByItsValueWhateverItsForm) {
    struct Case {
        QVariant type;
        bool numeric;
        double code;
    } cases[] = {
        {QStringLiteral("5"), true, 5},
        {QStringLiteral("  5  "), true, 5},
        {QStringLiteral("261"), true, 261},
        {QStringLiteral("05"), true, 5},
        {QStringLiteral("5.0"), true, 5},
        {QStringLiteral(" -5"), true, -5},
        {QStringLiteral("1234567890"), true, 1234567890},
        {QStringLiteral("0"), true, 0},
        {QVariant(7), true, 7},
        {QVariant(263.0), true, 263},
        {QStringLiteral("ab"), false, -1},
        {QStringLiteral("5a"), false, -1},
        {QString(), false, -1},
        {QStringLiteral("   "), false, -1},
        {QVariant(true), false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toString().toStdString());
        double code = -1;
        EXPECT_EQ(fieldTypeCode(c.type, &code), c.numeric);
        // What is no number leaves the code untouched.
        EXPECT_EQ(code, c.code);
    }
    EXPECT_TRUE(isFieldType(QStringLiteral(" 14 "), {141, 14}));
    EXPECT_FALSE(isFieldType(QStringLiteral("141"), {14}));
    EXPECT_FALSE(isFieldType(QStringLiteral("x"), {0}));
}

} // namespace
