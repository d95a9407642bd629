/*
 * Takes expressions through the parser's two steps, StoreExpression to accept the text and Eval to
 * compute it, and checks the value and the error text after them. Text refused at the first step
 * leaves nothing to evaluate, while an accepted expression without a value gives an invalid
 * QVariant at the second. The parser keeps the angle unit and applies it in Eval, so one stored
 * expression can give different results.
 */
#include "math_parser/math_parser.h"

#include <gtest/gtest.h>

#include <cmath>

namespace veltra {
namespace {

TEST(MathParser, AcceptedExpressionsEvaluate) {
    clsMathParser parser;
    // The sine, cosine and arc tangent cases have these round values in degrees only; atan(1)
    // shows that the unit also applies to an angle that is returned.
    parser.setAngleUnit(QStringLiteral("DEG"));
    const struct {
        const char* expression;
        double value;
    } cases[] = {
        {"2+3*4", 14},
        {" (1+2)^2 ", 9},
        {"10/4", 2.5},
        {"-3+1.5", -1.5},
        {"sin(90)", 1},
        {"cos(60)*10", 5},
        {"atan(1)", 45},
        {"sqrt(16)+abs(-2)", 6},
        {"min(3,1,2)+max(3,1,2)", 4},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(parser.StoreExpression(QString::fromLatin1(c.expression)))
            << c.expression << ": " << parser.ErrorDescription().toStdString();
        const QVariant v = parser.Eval();
        ASSERT_TRUE(v.isValid()) << c.expression;
        EXPECT_NEAR(v.toDouble(), c.value, 1e-9) << c.expression;
        EXPECT_TRUE(parser.ErrorDescription().isEmpty()) << c.expression;
    }
}

TEST(MathParser, TheAngleUnitDecidesHowTrigonometryReadsItsArgument) {
    clsMathParser parser;
    ASSERT_TRUE(parser.StoreExpression(QStringLiteral("sin(90)")));
    EXPECT_NEAR(parser.Eval().toDouble(), std::sin(90.0), 1e-12) << "radians until told";
    parser.setAngleUnit(QStringLiteral("deg"));
    EXPECT_EQ(parser.AngleUnit(), QStringLiteral("DEG"));
    EXPECT_NEAR(parser.Eval().toDouble(), 1.0, 1e-12);
    parser.setAngleUnit(QStringLiteral("grad"));
    EXPECT_EQ(parser.AngleUnit(), QStringLiteral("DEG")) << "an unknown unit is refused";
}

TEST(MathParser, RefusedExpressionsAndValuelessResultsSayWhy) {
    clsMathParser parser;
    for (const char* bad : {"2+", "(1+2", "x+1", "", "   ", "3 $ 4"}) {
        EXPECT_FALSE(parser.StoreExpression(QString::fromLatin1(bad))) << bad;
        EXPECT_FALSE(parser.ErrorDescription().isEmpty()) << bad;
        EXPECT_FALSE(parser.Eval().isValid()) << bad << ": nothing stored to evaluate";
    }
    // These are well formed, so storing them succeeds and the error first appears in Eval.
    for (const char* valueless : {"1/0", "sqrt(-1)"}) {
        ASSERT_TRUE(parser.StoreExpression(QString::fromLatin1(valueless))) << valueless;
        EXPECT_FALSE(parser.Eval().isValid()) << valueless;
        EXPECT_FALSE(parser.ErrorDescription().isEmpty()) << valueless;
    }
    // The parser still holds the error of sqrt(-1) here.
    ASSERT_TRUE(parser.StoreExpression(QStringLiteral("1+1")));
    EXPECT_EQ(parser.Eval().toDouble(), 2.0);
    EXPECT_TRUE(parser.ErrorDescription().isEmpty()) << "cleared by a call that succeeds";
}

} // namespace
} // namespace veltra
