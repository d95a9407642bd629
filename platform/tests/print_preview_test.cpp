/*
 * Drives a print preview the way its owner would and checks what comes out: the jobs sent to
 * printers, the pixels painted, the scroll positions and the signals. Most tests fill the
 * preview's document with numbered pages, act on the preview, then read the effect back. Printing
 * goes to two file printers whose jobs are PDF files, so page counts and words can be read from
 * them, and dialogs are answered by a callback set beforehand. That callback and the default
 * printer outlive a test, so they are put back afterwards. The last test paints a document with
 * the renderer alone, without a preview.
 */
#include "print/print_preview.h"

#include "common_dialog/common_dialog.h"
#include "print/page_document.h"
#include "print/page_renderer.h"
#include "print/printer_registry.h"
#include "vb/vb_values.h"

#include "print_test_support.h"
#include "testing/test_support.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace veltra;
using veltra::testing::pdfPageCount;
using veltra::testing::pdfWordTexts;

namespace {

// A preview of pages "page 1" ... "page n".
class PreviewTest : public ::testing::Test {
protected:
    // gtest builds the fixture anew for each test, so zoom, device, copies and document start
    // fresh.
    print::PrintPreview vp;

    // The text of each page holds its own number, so a test can tell from a printed word or a
    // search which page it has got.
    void makePages(int count) {
        vp.doc().StartDoc();
        for (int p = 1; p <= count; ++p) {
            // StartDoc has already opened page 1, so NewPage is called only from the second page
            // on; makePages(6) calls it five times.
            if (p > 1)
                vp.doc().NewPage();
            vp.doc().TextBox(QStringLiteral("page %1").arg(p), 1000, 1000, 3000, 0, false, false, false);
        }
        vp.refresh();
    }
};

// Adds printers A and B, which write each job as a PDF. The preview belongs to the base fixture,
// so it is built before the printers and destroyed after them.
class PrintingOnFilePrinters : public PreviewTest {
protected:
    veltra::testing::FilePrinters printers{{QStringLiteral("A"), QStringLiteral("B")}};

    // Both settings are shared by the whole process and would leak into the next test. An answerer
    // may also hold references to a test's local variables, which are gone once its body ends,
    // even when a failed ASSERT ends it early.
    void TearDown() override {
        print::setDefaultPrinter(QString());
        commondialog::setAnswerer({});
    }
    // A job's path is the printers' folder, then the printer's name, then the file name, which
    // counts up for each printer from 0001.pdf.
    QString job(const QString& printer, const QString& name) const {
        return printers.folder() + QLatin1Char('/') + printer + QLatin1Char('/') + name;
    }
};

TEST_F(PrintingOnFilePrinters, EachPrintIsOneJobOfItsPagesOnTheDevice) {
    makePages(6);
    // The name is matched without regard to case, and Device gives it back as the printer spells
    // it.
    vp.setDevice(QStringLiteral("b"));
    EXPECT_EQ(vp.Device(), QStringLiteral("B"));
    // No dialog, and both ends of the range count: 3 to 5 is three pages. Page 1 of the job is
    // therefore the document's page 3, and page 3 of the job its page 5.
    ASSERT_TRUE(vp.PrintDoc(false, 3, 5));
    EXPECT_EQ(printers.jobs(QStringLiteral("B")), QStringList{QStringLiteral("0001.pdf")});
    EXPECT_TRUE(printers.jobs(QStringLiteral("A")).isEmpty());
    const QString range = job(QStringLiteral("B"), QStringLiteral("0001.pdf"));
    EXPECT_EQ(pdfPageCount(range), 3);
    EXPECT_EQ(pdfWordTexts(range, 1), (QStringList{QStringLiteral("page"), QStringLiteral("3")}));
    EXPECT_EQ(pdfWordTexts(range, 3), (QStringList{QStringLiteral("page"), QStringLiteral("5")}));

    // Without a range the whole document is printed, and it becomes a second file beside the
    // first.
    ASSERT_TRUE(vp.PrintDoc());
    EXPECT_EQ(printers.jobs(QStringLiteral("B")), (QStringList{QStringLiteral("0001.pdf"), QStringLiteral("0002.pdf")}));
    EXPECT_EQ(pdfPageCount(job(QStringLiteral("B"), QStringLiteral("0002.pdf"))), 6);

    // A refused range must leave no file behind, so the count of jobs stays at two.
    EXPECT_FALSE(vp.PrintDoc(false, 8, 3)) << "a reversed range";
    EXPECT_EQ(printers.jobs(QStringLiteral("B")).size(), 2);
}

TEST_F(PrintingOnFilePrinters, AnEmptyDeviceIsTheClientsDefaultAndAnUnknownOneIsRefused) {
    makePages(2);
    vp.setDevice(QStringLiteral("B"));
    // An empty name is kept as "whatever the default is" and looked up when asked for: Device
    // answers A now and B once the default changes, with no further setDevice.
    vp.setDevice(QString());
    EXPECT_EQ(vp.Device(), QStringLiteral("A")) << "the system's default at start";
    ASSERT_TRUE(print::setDefaultPrinter(QStringLiteral("B")));
    EXPECT_EQ(vp.Device(), QStringLiteral("B"));
    ASSERT_TRUE(vp.PrintDoc());
    EXPECT_EQ(printers.jobs(QStringLiteral("B")), QStringList{QStringLiteral("0001.pdf")});

    // The default is B by now, so choosing A first lets the last check tell a device that was kept
    // from one that fell back to the default.
    vp.setDevice(QStringLiteral("A"));
    try {
        vp.setDevice(QStringLiteral("X"));
        ADD_FAILURE() << "an unknown printer was taken";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), 380);
    }
    EXPECT_EQ(vp.Device(), QStringLiteral("A"));
}

