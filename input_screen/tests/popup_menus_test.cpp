// The screen's right-click menus as the user opens them on a form: which
// items of the field menu show for the clipboard, the field, the view, the
// window's rights and the row's lock; that only the right button shows a
// menu; the background's arrangement menu and a caption's column menu.

#include "form_field_test_support.h"

#include "command_registry.h"
#include "input_screen_state.h"
#include "queries_state.h"
#include "window_registry_state.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>

namespace veltra::testing {
namespace {

// Answers the pop-up menus shown while it lives: notes the name of each and
// dismisses it, as a user pressing Escape.
class PopupAnswer {
public:
    QStringList shown;

    PopupAnswer() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                shown << menu->menuAction()->objectName();
                menu->close();
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

class PopupMenus : public FormFieldTest {
protected:
    void SetUp() override {
        FormFieldTest::SetUp();
        FieldDef plain;
        FieldDef date;
        date.type = QStringLiteral("7");
        date.iturit = QStringLiteral("כ");
        FieldDef time;
        time.type = QStringLiteral("263");
        time.bdika = QStringLiteral("ע");
        FieldDef must;
        must.hova = QStringLiteral("ה");
        form({plain, date, time, must});
        // The query catalogue was asked for already.
        queriesState().g_sheilta_idx_1 = -1;
    }
    QAction* item(const char* name) { return main->commands().item(QString::fromLatin1(name)); }
    bool shows(const char* name) { return item(name)->isVisible(); }
    // The user presses a mouse button on form field n.
    QStringList pressOn(int n, Qt::MouseButton button) {
        PopupAnswer answer;
        QTest::mousePress(box(n), button);
        QTest::mouseRelease(box(n), button);
        settle();
        return answer.shown;
    }
    void newRecordSwitch(const char* letter) {
        windowRegistryState().arr_window[screen->win_num - 1].sw_new_rec = QString::fromUtf8(letter);
    }
};

TEST_F(PopupMenus, TheFieldMenuShowsWhatTheFieldTheRowAndTheWindowAllow) {
    const struct Case {
        const char* what;
        int field;
        const char* clipboard;
        const char* value;
        bool locked;
        const char* newRecords;
        QList<const char*> shown, hidden;
    } cases[] = {
        {"text on the clipboard, a plain field", 1, "x", "", false, "כ",
         {"f_paste", "f_shaich_file", "f_scan", "f_shaich_folder", "f_copy_to_last_line"},
         {"f_open_file", "f_iturit", "f_iturit_auto", "f_calander", "f_col_frez_col", "f_col_frez_row"}},
        {"an empty clipboard, a value of blanks", 1, "", "   ", false, "ל", {}, {"f_paste", "f_open_file",
                                                                                 "f_copy_to_last_line"}},
        {"a date field with a lookup and a document name", 2, "", "a.txt", false, "כ",
         {"f_iturit", "f_iturit_auto", "f_calander", "f_open_file"}, {}},
        {"type 263, checked against a list", 3, "", "", false, "כ", {"f_calander"},
         {"f_shaich_file", "f_scan", "f_shaich_folder", "f_iturit"}},
        {"a field that must be entered", 4, "", "", false, "כ", {}, {"f_shaich_file", "f_scan", "f_shaich_folder"}},
        {"a locked row", 2, "x", "a", true, "כ", {"f_copy"},
         {"f_cut", "f_paste", "f_clear", "f_iturit", "f_iturit_auto", "f_calander", "f_shaich_file", "f_scan",
          "f_shaich_folder"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        newRecordSwitch(c.newRecords);
        focus(c.field);
        field(c.field)->setText(QString::fromUtf8(c.value));
        screen->state.sw_locked_row = c.locked;
        item("f_paste")->setEnabled(false);
        EXPECT_EQ(pressOn(c.field, Qt::RightButton), QStringList{QStringLiteral("f_sadot")});
        for (const char* name : c.shown)
            EXPECT_TRUE(shows(name)) << name;
        for (const char* name : c.hidden)
            EXPECT_FALSE(shows(name)) << name;
        // An unlocked row can paste whenever the clipboard has text.
        EXPECT_EQ(menuItemEnabled(item("f_paste")), !c.locked);
        screen->state.sw_locked_row = false;
    }
}

TEST_F(PopupMenus, ItemsTheModeOrTheWindowDoesNotNameKeepTheirState) {
    const struct Case {
        const char* mode;
        const char* newRecords;
        bool before;
    } cases[] = {{"criteria", "ב", true}, {"criteria", " ", false}, {"IDKUN", "ב", true}, {"IDKUN", "ב", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        for (const char* name : {"f_col_frez_col", "f_col_frez_row", "f_col_frez_both", "f_copy_to_last_line"})
            item(name)->setVisible(c.before);
        newRecordSwitch(c.newRecords);
        screen->state.sw_show = QString::fromLatin1(c.mode);
        screen->tipul_PopupMenu(QStringLiteral("x"), 1);
        for (const char* name : {"f_col_frez_col", "f_col_frez_row", "f_col_frez_both", "f_copy_to_last_line"})
            EXPECT_EQ(shows(name), c.before) << name;
    }
    // The rows view shows the freeze items, the form view hides them.
    screen->state.sw_show = QStringLiteral("zar");
    screen->tipul_PopupMenu(QString(), 1);
    EXPECT_TRUE(shows("f_col_frez_both"));
    screen->state.sw_show = QStringLiteral("rahav");
    screen->tipul_PopupMenu(QString(), 1);
    EXPECT_FALSE(shows("f_col_frez_both"));
}

TEST_F(PopupMenus, OtherButtonsOnAFieldChangeTheItemsButShowNoMenuAndAskNoQueries) {
    queriesState().g_sheilta_idx_1 = 0;
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
        SCOPED_TRACE(int(button));
        QGuiApplication::clipboard()->setText(QStringLiteral("x"));
        item("f_paste")->setVisible(false);
        field(1)->setText(QStringLiteral("a.txt"));
        item("f_iturit")->setVisible(true);
        EXPECT_TRUE(pressOn(1, button).isEmpty());
        EXPECT_TRUE(shows("f_paste"));
        EXPECT_TRUE(shows("f_open_file"));
        EXPECT_TRUE(shows("f_iturit")) << "the field's own items wait for the right button";
    }
    EXPECT_TRUE(sent.isEmpty()) << sentOps().join(',').toStdString();
    EXPECT_EQ(queriesState().g_sheilta_idx_1, 0);

    // The right button asks the host for the entry's query catalogue once.
    EXPECT_EQ(pressOn(1, Qt::RightButton), QStringList{QStringLiteral("f_sadot")});
    EXPECT_EQ(queriesState().g_sheilta_idx_1, -1);
    EXPECT_EQ(sent.size(), 1);
}

TEST_F(PopupMenus, TheBackgroundShowsTheArrangementMenuAndACaptionTheColumnMenu) {
    PopupAnswer answer;
    QTest::mousePress(screen->picClient, Qt::RightButton, Qt::NoModifier, QPoint(1, 1));
    QTest::mousePress(screen->picClient, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    settle();
    EXPECT_EQ(answer.shown, QStringList{QStringLiteral("f_tile")});

    // A caption of the form: the column menu, without hiding the column.
    answer.shown.clear();
    item("f_col_hide")->setEnabled(true);
    QTest::mousePress(screen->kot[2], Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
    settle();
    EXPECT_EQ(answer.shown, QStringList{QStringLiteral("f_kot")}) << "and not the background's menu too";
    EXPECT_FALSE(menuItemEnabled(item("f_col_hide")));
    EXPECT_EQ(inputScreenState().g_mouse_col, 2);

    // In criteria entry no column menu opens.
    answer.shown.clear();
    screen->state.sw_show = QStringLiteral("criteria");
    QTest::mousePress(screen->kot[2], Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
    settle();
    EXPECT_TRUE(answer.shown.isEmpty());
}

TEST_F(PopupMenus, ACaptionClickAsksTheHostForTheFieldsSetUp) {
    QTest::mouseClick(screen->kot[2], Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    settle();
    ASSERT_EQ(sent.size(), 1) << sentOps().join(',').toStdString();
    EXPECT_EQ(sentOps().value(0), QStringLiteral("HAKAMA|fld_2|2|"));
    hostContinues();

    // A field without a set-up says so and asks nothing.
    sent.clear();
    QTest::mouseClick(screen->kot[1], Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    settle();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(messageLine(), QStringLiteral(" אין הקמה לשדה זה "));
}

} // namespace
} // namespace veltra::testing
