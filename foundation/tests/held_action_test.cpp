/*
 * Checks which offered action the session state keeps for later when several arrive one after
 * another. Each offer goes through update_globals_for_continue, and the held fields are then
 * compared as one joined text.
 */
#include "foundation_test_support.h"

namespace veltra::testing {
namespace {

class HeldActionTest : public FoundationTest {
protected:
    // Joins the six held fields with bars, so that one comparison also catches a field left over
    // from an earlier action.
    static QString held() {
        const SessionState& s = sessionState();
        return QStringList{s.g_continue_op, s.g_continue_obj, s.g_continue_obj_num, s.g_continue_data,
                           s.g_continue_header, s.g_continue_win}
            .join(QLatin1Char('|'));
    }
};

TEST_F(HeldActionTest, KeyFindAndWindowConfirmationAreKeptUntilCleared) {
    struct Offer {
        const char* op;
        const char* obj;
        const char* obj_num;
        const char* data;
        const char* expected; // the slot afterwards
    };
    // The order matters, since each row starts from the slot the previous one left. PRESS_KEY, an
    // INSERT with FIND and ISHUR_WIN resist a following named action, while FOCUS_FLD and a plain
    // TAB are replaced. An offer without an action name always gets in, and a wholly empty one
    // clears the slot.
    const Offer offers[] = {
        {"FOCUS_FLD", "f1", "", "", "FOCUS_FLD|f1||||w"},
        {"PRESS_KEY", "13", "", "", "PRESS_KEY|13||||w"},
        {"FOCUS_FLD", "f2", "", "", "PRESS_KEY|13||||w"},
        {"", "", "7", "", "||7|||w"},
        {"INSERT", "", "", "FIND", "INSERT|||FIND||w"},
        {"TAB", "", "", "", "INSERT|||FIND||w"},
        {"", "", "", "", "|||||w"},
        {"ISHUR_WIN", "", "", "", "ISHUR_WIN|||||w"},
        {"DELETE", "", "", "", "ISHUR_WIN|||||w"},
        {"", "", "", "", "|||||w"},
        {"TAB", "", "", "", "TAB|||||w"},
        {"UNDO_ROW", "", "", "", "UNDO_ROW|||||w"},
    };
    for (const Offer& o : offers) {
        update_globals_for_continue(QString::fromLatin1(o.op), QString::fromLatin1(o.obj),
                                    QString::fromLatin1(o.obj_num), QString::fromLatin1(o.data), QString(),
                                    QStringLiteral("w"));
        EXPECT_EQ(held(), QString::fromLatin1(o.expected)) << o.op << "/" << o.data;
    }
}

} // namespace
} // namespace veltra::testing
