#pragma once
// The dialler's class ("ModemCall.tipul_dailer"): the caller sets the number
// to dial (Text, which loads the window) and the modem's COM port number
// (ModamNumber, kept by the library), then show_frm_dailer shows the window
// modally and returns once it is closed.

#include <QObject>
#include <QString>

namespace veltra {

// Puts the library's class into the object factory.
void register_ModemCall();

namespace modem_call {

class tipul_dailer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(QString ModamNumber READ ModamNumber WRITE setModamNumber)
public:
    Q_INVOKABLE void show_frm_dailer();

    // The number in the loaded window; empty while none is loaded.
    QString Text() const;
    void setText(const QString& number);
    QString ModamNumber() const;
    void setModamNumber(const QString& port);
};

} // namespace modem_call
} // namespace veltra
