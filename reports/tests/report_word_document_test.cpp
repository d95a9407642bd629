// The report as a word-processor document: a report streamed from the
// stand-in host into the document its save command names, read back from
// the RTF file by the rich-text reader and by unrtf; the tab stops, fonts,
// spacing and page of the lines; floating pictures; a save that fails; the
// file names; the conversion of ".doc" files; and RTF files printed into
// the preview.

#include "report_stream_test_support.h"

#include "foundation_state.h"
#include "mdl_word.h"
#include "station_settings.h"
#include "word_processor_routes.h"

#include "codepage/codepage.h"
#include "message_box/input_box.h"
#include "richtext/rtf_reader.h"
#include "richtext/word_processor.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>

using namespace veltra;
using veltra::testing::ReportStreamTest;
using veltra::testing::pdfWordTexts;
using veltra::testing::runProgram;

namespace {

// A file that cannot be opened gives an empty array, just as an empty file does. Tests that depend
// on the contents therefore check the file's existence, or the array, before they rely on it.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The saved document as the rich-text reader reads it.
std::unique_ptr<QTextDocument> readBack(const QString& path) {
    auto doc = std::make_unique<QTextDocument>();
    // The view points into the temporary array, which lives until this statement ends. Storing the
    // view in a variable for later use would leave it pointing at freed bytes.
    richtext::loadRtf(*doc, QByteArrayView(fileBytes(path)));
    return doc;
}

// The paragraphs of a document that hold more than tabs.
QStringList textParagraphs(const QTextDocument& doc) {
    // Trimming serves only the test for emptiness. The text is kept with its tabs, so the expected
    // lists can show one tab in front of each field, as in "\tB1\tA1".
    QStringList texts;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (!b.text().trimmed().isEmpty())
            texts << b.text();
    return texts;
}

// The character format of the run that holds the text.
QTextCharFormat runOf(const QTextDocument& doc, const QString& text) {
    // The search goes in document order and returns the first matching run, so the text a test
    // asks for should occur in one run only. A text that is split between two formats lies in no
    // single fragment and counts as not found; the test then fails here but goes on with a default
    // format.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(text))
                return it.fragment().charFormat();
    ADD_FAILURE() << "no run holds " << text.toStdString();
    return {};
}

// The reader's spacing is in pixels at 96 to the inch, and a point is 1/72 inch, hence the factor
// 0.75: 0.4 pixels are 0.3 points. A run without the property has normal spacing, which is 0.
double letterSpacingPoints(const QTextCharFormat& f) {
    return f.hasProperty(QTextFormat::FontLetterSpacing) ? f.fontLetterSpacing() * 0.75 : 0.0;
}

// A report field for the document's line.
sade_doch wordField(const QString& text, const QString& type, int col, int width, const QString& font = "Veltra_Z2U",
                    const QString& size = "12", const QString& underline = " ") {
    sade_doch f;
    f.text = text;
    f.type_code = type;
    // Column and width are narrowed to the 16-bit members of the field, so test values have to
    // stay within that range.
    f.col = int16_t(col);
    f.width = int16_t(width);
    f.font_name = font;
    f.font_size = size;
    // Colour and bold are the same for every field built here; tests vary the text, type, place,
    // font, size and underline.
    f.color = "0";
    f.bold = " ";
    f.underline = underline;
    return f;
}

// Gives each test a station folder of its own and short steps for building a document without a
// host. startDocument opens the document in reportsState(), writeLine adds to it and saveDocument
// writes it into the station folder, so startDocument has to come first. Tests that play a whole
// report use only the folder, and let the report's own commands open and save the document.
class ReportWordDocument : public ReportStreamTest {
protected:
    QString station;

    void SetUp() override {
        ReportStreamTest::SetUp();
        // The closing slash is part of the value, since file names are appended to it directly.
        station = folders.path(QStringLiteral("station")) + QLatin1Char('/');
        QDir().mkpath(station);
    }

