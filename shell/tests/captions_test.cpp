/*
 * Checks how the main window takes its captions from ini files in the program folder, for menus by
 * control name and for toolbars by position. A test typically writes the file, sets g_language,
 * calls SetMenuCaption or SetToolbarCaption and reads the texts back from the controls. The
 * language names the key looked up in a section, so it has to be set before the call. A bad menu
 * section is logged and passed over, while a bad toolbar section is logged and ends the call.
 */
#include "shell_test_support.h"

#include "folders/folders.h"
#include "vb/vb_values.h"

#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>

namespace veltra::testing {
namespace {

class CaptionsTest : public ShellTest {
protected:
    // The name is joined straight onto programFolder(), so that folder has to end with a
    // separator.
    QString programFile(const char* name) const { return folders::programFolder() + QString::fromLatin1(name); }

    // The unknown section sits between good ones, so a caption from f_exit proves that reading
    // went on past it. f_edit has Hebrew text alone, which gives the case of a key missing for the
    // chosen language.
    void writeMenuFile() {
        writeText(programFile("menuV2.ini"), QStringLiteral("[f_file]\r\n"
                                                           "hebrew=&קובץ ראשי\r\n"
                                                           "english=&File\r\n"
                                                           "[no_such_item]\r\n"
                                                           "hebrew=x\r\n"
                                                           "english=x\r\n"
                                                           "[f_exit]\r\n"
                                                           "hebrew=יציאה מהמערכת\r\n"
                                                           "english=E&xit\r\n"
                                                           "[f_edit]\r\n"
                                                           "hebrew=ע&ריכה\r\n"));
    }
};

TEST_F(CaptionsTest, UnknownMenuSectionWritesOneRecordAndTheRestApply) {
    writeMenuFile();
    foundationState().g_language = QStringLiteral("english");
    main->SetMenuCaption();

    EXPECT_EQ(shellState().g_menu_ini_path, programFile("menuV2.ini"));
    EXPECT_EQ(item("f_file")->text(), QStringLiteral("&File"));
    EXPECT_EQ(item("f_exit")->text(), QStringLiteral("E&xit")) << "the sections after the bad one apply";
    // The file's Hebrew text for f_edit has its ampersand before another letter, so this text
    // cannot have come from the file.
    EXPECT_EQ(item("f_edit")->text(), QStringLiteral("&עריכה")) << "no English text: the built-in caption";
    const QStringList records = errorRecords();
    ASSERT_EQ(records.size(), 1);
    EXPECT_TRUE(records[0].endsWith(
        QStringLiteral(",730,\"Control 'no_such_item' not found At VORIREV---SetMenuCaption, Menu Caption = "
                       "no_such_item\"")))
        << records[0].toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << "a bad section is no fault to show";
}

// The Hebrew pass starts from the captions the English pass left, so it also shows that a second
// call replaces earlier texts.
TEST_F(CaptionsTest, CaptionsAndDirectionFollowTheLanguage) {
    writeMenuFile();
    FoundationState& s = foundationState();
    s.g_language = QStringLiteral("english");
    main->setRightToLeft(false);
    main->SetMenuCaption();
    EXPECT_EQ(item("f_file")->text(), QStringLiteral("&File"));
    EXPECT_EQ(main->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(item("f_file")->menu()->layoutDirection(), Qt::LeftToRight);

    s.g_language = QStringLiteral("hebrew");
    main->setRightToLeft(true);
    main->SetMenuCaption();
    EXPECT_EQ(item("f_file")->text(), QStringLiteral("&קובץ ראשי"));
    EXPECT_EQ(item("f_exit")->text(), QStringLiteral("יציאה מהמערכת"));
    EXPECT_EQ(item("f_edit")->text(), QStringLiteral("ע&ריכה"));
    EXPECT_EQ(item("f_find")->text(), QStringLiteral("חיפוש")) << "no section: the built-in caption stays";
    EXPECT_EQ(main->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(main->menuBar()->layoutDirection(), Qt::RightToLeft);
    // Qt passes a layout direction on to child widgets but not to children that are windows, and a
    // popup menu is one. So the menus are checked apart from the main window.
    EXPECT_EQ(item("f_sade")->menu()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(button("t_sql_st")->widget()->menu()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(main->StatusBar1->layoutDirection(), Qt::LeftToRight) << "the panels keep their order";
}

// Toolbar_main is a real control, so the failure comes from setting its caption, not from finding
// it. That logs 438 instead of the 730 of an unknown name, and f_data in the next section is still
// applied.
TEST_F(CaptionsTest, SectionOfAControlWithoutCaptionIsLoggedToo) {
    writeText(programFile("menuV2.ini"), QStringLiteral("[Toolbar_main]\r\nhebrew=x\r\n[f_data]\r\nhebrew=נתונים\r\n"));
    foundationState().g_language = QStringLiteral("hebrew");
    main->SetMenuCaption();
    const QStringList records = errorRecords();
    ASSERT_EQ(records.size(), 1);
    EXPECT_TRUE(records[0].contains(QStringLiteral(",438,\""))) << records[0].toStdString();
    EXPECT_TRUE(records[0].endsWith(QStringLiteral("Menu Caption = Toolbar_main\"")));
    EXPECT_EQ(item("f_data")->text(), QStringLiteral("נתונים"));
}

TEST_F(CaptionsTest, MissingMenuFileChangesNothing) {
    main->SetMenuCaption();
    EXPECT_EQ(item("f_file")->text(), QStringLiteral("&קובץ"));
    EXPECT_TRUE(errorRecords().isEmpty());
}

// A section number is a position: 5 is t_insert_record, and 2 is a separator that still counts.
// Three digits reach an entry of a button's menu, with the entry in the last digit: 123 sets entry
// 3 of t_sql_st, 164 entry 4 of t_more_rows.
TEST_F(CaptionsTest, ToolbarTextsByPositionSeparatorsCounted) {
    writeText(programFile("toolbar_main_v2.ini"), QStringLiteral("[5]\r\nhebrew=הוסף\r\nenglish=Insert\r\n"
                                                                 "[2]\r\nenglish=gap\r\n"
                                                                 "[123]\r\nenglish=Hundred\r\n"
                                                                 "[164]\r\nenglish=Everything\r\n"
                                                                 "[45]\r\nhebrew=חתימה\r\n"));
    foundationState().g_language = QStringLiteral("english");
    QString base = QStringLiteral("toolbar_main_v2");
    main->SetToolbarCaption(QStringLiteral("toolbar_main"), base);
    EXPECT_EQ(main->Toolbar_main->Buttons(5)->Key(), QStringLiteral("t_insert_record"));
    EXPECT_EQ(button("t_insert_record")->ToolTipText(), QStringLiteral("Insert"));
    EXPECT_EQ(main->Toolbar_main->Buttons(2)->ToolTipText(), QStringLiteral("gap")) << "a separator's position";
    EXPECT_EQ(button("t_sql_st")->ButtonMenus(3)->Text(), QStringLiteral("Hundred"));
    EXPECT_EQ(button("t_more_rows")->ButtonMenus(4)->Text(), QStringLiteral("Everything"));
    EXPECT_EQ(button("t_signPdf")->ToolTipText(), QString()) << "no text for the language";
    EXPECT_TRUE(boxes.isEmpty());
}

// An empty base makes the toolbar's own name the file name. The first call runs before that file
// exists and must leave the built-in tip.
TEST_F(CaptionsTest, ToolbarFileNamedAfterTheToolbarWhenNoneIsGiven) {
    QString base;
    main->SetToolbarCaption(QStringLiteral("toolbar_applications"), base);
    EXPECT_EQ(main->Toolbar_applications->Buttons(1)->ToolTipText(), QStringLiteral("מחשבון"))
        << "without its file the toolbar keeps its built-in texts";

    writeText(programFile("toolbar_applications.ini"), QStringLiteral("[1]\r\nhebrew=מחשב כיס\r\n"));
    foundationState().g_language = QStringLiteral("hebrew");
    base.clear();
    main->SetToolbarCaption(QStringLiteral("toolbar_applications"), base);
    EXPECT_EQ(main->Toolbar_applications->Buttons(1)->ToolTipText(), QStringLiteral("מחשב כיס"));
    // The toolbar's name is compared without letter case.
    writeText(programFile("toolbar_applications.ini"), QStringLiteral("[1]\r\nhebrew=מחשבון כיס\r\n"));
    // The file now holds another text, so a match in spite of the capitals shows as a changed tip.
    main->SetToolbarCaption(QStringLiteral("TOOLBAR_Applications"), QStringLiteral("toolbar_applications"));
    EXPECT_EQ(main->Toolbar_applications->Buttons(1)->ToolTipText(), QStringLiteral("מחשבון כיס"));
}

// A good section 1, the t_exit button, follows the bad one, and its tip must stay built-in. [abc]
// is not a number and gives TypeMismatch; 283 and 46 are numbers that lead to nothing and give
// IndexOutOfBounds.
TEST_F(CaptionsTest, BadToolbarSectionEndsTheCall) {
    struct Case {
        const char* file;
        int number;
    };
    const Case cases[] = {
        {"[abc]\r\nhebrew=x\r\n[1]\r\nhebrew=late\r\n", vb::TypeMismatch},
        {"[283]\r\nhebrew=x\r\n[1]\r\nhebrew=late\r\n", vb::IndexOutOfBounds},
        {"[46]\r\nhebrew=x\r\n[1]\r\nhebrew=late\r\n", vb::IndexOutOfBounds},
    };
    foundationState().g_language = QStringLiteral("hebrew");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeText(programFile("toolbar_main_v2.ini"), QString::fromLatin1(c.file));
        // Without this the second case would find two records in the log.
        QFile::remove(foundationState().path_err_log);
        QString base = QStringLiteral("toolbar_main_v2");
        main->SetToolbarCaption(QStringLiteral("toolbar_main"), base);
        EXPECT_EQ(button("t_exit")->ToolTipText(), QStringLiteral("יציאה")) << "later sections are not applied";
        const QStringList records = errorRecords();
        ASSERT_EQ(records.size(), 1);
        EXPECT_TRUE(records[0].contains(QStringLiteral(",%1,\"proc:  VORIREV---SetToolbarCaption").arg(c.number)))
            << records[0].toStdString();
    }
}

} // namespace
} // namespace veltra::testing
