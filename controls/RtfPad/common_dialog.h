#pragma once
// The control's common dialog (dlgCommonDialog): the open, save, colour,
// printer and page set-up dialogs with the members the control sets before
// showing one (title, filter in the "label|pattern|label|pattern" form,
// flags, cancel reported as an error or not) and reads after (file name,
// colour). A process-wide answerer stands in for the person in tests, as
// the message-box hook does.

#include <QColor>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace veltra::rtfpad {

class CommonDialog {
public:
    enum class Kind { Open, Save, Color, Printer, PageSetup };

    struct Request {
        Kind kind;
        QString title;
        QString filter;
        int flags = 0;
        QColor color;
        QPrinter* printer = nullptr;
    };
    struct Answer {
        bool accepted = false;
        QString fileName;
        QColor color;
    };
    using Answerer = std::function<Answer(const Request&)>;
    // An empty function restores the real dialogs.
    static void setAnswerer(Answerer answerer);

    // The error number and text of a cancel when CancelError is set.
    static constexpr int kCancelError = 32755;

    // Printer dialog flags.
    static constexpr int kPrintSelection = 1;
    static constexpr int kPrintNoPageNumbers = 8;
    static constexpr int kPrintReturnDc = 256;
    // Colour dialog flag: open on Color.
    static constexpr int kColorRgbInit = 1;

    explicit CommonDialog(QWidget* owner) : owner_(owner) {}

    QString DialogTitle;
    QString Filter;
    QString FileName;
    bool CancelError = false;
    int Flags = 0;
    QColor Color = Qt::black;

    // A cancel leaves FileName empty (or raises the cancel error).
    void ShowOpen();
    void ShowSave();
    // A cancel leaves Color as it was; the answer tells whether a colour was chosen.
    bool ShowColor();
    // Sets the printer up; false (or the cancel error) on a cancel.
    bool ShowPrinter(QPrinter* printer);
    bool ShowPageSetup(QPrinter* printer);

    // The open or save dialog with a title and filter, a cancel passing
    // silently: the chosen file's name, empty on a cancel.
    QString chooseFile(Kind kind, const QString& title, const QString& filter);

    // The filter of every file: "All Files (*.*)".
    static QString allFilesFilter() { return QStringLiteral("All Files (*.*)|*.*"); }

    // The Qt form of a filter: "label (patterns)" entries, patterns in both
    // letter cases since file names here are case-sensitive.
    static QString qtFilter(const QString& filter);

private:
    Answer ask(Kind kind, QPrinter* printer);
    bool finish(const Answer& answer);

    QWidget* owner_;
};

} // namespace veltra::rtfpad
