// Placing report fields on the preview's page, read from the page model:
// box widths and places by the report's width band, frames, alignment and
// display order in both interface directions, the standard title's logo,
// and keep-row-height.

#include "report_stream_test_support.h"

#include "foundation_state.h"
#include "mdl_arr_doch.h"
#include "report_stream.h"

#include "print/page_renderer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

using namespace veltra;
using veltra::testing::FoundationTest;
using veltra::testing::ReportStreamTest;

namespace {

class ReportFieldPlacing : public ReportStreamTest {
protected:
    // The reports of the test, each one page: ROHAV 80 (frames, alignment,
    // display order), 132, 60 and 0.
    static QString reports() {
        return QStringLiteral("record LOOP\nrecord ROHAV|80\n"
                              "print box-a|0|10|1|5||||\\s\\s1\n"
                              "print box-b|1|10|2|5||||\\s\\s5\n"
                              "print box-c|141|10|3|5||||\\s\\sכ\n"
                              "print אבג 12|141|10|4|5|||David|\\s\\sל\n"
                              "print אבג 12|1|10|5|5|||David\n"
                              "print אבג 12|141|10|6|5\n"
                              "send\n") +
               loopEnd() + nextReport() +
               QStringLiteral("record LOOP\nrecord ROHAV|132\nprint wide|0|20|1|40||||\\s\\s1\nsend\n") + loopEnd() +
               nextReport() +
               QStringLiteral("record LOOP\nrecord ROHAV|60\nprint full|0|60|1|1||||\\s\\s1\n"
                              "print cut|0|80|2|1||||\\s\\s1\nsend\n") +
               loopEnd() + nextReport() +
               QStringLiteral("record LOOP\nrecord ROHAV|0\nprint left|0|5|1|1||||\\s\\s1\n"
                              "print right|0|5|1|30||||\\s\\s1\nsend\n") +
               loopEnd();
    }

    struct Placed {
        QString text;
        double x = 0;    // the text's left edge
        double right = 0; // and its right edge
        std::optional<print::RectItem> frame;
    };

    // The fields of page 1 in the order drawn: each text with the frame
    // drawn right after it.
    static QList<Placed> placed() {
        QList<Placed> fields;
        for (const print::PageItem& item : frm_print::loaded()->vp->doc().page(1).items) {
            if (const auto* run = std::get_if<print::TextRun>(&item))
                fields << Placed{run->text, run->origin.x(), run->origin.x() + run->width, std::nullopt};
            else if (const auto* rect = std::get_if<print::RectItem>(&item); rect && !fields.isEmpty())
                fields.last().frame = *rect;
        }
        return fields;
    }

