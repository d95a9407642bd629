// The grid's rows sorted on the screen: by the current column up and down
// (texts as strings, other types generically), the empty new-record row
// kept last, up to three fields from the sort dialog with equal keys kept
// in their order, and rows that move whole with their colours, link look
// and the host's display codes.

#include "grid_dialogue_test_support.h"

#include "component_libraries.h"
#include "mdl_arr_window.h"
#include "message_box/message_box.h"
#include "testing/test_support.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace veltra {
namespace {

using testing::FieldDef;

class GridSortTest : public testing::GridDialogueTest {
protected:
    void SetUp() override {
        GridDialogueTest::SetUp();
        register_component_libraries();
    }
    // A new definition follows the host's clearing of the old one.
    void redefine() {
        if (screen->state.num_sadot > 0)
            host(QStringLiteral("DRAW_FRM"), QString());
    }
    // The common end forced the current row's dialogue with the host.
    bool rowDialogueForced() {
        timer->advance(300);
        return !sentAs(QStringLiteral("BEFORE_ROW")).isEmpty();
    }
    window_details& windowRecord() { return windowRegistryState().arr_window[record.num - 1]; }
    // Fields of these types over these records; the new-record switch "ל",
    // so every row is a record.
    void build(const QStringList& types, const QList<QStringList>& data, const QString& newRecords = "ל") {
        redefine();
        QList<FieldDef> defs(types.size());
        for (int i = 0; i < types.size(); ++i)
            defs[i].type = types[i];
        fields(defs, int(data.size()));
        windowRecord().sw_new_rec = newRecords;
        for (int r = 1; r <= data.size(); ++r)
            for (int f = 0; f < data[r - 1].size(); ++f)
                flex().setTextMatrix(r, f + 1, data[r - 1][f]);
        screen->paging.first_row = 1;
        screen->paging.curr_rec = 0;
        screen->paging.curr_col_sade = 1;
    }
    QStringList column(int col) {
        QStringList out;
        for (int r = 1; r < flex().Rows(); ++r)
            out << flex().TextMatrix(r, col);
        return out;
    }
    QStringList keys() { return column(screen->state.num_sadot + 1); }
    // The sort dialog answered: per level the field's place in the list
    // (-1 none) and whether ascending; OK or Cancel.
    struct Level {
        int item;
        bool ascending;
    };
    QStringList offered;
    void sortWith(const QList<Level>& levels, bool ok = true) {
        offered.clear();
        testing::onNextModalDialog([&](QDialog* dialog) {
            const QList<QComboBox*> lists = dialog->findChildren<QComboBox*>();
            const QList<QRadioButton*> options = dialog->findChildren<QRadioButton*>();
            ASSERT_EQ(lists.size(), 3);
            for (int i = 0; i < lists[0]->count(); ++i)
                offered << lists[0]->itemText(i);
            for (int level = 0; level < levels.size(); ++level) {
                lists[level]->setCurrentIndex(levels[level].item);
                options[2 * level + (levels[level].ascending ? 0 : 1)]->setChecked(true);
            }
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->text() == (ok ? QLatin1String("OK") : QLatin1String("CANCEL")))
                    button->click();
        });
        screen->open_frm_sort();
    }
};

