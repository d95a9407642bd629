#pragma once
// One question put to the user: maps a message-box style onto the message
// form (button set, Help button, icon, default button, alignment, top-most),
// captions the buttons from the caption catalogue, mirrors the row in a
// right-to-left interface, shows the form modally and maps the pressed button
// back to the standard result code. DisplayError is the error-report variant
// with Close, Copy and Help.

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>

namespace veltra {

class FMessage;

class CMessage : public QObject {
    Q_OBJECT
public:
    explicit CMessage(QObject* parent = nullptr);
    ~CMessage() override;

    int32_t MsgBox(const QString& Prompt, int32_t Buttons, const QString& Title, const QString& HelpFile,
                   int32_t Context);
    void DisplayError(const QString& Prompt, bool ShowHelp, int32_t Context);

private slots:
    void m_frmMessage_ButtonClicked(int32_t Index);
    void m_frmError_ButtonClicked(int32_t Index);

private:
    QPointer<FMessage> m_frmMessage;
    QPointer<FMessage> m_frmError;
    QString prompt_;
};

} // namespace veltra
