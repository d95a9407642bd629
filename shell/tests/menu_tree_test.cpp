// The menu tree: the host's MENU records as outline rows (levels, pictures,
// run parameters, placeholders of folders), the user's menu cache written
// byte for byte and replayed into the same rows, the end of a list, and the
// search of a node from the recent-entries box.

#include "shell_test_support.h"

#include "Tree.h"
#include "menu_cache.h"

#include "flex_grid.h"

#include <QComboBox>
#include <QFile>

#include <functional>
#include <random>

namespace veltra::testing {
namespace {

// Columns 0 to 49 hold the description and the run parameter starts at column 50. The padding does
// not cut, so a description over 50 characters would push the run parameter to the right.
QString entry(const QString& description, const QString& run_parameter) {
    return description.leftJustified(50) + run_parameter;
}

class MenuTree : public ShellTest {
protected:
    // Points at the object whose reference Tree::load() returns; the fixture does not delete it.
    Tree* tree = nullptr;

    void SetUp() override {
        ShellTest::SetUp();
        sessionState().path_knisot_file = folders.program() + QStringLiteral("veltra_knisot.Z2U");
        tree = &Tree::load();
    }

    // Records as the host sends them: OBJ and DATA.
    void arrive(const QList<QPair<QString, QString>>& records, const QString& caller = QStringLiteral("nihul_windows")) {
        for (const auto& [obj, data] : records) {
            // build_tree gets named copies, so nothing it does to its arguments can reach the
            // shared kMenu table, which several tests replay.
            QString o = obj;
            QString d = data;
            tree->build_tree(o, d, caller);
        }
    }

    // level|type|text|picture|data, and "-" for a placeholder row.
    QStringList rows() const {
        QStringList out;
        const grid::FlexGrid& g = *tree->flex_tree;
        for (int r = 0; r < g.Rows(); ++r) {
            // A placeholder is told by two signs together, no text and no subtotal mark, so a
            // folder whose description happened to be blank would still be listed in full.
            if (g.TextMatrix(r, 0).isEmpty() && !g.IsSubtotal(r)) {
                out << QStringLiteral("-");
                continue;
            }
            // The level goes in first and the four texts in a single arg call, which fills its
            // places in one pass; a percent sign with a digit inside a menu text is then not taken
            // for another place.
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(g.RowOutlineLevel(r))
                       .arg(g.TextMatrix(r, 1), g.TextMatrix(r, 0), g.CellPicture(r, 0), g.CellData(r, 0).toString());
        }
        return out;
    }

