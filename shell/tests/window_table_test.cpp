// The window table: numbers, callers and the active window as windows open
// and close in and out of order, system numbers following the loaded-forms
// list, look-ups by name, the full table, the fields by number and the focus.

#include "window_registry_support.h"

#include "mdl_system.h"
#include "program_end.h"

#include <QPointer>

namespace veltra::testing {
namespace {

// Two numberings run side by side in these cases: a window's own number, which stays with it, and
// its system number, its place in the loaded-forms list, which shifts when a form before it is
// unloaded. A position in the table is a third thing and matches neither.
class WindowTable : public WindowRegistryTest {
protected:
    // (number, caller, active) of the positions 0 to n - 1.
    static QString positions(int n) {
        QStringList parts;
        // A position reads number/caller with a star when active, so "3/2*" is window 3, opened
        // from window 2 and active, and a free position reads "0/0".
        for (int i = 0; i < n; ++i)
            parts << QStringLiteral("%1/%2%3").arg(at(i).num).arg(at(i).num_caller).arg(at(i).sw_active ? "*" : "");
        return parts.join(QLatin1Char(' '));
    }
    // Ask for the place again after each load or unload, since a form leaving the list moves the
    // ones behind it.
    static int placeOf(QObject* form) { return loadedForms().indexOf(form); }
};

TEST_F(WindowTable, WindowsTakeNumbersCallersAndTheActiveMarkInTheirOrder) {
    kelet* a = openWindow("a");
    kelet* b = openWindow("b");
    kelet* c = openWindow("c");
    // The caller is the window that was active when the new one registered: b was opened with 1
    // active, c with 2 active, and the first window has caller 0.
    EXPECT_EQ(positions(3), QStringLiteral("1/0 2/1 3/2*"));
    EXPECT_EQ((QList<int16_t>{a->win_num, b->win_num, c->win_num}), (QList<int16_t>{1, 2, 3}));
    for (kelet* screen : {a, b, c})
        EXPECT_EQ(get_index_arr_window(screen->WindowCaptionFrom4gl), placeOf(screen));
    EXPECT_EQ(get_num_arr_window(), 3);
    EXPECT_EQ(get_sys_num_arr_window(), placeOf(c));
    EXPECT_EQ(get_curr_name_arr_window(), QStringLiteral("c").leftJustified(20));

    // The last one closes: its position is free, the one before is active,
    // and the next window takes the number again.
    closeWindow("c");
    EXPECT_EQ(positions(3), QStringLiteral("1/0 2/1* 0/0"));
    // The highest number left is 2, so d is window 3 again, at the same position c had.
    kelet* d = openWindow("d");
    EXPECT_EQ(positions(3), QStringLiteral("1/0 2/1 3/2*"));
    EXPECT_EQ(get_index_arr_window("d"), placeOf(d));
}

TEST_F(WindowTable, TheMiddleWindowClosingLeavesAGapTheNextWindowFillsWithANewNumber) {
    openWindow("a");
    // The guarded pointer turns null when the form is deleted. closeWindow sends the deferred
    // deletes before it returns, so the pointer can be checked straight after it.
    QPointer<kelet> b = openWindow("b");
    kelet* c = openWindow("c");
    // Taken before the close, because b stands ahead of c in the list and its unloading lowers c's
    // place by one.
    const int cPlace = placeOf(c);
    closeWindow("b");
    EXPECT_TRUE(b.isNull()) << "unloaded";
    EXPECT_EQ(positions(3), QStringLiteral("1/0 0/0 3/2*"));
    EXPECT_EQ(placeOf(c), cPlace - 1) << "the forms behind the closed one moved forward";
    EXPECT_EQ(at(2).sys_num, cPlace - 1) << "and so did their system numbers";
    // Position and number part ways here: d fills the free position 1, but its number follows the
    // highest one in use, 3, and becomes 4. Its caller is 3, the window active at that moment.
    kelet* d = openWindow("d");
    EXPECT_EQ(positions(3), QStringLiteral("1/0 4/3* 3/2"));
    EXPECT_EQ(d->win_num, 4);
    EXPECT_EQ(get_index_arr_window("d"), placeOf(d));
    EXPECT_EQ(get_index_arr_window("c"), placeOf(c));
}

TEST_F(WindowTable, NoWindowLeftMeansNoActiveWindow) {
    openWindow("a");
    closeWindow("a");
    EXPECT_EQ(get_num_arr_window(), 0);
    // With no active window the number is 0 but the system number is -1, as 0 is a valid place in
    // the list.
    EXPECT_EQ(get_sys_num_arr_window(), -1);
    EXPECT_TRUE(get_curr_name_arr_window().trimmed().isEmpty());
    EXPECT_EQ(get_max_num_arr_window(), 0);
}

TEST_F(WindowTable, NamesAreComparedPaddedToTwentyAndWithTheirLetterCase) {
    kelet* screen = openWindow("abc");
    // The name asked for is padded or cut to twenty characters before it is compared: "abc" with
    // 17 blanks fills the field, so the "xyz" after them is dropped and the window is still found.
    // A leading blank counts, so " abc" is another name.
    const struct {
        const char* name;
        bool found;
    } cases[] = {{"abc", true}, {"abc                 ", true}, {"abc                 xyz", true}, {"ABC", false},
                 {" abc", false}, {"ab", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(getIndexArrWindow(QString::fromUtf8(c.name)), c.found ? placeOf(screen) : -1);
    }
}

TEST_F(WindowTable, TheLookUpUnloadsTheStopWindowSoSystemNumbersMatchTheList) {
    auto* stop = new QWidget;
    stop->setObjectName(QStringLiteral("frm_stop_procees"));
    loadedForms().load(stop);
    // The stop window was loaded first and so stands ahead of this screen. If it is at place k,
    // the screen is at k + 1 but registers with system number k.
    kelet* screen = openWindow("a");
    EXPECT_EQ(at(0).sys_num, placeOf(screen) - 1) << "the stop window is discounted at registration";
    // The result is kept before placeOf is called, because the look-up itself changes the list.
    // Both calls inside one EXPECT_EQ could run in either order and compare places from before and
    // after the unloading.
    const int16_t found = get_index_arr_window("a");
    EXPECT_FALSE(IsLoaded(QStringLiteral("frm_stop_procees")));
    EXPECT_EQ(found, placeOf(screen));
}

TEST_F(WindowTable, TheFirstVisibleWindowOfANameIsFound) {
    kelet* first = openWindow("same");
    kelet* second = openWindow("same");
    // 77 is a value no window here has: a find must overwrite it, and a miss must leave it as it
    // was.
    int16_t num = 77;
    EXPECT_EQ(get_first_sys_idx_win_visible("same", num), placeOf(first));
    EXPECT_EQ(num, 1);
    // Here the frame around the form is hidden, further down the form itself; either way the
    // window no longer counts as visible.
    first->parentWidget()->hide();
    EXPECT_EQ(get_first_sys_idx_win_visible("same", num), placeOf(second));
    EXPECT_EQ(num, 2);
    second->hide();
    num = 77;
    EXPECT_EQ(get_first_sys_idx_win_visible("same", num), -1);
    EXPECT_EQ(num, 77);
}

TEST_F(WindowTable, TheBackgroundFormLeavingMovesEverySystemNumberDown) {
    openWindow("a");
    openWindow("b");
    const int16_t before[] = {at(0).sys_num, at(1).sys_num};
    // Only the numbers in the table move; no form is unloaded here, so the values are compared
    // with the copies taken before and not with the list.
    dec_sys_num_arr_window();
    EXPECT_EQ(at(0).sys_num, before[0] - 1);
    EXPECT_EQ(at(1).sys_num, before[1] - 1);
    EXPECT_EQ(at(2).sys_num, -1) << "a free position keeps its mark";
}

TEST_F(WindowTable, ATwentyFirstWindowIsRefusedVisiblyAndNeverRuns) {
    for (int i = 1; i <= 20; ++i)
        ASSERT_EQ(openWindow(QStringLiteral("w%1").arg(i))->win_num, i);
    // Counted with twenty windows open, so an equal count afterwards means the refused form has
    // left the list again.
    const int loaded = loadedForms().count();
    kelet* screen = openWindow("extra");
    // Number 0 is the refusal, and openWindow then does not show the form. The object can still be
    // read here because its deletion is deferred until the posted events are sent below.
    EXPECT_EQ(screen->win_num, 0);
    QPointer<kelet> refused = screen;
    EXPECT_EQ(loadedForms().count(), loaded) << "the new form is unloaded";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(refused.isNull());
    EXPECT_EQ(get_num_arr_window(), 0) << "no window keeps the active mark";
    EXPECT_EQ(at(20).num, 0) << "the last position stays free";
    EXPECT_EQ(getIndexArrWindow("extra"), -1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Error Msg"));
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("extra"))) << boxes[0].text.toStdString();
    EXPECT_TRUE(reported(QStringLiteral("ins_arr_window--- mdl_arr_window")));
}

TEST_F(WindowTable, FieldsAreReadAndWrittenByTheWindowsNumber) {
    openWindow("first");
    openWindow("gone");
    openWindow("third", QStringLiteral(" "), QStringLiteral("prg"));
    closeWindow("gone");
    // Window 3 stands at position 2; number 2 belongs to no window.
    window_details& r = windowRegistryState().arr_window[2];
    r.height = 1200;
    r.width = 9000;
    r.style = QStringLiteral("rahav");
    // Each row pairs a field with a function that reads it. sw_order and sw_ishur_win appear twice
    // because two functions read each of them.
    const struct {
        QString window_details::*field;
        QString (*read)(int16_t);
    } letters[] = {
        {&window_details::sw_new_rec, get_sw_new_rec},
        {&window_details::del_rec, get_del_rec},
        {&window_details::sw_insert_rec, get_sw_insert_rec},
        {&window_details::sw_show, get_sw_show_arr_window},
        {&window_details::sw_idkun, get_sw_idkun_arr_window},
        {&window_details::sw_order, get_sw_order_arr_window},
        {&window_details::sw_order, get_order_arr_window},
        {&window_details::sw_update, get_sw_update},
        {&window_details::sw_ishur_win, get_sw_ishur_win},
        {&window_details::sw_ishur_win, get_sw_ishur_win_arr_window},
        {&window_details::sw_navigation, get_sw_navigation_arr_window},
        {&window_details::sw_close_win, get_sw_close_win},
    };
    for (const auto& l : letters) {
        r.*l.field = QStringLiteral("כ");
        EXPECT_EQ(l.read(3), QStringLiteral("כ"));
        EXPECT_EQ(l.read(2), QString());
        // Leaves another letter behind, so a later reader that took this field by mistake would
        // not get the letter it expects.
        r.*l.field = QStringLiteral("ל");
    }
    EXPECT_EQ(get_name_arr_window(3), QStringLiteral("third").leftJustified(20));
    EXPECT_EQ(get_prog_name_arr_window(3), QStringLiteral("prg").leftJustified(20));
    EXPECT_EQ(get_style_arr_window(3), QStringLiteral("rahav"));
    EXPECT_EQ(get_name_arr_window(2), QString());
    // Sizes are rounded to the nearest whole number, not cut: 1499.5 is read back as 1500 and
    // 12000.4 as 12000.
    set_height_arr_window(3, 1499.5);
    set_width_arr_window(3, 12000.4);
    // Writing to a number no window has changes nothing; window 3, at position 2, keeps its height
    // and the read for number 2 gives 0.
    set_height_arr_window(2, 77);
    EXPECT_EQ(get_height_arr_window(3), 1500);
    EXPECT_EQ(get_width_arr_window(3), 12000);
    EXPECT_EQ(get_height_arr_window(2), 0);

    window_details copy;
    copy.name = QStringLiteral("untouched");
    // For an unknown number the caller's record is left as it was, not blanked, so a caller that
    // reuses a record would still see its old contents.
    get_win_details(2, copy);
    EXPECT_EQ(copy.name, QStringLiteral("untouched"));
    get_win_details(3, copy);
    EXPECT_EQ(copy.num, 3);
    EXPECT_EQ(copy.width, 12000);
}

TEST_F(WindowTable, TheOwnEnabledStateIsKeptBySystemNumber) {
    openWindow("a");
    const int16_t sys_num = at(0).sys_num;
    EXPECT_TRUE(get_win_sw_enabled(sys_num));
    set_win_sw_enabled(sys_num, false);
    EXPECT_FALSE(get_win_sw_enabled(sys_num));
    EXPECT_FALSE(at(0).sw_enabled);
    // The write for an unknown system number is dropped, and the read answers enabled; had it been
    // kept, the next line would read false.
    set_win_sw_enabled(99, false);
    EXPECT_TRUE(get_win_sw_enabled(99)) << "a system number no window has";
}

TEST_F(WindowTable, ClearingKeepsTheActiveMarkAndTheSwitchesTheClosingReads) {
    windowRegistryState().arr_window[4] = blankRecord(5, QStringLiteral("x"));
    // A reference into the table, so the checks below see the position after it was cleared in
    // place. The record is put there directly and has no form behind it.
    window_details& r = windowRegistryState().arr_window[4];
    r.sw_active = true;
    r.def_col31 = 7;
    r.sw_modal = QStringLiteral("כ");
    r.sw_kod_peula = QStringLiteral("כ");
    r.width = 500;
    r.sw_enabled = false;
    // The argument is the position, 4, not the window's number, 5.
    initialize_arr_window_to_null(4);
    EXPECT_EQ(r.num, 0);
    EXPECT_EQ(r.sys_num, -1);
    EXPECT_EQ(r.width, 0);
    EXPECT_TRUE(r.sw_enabled);
    EXPECT_EQ(r.name, QString(20, ' '));
    EXPECT_EQ(r.sw_new_rec, QStringLiteral(" "));
    EXPECT_TRUE(r.sw_active);
    EXPECT_EQ(r.def_col31, 7);
    EXPECT_EQ(r.sw_modal, QStringLiteral("כ"));
    EXPECT_EQ(r.sw_kod_peula, QStringLiteral("כ"));
}

TEST_F(WindowTable, ClosingAModalWindowIsNotedByItsNumberWhereverItStands) {
    openWindow("a");
    openWindow("b");
    openWindow("c");
    closeWindow("a");
    // Window 4 is modal and takes position 0.
    openWindow("modal", QStringLiteral("כ"));
    // The number comes from the highest in use, 3, and the position from the one a left free. Code
    // that took number minus one for the position would look at position 3 instead.
    ASSERT_EQ(at(0).num, 4);
    closeWindow("b");
    EXPECT_FALSE(windowRegistryState().sw_win_closed) << "window 2 is not modal";
    closeWindow("modal");
    EXPECT_TRUE(windowRegistryState().sw_win_closed);
    EXPECT_FALSE(windowRegistryState().sw_modaly_win);
}

TEST_F(WindowTable, FaultsOfTheClosingAndTheFocusAreToldToTheProgrammerAndEndTheProgram) {
    const struct {
        const char* what;
        std::function<void()> run;
        // The name is joined to the message with no blank between them, so the expected text ends
        // in the bare window name.
        const char* text;
    } cases[] = {
        {"closing an unregistered window",
         [] {
             QString name = QStringLiteral("nowhere");
             close_window(-1, 0, name);
         },
         "יתכן וסדר סגירת החלונות אינו בסדר הפוך לסדר פתיחתן"},
        {"the focus for an unknown name", [] { focus_win(QStringLiteral("nowhere"), QString()); },
         "שגיאה בשם חלון לקבלת פוקוסnowhere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        // Without this the end asked for by the first case would still stand and satisfy the check
        // of the second.
        resetProgramEnd();
        c.run();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(boxes[0].title, QStringLiteral("הודעה למתכנת !!"));
        EXPECT_TRUE(programEndRequested());
    }
}

TEST_F(WindowTable, TheFocusGoesToAnotherWindowOrTheActiveOneRunsItsActivationAgain) {
    kelet* a = openWindow("a");
    kelet* b = openWindow("b");
    activate(b);
    WindowRegistryState& registry = windowRegistryState();

    // Cleared before each call to show which way focus_win went: it is set when another window is
    // asked for and stays false when the window is already the active one.
    registry.sw_win_change_by_host = false;
    focus_win("a", QString());
    EXPECT_TRUE(registry.sw_win_change_by_host);
    EXPECT_EQ(main->ActiveForm(), a);

    // The window already active: its activation runs again and marks it.
    registry.sw_win_change_by_host = false;
    // Moves only the table's active mark to window 2 while a stays the active form. The mark can
    // return to 1 only if a's activation runs again.
    simun_active_win_arr_win(2);
    focus_win("a", QString());
    EXPECT_FALSE(registry.sw_win_change_by_host);
    EXPECT_EQ(get_num_arr_window(), 1) << "the activation marked the window active";

    // A disabled window is left alone.
    b->setEnabled(false);
    focus_win("b", QString());
    // The switch is set even though the disabled window does not get the focus, so it alone does
    // not prove that the active form changed.
    EXPECT_TRUE(registry.sw_win_change_by_host);
    EXPECT_EQ(main->ActiveForm(), a);
}

} // namespace
} // namespace veltra::testing
