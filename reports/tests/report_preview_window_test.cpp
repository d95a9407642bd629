// The report preview window: its load (labels, the entry's printer, no
// printer at all), the tool bar (places, pictures, which buttons show, tool
// tips, press and release, the word-processor transfer), the page keys,
// the zoom, go-to-page and find dialogs, and the file links of the preview.

#include "preview_window_test_support.h"

#include "CaptionModule.h"
#include "mdl_arr_doch.h"
#include "mdl_system.h"
#include "program_end.h"

#include "geometry/twips.h"
#include "print/page_items.h"
#include "testing/test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QUrl>

using namespace veltra;
using veltra::testing::PreviewWindowTest;

namespace {

// Drives the preview window itself, mostly on a ready document of a given number of pages, without
// a host. A test sets shared report, station or interface state, opens the window, and calls
// ConfigureButtons where the tool bar has to be worked out again from that state. It then acts
// through mouse and key events or by calling the window's handlers directly. Results are read from
// the window, its document, the shared state, the recorded message boxes and input prompts, and
// the printers' jobs. State that the load reads has to be set before the window is made.
class PreviewWindow : public PreviewWindowTest {};

TEST_F(PreviewWindow, ThePleaseWaitLabelsStandByTheInterfacesDirection) {
    const struct {
        bool rtl;
        int label1, label2, pages;
    } cases[] = {{false, 120, 3000, 2280}, {true, 2400, 360, 1800}};
    for (const auto& c : cases) {
        // Set before the window is made, because the labels are placed while it is built.
        foundationState().sw_rtl = c.rtl;
        auto* window = new frm_print;
        // The places are given in twips and compared in pixels, through the same conversion, so
        // the check holds whatever the screen's resolution.
        EXPECT_EQ(window->Label1->x(), twips::toPixels(c.label1)) << c.rtl;
        EXPECT_EQ(window->Label2->x(), twips::toPixels(c.label2)) << c.rtl;
        EXPECT_EQ(window->lbl_num_pages->x(), twips::toPixels(c.pages)) << c.rtl;
        EXPECT_EQ(window->Label1->text(), QStringLiteral("מכין דף מספר"));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("דו\"ח"));
        delete window;
    }
}

// A long report counts its pages in the please-wait frame while the first
// page is shown under it: each new count must not draw that page again.
TEST_F(PreviewWindow, ThePageCountInThePleaseWaitFrameLeavesThePageUnderItAlone) {
    for (const bool rtl : {false, true}) {
        SCOPED_TRACE(rtl);
        foundationState().sw_rtl = rtl;
        frm_print* window = previewOf(1);
        // Puts the frame over the page by hand, as it stands while a long report is still
        // arriving.
        window->Frame1->show();
        QLabel* count = window->lbl_num_pages;
        // Counts the paints of the label alone; the view keeps its own count of painted pages.
        veltra::testing::PaintCounter countPaints;
        count->installEventFilter(&countPaints);
        // Both first paints must be over before the page count is noted, or a late first drawing
        // of the page would look like one caused by the label.
        ASSERT_TRUE(veltra::testing::waitUntil([&] { return countPaints.paints > 0 && window->vp->paintedPages() > 0; }, 5000));
        // The label's centre is taken to the window and from there to the view. If it did not lie
        // over page 1, the test would pass without proving anything.
        const QPoint onView = window->vp->viewport()->mapFrom(window, count->mapTo(window, count->rect().center()));
        ASSERT_EQ(window->vp->pageAt(onView), 1) << "the count does not lie over the page";
        const int pagesPainted = window->vp->paintedPages();
        for (int pages = 2; pages <= 4; ++pages) {
            // Painting happens later, in the event loop, so the loop waits for a new paint of the
            // label after each text before going on.
            const int paintsBefore = countPaints.paints;
            count->setText(QString::number(pages));
            ASSERT_TRUE(veltra::testing::waitUntil([&] { return countPaints.paints > paintsBefore; }, 5000)) << pages;
        }
        // Three new counts were drawn, 2 to 4, and the page under them not once more.
        EXPECT_EQ(window->vp->paintedPages(), pagesPainted);
        delete window;
    }
}