    // Spelled out here rather than asked of Tree, so that the file name test has something
    // independent to hold menu_cache_path() against.
    QString cache() const { return folders.temp() + QStringLiteral("dana_menu_tree.z2u"); }
};

// A folder with entries of every picture, an empty sub-folder, a plain line,
// a description with a double quote and one longer than 40 characters; a
// second root arriving after the first one's children.
const QList<QPair<QString, QString>> kMenu = {
    {"NULL 00001 m", "ראשי"},
    {"0000100011 d", entry("הזמנות", "00h")},
    {"0000100012 m", "ריק"},
    {"0000100013 r", entry("דוח \"שנתי\"", "xxk")},
    {"0000100014 a", entry("ארבעים תווים ועוד קצת: " + QString(20, QChar(u'א')), "  c")},
    {"0000100015 x", "שורה"},
    {"NULL 00002 m", "הגדרות"},
    {"0000200021 p", entry("חיפוש", "ggs")},
    {"0000200022 d", entry("כלים", "  i")},
    {"0000200023 d", entry("הדפסה", "  p")},
};

// Ten records give eleven rows, because only 00012 has no children and so keeps a placeholder. The
// picture follows the last character of the run parameter: h gives MenuWheel, k MenuPaper, s
// MenuGlass, i MenuHammer, p MenuPrint, while c falls back to MenuImg. Folders and plain lines
// carry no data.
const QStringList kRows = {
    "0|m|00001     ראשי|MenuImg|",
    "1|d|00011     הזמנות|MenuWheel|00h       ",
    "1|m|00012     ריק|MenuImg|",
    "-",
    "1|r|00013     דוח \"שנתי\"|MenuPaper|xxk       ",
    "1|a|00014     ארבעים תווים ועוד קצת: אאאאאאאאאאאאאאאאא|MenuImg|  c       ",
    "1|x|00015     שורה|MenuImg|",
    "0|m|00002     הגדרות|MenuImg|",
    "1|p|00021     חיפוש|MenuGlass|ggs       ",
    "1|d|00022     כלים|MenuHammer|  i       ",
    "1|d|00023     הדפסה|MenuPrint|  p       ",
};

TEST_F(MenuTree, RecordsBecomeOutlineRowsWithLevelsPicturesAndPlaceholders) {
    arrive(kMenu);
    EXPECT_EQ(rows(), kRows);
    EXPECT_TRUE(tree->flex_tree->ColHidden(1));
    // Levels count from 0 at the roots, so a menu of roots and their direct children has a maximum
    // of 1.
    EXPECT_EQ(tree->t_max_level, 1);
    // The description is cut to its first 40 characters after the key.
    EXPECT_EQ(tree->flex_tree->TextMatrix(5, 0).size(), 50);
}

TEST_F(MenuTree, TheCacheHoldsEveryRecordAsAQuotedLineInTheCodePage) {
    arrive(kMenu);
    tree->end_build_tree(QStringLiteral("nihul_big_arrival"));
    QByteArray expected;
    auto line = [&](const char* obj, const QString& description, const QString& run = QString()) {
        // The padding is counted in characters before the text is encoded: 20 columns of key and
        // type, 50 of description, then the run parameter if there is one. Quotes and CRLF come on
        // top of these.
        expected += codepage::encode(QLatin1Char('"') + QString::fromLatin1(obj).leftJustified(20) +
                                     description.leftJustified(50) + run + QStringLiteral("\"\r\n"));
    };
    line("NULL 00001 m", "ראשי");
    line("0000100011 d", "הזמנות", "00h       ");
    line("0000100012 m", "ריק");
    // The double quotes inside the description become apostrophes, because a double quote marks
    // both ends of a cache line.
    line("0000100013 r", "דוח 'שנתי'", "xxk       ");
    // All 43 characters of this description are in the cache; the cut to 40 applies to the row
    // shown in the tree only.
    line("0000100014 a", "ארבעים תווים ועוד קצת: " + QString(20, QChar(u'א')), "  c       ");
    line("0000100015 x", "שורה");
    line("NULL 00002 m", "הגדרות");
    line("0000200021 p", "חיפוש", "ggs       ");
    line("0000200022 d", "כלים", "  i       ");
    line("0000200023 d", "הדפסה", "  p       ");
    EXPECT_EQ(readFileBytes(cache()), expected);
}

TEST_F(MenuTree, TheReplayOfTheCacheRebuildsTheSameRowsWithApostrophesForQuotes) {
    arrive(kMenu);
    tree->end_build_tree(QStringLiteral("nihul_big_arrival"));
    const QByteArray written = readFileBytes(cache());
    // The rows must be gone before the replay, or the comparison below could pass on those left by
    // arrive.
    tree->init_flex_tree();
    ASSERT_EQ(tree->flex_tree->Rows(), 0);
    tree->build_tree_from_file();
    // The replayed description has apostrophes for its double quotes, shown
    // as the display conversion shows them.
    QStringList expected = kRows;
    // Index 4 and not 3, since the placeholder of the empty folder 00012 takes a row of its own.
    expected[4] = QStringLiteral("1|r|00013     דוח `שנתי`|MenuPaper|xxk       ");
    EXPECT_EQ(rows(), expected);
    EXPECT_FALSE(rows()[4].contains(QLatin1Char('"')));
    EXPECT_EQ(readFileBytes(cache()), written) << "a replay does not write the cache";
    EXPECT_TRUE(tree->isVisible());
}

TEST_F(MenuTree, TheEndOfAListClosesEveryFolderAndClosesTheLinkOrAnswersTheHost) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        // Both records of the previous round are wiped. The first round closes the link, and a
        // linkClosed left true would fail the second, where the link has to stay open.
        sent.clear();
        linkClosed = false;
        session->setRecordWriter(std::make_unique<RecordingWriter>(&sent, &linkClosed));
        sessionState().sw_keep_connection = keep;
        tree->init_flex_tree();
        arrive(kMenu);
        tree->end_build_tree(QStringLiteral("nihul_big_arrival"));
        const grid::FlexGrid& g = *tree->flex_tree;
        // Only the roots stay visible, rows 0 and 7 of kRows. The test for rows that are no
        // subtotal covers the placeholders, whatever outline level they report.
        for (int r = 0; r < g.Rows(); ++r)
            EXPECT_EQ(g.RowHidden(r), g.RowOutlineLevel(r) > 0 || (!g.IsSubtotal(r))) << r;
        EXPECT_EQ(g.Row(), 0);
        EXPECT_TRUE(tree->FrmMenu->isVisible());
        EXPECT_EQ(linkClosed, !keep);
        ASSERT_FALSE(sent.isEmpty());
        if (keep)
            EXPECT_EQ(sent.first().op, QStringLiteral("OK"));
        else
            EXPECT_TRUE(sent.first().op.startsWith(QStringLiteral("CLOSE_MENUSGIRA")));
    }
}