TEST_F(PrintingOnFilePrinters, ThePrintDialogsChoiceBecomesTheDeviceAndCopies) {
    makePages(10);
    commondialog::Request asked;
    // The answerer stands in for the dialog: it keeps the request for the checks below and accepts
    // with another printer and two copies.
    commondialog::setAnswerer([&](const commondialog::Request& r) {
        asked = r;
        commondialog::Answer a;
        a.accepted = true;
        a.printerName = QStringLiteral("B");
        a.copies = 2;
        return a;
    });
    ASSERT_TRUE(vp.PrintDialog());
    EXPECT_EQ(asked.kind, commondialog::Kind::Printer);
    EXPECT_EQ(vp.Device(), QStringLiteral("B"));
    EXPECT_EQ(vp.Copies, 2);
    // The dialog's choice has to last beyond the dialog: this call shows none, yet it prints on B,
    // and both copies go into one file, 2 x 2 = 4 pages.
    ASSERT_TRUE(vp.PrintDoc(false, 2, 3));
    EXPECT_EQ(pdfPageCount(job(QStringLiteral("B"), QStringLiteral("0001.pdf"))), 4) << "two copies of two pages";

    // A default Answer is not accepted, which counts as a cancel: PrintDoc returns false and the
    // one job from before stays the only one.
    commondialog::setAnswerer([](const commondialog::Request&) { return commondialog::Answer{}; });
    EXPECT_FALSE(vp.PrintDoc(true)) << "the dialog cancelled";
    EXPECT_EQ(printers.jobs(QStringLiteral("B")).size(), 1);
}

TEST_F(PrintingOnFilePrinters, HebrewStoredWithBlanksKeepsItsOrderInAFilePrintersJob) {
    vp.doc().StartDoc();
    // The blanks make each letter a word of its own in the PDF, so the place of every letter can
    // be read.
    vp.doc().TextBox(QStringLiteral("ש ל ו ם"), 1000, 1000, 3000, 0, false, false, false);
    vp.setDevice(QStringLiteral("A"));
    ASSERT_TRUE(vp.PrintDoc());
    const QList<veltra::testing::PdfWord> words = veltra::testing::pdfWords(job(QStringLiteral("A"), QStringLiteral("0001.pdf")));
    ASSERT_EQ(words.size(), 4);
    // Sorting by the left edge makes the check depend on where the letters stand on the page, not
    // on the order in which the PDF yields its words.
    QList<veltra::testing::PdfWord> byPlace = words;
    std::sort(byPlace.begin(), byPlace.end(), [](const auto& a, const auto& b) { return a.box.left() < b.box.left(); });
    QStringList leftToRight;
    for (const auto& w : byPlace)
        leftToRight << w.text;
    // The first letter stored stands leftmost: the text is laid out in stored order, where
    // ordinary Hebrew layout would put that letter at the right.
    EXPECT_EQ(leftToRight, (QStringList{QStringLiteral("ש"), QStringLiteral("ל"), QStringLiteral("ו"), QStringLiteral("ם")}));
}