    // Page 1 as the preview paints it, a tenth of a twip a pixel, cut to the
    // n-th text's line: its baseline origin at (20, ascent), so that two
    // texts drawn alike give the same pixels wherever they stand.
    static QImage shownText(int n) {
        const print::PageDocument& doc = frm_print::loaded()->vp->doc();
        // Each item is read out of the page as a value of its own: the
        // runs are kept as copies, not as pointers into those values.
        std::vector<print::TextRun> runs;
        for (const print::PageItem& item : doc.page(1).items)
            if (const auto* run = std::get_if<print::TextRun>(&item))
                runs.push_back(*run);
        if (n >= int(runs.size()))
            return {};
        const print::TextRun& run = runs[size_t(n)];
        const QFontMetricsF metrics(doc.runFont(run));
        constexpr double kScale = 0.1;
        QImage picture(int(run.width * kScale) + 40, int(metrics.height() * kScale) + 2, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.scale(kScale, kScale);
        painter.translate(QPointF(20 / kScale, metrics.ascent()) - run.origin);
        print::paintPage(painter, doc, 1);
        // Without the edges, where a frame of the line above may stand.
        return picture.copy(0, 4, picture.width(), picture.height() - 6);
    }

    // Plays the four reports in the interface's direction; `check(i)` sees
    // report i finished.
    void playInDirection(const QString& language, const std::function<void(int)>& check) {
        playReports(
            4, QStringLiteral("bizua"), reports(),
            [&](int next) {
                if (next > 0)
                    check(next - 1);
            },
            {"[International]", "Language=" + language});
        check(3);
        EXPECT_EQ(reportFaults(), QStringList());
        EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join("; ").toStdString();
    }

    void checkPlacement(bool rtl);
};

// Boxes stand by the report's width band; types align and reorder by the
// interface's direction.
void ReportFieldPlacing::checkPlacement(bool rtl) {
    {
        playInDirection(rtl ? QStringLiteral("hebrew") : QStringLiteral("english"), [&](int report) {
            SCOPED_TRACE(report);
            ASSERT_NE(frm_print::loaded(), nullptr);
            const QList<Placed> f = placed();
            if (report == 0) {
                ASSERT_EQ(f.size(), 6);
                // Width 80 on a page 11906 wide: 10 columns are 1253.26
                // twips, column 5 stands at 1319.125.
                ASSERT_TRUE(f[0].frame);
                EXPECT_NEAR(f[0].frame->rect.left(), 1319.125, 0.01);
                EXPECT_NEAR(f[0].frame->rect.width(), 1253.26, 0.01);
                EXPECT_EQ(f[0].frame->penColor, 0u);
                EXPECT_EQ(f[0].frame->penWidth, 20);
                EXPECT_NEAR(f[0].x, 1319.125, 0.01) << "type 0 at the box's left";
                ASSERT_TRUE(f[1].frame);
                EXPECT_EQ(f[1].frame->penColor, 255u);
                EXPECT_EQ(f[1].frame->penWidth, 30);
                EXPECT_NEAR(f[1].right, 1319.125 + 1253.26, 0.5) << "type 1 at the box's right";
                ASSERT_TRUE(f[2].frame);
                EXPECT_EQ(f[2].frame->penColor, 0u);
                EXPECT_EQ(f[2].frame->penWidth, 20);
                EXPECT_EQ(f[2].text, QStringLiteral("box-c")) << "the report font shows type 141 as it came";
                if (rtl)
                    EXPECT_NEAR(f[2].right, 1319.125 + 1253.26, 0.5);
                else
                    EXPECT_NEAR(f[2].x, 1319.125, 0.01);
                EXPECT_FALSE(f[3].frame) << "border ל draws none";
                // Right to left the Hebrew runs turn and the digits keep their
                // order between direction marks; left to right the whole
                // text turns.
                EXPECT_EQ(f[3].text, rtl ? QStringLiteral("גבא \u200E1\u200E2\u200E") : QStringLiteral("21 גבא"));
                EXPECT_EQ(f[4].text, QStringLiteral("אבג 12")) << "type 1 is never reordered";
                if (rtl) {
                    // Reordered or not, the host's line shows as the host laid
                    // it out, letter by letter.
                    const QImage reordered = shownText(3);
                    EXPECT_FALSE(reordered.isNull());
                    EXPECT_EQ(reordered, shownText(4)) << "the reordered Hebrew field shows turned round";
                }
                EXPECT_EQ(f[5].text, QStringLiteral("אבג 12"));
            } else if (report == 1) {
                // Width 132 on a narrow page: the box reaches into the page
                // offset, the place does not.
                ASSERT_EQ(f.size(), 1);
                ASSERT_TRUE(f[0].frame);
                EXPECT_NEAR(f[0].frame->rect.width(), 1671.86, 0.01);
                EXPECT_NEAR(f[0].frame->rect.left(), 3474.55, 0.01);
            } else if (report == 2) {
                ASSERT_EQ(f.size(), 2);
                ASSERT_TRUE(f[0].frame && f[1].frame);
                EXPECT_NEAR(f[0].frame->rect.width(), 9921.67, 0.01);
                EXPECT_NEAR(f[1].frame->rect.width(), 11906, 0.01) << "cut to the page's width";
            } else {
                // A report without a width: every field at the constant.
                ASSERT_EQ(f.size(), 2);
                EXPECT_NEAR(f[0].x, 200, 0.01);
                EXPECT_NEAR(f[1].x, 200, 0.01);
            }
        });
    }
}

TEST_F(ReportFieldPlacing, RightToLeft) { checkPlacement(true); }
TEST_F(ReportFieldPlacing, LeftToRight) { checkPlacement(false); }

// The field placing of a report started by the stream's own ROHAV, without
// a host.
class FieldPlacingAlone : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        reportsState().reset();
        reportsState().g_next_doch_output = QStringLiteral("bizua");
        QString OP = QStringLiteral("ROHAV"), OBJ = QStringLiteral("80"), OBJ_NUM, DATA;
        ASSERT_TRUE(nihul_dochot(OP, OBJ, OBJ_NUM, DATA));
    }
    void TearDown() override {
        delete frm_print::loaded();
        reportsState().reset();
        FoundationTest::TearDown();
    }
    static print::PageDocument& doc() { return frm_print::loaded()->vp->doc(); }
    static sade_doch field(const QString& text, const QString& border = QStringLiteral(" ")) {
        sade_doch f;
        f.text = text;
        f.type_code = QStringLiteral("0    ");
        f.font_size = QStringLiteral("12");
        f.width = 10;
        f.row = 1;
        f.col = 5;
        f.border = border;
        return f;
    }
    void writeBmp(const QString& name) const {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(folders.program() + name, "BMP"));
    }
};