    // A document of a report of the width, right-aligned as a mailed one.
    void startDocument(int width) {
        ReportsState& r = reportsState();
        r.g_doch_rohav = int16_t(width);
        r.g_doch_line_width = int16_t(width);
        r.sw_email_in_doch = true;
        word_declaration_new();
        word_add_sade_2_line(true, sade_doch{});
        // A fatal assertion in a helper leaves only the helper. The calling test goes on, so its
        // later steps would then run without a document.
        ASSERT_TRUE(r.g_word_doc);
    }
    // One line of the document: the fields, then the line ended.
    static void writeLine(const QList<sade_doch>& fields) {
        // Each field is taken as a copy, so nothing done to it while it is written reaches the
        // caller's list. The tab stop test relies on this when it writes one layout twice.
        for (sade_doch f : fields)
            word_tipul_sade(f, f.text);
        // The line's text is finished only after all its fields are in. The empty field and the
        // new line follow, so that the next writeLine starts on a line of its own.
        word_line_2_word_new(QString());
        word_add_sade_2_line(true, sade_doch{});
        word_open_new_line();
    }
    QString saveDocument(const QString& name) {
        const QString path = station + name;
        // The flag goes in as true, so the expectation fails only when the save clears it. The
        // path is returned in either case.
        bool ok = true;
        word_save_file(path, ok);
        EXPECT_TRUE(ok);
        return path;
    }
    // Needs an open document: after the document is quit or released there is nothing behind the
    // pointer to refer to.
    static word::Document& document() { return *qobject_cast<word::Document*>(reportsState().g_word_doc.get()); }

    // The size is in pixels and the file format follows from the name's extension. The full path
    // is returned because a picture field carries the path as its text.
    QString picture(const QString& name, int w, int h) const {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = station + name;
        EXPECT_TRUE(image.save(path));
        return path;
    }
};

TEST_F(ReportWordDocument, TheReportsLinesGoIntoTheDocumentItsSaveCommandNames) {
    // A print line holds the text, its type, width, row and column: "A1|0|2|2|5" is two characters
    // on row 2 at column 5. A save command and the file name on the same row open a document. The
    // second command closes and saves a.doc before it opens b.doc, which no further command
    // follows.
    playReport(QStringLiteral("bizua"),
               report80(QStringLiteral("print #KOV_SAVE_WORD:|0|15|1|1\nprint \\\\a.doc|0|6|1|20\n"
                                       "print A1|0|2|2|5\nprint B1|0|2|2|30\n"
                                       "print A2|0|2|3|5\nprint B2|0|2|3|30\n"
                                       "print #KOV_SAVE_WORD:|0|15|4|1\nprint b.doc|0|5|4|20\n"
                                       "print C1|0|2|5|5\n")),
               {"[CollectionPath]", "BelongingPath=" + station});
    // The name was sent with a backslash in front, yet the file lies directly in the station
    // folder: the separator is dropped before the name is joined to the folder.
    const QString a = station + QStringLiteral("a.doc");
    ASSERT_TRUE(QFileInfo::exists(a));
    EXPECT_TRUE(richtext::isRtf(QByteArrayView(fileBytes(a))));
    const auto doc = readBack(a);
    // Each line's fields are typed from its last column to its first.
    EXPECT_EQ(textParagraphs(*doc), (QStringList{"\tB1\tA1", "\tB2\tA2"}));
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        EXPECT_TRUE(b.blockFormat().alignment() & Qt::AlignRight) << b.text().toStdString();
    // A second reader that shares no code with the rich-text reader confirms the order of the
    // lines, so an error made alike in writing and reading back cannot hide.
    const QString plain = runProgram(QStringLiteral("unrtf"), {QStringLiteral("--text"), a});
    EXPECT_LT(plain.indexOf(QLatin1String("B1")), plain.indexOf(QLatin1String("A2"))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QLatin1String("A1"))) << plain.toStdString();
    EXPECT_FALSE(QFileInfo::exists(station + QStringLiteral("b.doc"))) << "the last document is never saved";
}