TEST_F(PreviewWindow, TheEntrysPrinterBecomesTheClientsDefaultAndTheSystemsStays) {
    // The file is written before the window opens, since the load looks up the printer in it. The
    // section name keeps its trailing spaces inside the brackets.
    writeText(reportsState().g_printer_to_doch_ini_path,
              QStringLiteral("[clerk7              ]\r\n00011=B\r\n"));
    frm_print* window = previewOf(2);
    ASSERT_EQ(reportsState().arr_doch_printers.size(), 1);
    // A range from page 1 with no other after it covers the whole report, so both pages reach B as
    // one job.
    EXPECT_EQ(reportsState().arr_doch_printers[0].from_page, 1);
    EXPECT_EQ(reportsState().arr_doch_printers[0].printer_name, QStringLiteral("B"));
    EXPECT_EQ(window->vp->Device(), QStringLiteral("B"));
    EXPECT_EQ(print::systemDefaultPrinter(), QStringLiteral("A"));
    window->print_doc();
    EXPECT_EQ(jobPages(QStringLiteral("B")), (QList<QStringList>{pagesFromTo(1, 2)}));
    EXPECT_TRUE(printers->jobs(QStringLiteral("A")).isEmpty());
    // Asked again after the printing, which must leave the system's choice alone too.
    EXPECT_EQ(print::systemDefaultPrinter(), QStringLiteral("A"));
}

TEST_F(PreviewWindow, WithNoPrinterThePreviewOpensAndItsPrintCommandsSaySoAndPrintNothing) {
    // The printers are taken away before the window opens, so the load itself has to cope with
    // having none.
    usePrinters({});
    // The station still names a printer that is not there; the message has to end with this name.
    stationSettings().g_printer_name = QStringLiteral("Office Laser");
    frm_print* window = previewOf(2);
    EXPECT_EQ(frm_print::loaded(), window);
    window->ConfigureButtons();
    // Three ways to the printer: the print command, the printer setup and the print button. Each
    // must give exactly one box.
    window->print_doc();
    window->printer_setup();
    window->tipul_picBtn_click(9);
    ASSERT_EQ(boxes.size(), 3) << boxTexts().join("; ").toStdString();
    for (const msgbox::Request& box : boxes) {
        EXPECT_TRUE(box.text.startsWith(QStringLiteral(", מדפסת לא קיימת"))) << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith(QStringLiteral("Office Laser")));
    }
    EXPECT_FALSE(sessionState().sw_takala) << "the client goes on";
    EXPECT_EQ(frm_print::loaded(), window);
    // Not even a folder for a job was made.
    EXPECT_TRUE(QDir(printers->folder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(PreviewWindow, AWindowUnloadedOutOfSightResetsTheReportAtOnce) {
    // Shown, and hidden for a report printed out of sight: unloading hides
    // nothing then, and the next report may arrive before any event.
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        frm_print* window = previewOf(2);
        if (!shown)
            window->hide();
        ReportsState& r = reportsState();
        // Values that a running direct print would have left, so that the reset below has
        // something to clear.
        r.g_doch_output = QStringLiteral("direct_print");
        r.g_doch_max_pages = 2;
        r.sw_doc_started = true;
        // Becomes null when the window is destroyed, so it shows below that unloading has not yet
        // deleted it and that the delete is not a second one.
        const QPointer<frm_print> guard(window);
        unloadForm(window);
        // No events are processed between the unload and these checks; a reset that waited for one
        // would fail here.
        EXPECT_EQ(r.g_doch_max_pages, 0);
        EXPECT_EQ(r.g_doch_output, QString());
        EXPECT_FALSE(r.sw_doc_started);
        // The window no longer counts as loaded although its object still exists.
        EXPECT_EQ(frm_print::loaded(), nullptr);
        ASSERT_TRUE(guard) << "the window itself goes later";
        delete window;
    }
}

// Each picture is reduced to a mask of drawn and undrawn pixels, which must hold something and
// must differ from the box a font draws for a letter it lacks.
TEST_F(PreviewWindow, EveryToolButtonShowsItsOwnPictureAndNoMissingGlyph) {
    frm_print* window = previewOf(1);
    const QColor background(0xF0, 0xF0, 0xF0);
    // Where a picture is drawn on its background, whatever the colour.
    const auto inked = [&](const QImage& picture) {
        QList<bool> mask;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                mask << (picture.pixelColor(x, y) != background);
        return mask;
    };
    // What the buttons' font draws for a letter no font of the station has.
    const auto missingGlyph = [&](QSize size) {
        // Drawn at the size of the button's picture, as two masks can be compared only when they
        // have the same number of pixels.
        QPixmap picture(size);
        picture.fill(background);
        QPainter painter(&picture);
        QFont font = painter.font();
        font.setPixelSize(size.height() - 2);
        font.setBold(true);
        painter.setFont(font);
        // U+E000 is a private-use code point with no standard glyph.
        painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, QString(QChar(0xE000)));
        // The painter must let go of the pixmap before its image is read.
        painter.end();
        return inked(picture.toImage());
    };
    for (int i = 0; i < frm_print::kButtons; ++i) {
        const QImage shown = window->picBtn[size_t(i)]->picture().toImage();
        ASSERT_FALSE(shown.isNull()) << i;
        const QList<bool> drawn = inked(shown);
        EXPECT_TRUE(drawn.contains(true)) << "button " << i << " shows nothing";
        EXPECT_NE(drawn, missingGlyph(shown.size())) << "button " << i << " shows an empty box";
    }
}

