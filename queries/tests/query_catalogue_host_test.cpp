// The host's query catalogue in the main window's query menus: the stand-in
// host answers the client's request for a list with ACCEPT and DELETE
// records, and the menus, their twin in the field pop-up and an open
// designer's catalogue follow them.

#include "catalogue_lines.h"
#include "fault_window_closer.h"
#include "host_screen_test_support.h"

#include "VORIREV.h"
#include "component_libraries.h"
#include "frm_formula_editor.h"
#include "image_list.h"
#include "queries_state.h"
#include "shell/FormulaEditor.h"

#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QMenu>

namespace veltra {
namespace {

using testing::CatalogueQuery;
using testing::acceptRecord;
using testing::catalogueEnd;
using testing::deleteRecord;

// One menu item as the user sees it.
struct ShownItem {
    QString caption;
    // Fixed columns, 46 characters in all, as tag() builds them: owner 20, generator 4, one for
    // the automatic mark, one for the kind, name 20.
    QString tag;
    bool enabled;
    QString picture; // "" none
};

// A test builds the host's records as text and passes them to answer(), which plays them through
// the scripted host and waits for the end. The menus are then read back with shown() and compared
// by expectItems(), and the counters are taken from the query state.
class QueryCatalogueHostTest : public testing::HostScreenTest {
protected:
    void SetUp() override {
        HostScreenTest::SetUp();
        register_component_libraries();
    }
    void TearDown() override {
        delete frm_formula_editor::loaded();
        // The state is shared by the tests in this process, so the counters and menu data must not
        // reach the next one.
        queriesState().reset();
        HostScreenTest::TearDown();
    }

    // The client asks for a list (the user opens its menu), the host
    // answers with the records and ends the catalogue.
    // With no menu the host sends the records of a list already asked for.
    void answer(const char* menu, const char* flag, const QString& records) {
        // Without a menu the script has no request to wait for and starts by sending.
        const QString request =
            menu ? QStringLiteral("expect SHEILTA|ACCEPT||%1|*|*|*|*\n").arg(QLatin1String(flag)) : QString();
        const QString script = QStringLiteral("timeout 8000\n") + request +
                               testing::sentAndAcknowledged(records + catalogueEnd()) +
                               testing::nothingMoreThenAnAcknowledgedMessage();
        // A fault window during the exchange would block it. The closer puts it away and keeps its
        // name, so that the check at the end can fail with the recorded errors as its text.
        testing::FaultWindowCloser faults;
        // The user is on a screen of the host's.
        openScreen(testing::blankRecord(1, QStringLiteral("W1")));
        // The assertion leaves only this helper; the test that called it goes on to its own
        // checks.
        ASSERT_TRUE(connect(script));
        if (menu) {
            QMenu* m = item(menu)->menu();
            m->popup(QPoint(10, 10));
            // Opening the menu has already sent the request, so it can be hidden before the answer
            // comes.
            m->hide();
        }
        ASSERT_TRUE(sim.waitForFinished(10000)) << sim.report().toStdString();
        EXPECT_TRUE(faults.seen.isEmpty()) << errorRecords().join(QLatin1Char('\n')).toStdString();
    }
    QList<QAction*> items(const char* array) const {
        // Index 0 is the menu's template and not a query, so the list starts after it.
        return main->commands().elements(QString::fromLatin1(array)).mid(1);
    }
    QString pictureOf(const QAction* a) const {
        if (a->icon().isNull())
            return QString();
        // An icon does not tell which picture it was made from, so it is drawn at the picture
        // list's own size and compared pixel by pixel.
        const QImage shown = a->icon().pixmap(main->img_tollbar->imageSize()).toImage();
        for (const char* key : {"t_pivote_tbl", "t_operation"})
            if (shown == main->img_tollbar->picture(QString::fromLatin1(key)).toImage())
                return QString::fromLatin1(key);
        // A picture that matches neither key must not pass for "no picture", which is the empty
        // text.
        return QStringLiteral("?");
    }
    QList<ShownItem> shown(const char* array) const {
        QList<ShownItem> list;
        for (QAction* a : items(array))
            list.append({a->text(), a->data().toString(), a->isEnabled(), pictureOf(a)});
        return list;
    }
    static QString firstCaption(const QString& number, const QString& longName) {
        // Three blanks, the number in 6 columns, three blanks, the long name in 50 and a closing
        // blank. The long name therefore starts at index 12, where the tests cut it out.
        return QStringLiteral("   ") + number.leftJustified(6) + QStringLiteral("   ") + longName.leftJustified(50) +
               QLatin1Char(' ');
    }
    static QString tag(const QString& owner, const QString& generator, const QString& automatic, char kind,
                       const QString& name) {
        // The widths add up to 20 + 4 + 1 + 1 + 20 = 46. This holds only while the automatic mark
        // is one character and no text is longer than its column, since padding does not cut.
        return owner.leftJustified(20) + generator.leftJustified(4) + automatic + QLatin1Char(kind) +
               name.leftJustified(20);
    }
    void expectItems(const char* array, const QList<ShownItem>& expected) const {
        const QList<ShownItem> got = shown(array);
        // The lists are indexed together below, so their lengths must agree first.
        ASSERT_EQ(got.size(), expected.size()) << array;
        for (qsizetype i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].caption, expected[i].caption) << array << " item " << i + 1;
            EXPECT_EQ(got[i].tag, expected[i].tag) << array << " item " << i + 1;
            // The length is checked apart from the text, so that a shifted column is reported as
            // such.
            EXPECT_EQ(got[i].tag.size(), 46) << array << " item " << i + 1;
            EXPECT_EQ(got[i].enabled, expected[i].enabled) << array << " item " << i + 1;
            EXPECT_EQ(got[i].picture, expected[i].picture) << array << " item " << i + 1;
        }
    }
    // The designer window loaded (not shown) over an empty dictionary.
    qry::FormulaEditor* loadDesigner() {
        QDir().mkpath(folders.program() + QStringLiteral("duv_files"));
        sessionState().path_dic_file = folders.program() + QStringLiteral("duv_files/veltra_dic.rec");
        testing::writeFileBytes(sessionState().path_dic_file, "");
        testing::writeFileBytes(folders.program() + QStringLiteral("duv_files/excel_func.z2u"), "SUM=SUM()\r\n");
        auto* window = new frm_formula_editor(main.get());
        // The designer belongs to the window, which TearDown deletes through loaded().
        return window->FormulaEditor1();
    }
};