TEST_F(FieldPlacingAlone, BorderLettersChooseFrameColourAndWidth) {
    const struct {
        const char* letter;
        bool frame;
        int32_t colour;
        int16_t width;
        const char* recorded;
    } cases[] = {{"5", true, 255, 30, "5"},     {"כ", true, 0, 20, "1"},        {"ל", false, -1, -1, "0"},
                 {"9", true, 16711680, 40, "9"}, {"x", false, -1, -1, "x"}, {"0", false, -1, -1, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        sade_doch f = field(QStringLiteral("t"), QString::fromUtf8(c.letter));
        bool frame = !c.frame;
        int32_t colour = -1;
        int16_t width = -1;
        tipul_sade_border(f, frame, colour, width);
        EXPECT_EQ(frame, c.frame);
        EXPECT_EQ(colour, c.colour);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(f.border, QString::fromUtf8(c.recorded));
    }
}

TEST_F(FieldPlacingAlone, EachFieldIsDrawnInTheFontOfItsOwnColumnsAsTheyChangeFromFieldToField) {
    FoundationState& f = foundationState();
    f.sw_rtl = true;
    f.sw_win8_or_later = true;
    const struct {
        const char* columns; // the field's font name, fixed to 20 columns
        const char* bold;
        const char* name;
        int charset;
        bool isBold;
    } cases[] = {
        {"veltra_tbl          ", " ", "veltra_tbl", 0, false},  {"veltra_tbl          ", "כ", "veltra_tbl", 0, true},
        {"David               ", "כ", "David", 177, true},      {"                    ", " ", "Veltra_Z2U", 177, false},
        {"VELTRA_TBL          ", "ל", "VELTRA_TBL", 0, false},  {"David               ", " ", "David", 177, false},
        {"  Miriam            ", " ", "Miriam", 177, false},    {"veltra_tbl          ", " ", "veltra_tbl", 0, false},
    };
    int32_t y = 100;
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.columns) + "|" + c.bold);
        sade_doch placed = field(QStringLiteral("text"));
        placed.font_name = QString::fromUtf8(c.columns);
        placed.bold = QString::fromUtf8(c.bold);
        sade_doch_to_preview(placed, ++number + 1, y, QString());
        EXPECT_EQ(doc().Font.name, QString::fromUtf8(c.name));
        EXPECT_EQ(doc().Font.charset, c.charset);
        EXPECT_EQ(doc().Font.bold, c.isBold);
    }
}

