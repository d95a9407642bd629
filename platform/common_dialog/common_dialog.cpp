/*
 * Turns one Request into one modal Qt dialog and brings its result back as an Answer. ask() hands
 * the request to the process-wide answerer if one is installed, and then no dialog is built;
 * otherwise it branches on the request's kind and blocks until the dialog closes. Printer requests
 * go through showPrinter(), and the open and save filters through qtFilter(). Answer fields that a
 * kind does not use keep their defaults.
 */
#include "common_dialog/common_dialog.h"

#include "common_dialog/font_dialog.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

namespace veltra::commondialog {
namespace {

Answerer& answerer() {
    static Answerer a;
    return a;
}

// The request is const, but the QPrinter it points to is changed here, so r.printer must not be
// null.
Answer showPrinter(QWidget* owner, const Request& r) {
    QPrintDialog dlg(r.printer, owner);
    dlg.setWindowTitle(r.title);
    QAbstractPrintDialog::PrintDialogOptions options = dlg.options();
    options.setFlag(QAbstractPrintDialog::PrintSelection, r.flags & kPrintSelection);
    options.setFlag(QAbstractPrintDialog::PrintPageRange, !(r.flags & kPrintNoPageNumbers));
    dlg.setOptions(options);
    if (r.flags & kPrintSelection)
        r.printer->setPrintRange(QPrinter::Selection);
    Answer answer;
    answer.accepted = dlg.exec() == QDialog::Accepted;
    // Read after exec(), when the printer holds what was chosen. These are filled in on Cancel
    // too, so accepted must be looked at first.
    answer.printerName = r.printer->printerName();
    answer.copies = r.printer->copyCount();
    return answer;
}

} // namespace

void setAnswerer(Answerer a) { answerer() = std::move(a); }

QString qtFilter(const QString& filter) {
    // Parts pair up as label and patterns; a last label without patterns is dropped, and an empty
    // filter gives an empty string. "Text (*.TXT)|*.TXT" becomes "Text [*.TXT] (*.TXT *.txt)".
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

Answer ask(QWidget* owner, const Request& r) {
    if (answerer())
        return answerer()(r);

    Answer a;
    // Flag values overlap between kinds (1 is both kPrintSelection and kColorRgbInit), so flags
    // may only be read within the branch of its kind.
    switch (r.kind) {
    case Kind::Open:
        a.fileName = QFileDialog::getOpenFileName(owner, r.title, r.initialPath, qtFilter(r.filter));
        // Qt returns an empty name on Cancel.
        a.accepted = !a.fileName.isEmpty();
        break;
    case Kind::Save:
        a.fileName = QFileDialog::getSaveFileName(owner, r.title, r.initialPath, qtFilter(r.filter));
        a.accepted = !a.fileName.isEmpty();
        break;
    case Kind::Folder:
        a.fileName = QFileDialog::getExistingDirectory(owner, r.title, r.initialPath, QFileDialog::ShowDirsOnly);
        a.accepted = !a.fileName.isEmpty();
        break;
    case Kind::Color: {
        const QColor c =
            QColorDialog::getColor((r.flags & kColorRgbInit) ? r.color : QColor(Qt::black), owner, r.title);
        // getColor() returns an invalid colour on Cancel.
        a.accepted = c.isValid();
        a.color = c;
        break;
    }
    case Kind::Printer:
        return showPrinter(owner, r);
    case Kind::Font: {
        FontDialog dlg(owner, r);
        a.accepted = dlg.exec() == QDialog::Accepted;
        if (a.accepted) {
            a.font = dlg.chosen();
            a.color = dlg.chosenColor();
        }
        break;
    }
    case Kind::PageSetup: {
        QPageSetupDialog dlg(r.printer, owner);
        dlg.setWindowTitle(r.title);
        a.accepted = dlg.exec() == QDialog::Accepted;
        break;
    }
    }
    return a;
}

} // namespace veltra::commondialog