TEST_F(ReportWordDocument, AReportWithoutAWidthPutsItsFieldsAtTheFirstColumn) {
    // ROHAV|0 states no width, and the positions of the two fields must still come out without a
    // fault or a message box. The save command for next.rtf is what gets doc.rtf written.
    playReport(QStringLiteral("bizua"),
               QStringLiteral("record LOOP\nrecord ROHAV|0\n"
                              "print #KOV_SAVE_WORD:|0|10|1|1\nprint doc.rtf|0|10|1|20\n"
                              "print a|0|10|2|1\nprint b|0|10|3|1\n"
                              "print #KOV_SAVE_WORD:|0|10|4|1\nprint next.rtf|0|10|4|20\nsend\n") +
                   loopEnd(),
               {"[CollectionPath]", "BelongingPath=" + station});
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(reportFaults(), QStringList());
    const QString path = station + QStringLiteral("doc.rtf");
    ASSERT_TRUE(QFileInfo::exists(path));
    const auto doc = readBack(path);
    EXPECT_EQ(textParagraphs(*doc), (QStringList{"\ta", "\tb"}));
    // Column 0 of a 20 cm line stands 20.5 cm from the left edge.
    int stops = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (const QTextOption::Tab& t : b.blockFormat().tabPositions()) {
            // Tab positions are pixels of 15 twips, and 1440 twips make an inch of 2.54 cm. A stop
            // at 774.8 pixels is 11622 twips, or 20.5 cm.
            EXPECT_NEAR(t.position * 15.0 / 1440 * 2.54, 20.5, 0.05) << b.text().toStdString();
            ++stops;
        }
    // Without this count the loop would also pass on a document that has no tab stops at all.
    EXPECT_GT(stops, 0);
}