TEST_F(PreviewWindow, TheToolButtonsStandAtTheirPlacesWithTheirWidths) {
    // Turns the word-processor transfer on, so its buttons take part in the layout.
    stationSettings().sw_move_doc_to_word = true;
    frm_print* window = previewOf(1);
    window->ConfigureButtons();
    const int left = window->vp->x();
    const int top = window->vp->y();
    // The first number is 180 plus 24 for each index, the second a shift that grows from button 10
    // on to make room for the wider ones. Button 9 starts at 396 + 33 = 429 and ends at 464;
    // button 10 starts at 420 + 47 = 467, clear of it.
    const struct {
        int index, x, width;
    } cases[] = {{0, 180 + 33, 20}, {1, 204 + 33, 20}, {2, 228 + 33, 20}, {6, 324 + 33, 20},
                 {9, 396 + 33, 35}, {10, 420 + 47, 23}, {11, 444 + 50, 20}, {12, 468 + 53, 20}};
    for (const auto& c : cases) {
        // The buttons are placed in the window, so the view's corner is subtracted to get their
        // place on the tool bar.
        const QRect g = window->picBtn[size_t(c.index)]->geometry();
        EXPECT_EQ(g.x() - left, c.x) << c.index;
        EXPECT_EQ(g.width(), c.width) << c.index;
        EXPECT_EQ(g.y() - top, 2) << c.index;
        EXPECT_EQ(g.height(), 14) << c.index;
    }
    const QRect exit = window->picBtn[4]->geometry();
    // The 50 twips add 3 px to the 14, and the 10 twips round to 1 px.
    EXPECT_EQ(exit, QRect(left, top + 1, 20, 17)) << "14 px and 50 twips high, 10 twips down";
    EXPECT_FALSE(window->picBtn[7]->isVisible()) << "the find button never shows";
    for (int i : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12})
        EXPECT_TRUE(window->picBtn[size_t(i)]->isVisible()) << i;
}