TEST_F(PreviewTest, ZoomMovesByItsStep) {
    EXPECT_EQ(vp.Zoom(), 100);
    EXPECT_EQ(vp.ZoomStep(), 5);
    // The step is added in percentage points, not multiplied: 100 + 5 = 105, and later 105 - 20 =
    // 85.
    vp.zoomIn();
    EXPECT_EQ(vp.Zoom(), 105);
    vp.setZoomStep(20);
    EXPECT_EQ(vp.doc().setting(print::kSettingZoomStep), 20) << "setting 113";
    vp.zoomOut();
    EXPECT_EQ(vp.Zoom(), 85);
}

TEST_F(PreviewTest, GoingToAPageShowsIt) {
    makePages(5);
    // Page 3 alone is black all over.
    vp.doc().FillColor = 0;
    // The overlay reopens a page already made, so the rectangle lands on page 3 although the
    // document has five. 11906 by 16838 twips is a whole A4 page.
    vp.doc().StartOverlay(3);
    vp.doc().DrawRectangle(0, 0, 11906, 16838, 0, true);
    vp.doc().EndOverlay();
    vp.resize(900, 600);
    vp.show();
    const auto blackInView = [&] {
        // One pixel in the middle is enough: the page is taller than the view, so the middle falls
        // on the page that was gone to, and only page 3 is black there.
        const QImage shot = vp.viewport()->grab().toImage();
        return shot.pixelColor(shot.width() / 2, shot.height() / 2) == QColor(Qt::black);
    };
    EXPECT_EQ(vp.PreviewPage(), 1);
    EXPECT_FALSE(blackInView());
    vp.setPreviewPage(3);
    EXPECT_EQ(vp.PreviewPage(), 3);
    EXPECT_TRUE(blackInView());
    // A number past the last page is ignored, not cut down to page 5.
    vp.setPreviewPage(9);
    EXPECT_EQ(vp.PreviewPage(), 3) << "no such page";
}

TEST_F(PreviewTest, AClickReportsItsPointOnThePageInTwipsAtTheZoom) {
    makePages(2);
    vp.resize(900, 600);
    vp.show();
    QSignalSpy down(&vp, &print::PrintPreview::MouseDown);
    // At 100 per cent a pixel is 15 twips; the page (794 pixels wide) stands
    // in the middle of the view, 10 pixels from its top.
    const int left = (vp.viewport()->width() - 794) / 2;
    // The click is 100 pixels right of and 50 below the page's corner: 100 x 15 = 1500 and 50 x 15
    // = 750 twips. The signal carries the button, the shift state, then x and y.
    QTest::mouseClick(vp.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(left + 100, 10 + 50));
    ASSERT_EQ(down.size(), 1);
    EXPECT_EQ(down[0][0].toInt(), 1);
    EXPECT_EQ(down[0][1].toInt(), 1);
    EXPECT_NEAR(down[0][2].toDouble(), 1500, 1);
    EXPECT_NEAR(down[0][3].toDouble(), 750, 1);
    // At 200 per cent the page is wider than the view and starts at its left.
    vp.setZoom(200);
    // A pixel is now 7.5 twips, so the same offsets give 750 and 375.
    QTest::mouseClick(vp.viewport(), Qt::LeftButton, {}, QPoint(10 + 100, 10 + 50));
    ASSERT_EQ(down.size(), 2);
    EXPECT_NEAR(down[1][2].toDouble(), 750, 1);
    EXPECT_NEAR(down[1][3].toDouble(), 375, 1);
    EXPECT_EQ(vp.pageAt(QPoint(10 + 100, 10 + 50)), 1);
}

TEST_F(PreviewTest, KeysReachTheOwnerAsVirtualKeys) {
    makePages(2);
    QSignalSpy keys(&vp, &print::PrintPreview::KeyDown);
    QTest::keyClick(&vp, Qt::Key_PageDown);
    QTest::keyClick(&vp, Qt::Key_Escape, Qt::ControlModifier);
    // QTest also sends a press of the Ctrl key itself before Escape, so more than two signals may
    // come; the checks look at the first and the last only.
    ASSERT_GE(keys.size(), 2);
    EXPECT_EQ(keys.first()[0].toInt(), 0x22);
    EXPECT_EQ(keys.first()[1].toInt(), 0);
    EXPECT_EQ(keys.last()[0].toInt(), 0x1B);
    EXPECT_EQ(keys.last()[1].toInt(), 2);
}

