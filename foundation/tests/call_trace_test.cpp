/*
 * Checks the procedure trace, which writes a line as procedures start and end and keeps the
 * nesting depth in the shared foundation state, four more for each level. A run goes through
 * InitStackLog, which deletes old files, then the switch and mode, StartLog, the procedures and
 * EndLog. Mode 0 leaves a text file and modes 1 and 2 an xml file. Time stamps are replaced by T
 * before lines are compared.
 */
#include "StackModule.h"
#include "foundation_test_support.h"
#include "vb/vb_values.h"

#include <QFile>

namespace veltra {
namespace {

using testing::FoundationTest;

class CallTraceTest : public FoundationTest {
protected:
    QString txt() const { return folders.program() + QStringLiteral("StackFile.txt"); }
    QString xml() const { return folders.program() + QStringLiteral("StackFile.xml"); }

    // The command-line reader switches the log on with /W.
    static void switchOn(int mode) {
        // The switch and mode come before StartLog, because nothing is written while the switch is
        // off.
        foundationState().sw_stack_log = true;
        foundationState().g_stack_log_mode = mode;
        StartLog();
    }

    // A run: the command-line reader's exit (entered while the log was
    // off), two nested procedures, then the session end.
    static void run() {
        // This exit has no start in the log, and none of the expected lists holds a line for it.
        EndFunction(QStringLiteral("tipul_command"));
        StartFunction(QStringLiteral("outer"));
        StartFunction(QStringLiteral("inner"));
        EndFunction(QStringLiteral("inner"));
        EndFunction(QStringLiteral("outer"));
        EndLog();
    }

    // The file's lines with every time stamp written as T.
    static QStringList lines(const QString& path) {
        QString text = fileText(path);
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        text.replace(QRegularExpression(testing::stampPattern()), QStringLiteral("T"));
        QStringList out = text.split(QStringLiteral("\r\n"));
        // The text ends with a line break, so splitting leaves an empty last entry: "a\r\nb\r\n"
        // gives "a", "b" and "".
        out.removeLast();
        return out;
    }
};

TEST_F(CallTraceTest, EachModeWritesItsRecordsWithTheDepthRule) {
    struct Case {
        int mode;
        const char* remains;
        QStringList expected;
    };
    const QList<Case> cases{
        {0, "txt",
         // The outer procedure ends at depth 4: its exit is not written.
         {"Start Function outer ->T", "----Start Function inner ->T", "----End Function inner ->T"}},
        {1, "xml",
         {"<StartLog StartTime=\"T\">", "    <outer StartTime=\"T\">", "        <inner StartTime=\"T\">",
          "        </inner>", "        <!--\"T\"-->", "    </outer>", "    <!--\"T\"-->", "</StartLog>",
          "<!--\"T\"-->"}},
        {2, "xml",
         {"<StartLog>", "    Start=T", "    <outer>", "        Start=T", "        <inner>", "            Start=T",
          "            End=T", "        </inner>", "        End=T", "    </outer>", "    End=T", "</StartLog>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        InitStackLog();
        switchOn(c.mode);
        run();
        const bool txtRemains = QLatin1String(c.remains) == QLatin1String("txt");
        // Exactly one of the two files may remain after the end.
        EXPECT_EQ(QFile::exists(txt()), txtRemains);
        EXPECT_EQ(QFile::exists(xml()), !txtRemains);
        EXPECT_EQ(lines(txtRemains ? txt() : xml()), c.expected);
        // EndLog turns the switch off itself.
        EXPECT_FALSE(foundationState().sw_stack_log);
        QFile::remove(txt());
        QFile::remove(xml());
    }
}

TEST_F(CallTraceTest, StartDeletesBothFilesAndWithoutTheSwitchNothingIsWritten) {
    // Both files are put there beforehand, so that their absence shows a deletion.
    writeText(txt(), QStringLiteral("old\r\n"));
    writeText(xml(), QStringLiteral("old\r\n"));
    InitStackLog();
    EXPECT_FALSE(QFile::exists(txt()));
    EXPECT_FALSE(QFile::exists(xml()));
    EXPECT_EQ(foundationState().g_stack_file_path, txt());

    StartFunction(QStringLiteral("Form_Load"));
    EndFunction(QStringLiteral("Form_Load"));
    EndLog();
    EXPECT_FALSE(QFile::exists(txt()));
    EXPECT_EQ(foundationState().g_stack_level, 0);
}

TEST_F(CallTraceTest, AfterTheEndLaterCallsWriteNothing) {
    InitStackLog();
    switchOn(1);
    EndLog();
    // Taken after EndLog, so the finished file can be compared byte for byte once the late calls
    // have been made.
    const QByteArray before = testing::readFileBytes(xml());
    StartFunction(QStringLiteral("late"));
    EndFunction(QStringLiteral("late"));
    EXPECT_FALSE(QFile::exists(txt()));
    EXPECT_EQ(testing::readFileBytes(xml()), before);
}

TEST_F(CallTraceTest, AScopeTracesAProcedureInCodePage1255) {
    InitStackLog();
    switchOn(2);
    {
        // The scope enters the procedure when made and leaves it at the closing brace, taking the
        // depth from 4 to 8 and back.
        const StackScope trace(QStringLiteral("טעינה"));
        EXPECT_EQ(foundationState().g_stack_level, 8);
    }
    EXPECT_EQ(foundationState().g_stack_level, 4);
    // EndLog has not run, so the lines are still in the text file, although mode 2 ends with an
    // xml file.
    const QByteArray bytes = testing::readFileBytes(txt());
    // Each of the five Hebrew letters is one byte in this code page; UTF-8 would take two.
    EXPECT_TRUE(bytes.contains("    <\xE8\xF2\xE9\xF0\xE4>\r\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("    </\xE8\xF2\xE9\xF0\xE4>\r\n"));
}

TEST_F(CallTraceTest, TimeStampsHaveTwoDigitPartsAndPlainMilliseconds) {
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(GetTimeStamp(false)).hasMatch());
    EXPECT_TRUE(QRegularExpression(QLatin1Char('^') + testing::stampPattern() + QLatin1Char('$'))
                    .match(GetTimeStamp(true))
                    .hasMatch());
}

TEST_F(CallTraceTest, TheDepthOverflowsAsThe16BitNumberOfTheLanguage) {
    InitStackLog();
    switchOn(0);
    // One more level makes 32764 + 4 = 32768, just past the 16-bit limit of 32767.
    foundationState().g_stack_level = 32764;
    try {
        StartFunction(QStringLiteral("deep"));
        FAIL() << "no overflow";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), vb::Overflow);
    }
}

TEST_F(CallTraceTest, AnUnwritableFolderLosesTheLineQuietly) {
    // The missing folder is not created and no error reaches the caller; one that did would fail
    // the test.
    AppendStackLine(folders.temp() + QStringLiteral("missing/folder/StackFile.txt"), QStringLiteral("line"));
    EXPECT_FALSE(QFile::exists(folders.temp() + QStringLiteral("missing/folder/StackFile.txt")));
}

} // namespace
} // namespace veltra
