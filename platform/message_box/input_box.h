#pragma once
// The standard input box: a prompt, a title and a line with a default
// answer. It answers the text typed, or an empty text when cancelled, as
// the Windows one does. A process-wide answerer stands in for the person,
// as the message-box hook does.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace veltra::msgbox {

struct InputRequest {
    QString prompt;
    QString title;
    QString defaultText;
};

// The text the person typed; none when the box was cancelled.
using InputAnswerer = std::function<std::optional<QString>(const InputRequest&)>;
void setInputAnswerer(InputAnswerer answerer);

QString InputBox(QWidget* parent, const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString());

} // namespace veltra::msgbox
