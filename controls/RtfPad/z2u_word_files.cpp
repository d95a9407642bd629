// The commands that reach outside the document: open, save, print, printer
// set-up and the new stand-alone document window.

#include "z2u_word.h"

#include "frm_document.h"
#include "message_box/message_box.h"
#include "richtext/rich_text_box.h"
#include "rtfpad_error.h"

#include <QPrinter>

namespace veltra {

using rtfpad::procedureText;
using rtfpad::trapped;

namespace {

const QString kRtfFilter = QStringLiteral("RTF File *.rtf|*.rtf");
// Run-time error numbers that mnuFileOpen_Click looks for in a caught vb::VbError; both get a
// message box there.
constexpr int kFileAccessError = 75;
constexpr int kInvalidFileFormat = 321;

} // namespace

// The load comes first and the path is stored last, so current_file_ changes only after loadFile
// has returned normally. The two expected failures are answered here, inside the trapped call;
// another error number is rethrown and ends in trapped.
void Z2U_word::mnuFileOpen_Click() {
    trapped(this, procedureText("mnuFileOpen_Click"), [&] {
        const QString path = dlg_.chooseFile(rtfpad::CommonDialog::Kind::Open, QStringLiteral("Open"), kRtfFilter);
        if (path.isEmpty())
            return;
        try {
            rtfText_->loadFile(path);
        } catch (const vb::VbError& e) {
            // A file that cannot be read, or is not RTF, leaves the document
            // and the current file as they were.
            const int style = msgbox::OkOnly | msgbox::RightToLeft;
            if (e.number() == kFileAccessError) {
                msgbox::show(this, QString::fromUtf8("לא ניתן לטעון קובץ פתוח"), style, QStringLiteral("RtfPad"));
                return;
            }
            if (e.number() == kInvalidFileFormat) {
                msgbox::show(this, QString::fromUtf8("ניתן לטעון רק קבצי RTF"), style, QStringLiteral("RtfPad"));
                return;
            }
            throw;
        }
        current_file_ = path;
    });
}

void Z2U_word::mnuFileClose_Click() {}

void Z2U_word::mnuFileSaveAs_Click() {
    trapped(this, procedureText("mnuFileSaveAs_Click"), [&] {
        const QString path =
            dlg_.chooseFile(rtfpad::CommonDialog::Kind::Save, QStringLiteral("Save As"), kRtfFilter);
        // An empty path ends the command before anything is written, and current_file_ keeps its
        // value.
        if (path.isEmpty())
            return;
        rtfText_->saveFile(path);
        current_file_ = path; // only once the file is written
    });
}

void Z2U_word::mnuFileSave_Click() {
    trapped(this, procedureText("mnuFileSave_Click"), [&] {
        // The first eight characters decide, with case counting: "Document 3" goes on to the
        // dialog, while "C:/a.rtf" is written straight back to its path without a question.
        if (current_file_.left(8) != QLatin1String("Document")) {
            rtfText_->saveFile(current_file_);
            return;
        }
        const QString path =
            dlg_.chooseFile(rtfpad::CommonDialog::Kind::Save, QStringLiteral("Save"), rtfpad::CommonDialog::allFilesFilter());
        if (path.isEmpty())
            return;
        rtfText_->saveFile(path);
    });
}

void Z2U_word::mnuFilePrint_Click() {
    trapped(this, procedureText("mnuFilePrint_Click"), [&] {
        // Decides two things below: with 12 characters selected, kPrintSelection joins the flags
        // and printDocument gets true; with a bare caret, 0 is added and it gets false.
        const bool selection = rtfText_->selLength() != 0;
        dlg_.DialogTitle = QStringLiteral("Print");
        dlg_.CancelError = false;
        // Assigned afresh rather than added to, because dlg_ is shared by the commands here and
        // flags from an earlier use must not carry over.
        dlg_.Flags = rtfpad::CommonDialog::kPrintReturnDc | rtfpad::CommonDialog::kPrintNoPageNumbers |
                     (selection ? rtfpad::CommonDialog::kPrintSelection : 0);
        if (!dlg_.ShowPrinter(printer()))
            return;
        rtfText_->printDocument(printer(), selection);
    });
}

void Z2U_word::mnuFilePageSetup_Click() {
    trapped(this, procedureText("mnuFilePageSetup_Click"), [&] {
        dlg_.DialogTitle = QStringLiteral("Page Setup");
        // A cancelled set-up changes nothing and needs no message.
        dlg_.CancelError = false;
        dlg_.ShowPageSetup(printer());
    });
}

void Z2U_word::mnuFileNew_Click() {
    trapped(this, procedureText("mnuFileNew_Click"), [&] { LoadNewDoc(); });
}

void Z2U_word::LoadNewDoc() {
    trapped(this, procedureText("LoadNewDoc"), [&] {
        // Counted before the title is built, so from a count of 2 the next window is "Document 3".
        // Closing a window does not lower the count here.
        ++document_count_;
        auto* window = new frmDocument;
        window->setWindowTitle(QStringLiteral("Document ") + QString::number(document_count_));
        window->show();
    });
}

} // namespace veltra