TEST_F(QueryCatalogueHostTest, TheFirstMenuAndItsTwinFollowTheCatalogue) {
    // The host's visual order: the name reads "quarterlycostsrepor" with the
    // generator's marker in column 20.
    const QString marked = QStringLiteral("quarterlycostsrepor") + QChar(0x00A9);
    // The 19 letters come backwards, but the marker is still last, in column 20. Turning the whole
    // text round would bring the marker to the front.
    const QString markedAsSent = QStringLiteral("roperstsocylretrauq") + QChar(0x00A9);
    QString records;
    // Kinds: the kind word, or the name's marker when the word is blank.
    records += acceptRecord(0, {"12", "selas", "כ", "dana", "7", "כ", "ציר", "תוריכמ"});
    records += acceptRecord(0, {"13", markedAsSent, "ל", "dana", "", "ל", "", ""});
    // The third field is blank here, and the item comes out disabled just like the one with "ל".
    records += acceptRecord(0, {"14", "bew", " ", "moshe", "3", "כ", "Web - RV", "troper bew"});
    records += acceptRecord(0, {"15", "nialp", "כ", "dana", "", "כ", "רגילה", "tsil nialp"});
    // The same number from another owner refreshes item 1 in place; its new
    // kind 0 takes the picture off.
    records += acceptRecord(0, {"12", "2selas", "כ", "rina", "8", "ל", "רגילה", "kool dnoces"});
    answer("f_sheilta", "0", records);

    // Five records leave four items, because 12 came twice. Item 1 has everything from the second
    // record: owner rina, generator 8, "2selas" read as "sales2", and no picture. Item 2 had no
    // long name, so its caption shows the name with its marker.
    const QList<ShownItem> expected{
        {firstCaption("12", "second look"), tag("rina", "8", "ל", '0', "sales2"), true, ""},
        {firstCaption("13", marked), tag("dana", "", "ל", '2', marked), false, "t_operation"},
        {firstCaption("14", "web report"), tag("moshe", "3", "כ", '4', "web"), false, "t_operation"},
        {firstCaption("15", "plain list"), tag("dana", "", "כ", '0', "plain"), true, ""},
    };
    expectItems("f_sheilta_1_i", expected);
    // The twin in the field pop-up must match in order, tags, state and pictures, not only in
    // number.
    expectItems("f_sheilta_3_i", expected);
    EXPECT_EQ(queriesState().g_sheilta_idx_1, 4);
    EXPECT_EQ(queriesState().arr_sh_menu_count[0], 4);
    EXPECT_EQ(queriesState().g_sheilta_idx_2, 0) << "the second menu is not touched";
    EXPECT_TRUE(errorRecords().isEmpty()) << errorRecords().join(QLatin1Char('\n')).toStdString();
}

