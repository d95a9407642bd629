// The sort dialog as the client drives it through the object factory: the
// fields added per level, the window worked by its lists, options and
// buttons, and the results read per level afterwards. The results are the
// library's for the whole run, so the uses follow one another in one
// sequence, as the client's sort commands do.

#include "frm_sort.h"
#include "mdl_sort.h"
#include "sort.h"

#include "message_box/message_box.h"
#include "object_factory/object_factory.h"
#include "testing/interface_language.h"
#include "testing/test_support.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

namespace veltra::order_picker {
namespace {

std::unique_ptr<QObject> made() {
    register_OrderPicker();
    return std::unique_ptr<QObject>(ObjectFactory::create(QStringLiteral("OrderPicker.sort")));
}

// What a caller reads of a level: list index, field index, ascending.
using Level = std::tuple<int, int, bool>;

Level levelOf(QObject* picker, int level) {
    int index = 0, field = 0;
    bool ascending = false;
    QMetaObject::invokeMethod(picker, "idx_combo", Q_RETURN_ARG(int, index), Q_ARG(int, level));
    QMetaObject::invokeMethod(picker, "idx_sade", Q_RETURN_ARG(int, field), Q_ARG(int, level));
    QMetaObject::invokeMethod(picker, "sw_asc_order", Q_RETURN_ARG(bool, ascending), Q_ARG(int, level));
    return {index, field, ascending};
}

bool okOf(QObject* picker) { return picker->property("sw_OkCancel").toBool(); }

void add(QObject* picker, int level, const QString& text, int field) {
    QMetaObject::invokeMethod(picker, "add_combo_element", Q_ARG(int, level), Q_ARG(QString, text), Q_ARG(int, field));
}

// Fills every level with the same three fields.
void addFields(QObject* picker) {
    for (int level = 0; level < 3; ++level) {
        add(picker, level, QStringLiteral("שם"), 4);
        add(picker, level, QStringLiteral("כתובת"), 7);
        add(picker, level, QStringLiteral("טלפון"), 9);
    }
}

// Shows the window and works it with act, which ends it.
void showAndWork(QObject* picker, const std::function<void(frm_sort*)>& act) {
    bool shown = false;
    testing::onNextModalDialog([&](QDialog* dialog) {
        auto* window = qobject_cast<frm_sort*>(dialog);
        if (!window) {
            dialog->close();
            return;
        }
        shown = true;
        act(window);
        if (window->isVisible()) {
            ADD_FAILURE() << "the window stayed open";
            window->done(0);
        }
    });
    QMetaObject::invokeMethod(picker, "show_frm_sort");
    EXPECT_TRUE(shown);
    EXPECT_EQ(mdl_sort::form().loaded(), nullptr) << "closed is unloaded";
}

// Picks the list's item as the keyboard does: from nothing chosen, Down
// steps to the first item and on.
void pick(QComboBox* list, int item) {
    list->setFocus();
    for (int i = 0; i <= item; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentText(), list->itemText(item));
}

// Clicks the control near its leading edge, where an option's mark is.
void click(QWidget* control) {
    const int x = control->isRightToLeft() ? control->width() - 4 : 4;
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(x, control->height() / 2));
}

TEST(OrderPicker, OneRunOfSortCommands) {
    QStringList boxes;
    msgbox::setAnswerer([&](const msgbox::Request& r) {
        boxes << r.title + QStringLiteral("|") + r.text;
        return int(msgbox::Ok);
    });

    // Before any OK of the run.
    {
        const std::unique_ptr<QObject> picker = made();
        ASSERT_NE(picker, nullptr);
        EXPECT_FALSE(okOf(picker.get()));
        for (int level = 0; level < 3; ++level)
            EXPECT_EQ(levelOf(picker.get(), level), Level(0, 0, false)) << level;
    }

    // The third field descending first, nothing next, then the first field.
    {
        const std::unique_ptr<QObject> picker = made();
        addFields(picker.get());
        showAndWork(picker.get(), [](frm_sort* window) {
            EXPECT_EQ(window->windowTitle(), QStringLiteral("מיון"));
            EXPECT_EQ(window->layoutDirection(), Qt::RightToLeft);
            EXPECT_EQ((QStringList{window->Frame1->title(), window->Frame2->title(), window->Frame3->title(),
                                   window->op_asc[1]->text(), window->cmd_ok->text(), window->cmd_cancel->text()}),
                      (QStringList{"מיין לפי", "לאחר מכן לפי", "לאחר מכן לפי", "סדר עולה", "OK", "CANCEL"}));
            for (int level = 0; level < 3; ++level) {
                EXPECT_EQ(window->combo_fields[level]->count(), 3) << level;
                EXPECT_EQ(window->combo_fields[level]->currentText(), QString()) << "nothing chosen yet";
                EXPECT_TRUE(window->op_asc[level]->isChecked()) << level;
            }
            pick(window->combo_fields[0], 2);
            click(window->op_desc[0]);
            EXPECT_EQ(window->op_desc[0]->text(), QStringLiteral("סדר יורד"));
            EXPECT_TRUE(window->op_desc[0]->isChecked());
            pick(window->combo_fields[2], 0);
            click(window->cmd_ok);
        });
        EXPECT_TRUE(okOf(picker.get()));
        EXPECT_EQ(levelOf(picker.get(), 0), Level(2, 9, false));
        EXPECT_EQ(levelOf(picker.get(), 1), Level(-1, 0, true));
        EXPECT_EQ(levelOf(picker.get(), 2), Level(0, 4, true));
    }

    // A new object lists only what it added, and Cancel turns only the
    // OK flag.
    {
        const std::unique_ptr<QObject> picker = made();
        EXPECT_TRUE(okOf(picker.get())) << "kept from the last object";
        add(picker.get(), 0, QStringLiteral("עיר"), 11);
        add(picker.get(), 0, QStringLiteral("מיקוד"), 12);
        showAndWork(picker.get(), [](frm_sort* window) {
            EXPECT_EQ(window->combo_fields[0]->count(), 2);
            EXPECT_EQ(window->combo_fields[0]->itemText(1), QStringLiteral("מיקוד"));
            EXPECT_EQ(window->combo_fields[1]->count(), 0);
            pick(window->combo_fields[0], 1);
            click(window->op_desc[2]);
            click(window->cmd_cancel);
        });
        EXPECT_FALSE(okOf(picker.get()));
        EXPECT_EQ(levelOf(picker.get(), 0), Level(2, 9, false));
        EXPECT_EQ(levelOf(picker.get(), 1), Level(-1, 0, true));
        EXPECT_EQ(levelOf(picker.get(), 2), Level(0, 4, true));
    }

    // Text typed into a level's box that is no field of its list chooses
    // nothing there; that level keeps its field.
    {
        const std::unique_ptr<QObject> picker = made();
        addFields(picker.get());
        showAndWork(picker.get(), [](frm_sort* window) {
            pick(window->combo_fields[0], 1);
            window->combo_fields[0]->lineEdit()->selectAll();
            QTest::keyClicks(window->combo_fields[0]->lineEdit(), QStringLiteral("zz"));
            EXPECT_EQ(window->combo_fields[0]->currentText(), QStringLiteral("zz"));
            pick(window->combo_fields[1], 1);
            click(window->op_desc[1]);
            click(window->cmd_ok);
        });
        EXPECT_TRUE(okOf(picker.get()));
        EXPECT_EQ(levelOf(picker.get(), 0), Level(-1, 9, true));
        EXPECT_EQ(levelOf(picker.get(), 1), Level(1, 7, false));
        EXPECT_EQ(levelOf(picker.get(), 2), Level(-1, 4, true));
    }

    // The close box after an earlier OK: this showing has no OK, and the
    // choices stay those of the earlier one.
    {
        const std::unique_ptr<QObject> picker = made();
        addFields(picker.get());
        showAndWork(picker.get(), [](frm_sort* window) {
            pick(window->combo_fields[2], 2);
            click(window->op_desc[0]);
            window->close();
        });
        EXPECT_FALSE(okOf(picker.get()));
        EXPECT_EQ(levelOf(picker.get(), 0), Level(-1, 9, true));
        EXPECT_EQ(levelOf(picker.get(), 1), Level(1, 7, false));
        EXPECT_EQ(levelOf(picker.get(), 2), Level(-1, 4, true));
    }

    // No such level.
    {
        const std::unique_ptr<QObject> picker = made();
        EXPECT_EQ(levelOf(picker.get(), 3), Level(0, 0, false));
        EXPECT_EQ(levelOf(picker.get(), -1), Level(0, 0, false));
        EXPECT_EQ(levelOf(picker.get(), 5), Level(0, 0, false));
        EXPECT_TRUE(boxes.isEmpty());

        add(picker.get(), 3, QStringLiteral("שם"), 4);
        EXPECT_EQ(boxes, QStringList{QStringLiteral("OrderPicker|VB שגיאה בתכנת\r\n"
                                                    "מספר השגיאה  :340\r\n"
                                                    "תאור השגיאה  :Control array element '3' doesn't exist\r\n"
                                                    "השגיאה ארעה בפרוצדורה  : Dll_frm_sort --- add_combo_element\r\n")});
        showAndWork(picker.get(), [](frm_sort* window) {
            for (int level = 0; level < 3; ++level)
                EXPECT_EQ(window->combo_fields[level]->count(), 0) << level;
            window->close();
        });
    }
    msgbox::setAnswerer({});
}

} // namespace
} // namespace veltra::order_picker

