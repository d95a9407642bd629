// File names the host gives a report's outputs stay inside the station's
// folders: a share, a path from the root, ".." and a link out of the station
// folder are refused, named to the user and in the error document, and the
// report goes on to the preview.

#include "report_stream_test_support.h"

#include "foundation_state.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace veltra;
using veltra::testing::pdfWordTexts;

namespace {

class ReportOutputPaths : public veltra::testing::ReportStreamTest {
protected:
    // A folder beside the client's, which the station folder lies in.
    QTemporaryDir outside;
    QString station;

    void SetUp() override {
        ReportStreamTest::SetUp();
        ASSERT_TRUE(outside.isValid());
        station = outside.path() + QStringLiteral("/in/station/");
        QDir().mkpath(station);
        writeText(outside.path() + QStringLiteral("/victim.txt"), QStringLiteral("keep me"));
        ASSERT_TRUE(QFile::link(outside.path(), station + QStringLiteral("out")));
    }

    // A name as a field of the host's script writes it.
    static QString field(QString name) { return name.replace(QLatin1Char('\\'), QStringLiteral("\\\\")); }

    // Every file of the outside folder that is not in the station folder.
    QStringList filesOutsideTheStation() const {
        QStringList files;
        QDirIterator it(outside.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (!file.startsWith(station))
                files << file.mid(outside.path().size() + 1);
        }
        files.sort();
        return files;
    }
};

TEST_F(ReportOutputPaths, NamesLeavingTheStationsFoldersAreRefusedAndTheReportReachesThePreview) {
    const QString root = outside.path();
    const QString unc = QStringLiteral("\\") + QString(root).replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QStringList refused{
        unc + QStringLiteral("\\victim.txt"),     // a share that maps to the root
        QStringLiteral("..\\..\\climbed.pdf"),    // out of the station folder
        root + QStringLiteral("/absolute.pdf"),   // a path from this system's root
        QStringLiteral("out\\linked.pdf"),        // through a link out of it
        QStringLiteral("\\out\\victim.txt"),
    };
    const QString steps = report80(
        QStringLiteral("print #KOV_SAVE_PDF:|0|10|1|5\nprint %1|0|10|1|20\n"
                       "print #KOV_SAVE_PDF:|0|10|2|5\nprint %2|0|10|2|20\n"
                       "print #KOV_SAVE_PDF:|0|10|3|5\nprint %3|0|10|3|20\n"
                       "print #KOV_SAVE_PDF:|0|10|4|5\nprint %4|0|10|4|20\n"
                       "print save_email to:|0|5|5|5\nprint boss@example.com|0|20|5|12\nprint %3|0|10|5|40\n"
                       "print #KOV_SAVE_PDF:|0|10|6|5\nprint kept.pdf|0|10|6|20\nprint page-one|0|10|7|5\n"
                       "print #TOV_SAVE_TEXT:|0|10|8|5\nprint %1|0|10|8|20\n"
                       "print #TOV_SAVE_TEXT:|0|10|9|5\nprint %5|0|10|9|20\n"
                       "print still-on-the-preview|0|10|10|5\n")
            .arg(field(refused[1]), field(refused[2]), field(refused[3]), field(refused[0]), field(refused[4])));
    playReport(QStringLiteral("bizua"), steps, {"[CollectionPath]", "BelongingPath=" + station});

    EXPECT_EQ(filesOutsideTheStation(), QStringList{"victim.txt"});
    EXPECT_EQ(fileText(root + QStringLiteral("/victim.txt")), QStringLiteral("keep me"));
    const QStringList kept = pdfWordTexts(station + QStringLiteral("kept.pdf"), 1);
    EXPECT_TRUE(kept.contains(QStringLiteral("page-one"))) << kept.join(' ').toStdString();
    EXPECT_EQ(reportsState().g_doch_output, QStringLiteral("bizua"));
    ASSERT_NE(preview(), nullptr);
    EXPECT_TRUE(pdfWordTexts(previewPdf(), 1).contains(QStringLiteral("still-on-the-preview")));

    const QString errors = fileText(foundationState().path_err_log);
    for (const QString& name : refused)
        EXPECT_TRUE(errors.contains(QStringLiteral("refused: ") + name)) << name.toStdString() << "\n"
                                                                           << errors.toStdString();
}

TEST_F(ReportOutputPaths, DriveNamesAndNamesInsideTheStationFolderStillWrite) {
    QDir().mkpath(station + QStringLiteral("sub"));
    const QString steps = report80(QStringLiteral(
        "print #KOV_SAVE_PDF:|0|10|1|5\nprint C:\\\\out\\\\drive.pdf|0|10|1|20\nprint one|0|10|2|5\n"
        "record NEW_PAGE\nprint #KOV_SAVE_PDF:|0|10|1|5\nprint sub\\\\.\\\\inner.pdf|0|10|1|20\n"
        "print two|0|10|2|5\n"));
    playReport(QStringLiteral("bizua"), steps, {"[CollectionPath]", "BelongingPath=" + station});
    EXPECT_EQ(pdfWordTexts(folders.temp() + QStringLiteral("out/drive.pdf"), 1), QStringList{"one"});
    EXPECT_EQ(pdfWordTexts(station + QStringLiteral("sub/inner.pdf"), 1), QStringList{"two"});
    EXPECT_FALSE(fileText(foundationState().path_err_log).contains(QLatin1String("refused")));
}

} // namespace