TEST_F(QueryCatalogueHostTest, ALongNameIsShownInReadingOrderAndABlankOneGivesTheName) {
    // Both records have the name "stsoc". The Hebrew long name is shown as it was sent, while the
    // Latin name that replaces the blank one is turned round to "costs".
    answer("f_sheilta", "0",
           acceptRecord(0, {"21", "stsoc", "כ", "dana", "", "כ", "ציר", "מכירות"}) +
               acceptRecord(0, {"22", "stsoc", "כ", "dana", "", "כ", "ציר", ""}));
    const QList<ShownItem> got = shown("f_sheilta_1_i");
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].caption.mid(12, 50).trimmed(), QStringLiteral("מכירות"));
    EXPECT_EQ(got[1].caption.mid(12, 50).trimmed(), QStringLiteral("costs"));
    EXPECT_EQ(got[0].picture, QStringLiteral("t_pivote_tbl"));
}

TEST_F(QueryCatalogueHostTest, DeletingAnItemMovesTheOnesAfterItUpWithTheirPictures) {
    QString records;
    records += acceptRecord(0, {"31", "eno", "כ", "dana", "", "כ", "ציר", "eno"});
    records += acceptRecord(0, {"32", "owt", "כ", "dana", "", "כ", "ציר", "owt"});
    records += acceptRecord(0, {"33", "eerht", "ל", "dana", "", "כ", "Web - RV", "eerht"});
    // Removing 32 moves 33 from the third place to the second. Its picture and its disabled state
    // differ from those of 32, so anything left behind in the second place would show.
    records += deleteRecord(0, "32", "dana");
    // Not listed: nothing changes.
    records += deleteRecord(0, "99", "dana");
    answer("f_sheilta", "0", records);
    const QList<ShownItem> expected{
        {firstCaption("31", "one"), tag("dana", "", "כ", '1', "one"), true, "t_pivote_tbl"},
        {firstCaption("33", "three"), tag("dana", "", "כ", '4', "three"), false, "t_operation"},
    };
    expectItems("f_sheilta_1_i", expected);
    expectItems("f_sheilta_3_i", expected);
    EXPECT_EQ(queriesState().g_sheilta_idx_1, 2);
    EXPECT_EQ(queriesState().arr_sh_menu_count[0], 2);
    // The menu holds its template and the two items, nothing else.
    EXPECT_EQ(main->commands().elements(QStringLiteral("f_sheilta_1_i")).size(), 3);
    EXPECT_EQ(main->commands().elements(QStringLiteral("f_sheilta_3_i")).size(), 3);
}

