// The caption catalogues the program ships (app/catalogue, kept in UTF-8;
// the demo installs them into the program folder in the code page), read
// through the client's own paths: in English every menu item and the
// captions read English, and a caption they lack falls back to the Hebrew
// one; in Hebrew the items whose built-in captions are identifiers read
// Hebrew like the rest.

#include "shell_test_support.h"

#include "CaptionModule.h"
#include "folders/folders.h"
#include "mdl_main.h"
#include "testing/test_support.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

namespace veltra::testing {
namespace {

class ShippedCatalogue : public ShellTest {
protected:
    void install() {
        for (const char* name : {"menuV2.ini", "Caption.ini"}) {
            QFile source(sourceDir() + QStringLiteral("/app/catalogue/") + QString::fromLatin1(name));
            ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << name;
            writeText(folders::programFolder() + QString::fromLatin1(name), QString::fromUtf8(source.readAll()));
        }
        SetIniFilePaths();
    }
    // Every item of the menu bar, its menus' items within, by name.
    static void collect(const QList<QAction*>& actions, QList<QAction*>& into) {
        for (QAction* a : actions) {
            if (a->isSeparator() || a->objectName().isEmpty())
                continue;
            into << a;
            if (a->menu())
                collect(a->menu()->actions(), into);
        }
    }
    QList<QAction*> menuItems() const {
        QList<QAction*> items;
        collect(main->menuBar()->actions(), items);
        return items;
    }
};

const QRegularExpression kHebrew(QStringLiteral("[\\x{05D0}-\\x{05EA}]"));

TEST_F(ShippedCatalogue, InEnglishEveryMenuItemAndCaptionReadsEnglish) {
    install();
    foundationState().g_language = QStringLiteral("english");
    main->SetMenuCaption();
    EXPECT_TRUE(errorRecords().isEmpty()) << "every section names an item: " << errorRecords().join("\n").toStdString();
    QStringList hebrew;
    const QList<QAction*> items = menuItems();
    ASSERT_GT(items.size(), 100);
    for (QAction* item : items)
        if (item->text().contains(kHebrew))
            hebrew << item->objectName() + QStringLiteral(" ") + item->text();
    EXPECT_TRUE(hebrew.isEmpty()) << hebrew.join("\n").toStdString();
    EXPECT_EQ(item("f_file")->text(), QStringLiteral("&File"));
    EXPECT_EQ(item("f_explain")->text(), QStringLiteral("Host explanations: off"));

    EXPECT_EQ(GetCaption(QStringLiteral("TikAnimationCaption"), QStringLiteral("מתבצעת תקשורת עם השרת")),
              QStringLiteral("Communicating with the server"));
    EXPECT_EQ(GetCaption(QStringLiteral("MsgboxYesCaption"), QStringLiteral("כן")), QStringLiteral("Yes"));
    // A caption the catalogue lacks: the Hebrew one.
    EXPECT_EQ(GetCaption(QStringLiteral("no_such_caption"), QStringLiteral("כיתוב")), QStringLiteral("כיתוב"));
}

TEST_F(ShippedCatalogue, InHebrewNoMenuItemShowsAnIdentifier) {
    install();
    foundationState().g_language = QStringLiteral("hebrew");
    main->SetMenuCaption();
    EXPECT_EQ(item("f_explain")->text(), QStringLiteral("הסברים מהשרת - כבוי"));
    EXPECT_EQ(item("F_chkFastFind")->text(), QStringLiteral("בדיקת איתור מהיר"));
    // Pressed, the item tells the other state, in the catalogue's words too.
    main->f_explain_Click();
    EXPECT_EQ(item("f_explain")->text(), QStringLiteral("הסברים מהשרת - כבוי"));
    main->f_explain_Click();
    EXPECT_EQ(item("f_explain")->text(), QStringLiteral("הסברים מהשרת - פעיל"));
    // Every item the Tools menu shows has a Hebrew caption.
    QStringList latin;
    QList<QAction*> tools;
    collect(item("f_instrument")->menu()->actions(), tools);
    ASSERT_GT(tools.size(), 10);
    for (QAction* item : tools)
        if (item->isVisible() && !item->text().contains(kHebrew))
            latin << item->objectName() + QStringLiteral(" ") + item->text();
    EXPECT_TRUE(latin.isEmpty()) << latin.join("\n").toStdString();
    EXPECT_EQ(GetCaption(QStringLiteral("TikAnimationCaption"), QStringLiteral("מתבצעת תקשורת עם השרת")),
              QStringLiteral("מתבצעת תקשורת עם השרת"));
}

} // namespace
} // namespace veltra::testing