TEST_F(PreviewTest, ScrollingAThousandPagesPaintsOnlyThePagesInView) {
    makePages(1000);
    vp.resize(900, 600);
    vp.show();
    QScrollBar* bar = vp.verticalScrollBar();
    // Makes sure the bar really spans all the pages, about 1123 pixels each, before the paint
    // counts are trusted to mean anything.
    ASSERT_GT(bar->maximum(), 1000 * 1000);
    for (int step = 0; step <= 10; ++step) {
        bar->setValue(bar->maximum() / 10 * step);
        // The counter only adds up, so the pages painted by this one grab are the difference
        // around it.
        const int before = vp.paintedPages();
        vp.viewport()->grab();
        const int painted = vp.paintedPages() - before;
        // A page is 1123 pixels tall: a 600-pixel view shows one or two.
        EXPECT_GE(painted, 1) << step;
        EXPECT_LE(painted, 2) << step;
    }
    // PreviewPage follows the scroll bar, though no page was ever set here.
    EXPECT_GT(vp.PreviewPage(), 990);
}

TEST_F(PreviewTest, TheNavigationBarMovesThroughThePagesWithOrWithoutItsPrintButton) {
    makePages(4);
    vp.resize(900, 600);
    vp.show();
    auto* next = vp.findChild<QToolButton*>(QStringLiteral("nextPage"));
    auto* print = vp.findChild<QToolButton*>(QStringLiteral("printButton"));
    // The buttons exist while the bar is hidden, so they can be found before setNavBar. The
    // preview must be shown first, as isVisible is false for a child of a hidden widget.
    ASSERT_TRUE(next && print);
    EXPECT_FALSE(next->isVisible());
    vp.setNavBar(print::PrintPreview::NavBar::WithPrint);
    EXPECT_TRUE(next->isVisible());
    EXPECT_TRUE(print->isVisible());
    next->click();
    EXPECT_EQ(vp.PreviewPage(), 2);
    vp.findChild<QToolButton*>(QStringLiteral("lastPage"))->click();
    EXPECT_EQ(vp.PreviewPage(), 4);
    vp.setNavBar(print::PrintPreview::NavBar::WithoutPrint);
    EXPECT_TRUE(next->isVisible());
    EXPECT_FALSE(print->isVisible());
}

TEST_F(PreviewTest, ThePageSetupDialogSetsTheOrientationOfTheNextPages) {
    commondialog::setAnswerer([](const commondialog::Request& r) {
        // The choice is made on the printer the request points to, as a real page setup dialog
        // would do; the preview takes the orientation from there.
        r.printer->setPageOrientation(QPageLayout::Landscape);
        commondialog::Answer a;
        a.accepted = true;
        return a;
    });
    EXPECT_TRUE(vp.PageSetupDialog());
    // This fixture has no TearDown to clear the answerer, so the test does it itself.
    commondialog::setAnswerer({});
    EXPECT_EQ(vp.doc().Orientation(), print::kLandscape);
}

} // namespace

namespace {

TEST_F(PreviewTest, TheMultiPageViewSetsPagesSideBySideAndAFoundRectIsScrolledIntoView) {
    makePages(6);
    vp.resize(1800, 700);
    vp.show();
    // One page a row stands in the middle (x 496 to 1290); side by side,
    // page 1 spans x 10 to 804 and page 2 x 814 to 1608.
    const auto pageUnder = [&](QPoint contentPoint) {
        // Takes a point in the scrolled content to one in the view, so the same content point can
        // be asked for wherever the bars stand.
        return vp.pageAt(contentPoint - QPoint(vp.horizontalScrollBar()->value(), vp.verticalScrollBar()->value()));
    };
    // x 1500 lies right of the single page, which ends at 1290, and pageAt gives 0 where there is
    // no page. Side by side it falls within page 2, from 814 to 1608.
    EXPECT_EQ(pageUnder(QPoint(1500, 100)), 0) << "one page a row";
    vp.setMultiPage(true);
    EXPECT_EQ(pageUnder(QPoint(1500, 100)), 2);

    vp.setMultiPage(false);
    // Only page 5 has a 5 in its text, so the match can be nowhere else.
    const print::FindResult found = vp.doc().FindText(QStringLiteral("5"));
    ASSERT_EQ(found.page, 5);
    vp.showRect(found.page, found.rect);
    QPointF at;
    EXPECT_EQ(vp.pageAt(vp.viewport()->rect().center(), &at), 5) << "the match is in the middle of the view";
    // The point comes back in twips on the page; 60 twips are 4 pixels at 100 per cent, room for
    // rounding the scroll position.
    EXPECT_NEAR(at.y(), found.rect.center().y(), 60);
}

} // namespace

