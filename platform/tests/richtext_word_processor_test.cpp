// The word processor over a rich-text document: paragraphs typed through
// the selection keep their tab stops and spacing, positions come from the
// layout, and the saved RTF (page, tab stops, character and line spacing,
// floating pictures) reads back through the rich-text reader and unrtf.

#include "print_test_support.h"

#include "folders/folders.h"
#include "richtext/rtf_reader.h"
#include "richtext/word_processor.h"
#include "testing/test_support.h"
#include "vb/vb_values.h"

#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace veltra;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(WordProcessor, TypedParagraphsKeepTheirStopsAndReadBackFromTheSavedFile) {
    veltra::testing::ScratchFolders scratch;
    word::Application app;
    std::unique_ptr<word::Document> doc = app.AddDocument();
    std::unique_ptr<word::Selection> sel = app.selection();
    doc->PageSetup.orientation = 1;
    doc->PageSetup.leftMargin = 0;
    // A centimetre is 1440 / 2.54, about 567 twips, which is the figure the saved page's right
    // margin is held against below.
    doc->PageSetup.rightMargin = app.CentimetersToPoints(1);
    sel->setAlignment(word::kAlignRight);
    // The stops go in out of order, 10.5 cm before 2 cm; the reading below expects them by rising
    // position, so the left stop comes first.
    sel->addTabStop(app.CentimetersToPoints(10.5), word::kAlignRight, 0);
    sel->addTabStop(app.CentimetersToPoints(2), word::kAlignLeft, 0);
    sel->setLineSpacing(14);
    sel->Font.Name = QStringLiteral("David");
    sel->Font.Size = 10;
    sel->Font.Spacing = -0.5;
    // Tabs and the CR LF pass through as typed text: the pair has to make one paragraph break, not
    // two, for the saved file to read back as exactly two blocks.
    sel->TypeText(QStringLiteral("\tone\ttwo\r\n\tthree"));
    // Changing the spacing here splits the second paragraph into two runs, the condensed "\tthree"
    // and the normal " four". The check on its first fragment relies on that split.
    sel->Font.Spacing = 0;
    sel->TypeText(QStringLiteral(" four"));
    // Columns count from 1: the tab and the ten characters of "three four" make 11, so the
    // insertion point stands at column 12.
    EXPECT_EQ(sel->Information(word::kFirstCharacterColumnNumber), 12) << "after a tab and \"three four\"";
    EXPECT_GT(sel->Information(word::kVerticalPositionRelativeToPage), doc->PageSetup.topMargin);

    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString picture = scratch.path(QStringLiteral("p.png"));
    ASSERT_TRUE(image.save(picture));
    ASSERT_EQ(doc->AddShapePicture(picture), 0);
    doc->Shapes[0].left = 100;
    doc->Shapes[0].top = 50;

    const QString path = scratch.path(QStringLiteral("out.doc"));
    doc->SaveAs(path, 0);
    const QByteArray bytes = readAll(path);
    QTextDocument back;
    richtext::loadRtf(back, QByteArrayView(bytes));
    ASSERT_EQ(back.blockCount(), 2);
    for (QTextBlock b = back.begin(); b.isValid(); b = b.next()) {
        SCOPED_TRACE(b.text().toStdString());
        const QTextBlockFormat bf = b.blockFormat();
        ASSERT_EQ(bf.tabPositions().size(), 2);
        EXPECT_EQ(bf.tabPositions()[0].type, QTextOption::LeftTab);
        // Qt keeps tab positions in pixels, here 96 to the inch, so one pixel is 15 twips. 2 cm is
        // 1134 twips and 10.5 cm is 5953; the tolerance of 1 takes up the rounding.
        EXPECT_NEAR(bf.tabPositions()[0].position * 15, 1134, 1);
        EXPECT_EQ(bf.tabPositions()[1].type, QTextOption::RightTab);
        EXPECT_NEAR(bf.tabPositions()[1].position * 15, 5953, 1);
        EXPECT_EQ(bf.lineHeightType(), QTextBlockFormat::FixedHeight);
        // Pixels to points at 96 to the inch is a factor of 0.75: the 14 points set above come
        // back as about 18.67 pixels.
        EXPECT_NEAR(bf.lineHeight() * 0.75, 14, 0.01);
        EXPECT_TRUE(bf.alignment() & Qt::AlignRight);
    }
    const QTextBlock second = back.begin().next();
    EXPECT_EQ(second.text(), QStringLiteral("\tthree four"));
    const QTextCharFormat condensed = second.begin().fragment().charFormat();
    EXPECT_EQ(condensed.fontLetterSpacingType(), QFont::AbsoluteSpacing);
    EXPECT_NEAR(condensed.fontLetterSpacing() * 0.75, -0.5, 0.01);
    EXPECT_DOUBLE_EQ(condensed.fontPointSize(), 10);

    // Latin-1 maps each byte to the character of the same number, so the page reader gets the
    // file's bytes unchanged.
    const richtext::RtfPage page = richtext::readRtfPage(QString::fromLatin1(bytes));
    EXPECT_TRUE(page.landscape);
    EXPECT_EQ(page.marginRight, 567);
    EXPECT_EQ(page.paperWidth, 16838);
    ASSERT_EQ(page.shapes.size(), 1);
    // Shape places were set in points and are written in twips, 20 to the point: 100 becomes 2000
    // and 50 becomes 1000. The width comes from the image itself, 8 pixels of 15 twips each.
    EXPECT_EQ(page.shapes[0].left, 2000);
    EXPECT_EQ(page.shapes[0].top, 1000);
    EXPECT_EQ(page.shapes[0].width, 120);
    EXPECT_EQ(page.shapes[0].image.size(), QSize(8, 4));
    EXPECT_EQ(back.toPlainText().count(QChar::ObjectReplacementCharacter), 0) << "a floating picture is not text";

    // A second, unrelated reader guards against a mistake that the project's own writer and reader
    // might share.
    const QString plain = veltra::testing::runProgram(QStringLiteral("unrtf"), {QStringLiteral("--text"), path});
    EXPECT_TRUE(plain.contains(QLatin1String("three four"))) << plain.toStdString();
}

TEST(WordProcessor, SavingRefusesABadNameAndAPlaceItCannotWrite) {
    veltra::testing::ScratchFolders scratch;
    word::Application app;
    std::unique_ptr<word::Document> doc = app.AddDocument();
    struct Case {
        QString name;
        int error;
    };
    const Case cases[] = {{QStringLiteral("a?b.doc"), word::kErrBadFileName},
                          {QString(), word::kErrBadFileName},
                          {scratch.path(QStringLiteral("missing/x.doc")), word::kErrCannotSave}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        try {
            doc->SaveAs(c.name, 0);
            // Reached only when SaveAs returns without throwing, which would otherwise pass
            // unnoticed because the number is checked only in the catch.
            ADD_FAILURE() << "saved";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number(), c.error);
        }
    }
    // None of the failed saves may leave its name on the document, or it would seem to have a file
    // that was never written.
    EXPECT_EQ(doc->FullName(), QString());
}

} // namespace