TEST_F(GridSortTest, TheCurrentColumnSortsTextsAsStringsAndOtherTypesGenerically) {
    struct Case {
        const char* what;
        const char* type;
        const char* kind;
        QStringList values;
        QStringList expected;
    };
    const Case cases[] = {
        {"a text type up, letter case counting", "0", "ascend", {"b", "B", "a", "A"}, {"A", "B", "a", "b"}},
        {"a text type down", "14", "descend", {"b", "B", "a", "A"}, {"b", "a", "B", "A"}},
        {"a number up", "5", "ascend", {"10", "2", "1"}, {"1", "2", "10"}},
        {"a number down", "1", "descend", {"2", "10", "1"}, {"10", "2", "1"}},
        {"any other kind", "5", "sideways", {"10", "2", "1"}, {"10", "2", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<QStringList> data;
        for (const QString& v : c.values)
            data << QStringList{QStringLiteral("x"), v};
        build({"0", QString::fromLatin1(c.type)}, data);
        placeOn(2, 2);
        screen->sort_asc_desc(QString::fromLatin1(c.kind));
        EXPECT_EQ(column(2), c.expected);
        EXPECT_TRUE(rowDialogueForced()) << "the common end runs in every case";
    }
}

TEST_F(GridSortTest, TheFormViewSortsNothingAndTheEmptyNewRecordRowStaysLast) {
    build({"0"}, {{"b"}, {"a"}, {""}}, "כ");
    screen->state.sw_show = QStringLiteral("rahav");
    placeOn(1, 1);
    screen->sort_asc_desc(QStringLiteral("ascend"));
    EXPECT_EQ(column(1), (QStringList{"b", "a", ""}));

    screen->state.sw_show = QStringLiteral("zar");
    screen->sort_asc_desc(QStringLiteral("ascend"));
    EXPECT_EQ(column(1), (QStringList{"a", "b", ""})) << "the new-record row is not sorted";
    screen->sort_asc_desc(QStringLiteral("descend"));
    EXPECT_EQ(column(1), (QStringList{"b", "a", ""}));

    // Without the switch every row is a record: the empty one sorts with them.
    windowRecord().sw_new_rec = QStringLiteral("ל");
    screen->sort_asc_desc(QStringLiteral("ascend"));
    EXPECT_EQ(column(1), (QStringList{"", "a", "b"}));
}

TEST_F(GridSortTest, MoreRowsThanAShortIntegerCountsAreSortedAll) {
    build({"5"}, {});
    const int rows = 40000;
    flex().setRows(rows + 1);
    for (int r = 1; r <= rows; ++r)
        flex().setTextMatrix(r, 1, QString::number(rows - r));
    placeOn(1, 1);
    screen->sort_asc_desc(QStringLiteral("ascend"));
    EXPECT_EQ(flex().TextMatrix(1, 1), "0");
    EXPECT_EQ(flex().TextMatrix(rows, 1), QString::number(rows - 1));
}

TEST_F(GridSortTest, TheDialogsLevelsGiveTheFirstAsTheMainKeyAndKeepEqualRowsInOrder) {
    // Field 1 the main key up, field 2 down among equal ones, field 3 up;
    // the rows equal in all three keep their order (field 4 tells them).
    build({"0", "5", "0", "0"},
          {{"b", "1", "x", "r1"}, {"a", "1", "y", "r2"}, {"b", "2", "x", "r3"}, {"a", "1", "x", "r4"},
           {"b", "1", "x", "r5"}, {"a", "2", "y", "r6"}});
    sortWith({{0, true}, {1, false}, {2, true}});
    EXPECT_EQ(offered, (QStringList{"שדה", "שדה", "שדה", "שדה"}));
    EXPECT_EQ(column(4), (QStringList{"r6", "r4", "r2", "r3", "r1", "r5"}));
    EXPECT_TRUE(rowDialogueForced());
}

TEST_F(GridSortTest, AnEmptyLevelIsSkippedAndNothingOrCancelSortsNothing) {
    const QList<QStringList> data{{"b", "2"}, {"a", "1"}, {"c", "3"}};
    // The middle level empty: the others still sort.
    build({"0", "5"}, data);
    sortWith({{-1, true}, {-1, true}, {1, false}});
    EXPECT_EQ(column(1), (QStringList{"c", "b", "a"}));

    struct Case {
        const char* what;
        QList<Level> levels;
        bool ok;
    };
    const Case cases[] = {
        {"every level empty", {{-1, true}, {-1, true}, {-1, true}}, true},
        {"Cancel", {{0, true}, {-1, true}, {-1, true}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build({"0", "5"}, data);
        sortWith(c.levels, c.ok);
        EXPECT_EQ(column(1), (QStringList{"b", "a", "c"}));
        EXPECT_FALSE(rowDialogueForced()) << "the common end does not run";
    }
}

TEST_F(GridSortTest, HiddenColumnsAreNotOffered) {
    QList<FieldDef> defs(3);
    defs[0].teur = QStringLiteral("אחד");
    defs[1].teur = QStringLiteral("שתיים");
    defs[1].hova = QStringLiteral("ב");
    defs[2].teur = QStringLiteral("שלוש");
    fields(defs, 2);
    sortWith({{-1, true}}, false);
    // In reading order, as the grid's captions show them.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("אחד"), QStringLiteral("שלוש")}));
}

TEST_F(GridSortTest, RowsMoveWholeWithTheirColoursLinkLookAndDisplayCodes) {
    QList<FieldDef> defs(2);
    defs[0].type = QStringLiteral("5");
    define(defs);
    windowRecord().sw_new_rec = QStringLiteral("ל");
    host(QStringLiteral("SHOW"), QString(), QStringLiteral("1"), QString(18, ' ') + QStringLiteral("3"));
    host(QStringLiteral("SHOW"), QString(), QStringLiteral("2"), QString(18, ' ') + QStringLiteral("plain"));
    host(QStringLiteral("SHOW"), QStringLiteral("EOL"));
    host(QStringLiteral("SHOW"), QString(), QStringLiteral("1"), QString(18, ' ') + QStringLiteral("1"));
    host(QStringLiteral("SHOW"), QString(), QStringLiteral("2"), QString(18, ' ') + QStringLiteral("c:\\docs\\a.doc"));
    host(QStringLiteral("SHOW"), QStringLiteral("EOL"));
    host(QStringLiteral("SHOW"), QString(), QStringLiteral("1"), QString(18, ' ') + QStringLiteral("2"));
    // The third record's text comes with the host's colour code.
    host(QStringLiteral("SHOW"), QString(), QStringLiteral("2"),
         QStringLiteral("000000255") + QString(9, ' ') + QStringLiteral("other"));
    host(QStringLiteral("SHOW"), QStringLiteral("EOL"));
    host(QStringLiteral("SHOW"), QStringLiteral("EOB"), QString(), QString(30, ' '));
    // The host colours row 2's number.
    screen->paging.first_row = 1;
    screen->paging.curr_rec = 1;
    host(QStringLiteral("DISP_COLOR"), QStringLiteral("fld_1"), QStringLiteral("1"),
         QStringLiteral("255000000") + QString(9, ' ') + QStringLiteral("1"));
    ASSERT_EQ(column(2), (QStringList{"plain", "c:\\docs\\a.doc", "other"}));
    ASSERT_TRUE(flex().CellFont(2, 2).underline()) << "a document's link look";
    ASSERT_EQ(flex().CellBackColor(2, 1), QColor(255, 0, 0));
    const QString key2 = flex().TextMatrix(2, 3);

    screen->paging.curr_rec = 0;
    placeOn(1, 1);
    screen->sort_asc_desc(QStringLiteral("ascend"));
    ASSERT_EQ(column(1), (QStringList{"1", "2", "3"}));
    // The coloured document row is now row 1.
    EXPECT_EQ(flex().TextMatrix(1, 2), "c:\\docs\\a.doc");
    EXPECT_TRUE(flex().CellFont(1, 2).underline());
    EXPECT_FALSE(flex().CellFont(3, 2).underline());
    EXPECT_EQ(flex().CellBackColor(1, 1), QColor(255, 0, 0));
    EXPECT_NE(flex().CellBackColor(3, 1), QColor(255, 0, 0));
    EXPECT_EQ(flex().CellData(1, 1).toString(), QStringLiteral("255") + QString(17, ' '));
    EXPECT_EQ(flex().TextMatrix(1, 3), key2) << "its row key";
    // The coded record ("2") is now row 2, its code beside it.
    EXPECT_EQ(flex().TextMatrix(2, 2), "other");
    EXPECT_EQ(screen->rows.arr_records.value(1, 1), QStringLiteral("000000255") + QString(9, ' '))
        << "the host's display code beside the grid";
    EXPECT_EQ(vb::Trim(screen->rows.arr_records.value(1, 2)), QString());
    EXPECT_EQ(flex().CellBackColor(2, 2), QColor(0, 0, 255));
}

} // namespace
} // namespace veltra
