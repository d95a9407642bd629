/*
 * Exercises opening, saving, printing and the document windows of the word control through its
 * buttons and menu handlers, with nobody at the dialogs. A test puts a Dialogs object in place
 * whose handler answers file and print requests, and a Boxes object where an error message is
 * expected; both record what was asked, and the checks read those records. In the fixture tests
 * init_word runs before the body, and files are written below a scratch folder. The last two tests
 * work on real top-level windows, so they depend on window activation and a running event loop.
 */
#include "frm_document.h"
#include "geometry/twips.h"
#include "general.h"
#include "richtext/rich_text_box.h"
#include "rtfpad_test_support.h"
#include "testing/test_support.h"
#include "z2u_word.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QTest>
#include <QTimer>

using namespace veltra;
using rtfpad_test::Boxes;
using rtfpad_test::Dialogs;
using Request = rtfpad::CommonDialog::Request;
using Kind = rtfpad::CommonDialog::Kind;

namespace {

// A closed window may still exist until its deletion runs, but it is hidden; skipping hidden ones
// leaves the windows that are open now.
QList<frmDocument*> documentWindows() {
    QList<frmDocument*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<frmDocument*>(w); d && !d->testAttribute(Qt::WA_WState_Hidden))
            out << d;
    return out;
}

// Works on a list collected beforehand, so closing a window does not disturb the loop. Deletions
// that close() leaves pending are delivered at once, the null receiver meaning every object, so
// that no window lingers into the next count.
void closeDocumentWindows() {
    for (frmDocument* d : documentWindows())
        d->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The pages of a PDF file Qt wrote.
int pdfPages(const QString& path) {
    const QByteArray pdf = veltra::testing::readFileBytes(path);
    // The character after "/Page" is part of each pattern because the page tree node is written as
    // "/Type /Pages"; a plain search for "/Type /Page" would count that node as a page too.
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "));
}

class Files : public ::testing::Test {
protected:
    // Switches undo tracking on; without it the checks of undo_list would find no snapshots.
    void SetUp() override { w.init_word(); }
    QString fixture(const char* name) { return veltra::testing::fixturePath(QString("rtf/") + name); }
    veltra::testing::ScratchFolders scratch;
    // Declared after scratch and therefore destroyed before it, while the scratch folder still
    // exists.
    Z2U_word w;
};

} // namespace

TEST_F(Files, OpenLoadsAnRtfFileAsATrackedChange) {
    Dialogs dialogs([&](const Request&) { return Dialogs::file(fixture("hebrew-basic.rtf")); });
    w.button("Open")->trigger();
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Open"));
    EXPECT_EQ(dialogs.asked[0].filter, QStringLiteral("RTF File *.rtf|*.rtf"));
    EXPECT_TRUE(w.Text().endsWith(QStringLiteral("Left to right paragraph.")));
    EXPECT_EQ(w.current_file(), fixture("hebrew-basic.rtf"));
    // The list was empty after init_word, so the single entry is the snapshot taken for the load.
    EXPECT_EQ(w.undo_list().size(), 1);
}

