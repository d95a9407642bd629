#pragma once
// The control's common dialog (dlgCommonDialog): the open, save, colour,
// printer and page set-up dialogs with the members the control sets before
// showing one (title, filter in the "label|pattern|label|pattern" form,
// flags, cancel reported as an error or not) and reads after (file name,
// colour). The dialogs and their answerer for tests are the platform's.

#include "common_dialog/common_dialog.h"

#include <QColor>
#include <QString>

class QPrinter;
class QWidget;

namespace veltra::rtfpad {

class CommonDialog {
public:
    using Kind = commondialog::Kind;
    using Request = commondialog::Request;
    using Answer = commondialog::Answer;
    using Answerer = commondialog::Answerer;
    // An empty function restores the real dialogs.
    static void setAnswerer(Answerer answerer) { commondialog::setAnswerer(std::move(answerer)); }

    // The error number and text of a cancel when CancelError is set.
    static constexpr int kCancelError = 32755;

    static constexpr int kPrintSelection = commondialog::kPrintSelection;
    static constexpr int kPrintNoPageNumbers = commondialog::kPrintNoPageNumbers;
    static constexpr int kPrintReturnDc = commondialog::kPrintReturnDc;
    static constexpr int kColorRgbInit = commondialog::kColorRgbInit;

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
    static QString allFilesFilter() { return commondialog::allFilesFilter(); }

private:
    Answer ask(Kind kind, QPrinter* printer);
    bool finish(const Answer& answer);

    QWidget* owner_;
};

} // namespace veltra::rtfpad
