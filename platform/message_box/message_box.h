#pragma once
// Message boxes in the Windows styles and result codes, on Qt dialogs.
// A process-wide answerer hook lets tests answer every box (and the client's
// own message dialogs) so no test ever waits on a modal window.

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace veltra::msgbox {

// Style bits.
enum Style : int {
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton1 = 0,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
    DefaultButton4 = 768,
    MsgBoxHelpButton = 16384,
    SetForeground = 65536,
    MsgBoxRight = 524288,
    MsgBoxRtlReading = 1048576,
    RightToLeft = MsgBoxRight | MsgBoxRtlReading, // 1572864
};

// Result codes.
enum Result : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

inline int buttonSet(int style) { return style & 7; }
inline int iconOf(int style) { return style & 0x70; }
// 0-based index of the default button.
inline int defaultButtonIndex(int style) { return (style >> 8) & 3; }
inline bool hasHelpButton(int style) { return style & MsgBoxHelpButton; }
inline bool isRightToLeft(int style) { return style & MsgBoxRtlReading; }

// The result codes of a style's buttons in their logical order
// (for YesNoCancel: Yes, No, Cancel).
QList<int> buttonResults(int style);

struct Request {
    QString text;
    QString title;
    int style = 0;
    QString source; // who shows it: "system" for a plain box, a form name otherwise
};

using Answerer = std::function<int(const Request&)>;

// Installs the hook that answers every box instead of a person; an empty
// function removes it.
void setAnswerer(Answerer answerer);
bool hasAnswerer();

// For the client's own message dialogs: when a hook is installed, it answers
// the request into result and this returns true.
bool answerByHook(const Request& request, int* result);

// Shows a box (or asks the hook) and returns the result code.
int show(QWidget* parent, const QString& text, int style, const QString& title = QString());

} // namespace veltra::msgbox