namespace {

// Where each page stands in the preview: the scroll position that shows it
// and the page under the view's middle there.
std::vector<std::pair<int, int>> pagePlaces(print::PrintPreview& vp) {
    // Going to each page moves the preview, so it is left on its last page.
    std::vector<std::pair<int, int>> places;
    for (int p = 1; p <= vp.PageCount(); ++p) {
        vp.setPreviewPage(p);
        places.emplace_back(vp.verticalScrollBar()->value(),
                            vp.pageAt(QPoint(vp.viewport()->width() / 2, vp.viewport()->height() / 2)));
    }
    return places;
}

} // namespace

TEST_F(PreviewTest, PagesAddedWhileShownStandWhereAWholeLayoutPutsThem) {
    // Shown before the document begins, so that each page joins a layout already on screen. No
    // refresh may come before the first measurement, or the layout built page by page would be
    // replaced by a whole one.
    vp.resize(900, 600);
    vp.show();
    vp.doc().StartDoc();
    // Portrait pages, then a wider landscape one, then portrait again, each
    // painted as it comes, as a report's pages are while it streams.
    for (int p = 1; p <= 7; ++p) {
        vp.doc().setOrientation(p == 4 ? print::kLandscape : print::kPortrait);
        vp.doc().NewPage();
        vp.doc().TextBox(QStringLiteral("page %1").arg(p), 1000, 1000, 3000, 0, false, false, false);
        vp.viewport()->grab();
    }
    const auto added = pagePlaces(vp);
    // Lays out all the pages at once, as the yardstick for the places measured before.
    vp.refresh();
    EXPECT_EQ(added, pagePlaces(vp));
    for (int p = 1; p <= 7; ++p)
        EXPECT_EQ(added[size_t(p - 1)].second, p);
}

TEST(PrintRenderer, APartOfAPageIsPaintedAsThatPartOfTheWholePage) {
    print::PageDocument doc;
    doc.StartDoc();
    doc.Font.name = QStringLiteral("Arial");
    doc.Font.size = 24;
    // A line of boxes down the page, a frame, and a text overhanging its box.
    for (int i = 0; i < 20; ++i)
        doc.TextBox(QStringLiteral("line %1 שורה").arg(i), 1000, 500 + i * 700, 2000, 0, false, false, i % 3 == 0);
    // Right-aligned in a box only 100 twips wide, the text runs out to the left. The box itself
    // does not touch the upright strip at 2500 to 3100, so painting that skipped items by their
    // box would lose letters there.
    doc.TextAlign = print::kAlignRight;
    doc.TextBox(QStringLiteral("overhanging to the left"), 6000, 3000, 100, 0, false, false, false);
    doc.DrawRectangle(500, 7000, 9000, 9000);
    const auto paint = [&](const QRectF* area) {
        QImage image(600, 1000, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Both axes share one scale, fitting the page's width to the image's 600 pixels; the
        // strips are converted to pixels with the same factor below.
        painter.scale(600.0 / print::kA4Width, 600.0 / print::kA4Width);
        if (area)
            print::paintPage(painter, doc, 1, *area);
        else
            print::paintPage(painter, doc, 1);
        return image;
    };
    const QImage whole = paint(nullptr);
    // Strips across the page, each cut through text lines and the frame.
    for (const QRectF strip : {QRectF(0, 2900, print::kA4Width, 260), QRectF(0, 6950, print::kA4Width, 120),
                               QRectF(2500, 0, 600, print::kA4Height)}) {
        SCOPED_TRACE(strip.top());
        const QImage part = paint(&strip);
        const double s = 600.0 / print::kA4Width;
        // Pixels on the strip's edge are only partly covered and may differ from the whole page,
        // so one is dropped on each side. With A4 11906 twips wide, the strip from 2900 to 3160
        // covers 146.1 to 159.2 in pixels, widened to rows 146 to 159, and rows 147 to 158 are
        // compared.
        const QRect pixels = QRectF(strip.left() * s, strip.top() * s, strip.width() * s, strip.height() * s)
                                 .toAlignedRect()
                                 .adjusted(1, 1, -1, -1) // pixels wholly inside the strip
                                 .intersected(whole.rect());
        EXPECT_EQ(part.copy(pixels), whole.copy(pixels));
    }
}