namespace veltra::order_picker {
namespace {

// The window in the demo station's languages: every caption from the
// catalogue in the interface's language (the English interface shows no
// Hebrew, the Hebrew one no English buttons), laid out in its direction.
TEST(OrderPicker, CaptionsInTheInterfaceLanguage) {
    const struct {
        const char* language;
        Qt::LayoutDirection direction;
        QStringList captions;
    } cases[] = {
        {"english", Qt::LeftToRight, {"Sort", "Sort by", "Then by", "Ascending", "Descending", "OK", "Cancel"}},
        {"hebrew", Qt::RightToLeft, {"מיון", "מיין לפי", "לאחר מכן לפי", "סדר עולה", "סדר יורד", "אישור", "ביטול"}},
    };
    for (const auto& c : cases) {
        const testing::InterfaceLanguage language(QString::fromLatin1(c.language));
        frm_sort window;
        EXPECT_EQ(window.layoutDirection(), c.direction) << c.language;
        EXPECT_EQ((QStringList{window.windowTitle(), window.Frame1->title(), window.Frame2->title(),
                               window.op_asc[2]->text(), window.op_desc[0]->text(), window.cmd_ok->text(),
                               window.cmd_cancel->text()}),
                  c.captions)
            << c.language;
        const QStringList wrong = QLatin1String(c.language) == QLatin1String("english")
                                      ? testing::hebrewCaptions(window)
                                      : testing::latinCaptions(window);
        EXPECT_EQ(wrong, QStringList()) << c.language;
    }
}

} // namespace
} // namespace veltra::order_picker
