/*
 * Gets a line of text from the installed answerer or, when there is none, from a modal Qt dialog.
 * Either way a cancelled box ends as an empty optional and comes back as an empty text, which a
 * caller cannot tell from an empty line.
 */
#include "message_box/input_box.h"

#include <QApplication>
#include <QInputDialog>

namespace veltra::msgbox {
namespace {

InputAnswerer& inputAnswerer() {
    static InputAnswerer a;
    return a;
}

} // namespace

void setInputAnswerer(InputAnswerer a) { inputAnswerer() = std::move(a); }

QString InputBox(QWidget* parent, const QString& prompt, const QString& title, const QString& defaultText) {
    const InputRequest request{prompt, title.isEmpty() ? QApplication::applicationName() : title, defaultText};
    std::optional<QString> answer;
    if (inputAnswerer()) {
        answer = inputAnswerer()(request);
    } else {
        bool ok = false;
        const QString text =
            QInputDialog::getText(parent, request.title, prompt, QLineEdit::Normal, defaultText, &ok);
        if (ok)
            answer = text;
    }
    return answer.value_or(QString());
}

} // namespace veltra::msgbox
