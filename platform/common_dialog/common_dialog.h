#pragma once
// The common dialogs in place of the Windows ones: open and save file,
// folder, colour, printer and page set-up, on Qt's dialogs. A process-wide
// answerer stands in for the person, as the message-box hook does, so that
// no test ever waits on a modal dialog.

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace veltra::commondialog {

enum class Kind { Open, Save, Color, Printer, PageSetup, Folder, Font };

// Printer dialog flags.
constexpr int kPrintSelection = 1;
constexpr int kPrintNoPageNumbers = 8;
constexpr int kPrintReturnDc = 256;
// Colour dialog flag: open on the request's colour.
constexpr int kColorRgbInit = 1;
// Font dialog flag: only the sizes from minSize to maxSize are offered.
constexpr int kFontLimitSize = 8192;
// Font dialog flag: the effects, among them the font colour, which starts
// on the request's colour and comes back in the answer's.
constexpr int kFontEffects = 256;

struct Request {
    Kind kind = Kind::Open;
    QString title;
    // "label|pattern|label|pattern", as the Windows dialogs take it.
    QString filter;
    int flags = 0;
    QColor color;
    QPrinter* printer = nullptr;
    // The file or folder the dialog starts at (empty: Qt's choice).
    QString initialPath;
    // The font dialog: the font it starts on, and the sizes it offers when
    // kFontLimitSize is set.
    QFont font;
    int minSize = 0;
    int maxSize = 0;
};

struct Answer {
    bool accepted = false;
    // The chosen file or folder (native path).
    QString fileName;
    // The colour dialog's colour; the font dialog's font colour with
    // kFontEffects. Third, where the answers written in order expect it.
    QColor color;
    // The printer dialog: the printer chosen and the copies asked for.
    QString printerName;
    int copies = 1;
    // The font chosen: name, size, bold, italic and underline.
    QFont font;
};

using Answerer = std::function<Answer(const Request&)>;
// Installs the answerer; an empty function restores the real dialogs.
void setAnswerer(Answerer answerer);

// Shows the dialog of the request (or asks the answerer).
Answer ask(QWidget* owner, const Request& request);

// The point sizes the font dialog of a request offers: minSize to maxSize
// with kFontLimitSize, else the usual list from 8 to 72.
QList<int> offeredFontSizes(const Request& request);

// The filter of every file.
inline QString allFilesFilter() { return QStringLiteral("All Files (*.*)|*.*"); }

// The Qt form of a filter: "label (patterns)" entries, patterns in both
// letter cases since file names here are case-sensitive.
QString qtFilter(const QString& filter);

} // namespace veltra::commondialog