TEST_F(PreviewWindow, NoToolButtonLiesOverAnotherOrOverThePreviewsOwnInEitherDirection) {
    stationSettings().sw_move_doc_to_word = true;
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        // This holds for the whole application, so it is set before the window is built and put
        // back after the loop.
        QApplication::setLayoutDirection(direction);
        // As narrow as a window the user made smaller.
        frm_print* window = previewOf(3, QSize(640, 480));
        // Gives the bar its own print button as well, so the window's buttons have that one to
        // keep clear of too.
        window->vp->setNavBar(print::PrintPreview::NavBar::WithPrint);
        window->ConfigureButtons();
        // Lets pending layout work finish before the places are read.
        QApplication::processEvents();
        QList<std::pair<QString, QRect>> shown;
        for (PreviewPictureButton* button : window->picBtn)
            if (button->isVisible())
                shown.append({button->objectName(), button->geometry()});
        // These buttons belong to the preview control, so their corners are mapped to the window;
        // otherwise the rectangles could not be compared with the window's own.
        for (QToolButton* button : window->vp->findChildren<QToolButton*>())
            if (button->isVisible())
                shown.append({button->objectName(),
                              QRect(button->mapTo(window, QPoint(0, 0)), button->size())});
        // Twelve of the window's buttons show, as the test above finds, so a larger number means
        // the bar's buttons were found too.
        ASSERT_GT(shown.size(), 12);
        for (qsizetype a = 0; a < shown.size(); ++a)
            for (qsizetype b = a + 1; b < shown.size(); ++b)
                EXPECT_FALSE(shown[a].second.intersects(shown[b].second))
                    << shown[a].first.toStdString() << " and " << shown[b].first.toStdString();
        // The hidden find button needs a tip as well.
        for (PreviewPictureButton* button : window->picBtn)
            EXPECT_FALSE(button->toolTip().isEmpty()) << button->objectName().toStdString();
        delete window;
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(PreviewWindow, TheMailButtonIsEnabledOnlyWithAnEmailPdfRecord) {
    frm_print* window = previewOf(1);
    for (const int records : {0, 1}) {
        reportsState().g_num_email_pdf = int16_t(records);
        // The record count is read anew at each call, so one window serves both cases.
        window->ConfigureButtons();
        PreviewPictureButton* mail = window->picBtn[8];
        // Without a record the button stays in its place, greyed by a picture of its own, and is
        // not hidden.
        EXPECT_TRUE(mail->isVisible());
        EXPECT_EQ(mail->isEnabled(), records == 1);
        EXPECT_EQ(mail->picture().toImage(), (records == 1 ? window->img_mail : window->img_mail_dis).toImage())
            << records;
    }
}

// Printer A is the station's. The button hides in the first case alone: one range, on A, with the
// dialog setting at 1. A setting of 0, a second range from page 3, or a single range on B each
// bring it back.
TEST_F(PreviewWindow, ThePrintButtonShowsUnlessTheBarsOwnPrintsOnOneRangeOfTheStationPrinter) {
    frm_print* window = previewOf(1);
    const struct {
        QList<doch_printer> ranges;
        int dialog;
        bool shown;
    } cases[] = {
        {{{1, "A"}}, 1, false}, {{{1, "A"}}, 0, true}, {{{1, "A"}, {3, "B"}}, 1, true}, {{{1, "B"}}, 1, true}};
    for (const auto& c : cases) {
        // Set after the window is open, because the load fills these ranges itself.
        reportsState().arr_doch_printers = c.ranges;
        stationSettings().g_printer_dialog = c.dialog;
        window->ConfigureButtons();
        EXPECT_EQ(window->picBtn[9]->isVisible(), c.shown) << c.ranges.size() << " ranges, dialog " << c.dialog;
    }
}

TEST_F(PreviewWindow, AToolTipOfToolbarPrintIniUnderTheInterfaceLanguageReplacesTheStoredOne) {
    foundationState().g_language = QStringLiteral("hebrew");
    // The key is the button's index and the section a language. The Hebrew 3 replaces the tip of
    // button 3, while the English 0 must leave button 0 with its stored tip.
    writeText(reportsState().g_toolbar_print_ini_path,
              QStringLiteral("[english]\r\n0=Zoom in\r\n[hebrew]\r\n3=כמה עמודים\r\n"));
    frm_print* window = previewOf(1);
    window->ConfigureButtons();
    EXPECT_EQ(window->picBtn[3]->toolTip(), QStringLiteral("כמה עמודים"));
    EXPECT_EQ(window->picBtn[0]->toolTip(), QStringLiteral("הגדל מרחק תצוגה")) << "another language's tip";
}

TEST_F(PreviewWindow, APressOnOneButtonAndAReleaseOnAnotherRunsNothing) {
    frm_print* window = previewOf(2);
    window->ConfigureButtons();
    const int zoom = window->vp->Zoom();
    // The events are sent straight to the named button, so the press and the release can go to
    // different ones.
    QTest::mousePress(window->picBtn[3], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(window->picBtn[3]->sunken());
    QTest::mouseRelease(window->picBtn[1], Qt::LeftButton, {}, QPoint(5, 5));
    // Neither button acts: the view has not gone to several pages and the zoom has not moved.
    EXPECT_FALSE(window->vp->multiPage());
    EXPECT_EQ(window->vp->Zoom(), zoom);
    EXPECT_EQ(window->picBtn[3]->tag, QStringLiteral("picBtn_DOWN")) << "marked pressed until released over itself";
    // Needs no new press, since the mark from the first one is still there. The release over the
    // marked button is what runs it and clears the mark.
    QTest::mouseRelease(window->picBtn[3], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(window->vp->multiPage());
    // Showing several pages also turns the document to landscape.
    EXPECT_EQ(window->vp->doc().Orientation(), print::kLandscape);
    EXPECT_FALSE(window->picBtn[3]->sunken());
    EXPECT_TRUE(window->picBtn[3]->tag.isEmpty());
    // A whole click on zoom in goes up by the zoom step.
    QTest::mouseClick(window->picBtn[0], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(window->vp->Zoom(), zoom + window->vp->ZoomStep());
}

TEST_F(PreviewWindow, DuringAWordTransferOnlyTheWordButtonActsAndAsksToCancel) {
    stationSettings().sw_move_doc_to_word = true;
    frm_print* window = previewOf(2);
    window->ConfigureButtons();
    // False puts the window into the transfer state: the button takes its cancel picture, and
    // wordBusy holds until the transfer is given up.
    window->set_word_pic(false);
    EXPECT_EQ(window->picBtn[2]->picture().toImage(), window->img_word_cancel.toImage());
    const int zoom = window->vp->Zoom();
    // Zoom in, several pages and print are tried; each must be ignored without a message.
    for (int i : {0, 3, 9})
        window->tipul_picBtn_click(i);
    EXPECT_EQ(window->vp->Zoom(), zoom);
    EXPECT_FALSE(window->vp->multiPage());
    EXPECT_TRUE(boxes.isEmpty());
    answer = [](const msgbox::Request&) { return int(msgbox::No); };
    window->tipul_picBtn_click(2);
    ASSERT_EQ(boxTexts(), QStringList{QStringLiteral("ביטול העברה לוורד ?")});
    // The second button is the default, so a hasty Enter does not take the first.
    EXPECT_EQ(boxes[0].style & msgbox::DefaultButton2, int(msgbox::DefaultButton2));
    EXPECT_TRUE(window->wordBusy()) << "No keeps the transfer";
    answer = [](const msgbox::Request&) { return int(msgbox::Yes); };
    window->tipul_picBtn_click(2);
    EXPECT_FALSE(window->wordBusy());
    // Giving up the transfer brings back the usual pictures of both word buttons, 2 and 10.
    EXPECT_EQ(window->picBtn[2]->picture().toImage(), window->img[2].toImage());
    EXPECT_EQ(window->picBtn[10]->picture().toImage(), window->img[10].toImage());
}

TEST_F(PreviewWindow, PageKeysStopAtTheFirstAndTheLastPage) {
    frm_print* window = previewOf(3);
    print::PrintPreview* vp = window->vp;
    vp->setFocus();
    EXPECT_EQ(vp->PreviewPage(), 1);
    // Already on page 1, so the key must neither leave the pages nor go round to the last.
    QTest::keyClick(vp, Qt::Key_PageUp);
    EXPECT_EQ(vp->PreviewPage(), 1);
    QTest::keyClick(vp, Qt::Key_PageDown);
    EXPECT_EQ(vp->PreviewPage(), 2);
    QTest::keyClick(vp, Qt::Key_PageDown);
    EXPECT_EQ(vp->PreviewPage(), 3);
    QTest::keyClick(vp, Qt::Key_PageDown);
    EXPECT_EQ(vp->PreviewPage(), 3);
    QTest::keyClick(vp, Qt::Key_PageUp);
    // One step back from 3 gives 2, which shows that the extra key at the end was not remembered;
    // a counter run on to 4 would give 3 here.
    EXPECT_EQ(vp->PreviewPage(), 2);
}

TEST_F(PreviewWindow, TheZoomStepAndGoToPageDialogs) {
    frm_print* window = previewOf(5);
    print::PrintPreview* vp = window->vp;
    // A value other than the answer 10, so the check below sees that the new step is stored here
    // as well.
    reportsState().g_preview_mode = 5;
    // Taken in order, one per dialog: a good number, a text that is no number, and a cancel. The
    // last two must leave the step at 10.
    inputAnswers = {QStringLiteral("10"), QStringLiteral("abc"), std::nullopt};
    for (int i = 0; i < 3; ++i)
        window->change_step_zoom();
    EXPECT_EQ(vp->ZoomStep(), 10);
    EXPECT_EQ(reportsState().g_preview_mode, 10);
    EXPECT_EQ(inputPrompts.first(), QStringLiteral("בחר אחוזי הגדלה / הקטנה"));

    // Cleared so that the first prompt read below belongs to the go-to-page dialog.
    inputPrompts.clear();
    // The report has 5 pages: 4 exists, 9 is past the end and leaves the view where it is, and 0
    // goes to page 1.
    inputAnswers = {QStringLiteral("4"), QStringLiteral("9"), QStringLiteral("0")};
    window->go_to_page();
    EXPECT_EQ(vp->PreviewPage(), 4);
    window->go_to_page();
    EXPECT_EQ(vp->PreviewPage(), 4) << "no page 9";
    window->go_to_page();
    EXPECT_EQ(vp->PreviewPage(), 1) << "page 0 shows the first";
    EXPECT_EQ(inputPrompts.first(), QStringLiteral("עבור לעמוד"));
}

TEST_F(PreviewWindow, FindDrawsARoundedFrameAroundTheMatchOrSaysItIsAbsent) {
    frm_print* window = previewOf(4);
    print::PageDocument& doc = window->vp->doc();
    // An overlay adds to a page that is already finished; here it puts the word on page 3, away
    // from the page first shown.
    doc.StartOverlay(3);
    doc.CurrentX = 3000;
    doc.CurrentY = 5000;
    doc.Text(QStringLiteral("needle"));
    doc.EndOverlay();
    // Searched beforehand, because the expected frame is worked out from the place of the match.
    const print::FindResult match = doc.FindText(QStringLiteral("needle"));
    ASSERT_EQ(match.page, 3);
    inputAnswers = {QStringLiteral("needle"), QStringLiteral("haystack")};
    window->find_str_in_doch();
    std::vector<print::RectItem> frames;
    for (const print::PageItem& item : doc.page(3).items)
        if (const auto* rect = std::get_if<print::RectItem>(&item))
            frames.push_back(*rect);
    // Exactly one rectangle on the page, the frame that the search added.
    ASSERT_EQ(frames.size(), 1u);
    // The frame stands 100 outside the match on each side, so it does not cross the letters.
    EXPECT_EQ(frames[0].rect, match.rect.adjusted(-100, -100, 100, 100));
    EXPECT_EQ(frames[0].radius, 200);
    // Red is in the low byte, then green and blue: 200, 50 and 50, a dark red.
    EXPECT_EQ(frames[0].penColor, 200u | (50u << 8) | (50u << 16));
    EXPECT_EQ(frames[0].penWidth, 80);
    // The pen is put back after the frame, or later drawing in this document would be thick and
    // red.
    EXPECT_EQ(doc.PenColor, 0u);
    EXPECT_EQ(doc.PenWidth, 0);
    // The view has moved from page 1 to the page of the match.
    EXPECT_EQ(window->vp->PreviewPage(), 3);
    EXPECT_TRUE(boxes.isEmpty());
    // Takes the second answer, a word that is on no page, and must end in the message box.
    window->find_str_in_doch();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("המחרוזת 'haystack' לא נמצאה")});
}

// The view point over a page point, looked for on the view.
QPoint viewPointOver(print::PrintPreview& vp, int page, const QPointF& twips) {
    // Tries every second pixel, row by row, and takes the first whose page position is less than
    // 40 twips off both ways. This finds a point as long as two pixels cover less than 80 twips;
    // at a very small zoom they may cover more.
    for (int y = 0; y < vp.viewport()->height(); y += 2)
        for (int x = 0; x < vp.viewport()->width(); x += 2) {
            QPointF at;
            if (vp.pageAt(QPoint(x, y), &at) == page && std::abs(at.x() - twips.x()) < 40 &&
                std::abs(at.y() - twips.y()) < 40)
                return QPoint(x, y);
        }
    // Means not found; the caller must check for it before clicking.
    return QPoint(-1, -1);
}

// The pointer moved over the view with no button down.
void pointerOver(QWidget* view, const QPoint& at) {
    // Built by hand so that it surely carries no button, and sent directly, so the view has dealt
    // with it by the time this returns.
    QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
}

TEST_F(PreviewWindow, AFileLinkOpensOncePerClickAndALinkToAProgramNeverRuns) {
    QStringList opened;
    desktop::setOpener([&](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    });
    // The base folder for the links, which start with a backslash and are relative to it. The
    // opened path must come out with the folder and the link joined.
    stationSettings().g_belonging_path = folders.temp() + QStringLiteral("station\\");
    QDir().mkpath(folders.temp() + QStringLiteral("station/docs"));
    writeText(folders.temp() + QStringLiteral("station/docs/a.doc"), QStringLiteral("doc"));
    // The program really exists on disk, so a refusal comes from its kind and not from a missing
    // file.
    writeText(folders.temp() + QStringLiteral("station/docs/run.exe"), QStringLiteral("MZ"));
    frm_print* window = previewOf(1);
    print::PageDocument& doc = window->vp->doc();
    doc.StartOverlay(1);
    // The tag is a prefix, a bar and the path; docLink gives back the path alone. Each link is a
    // rectangle 600 high, at 4000 and at 6000, so the points looked for at 4300 and 6300 lie in
    // their middles.
    for (const auto& [tag, y] : {std::pair{"FL|\\docs\\a.doc", 4000}, std::pair{"FL|\\docs\\run.exe", 6000}}) {
        doc.StartLink(QString::fromLatin1(tag));
        doc.DrawRectangle(2000, y, 5000, y + 600, 0, true);
        doc.EndLink();
    }
    doc.EndOverlay();
    // The overlay was drawn after the page was first shown, so the view is refreshed before it is
    // searched and clicked.
    window->vp->refresh();
    QWidget* view = window->vp->viewport();
    const QPoint onDoc = viewPointOver(*window->vp, 1, QPointF(3000, 4300));
    const QPoint onExe = viewPointOver(*window->vp, 1, QPointF(3000, 6300));
    ASSERT_NE(onDoc, QPoint(-1, -1));
    ASSERT_NE(onExe, QPoint(-1, -1));

    // Moving over the link is what sets docLink, so the pointer goes there before the click.
    pointerOver(view, onDoc);
    EXPECT_EQ(window->docLink(), QStringLiteral("\\docs\\a.doc"));
    QTest::mouseClick(view, Qt::LeftButton, {}, onDoc);
    // A click is a press and a release; the file must open for one of them, not for both.
    ASSERT_EQ(opened.size(), 1) << opened.join("; ").toStdString();
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral("station/docs/a.doc"))) << opened[0].toStdString();
    // The pointer has not moved, so the link is still current and a new click opens the file
    // again.
    QTest::mouseClick(view, Qt::LeftButton, {}, onDoc);
    EXPECT_EQ(opened.size(), 2) << "once per click";

    // Moving onto the program must also clear the earlier link, or the click below would open
    // a.doc a third time.
    pointerOver(view, onExe);
    EXPECT_TRUE(window->docLink().isEmpty()) << "a program is no document";
    QTest::mouseClick(view, Qt::LeftButton, {}, onExe);
    EXPECT_EQ(opened.size(), 2) << "a program never runs";
}

} // namespace
