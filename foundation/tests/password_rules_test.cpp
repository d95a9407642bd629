/*
 * Pins down two password helpers: one hands a password back unchanged or gives an empty string,
 * the other turns it into a scrambled field ten characters wide. Tables of cases cover both, and a
 * last test checks that neither writes to the Qt message log.
 */
#include "z2u_test_support.h"

using namespace veltra::z2u::testing;

namespace {

class PasswordRules : public HelperTest {};

TEST_F(PasswordRules, CheckPasswordLetsOnlyLongLatinLettersAndDigitsPass) {
    const struct {
        QString password;
        bool passes;
    } cases[] = {
        {"ab1c2", false},     {"ab1c2d", true},    {"ABCdef123456", true}, {"ab 1c2d", false},
        {"ab-1c2d", false},   {" ab1c2d", false},  {"ab1c2d ", false},     {QString::fromUtf8("אבגדהו"), false},
        {QString::fromUtf8("abcdeé"), false},       {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(general.check_password(c.password), c.passes ? c.password : QString())
            << c.password.toStdString();
}

// Outer blanks do not count towards the position: in "  ab1C2d " the d is sixth, moves 3 * 6 + 7 =
// 25 places and wraps round to c. Too short a password gives an empty string, but a wrong
// character among the first ten gives ten blanks.
TEST_F(PasswordRules, HidePasswordScramblesWithinEachClass) {
    // Character i (from 1) moves 3i + 7 places on within its own alphabet.
    const struct {
        QString password;
        QString hidden;
    } cases[] = {
        {"  ab1C2d ", "ko7V4c    "},
        {"0000000", "0369258   "},
        {"abcdefghijkl", "koswaeimqu"}, // the field holds the first 10
        {"abcdefghij-", "koswaeimqu"},
        {"ZZZZZZ", "JMPSVY    "},
        {"ab-1c2d", "          "},
        {"ab1c2", ""},
        {"  ab1c2  ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(general.hide_password(c.password), c.hidden) << c.password.toStdString();
}

TEST_F(PasswordRules, NeitherFormReachesTheLog) {
    // Static because a Qt message handler is a plain function pointer, so the lambda cannot
    // capture a local list.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { logged.append(text); });
    general.hide_password("secret12");
    general.check_password("secret12");
    qInstallMessageHandler(previous);
    EXPECT_TRUE(logged.isEmpty());
}

} // namespace
