/*
 * Fills the main and the applications toolbars from constant tables, so the order of the rows is
 * the order in which the buttons are added. One shared loop turns each row into an addButton call,
 * and separators are rows of their own. Drop-down items sit in a separate table and name their
 * button by key, so they can be attached only once the buttons exist. No state is kept here:
 * everything goes into the toolbar passed in, and a second call would send the same rows again.
 */
#include "main_toolbars.h"

#include "command_toolbar.h"

namespace veltra {
namespace {

// One toolbar position, held as plain literals so that the tables can be constexpr. The key is
// plain ASCII while the tooltip may hold Hebrew, which is why addButtons converts the two
// differently.
struct Button {
    const char* key; // nullptr for a separator
    int style;
    const char* toolTip;
};

// One drop-down entry. Its button must repeat the key of a row in kMainButtons, because the
// pointer looked up with it is used directly. The tag is text even where it holds a number, such
// as "9999".
struct Item {
    const char* button;
    const char* key;
    const char* text;
    const char* tag;
};

constexpr int kPlain = ToolbarButton::tbrDefault;
constexpr int kDropDown = ToolbarButton::tbrDropdown;
// A separator takes up a position just as a button does: t_exit is 1, the separator 2, and so
// t_update is 3. Adding or dropping one shifts every button behind it.
constexpr Button kSeparator{nullptr, ToolbarButton::tbrSeparator, nullptr};

// Toolbar_main, position 1 first. The caption file addresses buttons by
// these positions, separators counted, so the order is fixed here once.
constexpr Button kMainButtons[] = {
    {"t_exit", kPlain, "יציאה"},                                         // 1
    kSeparator,                                                            // 2
    {"t_update", kPlain, "עדכן רשומה"},                                  // 3
    {"t_new", kPlain, "F6 <--- רשומה חדשה "},                             // 4
    {"t_insert_record", kPlain, "S/F7 <--- הוסף רשומה"},                  // 5
    {"t_del", kPlain, "S/F6 <--- מחק רשומה "},                            // 6
    {"t_copy_prev_line", kPlain, "S/F11 <--- העתקת רשומה קודמת"},        // 7
    {"t_copy_field", kPlain, "F5 <--- העתקת תא עליון "},                  // 8
    {"t_undo_row", kPlain, "CTRL+Z <--- ביטול שינויים לרשומה  "},         // 9
    kSeparator,                                                            // 10
    {"t_criteria", kDropDown, "F12 <--- תצוגה"},                          // 11
    {"t_sql_st", kDropDown, "הצג"},                                       // 12
    {"t_original_screen", kPlain, "חזרה למסך רגיל"},                      // 13
    {"t_idkun_orech", kPlain, "עדכון אורך"},                              // 14
    {"t_after_idkun_orech", kPlain, "בצע עדכון אורך"},                    // 15
    {"t_more_rows", kDropDown, "S/F12 <--- שורות נוספות"},                // 16
    kSeparator,                                                            // 17
    {"t_ascend", kPlain, "מיון בסדר עולה"},                               // 18
    {"t_descend", kPlain, "מיון בסדר יורד"},                              // 19
    {"t_sigma", kPlain, "חישוב לעמודה"},                                  // 20
    kSeparator,                                                            // 21
    {"t_window", kPlain, "CTRL+F11 <--- מבט טופס / שורות"},               // 22
    kSeparator,                                                            // 23
    {"t_ishur", kPlain, "F7 <--- אישור"},                                 // 24
    {"t_sgira", kPlain, "S/F2<--- סגירת תעודה "},                         // 25
    {"t_ishur_win", kPlain, "END <--- אישור חלון  "},                     // 26
    {"t_del_win", kPlain, "ביטול חלון"},                                  // 27
    {"t_hataka", kPlain, "F11 <---  העתקת מסמך    "},                     // 28
    kSeparator,                                                            // 29
    {"t_kod_peula", kPlain, "CTRL+M <--- מבנה מסך "},                     // 30
    {"t_tofes", kPlain, "CTRL+Y <--- טופס  "},                            // 31
    {"t_excel", kPlain, "CTRL+E <--- העבר נתונים לגליון אקסל  "},         // 32
    kSeparator,                                                            // 33
    {"t_bizua", kPlain, "CTRL+B <--- ביצוע "},                            // 34
    {"t_print_doch", kDropDown, "CTRL+P<--- הדפסת דו\"ח "},               // 35
    {"t_direct_bizua", kPlain, "הצג דו\"ח"},                              // 36
    {"t_print_doch_tikshoret", kPlain, "CTRL+N <--- הדפסת דו\"ח לתיקשורת "}, // 37
    {"t_email_doch", kPlain, "Email שלח דו\"ח ב"},                        // 38
    kSeparator,                                                            // 39
    {"t_next_page", kPlain, "דף הבא"},                                    // 40
    {"t_prev_page", kPlain, "דף קודם"},                                   // 41
    kSeparator,                                                            // 42
    {"t_pre_operation", kPlain, ""},                                       // 43
    kSeparator,                                                            // 44
    {"t_signPdf", kPlain, "חתימה אלקטרונית"},                             // 45
};

// The drop-down items, in their order under each button. The two row-count
// lists share their keys; only the tag of "all" differs.
constexpr Item kMainItems[] = {
    {"t_criteria", "t_last_criteria", "הצג לפי סינון אחרון", ""},
    {"t_criteria", "t_DisplayLastCriteria", "הצג סינון אחרון", ""},
    {"t_sql_st", "t_10", "10", "10"},
    {"t_sql_st", "t_30", "30", "30"},
    {"t_sql_st", "t_100", "100", "100"},
    {"t_sql_st", "t_all", "הכל", "9999"},
    {"t_sql_st", "t_other", "...אחר", ""},
    {"t_more_rows", "t_10", "10", "10"},
    {"t_more_rows", "t_30", "30", "30"},
    {"t_more_rows", "t_100", "100", "100"},
    {"t_more_rows", "t_all", "הכל", "800"},
    {"t_print_doch", "t_direct_email_doch", "Email שלח", ""},
};

// With no separators, the positions here run straight from 1 to 3. All three are plain buttons, so
// no item table goes with them.
constexpr Button kApplicationButtons[] = {
    {"t_calc", kPlain, "מחשבון"},
    {"t_calander", kPlain, "לוח שנה"},
    {"t_dial", kPlain, "חייגן"},
};

// N is deduced from the array, so a table can grow or shrink with no count to keep in step.
template <size_t N>
void addButtons(CommandToolbar& toolbar, const Button (&buttons)[N]) {
    // A null key or tooltip becomes an empty QString, so a separator arrives as an empty key with
    // the separator style. An empty tooltip alone does not make one: t_pre_operation has a key and
    // stays a button.
    for (const Button& b : buttons)
        toolbar.addButton(b.key ? QString::fromLatin1(b.key) : QString(), b.style,
                          b.toolTip ? QString::fromUtf8(b.toolTip) : QString());
}

} // namespace

// The table's position numbers hold only if the toolbar has no buttons when this is called.
void buildMainToolbar(CommandToolbar& toolbar) {
    addButtons(toolbar, kMainButtons);
    // Each item is added through its own button, so the same key can stand under two of them:
    // t_all carries the tag 9999 under t_sql_st and 800 under t_more_rows.
    for (const Item& item : kMainItems)
        toolbar.Buttons(QString::fromLatin1(item.button))
            ->addButtonMenu(QString::fromLatin1(item.key), QString::fromUtf8(item.text),
                            QString::fromLatin1(item.tag));
}

void buildApplicationsToolbar(CommandToolbar& toolbar) { addButtons(toolbar, kApplicationButtons); }

} // namespace veltra
