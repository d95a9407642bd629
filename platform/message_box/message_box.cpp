/*
 * Shows a message box described by a style number and returns the code of the button that closed
 * it. show first offers the request to the installed answerer and builds a Qt dialog only when
 * there is none. The list from buttonResults gives the buttons, the place of the default one and
 * the way back from the clicked button to its code.
 */
#include "message_box/message_box.h"

#include "input_lock/input_lock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace veltra::msgbox {
namespace {

Answerer& answerer() {
    static Answerer a;
    return a;
}

QMessageBox::StandardButton standardButton(int result) {
    switch (result) {
    case Ok: return QMessageBox::Ok;
    case Cancel: return QMessageBox::Cancel;
    case Abort: return QMessageBox::Abort;
    case Retry: return QMessageBox::Retry;
    case Ignore: return QMessageBox::Ignore;
    case Yes: return QMessageBox::Yes;
    case No: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

QMessageBox::Icon iconFor(int style) {
    // The icon bits are compared as one value, so 48 is Exclamation and not Critical with
    // Question.
    switch (iconOf(style)) {
    case Critical: return QMessageBox::Critical;
    case Question: return QMessageBox::Question;
    case Exclamation: return QMessageBox::Warning;
    case Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

QList<int> buttonResults(int style) {
    switch (buttonSet(style)) {
    case OkCancel: return {Ok, Cancel};
    case AbortRetryIgnore: return {Abort, Retry, Ignore};
    case YesNoCancel: return {Yes, No, Cancel};
    case YesNo: return {Yes, No};
    case RetryCancel: return {Retry, Cancel};
    // Covers OkOnly and the button sets 6 and 7, which have no name.
    default: return {Ok};
    }
}

void setAnswerer(Answerer a) { answerer() = std::move(a); }

bool hasAnswerer() { return bool(answerer()); }

bool answerByHook(const Request& request, int* result) {
    if (!answerer())
        return false;
    *result = answerer()(request);
    return true;
}

int show(QWidget* parent, const QString& text, int style, const QString& title) {
    // The hook gets the title as passed, even when empty; the application name is filled in only
    // for the dialog.
    Request request{text, title, style, QStringLiteral("system")};
    int result = 0;
    if (answerByHook(request, &result))
        return result;

    QMessageBox box(parent);
    box.setIcon(iconFor(style));
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    if (isRightToLeft(style))
        box.setLayoutDirection(Qt::RightToLeft);
    const QList<int> results = buttonResults(style);
    // Kept in step with results: buttons[i] gives results[i], wherever the dialog places the
    // button.
    QList<QAbstractButton*> buttons;
    for (int r : results)
        buttons.append(box.addButton(standardButton(r)));
    if (hasHelpButton(style))
        box.addButton(QMessageBox::Help);
    // Style 260 (YesNo and DefaultButton2) gives index 1, the No button. An index past the last
    // button sets no default here.
    const int def = defaultButtonIndex(style);
    if (def < buttons.size())
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons[def]));
    if (results.contains(Cancel))
        box.setEscapeButton(buttons[results.indexOf(Cancel)]);
    if (style & SetForeground)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // A box shown while the host works must still take its answer.
    const input_lock::Suspension answerable;
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // -1 when the box closed without one of the listed buttons; a YesNo box then answers No, the
    // last of its results.
    const int idx = buttons.indexOf(clicked);
    if (idx >= 0)
        return results[idx];
    // Closed without a button: the escape result, as a Windows box gives.
    return results.contains(Cancel) ? int(Cancel) : results.back();
}

} // namespace veltra::msgbox
