/*
 * Builds the main window's menu bar from one constant table. Each row gives a nesting level, a
 * kind, a name, a caption, an optional shortcut and a starting state. The build walks the rows
 * once from top to bottom, remembers the chain of menus that are open at that point, and puts a
 * new menu, separator or action under the one that fits the row's level. The resulting actions are
 * registered by name, so that other code can find them. A row's parent depends only on the rows
 * above it, so moving a row can move it to another menu.
 */
#include "main_menu.h"

#include "command_registry.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace veltra {
namespace {

// An Item becomes an action, a Menu a submenu that the deeper rows below it go into, and a
// Separator a dividing line. An Array is built just like an Item and differs only in how it is
// registered. Only a Menu can be a parent, so the row after any other kind must not have a higher
// level than that row.
enum Kind { Item, Menu, Separator, Array };
// Bits to be joined with |: Checked | Checkable is 4 + 8 = 12, and Hidden | Disabled is 1 + 2 = 3.
// Hidden and Disabled name the exceptions, so a row with None starts visible, enabled and without
// a check mark. The enum rests on unsigned, so a joined value fits Entry::flags without a cast.
enum Flag : unsigned { None = 0, Hidden = 1, Disabled = 2, Checked = 4, Checkable = 8 };

// One row of the table. The texts are plain pointers to literals, which lets the whole table be a
// constexpr constant; the QString values are made during the build. A null shortcut means the row
// has none. The name is read as Latin-1 and the caption as UTF-8, so Hebrew text belongs in the
// caption only.
struct Entry {
    int level; // 0 for a menu of the bar, 1 for its items, and so on
    Kind kind;
    const char* name;
    const char* caption;
    const char* shortcut;
    unsigned flags;
};

// The menu bar in bar order; each entry belongs to the nearest entry above
// it of the next lower level.
constexpr Entry kMenuBar[] = {
    {0, Menu, "f_file", "&קובץ", nullptr, None},
    {1, Item, "f_kod_peula", "מבנה מסך", "Ctrl+M", None},
    {1, Item, "f_tofes", "טופס", "Ctrl+Y", None},
    {1, Separator, "f_sep10", "-", nullptr, None},
    {1, Item, "f_open_menu", "פתיחת תפריט נוסף", "F9", None},
    {1, Separator, "f_sep20", "-", nullptr, None},
    {1, Item, "f_exit", "יציאה", "Ctrl+F4", None},

    {0, Menu, "f_edit", "&עריכה", nullptr, None},
    {1, Item, "f_undo_row", "ביטול שינויים לשורה", "Ctrl+Z", None},
    {1, Separator, "f_sep40", "-", nullptr, None},
    {1, Menu, "f_teuda", "תעודה", nullptr, None},
    {2, Item, "f_sgira", "סגירת תעודה", "Shift+F2", None},
    {2, Item, "f_ishur", "אישור תעודה", "F7", None},
    {1, Menu, "f_shura", "שורה", nullptr, None},
    {2, Item, "f_new", "שורה חדשה", "F6", None},
    {2, Item, "f_update", "עדכן שורה", "Ctrl+U", None},
    {2, Item, "f_del", "מחק שורה", "Shift+F6", None},
    {2, Item, "f_copy_line", "העתק שורה", "Shift+F11", None},
    {2, Item, "f_insert_record", "דחיקת שורה", "Shift+F7", None},
    {1, Menu, "f_sade", "שדה", nullptr, None},
    {2, Item, "f_copy_field", "העתק שדה עליון + ENTER ", "F5", None},
    {2, Item, "f_copy_field_no_enter", "העתק שדה עליון", "Shift+F5", None},
    {2, Item, "f_copy_prev_field", "העתקת שדה קודם", "Ctrl+F5", None},
    {2, Item, "f_prev_sade", "שדה קודם", "F3", None},
    {2, Item, "f_next_sade", "שדה הבא", "Shift+F3", None},
    {2, Item, "f_open_mizkar_1", "מזכר", "Ctrl+D", Disabled},
    {2, Menu, "f_language", "שפה", nullptr, None},
    {3, Item, "f_lan_eng_heb", "", "Ctrl+L", None},
    {3, Item, "f_lan_heb", "עברית", nullptr, Hidden | Checkable},
    {3, Item, "f_lan_eng", "אנגלית", nullptr, Hidden | Checkable},
    {1, Separator, "f_sep45", "-", nullptr, None},
    {1, Item, "f_find", "חיפוש", "Ctrl+F", None},
    {1, Item, "f_find_next", "חפש הבא", nullptr, None},
    {1, Separator, "f_sep50", "-", nullptr, None},
    {1, Item, "f_hataka", "העת&קת מסמך", "F11", None},
    {1, Item, "f_ishur_win", "עדכן חלון", nullptr, None},
    {1, Item, "f_del_win", "ביטול שינויים חלון", "Ctrl+R", None},
    {1, Separator, "f_sep60", "-", nullptr, None},
    {1, Item, "f_criteria", "תצוגה", "F12", None},
    {1, Item, "f_sql_st", "הצג", nullptr, Disabled},
    {1, Item, "f_more_rows", "שורות נוספות לתצוגה", "Shift+F12", Disabled},
    {1, Item, "f_original_screen", "חזרה למסך רגיל", nullptr, Disabled},
    {1, Separator, "f_sep65", "-", nullptr, None},
    {1, Item, "f_idkun_orech", "עדכון אורך", nullptr, Disabled},
    {1, Item, "f_after_idkun_orech", "בצע עדכון אורך", nullptr, Disabled},

    {0, Menu, "f_style", "&תצוגה", nullptr, None},
    {1, Item, "f_status_bar", "שורת מצב", nullptr, Checked | Checkable},
    {1, Item, "f_zar_rahav", "טופס", "Ctrl+F11", None},
    {1, Item, "f_whole_sade", "תוכן השדה בשלמותו", "Ctrl+W", Checkable},

    {0, Menu, "f_design", "עי&צוב", nullptr, None},
    {1, Item, "f_design_fields", "תאים", nullptr, None},
    {1, Menu, "f_general_col", "עמודות", nullptr, None},
    {2, Item, "f_auto_size_cols", "התאמה אוט' רוחב עמודות", "Ctrl+I", None},
    {1, Item, "f_font", "גופן", nullptr, None},

    {0, Menu, "f_favorites", "מו&עדפים", nullptr, None},
    {1, Array, "tmpf", "tempf", nullptr, Hidden},
    {1, Separator, "xxxx", "-", nullptr, None},
    {1, Item, "f_showFavToolbar", "סרגל מועדפים", nullptr, Checkable},
    {1, Item, "f_addCurEnter2Fav", "הוסף הכניסה למועדפים", nullptr, None},

    {0, Menu, "f_instrument", "&כלים", nullptr, None},
    {1, Menu, "f_tollbars", "סרגלי כלים", nullptr, None},
    {2, Item, "f_application", "יישומים", nullptr, Checkable},
    {1, Item, "f_explain", "EXPLAIN_OFF", nullptr, None},
    {1, Menu, "f_debug", "מעקב", nullptr, None},
    {2, Item, "f_write_file", "כתיבת קובץ", nullptr, Checkable},
    {2, Item, "f_no_write_file", "ללא כתיבת קובץ", nullptr, Checked | Checkable},
    {2, Item, "f_send_ErrFile", "שלח קובץ תקלות", nullptr, None},
    {1, Item, "mnClearKestroFile", "אפס קובץ מעקב", nullptr, None},
    {1, Item, "f_win_size", "נתוני חלון נוכחי", nullptr, None},
    {1, Item, "f_buffer", "buffer", nullptr, Hidden | Disabled},
    {1, Item, "f_unsaved_row", "פרטי שדה שהשתנה", nullptr, None},
    {1, Item, "f_clear_combo_knisot", "מחיקת רשימת כניסות", nullptr, None},
    {1, Item, "F_chkFastFind", "Check FastFind", nullptr, Disabled},
    {1, Separator, "f_sep67", "-", nullptr, None},
    {1, Item, "f_email_doch_from_bizua", "שליחת הדו\"ח ב Email", nullptr, None},
    {1, Item, "f_go_to_page", "מעבר לדף", nullptr, None},
    {1, Item, "f_printer_setup", "בחירת מדפסת", nullptr, None},
    {1, Item, "f_print", "הדפסה", nullptr, None},
    {1, Item, "f_print_define_page", "הגדרת עמוד", nullptr, None},
    {1, Item, "f_change_zoom", "שינוי גודל תצוגה", nullptr, None},
    {1, Item, "f_word_file", "מעבר לוורד", nullptr, None},
    {1, Separator, "f_sep68", "-", nullptr, None},
    {1, Item, "f_work_station", "הגדרת תחנת עבודה", nullptr, None},
    {1, Separator, "f_sep69", "-", nullptr, None},
    {1, Item, "f_refresh_tree", "רענון תפריט", nullptr, None},

    {0, Menu, "f_data", "נת&ונים", nullptr, None},
    {1, Item, "f_sort", "מיון", nullptr, None},
    {1, Item, "f_ascending", "סדר עולה", nullptr, None},
    {1, Item, "f_descending", "סדר יורד", nullptr, None},
    {1, Separator, "f_sep70", "-", nullptr, None},
    {1, Menu, "f_cancel_hide_cols", "בטל הסתרת עמודות", nullptr, Disabled},
    {2, Item, "f_cancel_hide_all_cols", "הכל", nullptr, None},
    {2, Item, "f_cancel_hide_selected_cols", "לפי בחירה", nullptr, None},
    {1, Menu, "f_cancel_frez", "ביטול הקפאה", nullptr, None},
    {2, Item, "f_cancel_frez_cols", "עמודות", nullptr, Disabled},
    {2, Item, "f_cancel_frez_rows", "שורות", nullptr, Disabled},
    {2, Item, "f_cancel_frez_both", "עמודות ושורות", nullptr, Disabled},
    {1, Separator, "f_sep80", "-", nullptr, None},
    {1, Item, "f_print_flex", "הדפסת טבלה", nullptr, None},
    {1, Item, "f_grouping", "ניתוח המידע", nullptr, None},
    {1, Item, "f_graph", "תרשימים", nullptr, None},
    {1, Separator, "f_sep90", "-", nullptr, None},
    {1, Item, "f_excel", "מעבר לאקסל", "Ctrl+E", None},

    {0, Menu, "f_window", "&חלון", nullptr, None},
    {1, Item, "f_arrange", "סידור", nullptr, None},

    {0, Menu, "f_tile", "&פריסה", nullptr, Hidden},
    {1, Item, "f_vertically", "פרוש חלונות אנכית", nullptr, None},
    {1, Item, "f_horizontally", "פרוש חלונות אופקית", nullptr, None},
    {1, Item, "f_cascades", "פרוס חלונות מדורגים", nullptr, None},

    {0, Menu, "f_sadot", "שדות", nullptr, Hidden},
    {1, Menu, "f_sheilta_b", "שאילתות", nullptr, None},
    {2, Separator, "f_sep92", "-", nullptr, None},
    {2, Array, "f_sheilta_3_i", "tmp_3", nullptr, Hidden},
    {1, Separator, "f_sep93", "-", nullptr, None},
    {1, Array, "f_sheilta_last_three", "last_three_sh", nullptr, None},
    {1, Separator, "f_sep95", "-", nullptr, None},
    {1, Item, "f_iturit", "חיפוש - איתורית", "F8", None},
    {1, Item, "f_iturit_auto", "איתורית אוטומטית", nullptr, None},
    {1, Separator, "f_sep100", "-", nullptr, None},
    {1, Item, "f_open_file", "פתח מסמך", nullptr, None},
    {1, Item, "f_shaich_folder", "שיוך ספרייה", nullptr, None},
    {1, Item, "f_shaich_file", "שייך מסמך", nullptr, None},
    {1, Item, "f_scan", "ייבא מסורק", nullptr, None},
    {1, Separator, "f_sep110", "-", nullptr, None},
    {1, Item, "f_calander", "אוביקט תאריך", nullptr, None},
    {1, Item, "f_open_mizkar_2", "מזכר", nullptr, Disabled},
    {1, Item, "f_dial", "...חייג אל", nullptr, None},
    {1, Separator, "f_sep120", "-", nullptr, None},
    {1, Item, "f_cut", "גזור", "Ctrl+X", None},
    {1, Item, "f_copy", " העתק", nullptr, None},
    {1, Item, "f_paste", " הדבק", "Ctrl+V", Disabled},
    {1, Item, "f_clear", "נקה", nullptr, None},
    {1, Separator, "f_sep130", "-", nullptr, None},
    {1, Item, "f_typical", "מאפיינים", nullptr, None},
    {1, Separator, "f_sep140", "-", nullptr, None},
    {1, Item, "f_col_frez_col", "הקפאת עמודות", nullptr, None},
    {1, Item, "f_col_frez_row", "הקפאת שורות", nullptr, None},
    {1, Item, "f_col_frez_both", "הקפאת שורות ועמודות", nullptr, None},
    {1, Menu, "FcancelFreaze", "בטל הקפאה", nullptr, None},
    {2, Item, "FCancelFreazeCol", "עמודות", nullptr, None},
    {2, Item, "FcancelFreazeRows", "שורות", nullptr, None},
    {2, Item, "FcancelFreazeColAndRows", "שורות ועמודות", nullptr, None},
    {1, Item, "f_copy_to_last_line", "העתק לשורה אחרונה", nullptr, None},
    {1, Separator, "f_sep150", "-", nullptr, None},
    {1, Item, "f_calc_column", "חישוב לעמודה", nullptr, None},

    {0, Menu, "f_sheilta", "שאי&לתה", nullptr, None},
    {1, Array, "f_sheilta_1_i", "tmp1", nullptr, Hidden},
    {1, Separator, "f_sep155", "-", nullptr, None},
    {1, Menu, "f_sheilta_trying", "נסיון שאילתה", nullptr, None},
    {2, Separator, "f_sep156", "-", nullptr, None},
    {2, Array, "f_sheilta_2_i", "tmp2", nullptr, Hidden},
    {1, Separator, "f_sep157", "-", nullptr, None},
    {1, Item, "f_sheilta_builder", "אשף שאילתות", nullptr, None},
    {1, Separator, "f_sep158", "-", nullptr, None},
    {1, Item, "f_pre_operation", "נתונים לניתוח המידע", nullptr, None},

    {0, Menu, "f_doch", "ה&דפסה", nullptr, None},
    {1, Item, "f_print_prog", "ת&כנית הדפסה", "Ctrl+H", None},
    {1, Menu, "f_signPdf", "חתימה אלקטרונית", nullptr, None},
    {2, Item, "f_signThePdf", "חתום מסמך", nullptr, Checkable},
    {2, Item, "f_dontSignPdf", "לא לחתום מסמך", nullptr, Checked | Checkable},
    {2, Item, "f_changeSignPdfPwd", "שינוי סיסמה", nullptr, None},
    {1, Item, "f_printer_to_doch", "מדפסת לדו\"ח", nullptr, None},
    {1, Item, "f_bizua", "&ביצוע - הצג לפני הדפסה", "Ctrl+B", None},
    {1, Item, "f_print_doch", "&הדפסה למדפסת", "Ctrl+P", None},
    {1, Item, "f_text_doch", "הדפסת &טקסט בלבד", "Ctrl+G", None},
    {1, Item, "f_print_doch_tikshoret", "&ת-הדפסת דו\"ח למדפסת תיקשורת ", "Ctrl+N", None},
    {1, Item, "f_email_doch", "שליחת דו\"ח ב Email", nullptr, None},
    {1, Item, "f_prev_page", "דף קודם", nullptr, Disabled},
    {1, Item, "f_next_page", "דף הבא", nullptr, Disabled},

    {0, Menu, "f_kot", "כותרת", nullptr, Hidden},
    {1, Item, "f_col_hide", "הסתר עמודה", nullptr, None},
    {1, Item, "f_col_locked", "נעילת עמודה", nullptr, None},
    {1, Item, "f_cancel_col_locked", "ביטול נעילת עמודה", nullptr, None},

    {0, Menu, "f_tipul_hodaa", "טיפול בהודעה", nullptr, Hidden},
    {1, Item, "f_hide_hodaa", "הסתר הודעה", nullptr, None},

    {0, Menu, "f_DigitalArchive", "ניהול מסמכים", nullptr, None},
    {1, Item, "f_searchDA", "חיפוש", nullptr, None},
    {1, Item, "f_showDA", "הצג", nullptr, None},
    {1, Item, "f_addDA", "סרוק", nullptr, None},
    {1, Item, "f_signSecond", "חתום", nullptr, None},

    {0, Menu, "f_help", "&עזרה", nullptr, None},
    {1, Item, "f_help_knisa", "עזרה לתכנית", nullptr, None},
    {1, Item, "f_download_help_files", "הורדת קבצי תעוד", nullptr, None},
    {1, Item, "f_web_help", "עזרה לתכנית מאתר התעוד", nullptr, None},
    {1, Item, "f_help_veltra", "מדריך Veltra Plus", nullptr, None},
    {1, Item, "MenuServiceRequest", "פתיחת קריאת שרות", nullptr, None},
    {1, Item, "f_help_tecnic", "עזרה של Veltra Plus", "F1", None},
    {1, Separator, "f_sep160", "-", nullptr, None},
    {1, Item, "f_Improv", "שינויים ושיפורים במהדורה זו", nullptr, None},
    {1, Item, "f_GoToTovrelWeb", "תמיכה באתר Tovrel", nullptr, None},
    {1, Item, "f_about", "אודות Veltra Plus", nullptr, None},

    {0, Menu, "f_toolbar_applications", "תפריט יישומים", nullptr, Hidden},
    {1, Item, "f_close_toolbar_applications", "סגור", nullptr, None},
    {1, Separator, "f_sep170", "-", nullptr, None},
    {1, Item, "f_right_toolbar_applications", "הצמד לימין", nullptr, None},
    {1, Item, "f_left_toolbar_applications", "הצמד לשמאל", nullptr, None},
    {1, Item, "f_top_toolbar_applications", "הצמד לעליון", nullptr, None},
    {1, Item, "f_bottom_toolbar_applications", "הצמד לתחתון", nullptr, None},

    {0, Menu, "f_help_tree", "עזרה לתפריט ראשי", nullptr, Hidden},
    {1, Item, "f_Add2Favorites", "הוסף למועדפים", nullptr, None},
    {1, Item, "f_DelFromFavorites", "מחק ממועדפים", nullptr, None},
    {1, Item, "f_help_knisa_tree", "עזרה לכניסה", nullptr, None},
};

} // namespace