TEST_F(Files, OpenOfAFileThatCannotBeLoadedChangesNothing) {
    // The name ends in .rtf although the content is not RTF, so the refusal has to come from what
    // is in the file and not from its extension.
    const QString text = scratch.path("plain.rtf");
    veltra::testing::writeFileBytes(text, "just some text, not rtf");
    struct Case {
        QString path;
        const char* message;
    } cases[] = {
        {text, "ניתן לטעון רק קבצי RTF"},
        {scratch.temp(), "לא ניתן לטעון קובץ פתוח"}, // a folder: the file cannot be read
    };
    w.setText("kept");
    for (const Case& c : cases) {
        // Created anew in each round, so the expected count of one box belongs to this case alone.
        Boxes boxes;
        Dialogs dialogs([&](const Request&) { return Dialogs::file(c.path); });
        w.mnuFileOpen_Click();
        ASSERT_EQ(boxes.asked.size(), 1) << c.message;
        EXPECT_EQ(boxes.asked[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.asked[0].style, msgbox::OkOnly | msgbox::RightToLeft);
        EXPECT_EQ(w.Text(), QStringLiteral("kept"));
        EXPECT_TRUE(w.current_file().isEmpty());
    }
}

TEST_F(Files, CancelledDialogsChangeNothing) {
    w.setText("kept");
    Dialogs dialogs([](const Request&) { return Dialogs::cancel(); });
    for (const char* key : {"Open", "Save", "Print"})
        w.button(key)->trigger();
    w.mnuFilePageSetup_Click();
    // Three buttons and the page setup handler, one request each: a cancelled dialog must not keep
    // the next one from being shown.
    EXPECT_EQ(dialogs.asked.size(), 4);
    EXPECT_EQ(w.Text(), QStringLiteral("kept"));
    EXPECT_TRUE(w.current_file().isEmpty());
    EXPECT_TRUE(QDir(scratch.temp()).entryList(QDir::Files).isEmpty());
}

TEST_F(Files, SaveButtonAlwaysAsksForANameAndWritesRtf) {
    // The four \'xx bytes are code page 1255 for שלום, the word expected when the file is read
    // back below; \rtlpar\qr is expected back as Alignment 1.
    w.setTextRtf(QString::fromUtf8("{\\rtf1\\ansi\\ansicpg1255{\\fonttbl{\\f0\\fcharset177 A;}}\\f0\\rtlpar\\qr "
                                   "\\'f9\\'ec\\'e5\\'ed\\par }"));
    const QString first = scratch.path("first.rtf"), second = scratch.path("second.rtf");
    Dialogs dialogs([&](const Request&) { return Dialogs::file(first); });
    w.button("Save")->trigger();
    EXPECT_EQ(dialogs.asked.last().kind, Kind::Save);
    EXPECT_EQ(dialogs.asked.last().title, QStringLiteral("Save As"));
    EXPECT_EQ(w.current_file(), first);
    // Only the answer changes; the list of requests goes on growing. A size of 2 after the second
    // click shows that the button asked again although a current file was already set.
    dialogs.answer([&](const Request&) { return Dialogs::file(second); });
    w.button("Save")->trigger();
    EXPECT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(w.current_file(), second);

    // A second control reads the first file, so the check covers what reached the disk and not
    // what w still holds in memory.
    Z2U_word other;
    Dialogs open([&](const Request&) { return Dialogs::file(first); });
    other.mnuFileOpen_Click();
    EXPECT_EQ(other.Text(), QString::fromUtf8("שלום"));
    EXPECT_EQ(other.Alignment(), 1);

    // Save writes to the current file without asking.
    w.setText("changed");
    Dialogs none;
    w.mnuFileSave_Click();
    EXPECT_TRUE(veltra::testing::readFileBytes(second).contains("changed"));
    EXPECT_TRUE(none.asked.isEmpty());
}

TEST_F(Files, SaveToAFolderThatCannotBeWrittenEndsInTheErrorBox) {
    w.setText("text");
    Boxes boxes;
    // The folders in this path do not exist, so the file cannot be created and the write fails
    // after the dialog has been accepted.
    Dialogs dialogs([&](const Request&) { return Dialogs::file(scratch.path("missing/folder/x.rtf")); });
    w.mnuFileSaveAs_Click();
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_TRUE(boxes.asked[0].text.endsWith(" Ocx_RtfPad --- mnuFileSaveAs_Click"));
    // A name becomes the current file only once the save has worked; otherwise a later Save would
    // go to the path that has just failed.
    EXPECT_TRUE(w.current_file().isEmpty());
    EXPECT_EQ(w.Text(), QStringLiteral("text"));

    // Save with no current file tries the empty path.
    w.mnuFileSave_Click();
    ASSERT_EQ(boxes.asked.size(), 2);
    EXPECT_TRUE(boxes.asked[1].text.endsWith(" Ocx_RtfPad --- mnuFileSave_Click"));
}

TEST_F(Files, PrintsTheWholeDocumentOrOnlyTheSelection) {
    // Enough lines to need several pages, so that a print of everything can be told from a print
    // of six characters by the page count alone.
    QString text;
    for (int i = 0; i < 150; ++i)
        text += QStringLiteral("line %1\r\n").arg(i);
    w.setText(text);
    // A selection length of 0 means just a caret, and the whole document is printed. With a
    // selection the dialog flags go from 264 to 265, that is, the lowest bit is set as well.
    struct Case {
        int selStart, selLength;
        int flags;
        bool manyPages;
    } cases[] = {{0, 0, 264, true}, {7, 6, 265, false}};
    for (const Case& c : cases) {
        const QString pdf = scratch.path(QStringLiteral("print%1.pdf").arg(c.selLength));
        Dialogs dialogs([&](const Request& r) {
            // The handler plays the user: it turns the printer it was handed into a PDF writer
            // before accepting, so the pages can be counted afterwards. The file name carries the
            // selection length, which keeps the two cases apart.
            r.printer->setOutputFormat(QPrinter::PdfFormat);
            r.printer->setOutputFileName(pdf);
            return rtfpad::CommonDialog::Answer{true, {}, {}};
        });
        w.rtfText()->select(c.selStart, c.selLength);
        w.button("Print")->trigger();
        ASSERT_EQ(dialogs.asked.size(), 1);
        EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Print"));
        EXPECT_EQ(dialogs.asked[0].flags, c.flags);
        const int pages = pdfPages(pdf);
        if (c.manyPages)
            EXPECT_GE(pages, 3);
        else
            EXPECT_EQ(pages, 1);
    }
}

TEST_F(Files, NewOpensNumberedDocumentWindows) {
    // documentWindows() sees every top-level window of the process, so windows left open by an
    // earlier test would add captions here.
    closeDocumentWindows();
    for (int i = 0; i < 3; ++i)
        w.button("New")->trigger();
    QStringList captions;
    for (frmDocument* d : documentWindows())
        captions << d->windowTitle();
    // Qt promises no order for its top-level widgets, so the captions are sorted before they are
    // compared.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"Document 1", "Document 2", "Document 3"}));
    EXPECT_EQ(w.document_count(), 3);
    closeDocumentWindows();
}

TEST(DocumentWindow, IsSetUpOnceAndKeepsWhatWasTyped) {
    auto* window = new frmDocument;
    window->resize(600, 400);
    window->show();
    window->activateWindow();
    // Typing and the activation steps below need a window that is really active, and
    // activateWindow() is just a request to the window system.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    Z2U_word* word = window->UserControl11();
    EXPECT_TRUE(word->sw_undo_tracking());
    EXPECT_EQ(word->combo_font_size()->currentText(), QStringLiteral("9.75"));
    EXPECT_TRUE(word->Text().isEmpty());
    // The document box fills the window below the tool bar.
    const QRect doc = word->partTwips(word->rtfText());
    // Follows the layout rule with the tool bar shown: 150 twips in from the left and 300 off the
    // width.
    EXPECT_EQ(doc.left(), 150);
    EXPECT_EQ(doc.width(), twips::fromPixels(word->width()) - 300);

    QTest::keyClicks(word->rtfText(), "typed");
    // Going to another window and back activates the document window a second time. If that ran
    // the setup again, the typed text or its five snapshots, one for each letter, would not
    // survive.
    auto* other = new QWidget;
    other->show();
    other->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(other));
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(word->Text(), QStringLiteral("typed"));
    EXPECT_EQ(word->undo_list().size(), 5);

    window->mnuViewCode_Click();
    EXPECT_TRUE(word->t_sw_ViewCode);
    delete other;
    window->close();
}

TEST(DocumentWindow, GeneralShowsItModelessOrModal) {
    General general;
    frmDocument* modeless = general.ShowForm(0);
    ASSERT_NE(modeless, nullptr);
    EXPECT_EQ(modeless->windowTitle(), QStringLiteral("WordPad - Modeless"));
    EXPECT_FALSE(modeless->isModal());
    modeless->close();

    QString caption;
    // ShowForm(1) does not return while the modal window is open, so its closing has to be
    // arranged beforehand: the timer fires inside the modal event loop, notes the caption and
    // closes the window. The caption is copied out because the call returns no window to ask.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmDocument*>(w); d && d->isModal()) {
                caption = d->windowTitle();
                d->close();
            }
    });
    EXPECT_EQ(general.ShowForm(1), nullptr);
    EXPECT_EQ(caption, QStringLiteral("WordPad - Modal"));
}
