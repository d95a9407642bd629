#include "common_dialog.h"

#include "vb/vb_values.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

namespace veltra::rtfpad {
namespace {

CommonDialog::Answerer& answerer() {
    static CommonDialog::Answerer a;
    return a;
}

} // namespace

void CommonDialog::setAnswerer(Answerer a) { answerer() = std::move(a); }

QString CommonDialog::qtFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            const QString t = p.trimmed();
            patterns << t;
            if (t.toLower() != t)
                patterns << t.toLower();
            else if (t.toUpper() != t && t != QStringLiteral("*.*"))
                patterns << t.toUpper();
        }
        QString label = parts[i].trimmed();
        label.replace(u'(', u'[').replace(u')', u']'); // Qt reads the patterns from the parentheses
        entries << label + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return entries.join(QStringLiteral(";;"));
}

CommonDialog::Answer CommonDialog::ask(Kind kind, QPrinter* printer) {
    const Request request{kind, DialogTitle, Filter, Flags, Color, printer};
    if (answerer())
        return answerer()(request);

    Answer a;
    switch (kind) {
    case Kind::Open:
        a.fileName = QFileDialog::getOpenFileName(owner_, DialogTitle, FileName, qtFilter(Filter));
        a.accepted = !a.fileName.isEmpty();
        break;
    case Kind::Save:
        a.fileName = QFileDialog::getSaveFileName(owner_, DialogTitle, FileName, qtFilter(Filter));
        a.accepted = !a.fileName.isEmpty();
        break;
    case Kind::Color: {
        const QColor c = QColorDialog::getColor((Flags & kColorRgbInit) ? Color : QColor(Qt::black), owner_,
                                                DialogTitle);
        a.accepted = c.isValid();
        a.color = c;
        break;
    }
    case Kind::Printer: {
        QPrintDialog dlg(printer, owner_);
        dlg.setWindowTitle(DialogTitle);
        QAbstractPrintDialog::PrintDialogOptions options = dlg.options();
        options.setFlag(QAbstractPrintDialog::PrintSelection, Flags & kPrintSelection);
        options.setFlag(QAbstractPrintDialog::PrintPageRange, !(Flags & kPrintNoPageNumbers));
        dlg.setOptions(options);
        if (Flags & kPrintSelection)
            printer->setPrintRange(QPrinter::Selection);
        a.accepted = dlg.exec() == QDialog::Accepted;
        break;
    }
    case Kind::PageSetup: {
        QPageSetupDialog dlg(printer, owner_);
        dlg.setWindowTitle(DialogTitle);
        a.accepted = dlg.exec() == QDialog::Accepted;
        break;
    }
    }
    return a;
}

bool CommonDialog::finish(const Answer& answer) {
    if (!answer.accepted && CancelError)
        throw vb::VbError(kCancelError, QStringLiteral("Cancel was selected."));
    return answer.accepted;
}

void CommonDialog::ShowOpen() {
    const Answer a = ask(Kind::Open, nullptr);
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