// The menus and their actions belong to the bar through Qt's parent links and are deleted with it.
// Nothing is cleared first, so a second call on the same bar would add a second set of menus.
void MainMenu::build(QMenuBar* bar, CommandRegistry& registry) {
    // The menu each level adds to; level 0 adds to the bar.
    QList<QMenu*> parents;
    for (const Entry& e : kMenuBar) {
        const QString name = QString::fromLatin1(e.name);
        const QString caption = QString::fromUtf8(e.caption);
        // Keeps the caption as the table has it, with the & that marks the access key. Separators
        // are entered too, with their dash.
        captions_.insert(name, caption);
        // Cuts the chain back to the row's level, dropping the menus that ended above it. When
        // f_language (level 2) is reached the chain is f_edit, f_sade, and f_language is appended
        // as the third. f_lan_eng_heb (level 3) keeps all three and lands in f_language. f_sep45
        // (level 1) then cuts the chain to f_edit and lands there. A row that skipped a level
        // would make resize add null pointers, so a level may rise only by one, directly after a
        // Menu row.
        parents.resize(e.level);
        // At level 0 the chain is empty and last() must not be called, so the bar is the owner.
        // The separator and action branches below call last() without this test, which is why a
        // level 0 row has to be a Menu.
        QWidget* owner = e.level == 0 ? static_cast<QWidget*>(bar) : parents.last();

        QAction* action = nullptr;
        if (e.kind == Menu) {
            // Passing a menu to addMenu does not hand over its ownership. The parent given here is
            // what deletes the menu together with its owner.
            auto* menu = new QMenu(caption, owner);
            menu->setObjectName(name);
            // The action returned stands for the menu in its parent, so the flags and the
            // registration below treat menus and items alike.
            action = e.level == 0 ? bar->addMenu(menu) : parents.last()->addMenu(menu);
            // Appended only now: any earlier, last() in the line above would return the new menu
            // itself instead of its parent.
            parents.append(menu);
        } else if (e.kind == Separator) {
            // The row's caption is not shown, but the line's action gets its flags and its
            // registration like any other.
            action = parents.last()->addSeparator();
        } else {
            action = parents.last()->addAction(caption);
            // fromString reads the portable form by default, so names such as Ctrl and Shift do
            // not depend on the system's language. Qt triggers neither of two active actions that
            // share a shortcut, so a new row needs one that is still free.
            if (e.shortcut)
                action->setShortcut(QKeySequence::fromString(QString::fromLatin1(e.shortcut)));
        }
        // Checked alone is enough to make the action checkable, because a mark needs that to show.
        // Rows with neither bit stay plain and get no handler.
        if (e.flags & (Checkable | Checked)) {
            // Qt flips a checkable action before it emits triggered, and the handler below flips
            // it back. A click on f_status_bar, which starts checked, takes it to unchecked and
            // then to checked again, and toggled is emitted both times. Being connected first,
            // this handler runs before a direct one connected later, which therefore sees the mark
            // as it was before the click and has to set a new state itself.
            action->setCheckable(true);
            // A check mark changes only when the program sets it, never by a
            // click on its own.
            QObject::connect(action, &QAction::triggered, action, [action] { action->setChecked(!action->isChecked()); });
        }
        // Comes after setCheckable, since an uncheckable action shows no mark. setChecked emits
        // toggled but not triggered, so the handler above does not undo the starting mark.
        action->setChecked(e.flags & Checked);
        // The bit says what is switched off, so it is negated: for f_buffer the flags are 3, 3 & 2
        // is not zero, and the action starts disabled.
        action->setEnabled(!(e.flags & Disabled));
        // On a Menu row this hides the whole menu. f_sadot is missing from the bar at the start,
        // yet the rows below it are still built and registered under their own names.
        action->setVisible(!(e.flags & Hidden));
        // Registration comes last, so the registry receives an action whose mark, enabled state
        // and visibility are already set. Menus and separators go in through addItem like ordinary
        // items.
        if (e.kind == Array)
            registry.addElement(name, action);
        else
            registry.addItem(name, action);
    }
}

} // namespace veltra