TEST_F(MenuTree, ARecordUnderANodeThatIsNoFolderIsOnlyCached) {
    // The last record names 00011 as its parent, which is of type d and not m. It gets no row, yet
    // the cache still has its line.
    arrive({{"NULL 00001 m", "ראשי"}, {"0000100011 d", entry("הזמנות", "00h")}, {"0001100099 d", entry("יתום", "00h")}});
    EXPECT_EQ(rows(), (QStringList{"0|m|00001     ראשי|MenuImg|", "1|d|00011     הזמנות|MenuWheel|00h       "}));
    tree->end_build_tree(QStringLiteral("nihul_big_arrival"));
    EXPECT_TRUE(fileText(cache()).contains(QStringLiteral("\"0001100099 d        יתום")));
}

TEST_F(MenuTree, AKeySentTwiceNamesItsFirstRow) {
    arrive({{"NULL 00001 m", "א"},
            {"NULL 00001 m", "ב"},
            {"0000100011 d", entry("ג", "00h")},
            {"NULL 00002 m", "ד"},
            {"0000100012 x", "ה"}});
    // Both children go under the first 00001, even 00012, which comes after the second 00001 and
    // after 00002. The second 00001 and 00002 stay empty and keep their placeholders, so five
    // records give seven rows.
    EXPECT_EQ(rows(), (QStringList{"0|m|00001     א|MenuImg|", "1|d|00011     ג|MenuWheel|00h       ",
                                   "1|x|00012     ה|MenuImg|", "0|m|00001     ב|MenuImg|", "-",
                                   "0|m|00002     ד|MenuImg|", "-"}));
}