TEST_F(ReportWordDocument, AFaultWhileALineIsWrittenReleasesTheDocumentAndTheLineEndsThere) {
    startDocument(80);
    // A picture field whose file is no picture: writing it is a fault.
    const QString notAPicture = station + QStringLiteral("not_a_picture.png");
    QFile file(notAPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("text");
    file.close();
    writeLine({wordField("before", "0", 40, 6, "David")});
    // The fields are only collected here, unlike in writeLine, which writes them at once.
    // word_complete_doc then writes the collected line, and that is where the picture's fault
    // arises.
    word_add_sade_2_line(false, wordField(notAPicture, "-1", 10, 1));
    word_add_sade_2_line(false, wordField("after", "0", 20, 5, "David"));
    word_complete_doc();
    // One box for two collected fields: the fault ends the line instead of being reported again
    // for what is left of it.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Error Msg"));
    EXPECT_TRUE(boxes[0].text.contains(QLatin1String(" word_set_txt_new"))) << boxes[0].text.toStdString();
    // Selection, document and application are released together, so no later report can go on
    // writing into the document that was broken off.
    EXPECT_FALSE(reportsState().g_word_sel);
    EXPECT_FALSE(reportsState().g_word_doc);
    EXPECT_FALSE(reportsState().g_word_app);
}

TEST_F(ReportWordDocument, TheWordButtonsDocumentGoesToTheMailClientAndTheFaxSpoolWithItsLastLine) {
    // The hand-offs must be installed before the preview passes the document on, because the word
    // processor reaches mail and fax through them.
    install_word_processor_routes();
    playReport(QStringLiteral("bizua"),
               report80(QStringLiteral("print #KOV_SAVE_WORD:|0|15|1|1\nprint kept.doc|0|8|1|20\n"
                                       "print first-line|0|10|2|5\nprint last-line|0|9|3|5\n")),
               {"[CollectionPath]", "BelongingPath=" + station});
    ASSERT_NE(preview(), nullptr);
    // The report has a single save command and nothing after it closes the document, so it is
    // still open when the buttons are used.
    ASSERT_TRUE(reportsState().g_word_doc);
    // The mail client, as the desktop's composer on the path, and the fax
    // spool, as a program: each records the file it was handed.
    const QString bin = folders.path(QStringLiteral("bin"));
    QDir().mkpath(bin);
    ASSERT_TRUE(QFile::link(veltra::testing::launchRecorderProgram(), bin + QStringLiteral("/xdg-email")));
    const QByteArray path = qgetenv("PATH");
    // The folder goes in front of the old search path, so the recorder is found before an
    // xdg-email installed on the machine.
    qputenv("PATH", bin.toUtf8() + ':' + path);
    stationSettings().g_fax_file_path = veltra::testing::launchRecorderProgram();
    // Answers any input box with a number, so that the fax hand-off does not wait for a user.
    msgbox::setInputAnswerer([](const msgbox::InputRequest&) -> std::optional<QString> {
        return QStringLiteral("03-7654321");
    });
    // Each mode records into a file of its own, so waiting for the fax launch cannot pick up the
    // record of the mail launch. A launch that never comes and an argument that is not there both
    // give an empty name, which the loop below rejects.
    const auto handed = [&](const QString& mode, int fileArgument) {
        const QString record = folders.path(mode);
        qputenv("VELTRA_LAUNCH_RECORD", record.toUtf8());
        preview()->doch_to_word_and(mode);
        const auto launch = veltra::testing::waitForLaunchRecord(record);
        return launch ? launch->arguments.value(fileArgument) : QString();
    };
    // The two programs get the file at different places of their argument lists: index 1 for mail
    // and index 4 for fax, counted from 0.
    const QString mailed = handed(QStringLiteral("MAIL"), 1);
    const QString faxed = handed(QStringLiteral("FAX"), 4);
    // The search path, the record variable and the answerer are put back before the first fatal
    // assertion. An early return would otherwise leave them set for the tests that follow.
    qputenv("PATH", path);
    qunsetenv("VELTRA_LAUNCH_RECORD");
    msgbox::setInputAnswerer({});
    for (const QString& file : {mailed, faxed}) {
        ASSERT_FALSE(file.isEmpty());
        const QString text = runProgram(QStringLiteral("unrtf"), {QStringLiteral("--text"), file});
        EXPECT_TRUE(text.contains(QLatin1String("first-line"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("last-line"))) << "the last line is in: " << text.toStdString();
    }
    EXPECT_EQ(boxTexts(), QStringList());
}

TEST_F(ReportWordDocument, FieldsStandAtTabStopsCountedFromTheRightEdge) {
    // A width of 100 columns on a 20 cm line makes one column 0.2 cm, the factor in the sums
    // below.
    startDocument(100);
    // Type "141" is expected to give a left tab stop and type "0" a right one, so one line covers
    // both ways of counting.
    const QList<sade_doch> layout{wordField("left", "141", 1, 10), wordField("right", "0", 50, 5)};
    writeLine(layout);
    writeLine(layout);
    writeLine({wordField("other", "0", 80, 5)});
    const auto doc = readBack(saveDocument(QStringLiteral("tabs.doc")));
    // Writes the stops as a letter and the distance in centimetres, rounded to a tenth. This
    // absorbs the rounding to whole twips in the file.
    auto stops = [](const QTextBlock& b) {
        QStringList list;
        for (const QTextOption::Tab& t : b.blockFormat().tabPositions())
            list << QStringLiteral("%1%2").arg(t.type == QTextOption::RightTab ? "R" : "L").arg(
                        std::lround(t.position * 15.0 / 1440 * 2.54 * 10) / 10.0);
        return list.join(' ');
    };
    QList<QTextBlock> lines;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (!b.text().trimmed().isEmpty())
            lines << b;
    ASSERT_EQ(lines.size(), 3);
    // 20 + 0.5 - 0.2 x (1 + 10 - 1) = 18.5 cm left; 20.5 - 0.2 x 50 = 10.5 cm right.
    EXPECT_EQ(stops(lines[0]), QStringLiteral("R10.5 L18.5"));
    EXPECT_EQ(stops(lines[1]), QStringLiteral("R10.5 L18.5"));
    // 20.5 - 0.2 x 80 = 4.5 cm. The stops of the two lines before must not be carried over into a
    // line with a layout of its own.
    EXPECT_EQ(stops(lines[2]), QStringLiteral("R4.5"));
}

TEST_F(ReportWordDocument, FontsSizesSpacingAndTextsAreCarriedIntoTheDocument) {
    startDocument(80);
    // Each line pairs two fields that differ in format, so a size, spacing or underline that
    // leaked into the neighbouring run would show. Both fields here ask for size 12, but the one
    // in Veltra_tbl comes out at 8 points.
    writeLine({wordField("after", "0", 40, 5, "David", "12"), wordField("table", "0", 20, 5, "Veltra_tbl", "12")});
    // Same font and size in both fields; the run with the dashes still becomes smaller and
    // tighter, 8 points at -0.5 against 10 points at -0.25.
    writeLine({wordField("dashes--", "0", 40, 8, "Veltra_Z2U", "9"), wordField("plain", "0", 20, 5, "Veltra_Z2U", "9")});
    writeLine({wordField("marked", "0", 40, 6, "David", "12", QStringLiteral("כ")),
               wordField("other", "0", 20, 5, "David", "12")});
    // Covers two changes to the text itself. A run of two equals signs becomes dashes while a
    // single one stays, and the seven-character texts are cut to their width of six, from the side
    // their type decides.
    writeLine({wordField("==", "0", 60, 2, "David"), wordField("=", "0", 50, 1, "David"),
               wordField("1234567", "1", 40, 6, "David"), wordField("abcdefg", "0", 20, 6, "David")});
    const QString path = saveDocument(QStringLiteral("fonts.doc"));
    const auto doc = readBack(path);

    struct Case {
        const char* text;
        double points;
        double spacing;
        bool underline;
    };
    const Case cases[] = {
        {"table", 8, 0.3, false},  {"after", 12, 0, false},     {"plain", 10, -0.25, false},
        {"dashes--", 8, -0.5, false}, {"marked", 12, 0, true}, {"other", 12, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QTextCharFormat f = runOf(*doc, QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(f.fontPointSize(), c.points);
        // The tolerance of 0.05 points is one twip.
        EXPECT_NEAR(letterSpacingPoints(f), c.spacing, 0.05);
        EXPECT_EQ(f.fontUnderline(), c.underline);
    }
    const QStringList lines = textParagraphs(*doc);
    ASSERT_EQ(lines.size(), 4);
    // Right-aligned keeps the last six characters, left-aligned the first.
    EXPECT_EQ(lines[3], QStringLiteral("\tabcdef\t234567\t=\t--"));
}

TEST_F(ReportWordDocument, AWideReportIsALandscapePage) {
    // The two widths stand on either side of the limit: 132 is the last portrait width and 133 the
    // first landscape one.
    for (int width : {132, 133}) {
        SCOPED_TRACE(width);
        startDocument(width);
        writeLine({wordField("x", "0", 1, 1)});
        const richtext::RtfPage page =
            richtext::readRtfPage(codepage::decode(fileBytes(saveDocument(QStringLiteral("page.doc")))));
        EXPECT_EQ(page.landscape, width == 133);
        // Margins are in twips, about 567 to the centimetre, so the landscape page has 1 cm on the
        // right and the portrait page a quarter of that.
        EXPECT_EQ(page.marginRight, width == 133 ? 567 : 142);
        EXPECT_EQ(page.marginLeft, 0);
        EXPECT_EQ(page.marginTop, 283);
        // Closes the document so that the next width starts a new one; both turns save under the
        // same name.
        word_quit_doc(false);
    }
}

TEST_F(ReportWordDocument, PicturesFloatOverTheText) {
    startDocument(80);
    const QString pic = picture(QStringLiteral("pic.png"), 40, 20);
    // Type "-1" marks a picture field, whose text is the path of the image and not something to
    // print.
    sade_doch field = wordField(pic, "-1", 10, 1);
    word_set_txt_new(field, QString());
    word_Add_midBottom_Picture(pic, 3);
    const QString path = saveDocument(QStringLiteral("pictures.doc"));

    EXPECT_EQ(document().InlineShapeCount(), 0) << "the inline picture became a floating one";
    const richtext::RtfPage page = richtext::readRtfPage(codepage::decode(fileBytes(path)));
    ASSERT_EQ(page.shapes.size(), 2);
    EXPECT_EQ(page.shapes[0].image.size(), QSize(40, 20));
    // Centred near the bottom: page width / 2 - width / 3.5, page height -
    // page height / 210 x 3, in points (40 pixels are 30 points).
    const double pageWidth = 595.3, pageHeight = 841.9;
    // 595.3 / 2 - 30 / 3.5 = 289.08 points, times 20 is about 5782 twips. The height works the
    // same way: 841.9 - 12.03 = 829.87 points, or about 16597 twips.
    EXPECT_NEAR(page.shapes[1].left, (pageWidth / 2 - 30 / 3.5) * 20, 1);
    EXPECT_NEAR(page.shapes[1].top, (pageHeight - pageHeight / 210 * 3) * 20, 1);
    EXPECT_EQ(page.shapes[1].wrap, 3);
    const auto doc = readBack(path);
    // An image inside the text flow is held by one object replacement character, so a count of 0
    // shows that neither picture takes up a place in a line.
    EXPECT_EQ(doc->toPlainText().count(QChar::ObjectReplacementCharacter), 0);
}

TEST_F(ReportWordDocument, ASaveThatFailsTellsTheUserAndTheNextDocumentStarts) {
    // The name is taken by a folder, so the file cannot be written.
    QDir().mkpath(station + QStringLiteral("taken.doc"));
    // The second save command triggers the save of taken.doc, so the failure falls between two
    // documents and must not keep the second from opening.
    playReport(QStringLiteral("bizua"),
               report80(QStringLiteral("print #KOV_SAVE_WORD:|0|15|1|1\nprint taken.doc|0|9|1|20\n"
                                       "print A1|0|2|2|5\n"
                                       "print #KOV_SAVE_WORD:|0|15|3|1\nprint next.doc|0|8|3|20\n")),
               {"[CollectionPath]", "BelongingPath=" + station});
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.constLast().text.contains(QLatin1String("taken.doc"))) << boxes.constLast().text.toStdString();
    EXPECT_EQ(boxes.constLast().style & msgbox::Information, msgbox::Information);
    EXPECT_EQ(foundationState().g_hodaa_text, QStringLiteral("שמירת מסמך לדיסק נכשלה  "));
    // The mode already names the new document, which shows that the state moved on after the
    // failed save.
    EXPECT_EQ(reportsState().g_doch_word_mode, station + QStringLiteral("next.doc"));
    EXPECT_TRUE(reportsState().g_word_doc) << "the next document is open";
}

TEST_F(ReportWordDocument, FileNamesLieInTheStationFolder) {
    for (const char* name : {"Veltra_email_3.pdf", "Veltra_email_7.pdf", "Veltra_email_x.pdf", "other_9.pdf"})
        QFile(station + QLatin1String(name)).open(QIODevice::WriteOnly);
    stationSettings().g_belonging_path = station;
    // The new number is the highest one in use plus one, not the first free one, or the answer
    // would be 1. "x" is no number and other_9.pdf has another prefix, so 7 counts as the highest.
    EXPECT_EQ(GetEmailPdfFileName(1), station + QStringLiteral("Veltra_email_8.pdf"));
    // Blanks around the name and the leading backslash are removed before the name is joined to
    // the folder.
    EXPECT_EQ(word_get_file_name(QStringLiteral(" \\x.doc ")), station + QStringLiteral("x.doc"));
    EXPECT_EQ(word_get_file_name(QStringLiteral("a?b.doc")), QString()) << "a bad name is refused";

    const QString empty = folders.path(QStringLiteral("empty")) + QLatin1Char('/');
    QDir().mkpath(empty);
    stationSettings().g_belonging_path = empty;
    // With no earlier file the numbering starts at 1.
    EXPECT_EQ(GetEmailPdfFileName(1), empty + QStringLiteral("Veltra_email_1.pdf"));

    stationSettings().g_belonging_path.clear();
    // Without a station folder the name goes into the temporary folder.
    EXPECT_EQ(word_get_file_name(QStringLiteral("\\x.doc")), general().get_windows_temporary_path(QStringLiteral("x.doc")));
}

TEST_F(ReportWordDocument, ADocOfRtfIsConvertedAndABinaryOneIsNot) {
    const QByteArray rtf = fileBytes(veltra::testing::fixturePath(QStringLiteral("rtf/latin-formatting.rtf")));
    ASSERT_FALSE(rtf.isEmpty());
    const QString doc = station + QStringLiteral("report.doc");
    QFile out(doc);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(rtf);
    out.close();
    // A file already stands where the result will go; the conversion has to replace its contents
    // and not keep or extend them.
    QFile older(station + QStringLiteral("report.rtf"));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("older");
    older.close();
    EXPECT_EQ(convert_doc_to_rtf(doc), station + QStringLiteral("report.rtf"));
    EXPECT_EQ(fileBytes(station + QStringLiteral("report.rtf")), rtf);

    const QString binary = station + QStringLiteral("old.doc");
    QFile bin(binary);
    ASSERT_TRUE(bin.open(QIODevice::WriteOnly));
    // The eight bytes and 504 zero bytes make a file of 512 bytes that does not begin as RTF does,
    // although its name ends in .doc.
    bin.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'));
    bin.close();
    EXPECT_EQ(convert_doc_to_rtf(binary), QString());
    EXPECT_FALSE(QFileInfo::exists(station + QStringLiteral("old.rtf")));
    const QStringList lines = fileText(foundationState().path_err_log).split('\n').filter(QLatin1String("old.doc"));
    // The refusal is logged exactly once, and no output file is left behind.
    EXPECT_EQ(lines.size(), 1);
}

TEST_F(ReportWordDocument, AnAttachedRtfFilePrintsBetweenTheReportsLines) {
    QFile::copy(veltra::testing::fixturePath(QStringLiteral("rtf/latin-formatting.rtf")), station + QStringLiteral("att.rtf"));
    double marginsAfter[2] = {0, 0};
    playReport(QStringLiteral("bizua"),
               report80(QStringLiteral("print before-line|0|11|1|5\n"
                                       "print #KOV_ATTACH_FILE:|0|17|2|1\nprint att.rtf|0|7|2|20\n"
                                       "print after-line|0|10|3|5\n")),
               {"[CollectionPath]", "BelongingPath=" + station});
    ASSERT_NE(preview(), nullptr);
    marginsAfter[0] = preview()->vp->doc().MarginLeft;
    marginsAfter[1] = preview()->vp->doc().MarginRight;
    const QStringList words = pdfWordTexts(previewPdf(), 1);
    const qsizetype before = words.indexOf(QStringLiteral("before-line"));
    const qsizetype after = words.indexOf(QStringLiteral("after-line"));
    const qsizetype attached = words.indexOf(QStringLiteral("Left"));
    ASSERT_GE(before, 0);
    ASSERT_GE(attached, 0) << words.join(' ').toStdString();
    // The third position needs no check of its own: a missing word gives -1, which cannot be
    // greater than the attachment's position.
    EXPECT_LT(before, attached);
    EXPECT_LT(attached, after);
    // The attachment is printed between margins of its own; the report's
    // (the document's 1440) are back after it.
    EXPECT_EQ(marginsAfter[0], 1440);
    EXPECT_EQ(marginsAfter[1], 1440);

    // A file that cannot be read prints the notice in its place.
    attach_rtf_2_report(station, QStringLiteral("file"));
    const QString pdf = previewPdf();
    QString all;
    // The pages are searched one by one to the last, because the notice may land on any page after
    // the attachment.
    for (int p = 1; p <= veltra::testing::pdfPageCount(pdf); ++p)
        all += runProgram(QStringLiteral("pdftotext"), {"-f", QString::number(p), "-l", QString::number(p), pdf, "-"});
    EXPECT_TRUE(all.contains(QStringLiteral("לא ניתן לצרף קובץ פתוח"))) << all.toStdString();
}

} // namespace