TEST_F(QueryCatalogueHostTest, TheSecondMenuHoldsOneItemPerNumberAndOwner) {
    QString records;
    // Dana's 40 comes twice and moshe's once. The third record finds dana's item and refreshes it,
    // so two items remain; in the first menu the number alone decides.
    records += acceptRecord(1, {"40", "enim", "כ", "dana", "", "כ", "", "enim"});
    records += acceptRecord(1, {"40", "srieht", "כ", "moshe", "", "כ", "", "srieht"});
    records += acceptRecord(1, {"40", "2enim", "כ", "dana", "", "כ", "", "niaga enim"});
    answer("f_sheilta_trying", "1", records);
    const QList<ShownItem> got = shown("f_sheilta_2_i");
    ASSERT_EQ(got.size(), 2);
    // The first part is 12 characters, the long name 50, then come one blank and six more, which
    // puts the owner at index 69.
    const QString second = QStringLiteral("   40       ") + QStringLiteral("theirs").leftJustified(50) +
                           QLatin1Char(' ') + QString(6, QLatin1Char(' ')) + QStringLiteral("moshe").leftJustified(20);
    EXPECT_EQ(got[1].caption, second);
    EXPECT_EQ(got[1].caption.mid(69, 20), QStringLiteral("moshe").leftJustified(20)) << "columns 70-89";
    EXPECT_EQ(got[0].caption.mid(12, 50).trimmed(), QStringLiteral("mine again")) << "refreshed in place";
    EXPECT_EQ(queriesState().g_sheilta_idx_2, 2);
    EXPECT_TRUE(items("f_sheilta_1_i").isEmpty());
}

TEST_F(QueryCatalogueHostTest, TheOpenDesignersCatalogueFollowsTheSecondMenu) {
    // The designer must be loaded before the records arrive, since it is their arrival that it has
    // to follow.
    qry::FormulaEditor* designer = loadDesigner();
    ASSERT_NE(designer, nullptr);
    QString records;
    // Object number 2: all three menus and the designer.
    records += acceptRecord(2, {"50", "both", "כ", "dana", "2", "כ", "ציר", "both"});
    records += acceptRecord(1, {"51", "trial", "כ", "dana", "", "כ", "", "trial"});
    // Not in the menu under that owner: the designer still drops it.
    records += deleteRecord(1, "51", "nobody");
    // No menu is opened in this test to ask for a list, so the two counters are set by hand before
    // the host sends its records.
    queriesState().g_sheilta_idx_1 = -1;
    queriesState().g_sheilta_idx_2 = -1;
    // The text gives the later check something to see emptied. It is read back at once, so the
    // test can tell a cleared box from one that did not take the text.
    designer->combo_NoSheilta->setEditText(QStringLiteral("typed"));
    const QString sawNumberBox = designer->combo_NoSheilta->currentText();
    answer(nullptr, "1", records);
    EXPECT_EQ(items("f_sheilta_1_i").size(), 1);
    EXPECT_EQ(items("f_sheilta_3_i").size(), 1);
    EXPECT_EQ(items("f_sheilta_2_i").size(), 2) << "no item of that owner";
    qint32 n50 = 50, n51 = 51;
    // The owner is looked up in its full width of 20, as it stands in the menu tags.
    QString dana = QStringLiteral("dana").leftJustified(20);
    EXPECT_GE(designer->idx_sheilta(n50, dana), 0) << "added with object number 2";
    EXPECT_GE(designer->idx_sheilta(n51, dana), 0) << "added with object number 1";
    // The DELETE reached it: removing a query starts the designer on a new
    // one, its number box emptied.
    EXPECT_EQ(designer->combo_NoSheilta->currentText(), QString());
    EXPECT_EQ(sawNumberBox, QStringLiteral("typed"));
}

TEST_F(QueryCatalogueHostTest, ADeleteForTheDesignerAloneNeverLoadsIt) {
    // The delete has object number -1, which belongs to no menu, so the item just added for 60
    // stays although number and owner match.
    answer("f_sheilta_trying", "1",
           acceptRecord(1, {"60", "q", "כ", "dana", "", "כ", "", "q"}) + deleteRecord(-1, "60", "dana"));
    EXPECT_EQ(frm_formula_editor::loaded(), nullptr);
    EXPECT_EQ(items("f_sheilta_2_i").size(), 1) << "no menu changes";
    EXPECT_TRUE(errorRecords().isEmpty()) << errorRecords().join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace veltra
