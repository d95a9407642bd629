/*
 * Each Show method takes the same path: ask() packs the current members into a request, the method
 * copies the answer into FileName or Color where it has one, and finish() turns a cancel into
 * false or an error. Title, filter and flags stay set, so they carry over into the next dialog.
 */
#include "common_dialog.h"

#include "vb/vb_values.h"

namespace veltra::rtfpad {

CommonDialog::Answer CommonDialog::ask(Kind kind, QPrinter* printer) {
    Request request;
    request.kind = kind;
    request.title = DialogTitle;
    request.filter = Filter;
    request.flags = Flags;
    request.color = Color;
    request.printer = printer;
    request.initialPath = FileName;
    return commondialog::ask(owner_, request);
}

bool CommonDialog::finish(const Answer& answer) {
    if (!answer.accepted && CancelError)
        throw vb::VbError(kCancelError, QStringLiteral("Cancel was selected."));
    return answer.accepted;
}

void CommonDialog::ShowOpen() {
    const Answer a = ask(Kind::Open, nullptr);
    // FileName is settled before finish(), which may throw, so a cancel empties it in either case.
    FileName = a.accepted ? a.fileName : QString();
    finish(a);
}

void CommonDialog::ShowSave() {
    const Answer a = ask(Kind::Save, nullptr);
    FileName = a.accepted ? a.fileName : QString();
    finish(a);
}

bool CommonDialog::ShowColor() {
    const Answer a = ask(Kind::Color, nullptr);
    if (a.accepted && a.color.isValid())
        Color = a.color;
    return finish(a);
}

QString CommonDialog::chooseFile(Kind kind, const QString& title, const QString& filter) {
    DialogTitle = title;
    // Without this a cancel could throw instead of giving an empty name; it stays off afterwards.
    CancelError = false;
    Filter = filter;
    FileName.clear();
    if (kind == Kind::Save)
        ShowSave();
    else
        ShowOpen();
    return FileName;
}

bool CommonDialog::ShowPrinter(QPrinter* printer) { return finish(ask(Kind::Printer, printer)); }

bool CommonDialog::ShowPageSetup(QPrinter* printer) { return finish(ask(Kind::PageSetup, printer)); }

} // namespace veltra::rtfpad