// A menu of 20,000 nodes against the outline its tree stands for, built here
// the plain way: every folder followed by its children in the order they
// came, or by its placeholder when it has none, a level a generation. The
// groups of children come in a shuffled order, each after its folder, with
// the roots among them.
TEST_F(MenuTree, ALargeMenuBecomesTheOutlineOfItsTree) {
    struct Node {
        QString key, type, description, run;
        QList<int> children;
    };
    const QString words[] = {"ראשי", "הזמנות", "דוחות", "מחסן", "לקוחות", "ספקים"};
    const QString entryTypes[] = {"d", "r", "a", "p"};
    const struct {
        const char* run;
        const char* picture;
    } runs[] = {{"00h", "MenuWheel"}, {"00s", "MenuGlass"}, {"00k", "MenuPaper"}, {"00p", "MenuPrint"}};
    // The fixed seed, used with plain remainders instead of library distributions, gives the same
    // menu on every run, so a failing row can be found again.
    std::mt19937 random(20000);
    std::vector<Node> nodes;
    // Returns an index rather than a reference, because push_back may move the nodes and leave
    // references dangling. For the same reason the callers look a node up anew each time.
    auto add = [&](bool folder) {
        Node n;
        n.key = QString::number(nodes.size() + 1).rightJustified(5, u'0');
        n.description = words[random() % 6];
        // Of ten values, 0 to 2 make a folder, 3 to 8 an entry with a run parameter and 9 a plain
        // line. A root is a folder whatever is drawn.
        const unsigned kind = random() % 10;
        if (folder || kind < 3) {
            n.type = "m";
        } else if (kind < 9) {
            n.type = entryTypes[kind % 4];
            n.run = QString::fromLatin1(runs[random() % 4].run);
        } else {
            n.type = "x";
        }
        nodes.push_back(n);
        return int(nodes.size()) - 1;
    };
    QList<int> roots;
    for (int i = 0; i < 40; ++i)
        roots << add(true);
    // Folders take up to 12 children each, in no fixed order, until the
    // menu is full; those left over stay empty.
    QList<int> open = roots;
    while (int(nodes.size()) < 20000 && !open.isEmpty()) {
        const int folder = open.takeAt(int(random() % open.size()));
        const int count = int(random() % 13);
        for (int i = 0; i < count && int(nodes.size()) < 20000; ++i) {
            const int child = add(false);
            nodes[size_t(folder)].children << child;
            if (nodes[size_t(child)].type == "m")
                open << child;
        }
    }

    QList<QPair<QString, QString>> records;
    auto record = [&](const QString& parent, int i) {
        const Node& n = nodes[size_t(i)];
        const QString data = n.run.isEmpty() ? n.description : entry(n.description, n.run);
        records.append({parent.leftJustified(5) + n.key + " " + n.type, data});
    };
    QList<int> pending; // folders sent whose children are not
    int nextRoot = 0;
    while (nextRoot < roots.size() || !pending.isEmpty()) {
        // One extra slot stands for the next root while roots remain. With three pending nodes the
        // pick is 0 to 3, and 3 means a root; once the roots are used up that value cannot come,
        // so roots is not read past its end.
        const int pick = int(random() % (pending.size() + (nextRoot < roots.size() ? 1 : 0)));
        if (pick == pending.size()) {
            record("NULL", roots[nextRoot]);
            pending << roots[nextRoot++];
            continue;
        }
        // A node becomes pending only after its own record is written, so a parent precedes its
        // children in the list. Entries and plain lines pass through here too and add nothing.
        const int folder = pending.takeAt(pick);
        for (int child : nodes[size_t(folder)].children) {
            record(nodes[size_t(folder)].key, child);
            pending << child;
        }
    }
    // Fails if the open folders ran out before the menu was full, or if a node was left out or
    // sent twice.
    ASSERT_EQ(records.size(), 20000);

    QStringList expected;
    int deepest = 0;
    // Walks depth first, writing a node before its children, which is the order of the outline
    // rows. It uses the nodes alone and not the shuffled records, so the expected rows do not
    // depend on the order of arrival.
    std::function<void(int, int)> visit = [&](int i, int level) {
        const Node& n = nodes[size_t(i)];
        const bool entryType = !n.run.isEmpty();
        QString picture = "MenuImg";
        for (const auto& r : runs)
            if (entryType && n.run == QLatin1String(r.run))
                picture = QString::fromLatin1(r.picture);
        expected << QStringLiteral("%1|%2|%3     %4|%5|%6")
                        .arg(level)
                        .arg(n.type, n.key, n.description, picture, entryType ? n.run.leftJustified(10) : QString());
        deepest = std::max(deepest, level);
        if (n.type == "m" && n.children.isEmpty())
            expected << "-";
        for (int child : n.children)
            visit(child, level + 1);
    };
    for (int root : roots)
        visit(root, 0);

    arrive(records);
    const QStringList got = rows();
    ASSERT_EQ(got.size(), expected.size());
    // ASSERT stops at the first row that differs; one missing or extra row would otherwise report
    // thousands after it.
    for (qsizetype row = 0; row < got.size(); ++row)
        ASSERT_EQ(got[row], expected[row]) << "row " << row;
    EXPECT_EQ(tree->t_max_level, deepest);
}