TEST_F(FieldPlacingAlone, TheStandardTitleAsTheFirstFieldOfAPageIsTheLogo) {
    const QStringList forms{QStringLiteral("חברה - מוצר"), QStringLiteral("חברה -מוצר")};
    QString logo;
    EXPECT_FALSE(tipul_first_sade(QStringLiteral("חברה - מוצר"), logo, forms)) << "no logo picture";
    writeBmp(QStringLiteral("logo.bmp"));
    EXPECT_TRUE(tipul_first_sade(QStringLiteral(" חברה -מוצר "), logo, forms));
    EXPECT_EQ(logo, folders.program() + QStringLiteral("logo.bmp"));
    writeBmp(QStringLiteral("logo_0.bmp"));
    EXPECT_TRUE(tipul_first_sade(QStringLiteral("חברה - מוצר"), logo, forms));
    EXPECT_EQ(logo, folders.program() + QStringLiteral("logo_0.bmp"));
    EXPECT_FALSE(tipul_first_sade(QStringLiteral("חברה-מוצר"), logo, forms));
    EXPECT_FALSE(tipul_first_sade(QStringLiteral("חברה - מוצר"), logo, standardReportTitles()))
        << "no title is known";

    sade_doch first = field(QStringLiteral("חברה - מוצר"));
    int32_t y = 100;
    sade_doch_to_preview(first, 1, y, QString(), forms);
    sade_doch second = field(QStringLiteral("חברה - מוצר"));
    sade_doch_to_preview(second, 2, y, QString(), forms);
    const auto& items = doc().page(1).items;
    ASSERT_EQ(items.size(), 2u);
    const print::PageItem first_item = items[0];
    const print::PageItem second_item = items[1];
    const auto* picture = std::get_if<print::PictureItem>(&first_item);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->rect.topLeft(), QPointF(270, 300));
    const auto* text = std::get_if<print::TextRun>(&second_item);
    ASSERT_NE(text, nullptr) << "the second field is drawn as text";
    EXPECT_EQ(text->text, QStringLiteral("חברה - מוצר"));
}

TEST_F(FieldPlacingAlone, KeepRowHeightWrapsTheBoxAndRaisesTheRowsBottomOnlyForATallerBox) {
    ReportsState& r = reportsState();
    r.sw_keep_row_height = true;
    r.g_doch_row_bottom = 2300;
    int32_t y = 2000;
    sade_doch low = field(QStringLiteral("one"), QStringLiteral("1"));
    sade_doch_to_preview(low, 1, y, QString());
    EXPECT_EQ(r.g_doch_row_bottom, 2300) << "a box within the row's bottom leaves it";
    sade_doch tall = field(QStringLiteral("many words wrapped in a narrow box down the page"), QStringLiteral("1"));
    sade_doch_to_preview(tall, 2, y, QString());
    std::vector<QRectF> frames;
    for (const print::PageItem& item : doc().page(1).items)
        if (const auto* rect = std::get_if<print::RectItem>(&item))
            frames.push_back(rect->rect);
    ASSERT_EQ(frames.size(), 2u);
    // The box stands a sixteenth of its width left of the field's place.
    EXPECT_NEAR(frames[0].left(), 1319.125 - 1253.26 / 16, 0.01);
    EXPECT_NEAR(frames[0].top(), 2000, 0.01);
    EXPECT_LT(frames[0].height(), 300) << "one line";
    EXPECT_GT(frames[1].height(), 500) << "wrapped";
    EXPECT_EQ(r.g_doch_row_bottom, int16_t(std::lround(frames[1].bottom())));
    EXPECT_EQ(y, 2000);
}

} // namespace
