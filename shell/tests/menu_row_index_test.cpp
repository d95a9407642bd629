// The index of the menu rows by their keys against a plain list of the same
// rows: rows inserted and removed anywhere, keys that come more than once,
// and the changes it cannot follow.

#include "menu_row_index.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <random>

namespace veltra::testing {
namespace {

TEST(MenuRowKey, IsTheFirstFiveCharactersWithoutTheirBlanks) {
    const struct {
        const char* text;
        const char* key;
    } cases[] = {{"00011     הזמנות", "00011"}, {"12   x", "12"}, {"  7  abc", "7"}, {"", ""}, {"     rest", ""},
                 {"123456", "12345"},         {"\t12  ", "\t12"}};
    for (const auto& c : cases)
        EXPECT_EQ(menuRowKey(QString::fromUtf8(c.text)), QString::fromUtf8(c.key)) << c.text;
}

TEST(MenuRowIndex, FindsTheFirstRowOfEachKeyAsRowsComeAndGoAnywhere) {
    MenuRowIndex index;
    QStringList rows; // the key of each row; blank for a placeholder
    std::mt19937 random(21);
    auto check = [&](const QString& key) {
        ASSERT_EQ(index.find(key), key.isEmpty() ? -1 : int(rows.indexOf(key))) << key.toStdString();
    };
    for (int step = 0; step < 4000; ++step) {
        SCOPED_TRACE(step);
        if (rows.isEmpty() || random() % 4 != 0) {
            const int at = int(random() % (rows.size() + 1));
            // Few keys, so that many come again, before or after their first row.
            const QString key = random() % 5 == 0 ? QString() : QString::number(random() % 300);
            rows.insert(at, key);
            index.inserted(at, key);
        } else {
            const int at = int(random() % rows.size());
            const QString key = rows.takeAt(at);
            const bool first = !key.isEmpty() && !rows.mid(0, at).contains(key);
            index.removed(at);
            ASSERT_EQ(index.inStep(), !first) << "only the removal of a key's first row is beyond it";
            if (first) {
                // As the tree does: rebuilt from the rows.
                index.clear();
                for (int row = 0; row < rows.size(); ++row)
                    index.inserted(row, rows[row]);
            }
        }
        ASSERT_EQ(index.size(), rows.size());
        for (int probe = 0; probe < 8; ++probe)
            check(QString::number(random() % 300));
    }
}

TEST(MenuRowIndex, APlaceOutsideTheRowsPutsItOutOfStep) {
    MenuRowIndex index;
    index.inserted(0, u"1");
    index.inserted(3, u"2");
    EXPECT_FALSE(index.inStep());
    index.clear();
    EXPECT_TRUE(index.inStep());
    index.inserted(0, u"1");
    index.removed(1);
    EXPECT_FALSE(index.inStep());
}

} // namespace
} // namespace veltra::testing