TEST_F(MenuTree, TheBoxSearchOpensTheFoldersOnTheWayDown) {
    // The keys are 1, 12, 123 and 1234, each the start of the next, so a search matching only the
    // beginning would stop at the wrong node. They land in rows 0 to 3, and 2 in row 4.
    arrive({{"NULL 1     m", "א"},
            {"1    12    m", "ב"},
            {"12   123   m", "ג"},
            {"123  1234  x", "ד"},
            {"NULL 2     m", "ה"}});
    tree->end_build_tree(QStringLiteral("nihul_big_arrival"));
    grid::FlexGrid& g = *tree->flex_tree;
    ASSERT_EQ(g.IsCollapsed(0), grid::OutlineCollapsed);
    tree->combo_knisot->setEditText(QStringLiteral("123"));
    tree->find_and_focus(QStringLiteral("123"), QStringLiteral("combo_knisot"));
    EXPECT_EQ(g.IsCollapsed(0), grid::OutlineExpanded);
    EXPECT_EQ(g.IsCollapsed(1), grid::OutlineExpanded);
    EXPECT_EQ(g.IsCollapsed(2), grid::OutlineCollapsed) << "the node found itself stays as it is";
    EXPECT_EQ(g.Row(), 2);
    // The found row must also lie within the rows scrolled into view, not merely be current.
    EXPECT_LE(g.TopRow(), 2);
    EXPECT_GE(g.BottomRow(), 2);
    EXPECT_FALSE(g.RowHidden(2));

    // An unknown key leaves the current row.
    tree->find_and_focus(QStringLiteral("777"), QStringLiteral("combo_knisot"));
    EXPECT_EQ(g.Row(), 2);
}

TEST_F(MenuTree, TheCacheFileNameComesOnlyFromAUserNameThatCanNameAFile) {
    EXPECT_EQ(Tree::menu_cache_path(), cache());
    for (const char* user : {"../etc", "a/b", "", "x]y"}) {
        SCOPED_TRACE(user);
        // The name is set padded with blanks to 20 columns, so the empty name arrives as 20 blanks
        // and must give no path either.
        sessionState().login_user = QString::fromLatin1(user).leftJustified(20);
        EXPECT_EQ(Tree::menu_cache_path(), QString());
    }
    tree->init_flex_tree();
    arrive({{"NULL 00001 m", "ראשי"}});
    // One folder and its placeholder: without a cache path the rows are built all the same.
    EXPECT_EQ(tree->flex_tree->Rows(), 2) << "the menu still builds";
}

TEST(MenuCacheLine, ContentIsSeventyOrEightyColumnsBetweenQuotes) {
    const struct {
        const char* obj;
        const char* description;
        const char* type;
        int length;
    } cases[] = {{"NULL 00001 m", "a\"b", "m", 70}, {"0000100002 d", "x", "d", 80}, {"0000100002 r", "x", "r", 80},
                 {"0000100002 a", "x", "a", 80},   {"0000100002 p", "x", "p", 80}, {"0000100002 z", "x", "z", 70},
                 {"0000100002 dextra-long-obj", "x", "d", 80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.obj);
        const QString line = menu_cache_line(QString::fromLatin1(c.obj), QString::fromLatin1(c.description),
                                             QString::fromLatin1(c.type), QStringLiteral("run"));
        ASSERT_TRUE(line.endsWith(QStringLiteral("\"\r\n")));
        // Drops the opening quote and the three closing characters, a quote, CR and LF: a line of
        // 84 characters leaves 80.
        const QString content = line.mid(1, line.size() - 4);
        EXPECT_EQ(content.size(), c.length);
        EXPECT_FALSE(content.contains(QLatin1Char('"')));
        const menu_cache_record read = read_menu_cache_line(line.left(line.size() - 2));
        // The key field is cut as well as padded: the long one is read back as its first 20
        // characters, 0000100002 dextra-lo.
        EXPECT_EQ(read.OBJ, QString::fromLatin1(c.obj).left(20).leftJustified(20));
        EXPECT_EQ(read.DATA.mid(0, 3), QString::fromLatin1(c.description).replace('"', '\'').leftJustified(3));
    }
}

} // namespace
} // namespace veltra::testing
