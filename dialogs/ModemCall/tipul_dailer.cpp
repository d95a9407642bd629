/*
 * Gives the factory a dialler whose objects hold no data of their own: the number lives in the
 * window's text box and the port in the library's module, so diallers of one run share both.
 */
#include "tipul_dailer.h"

#include "frm_dailer.h"
#include "mdl_dailer.h"

#include "object_factory/object_factory.h"

#include <QLineEdit>

namespace veltra {

void register_ModemCall() {
    ObjectFactory::registerClass(QStringLiteral("ModemCall.tipul_dailer"), [] { return new modem_call::tipul_dailer; });
}

namespace modem_call {

// A failure while showing reaches the caller, whose own handling reports it.
void tipul_dailer::show_frm_dailer() { mdl_dailer::form().showModal(); }

QString tipul_dailer::Text() const {
    // Reading uses loaded(), which makes no window, while setText uses get(), which loads one.
    const frm_dailer* form = mdl_dailer::form().loaded();
    return form ? form->txt_number->text() : QString();
}

void tipul_dailer::setText(const QString& number) {
    mdl_dailer::library().trappedMember(QStringLiteral("Text"), [&] {
        mdl_dailer::form().get().txt_number->setText(number);
    });
}

QString tipul_dailer::ModamNumber() const { return mdl_dailer::modemPort(); }

void tipul_dailer::setModamNumber(const QString& port) {
    mdl_dailer::library().trappedMember(QStringLiteral("ModamNumber"), [&] {
        mdl_dailer::modemPort() = port;
    });
}

} // namespace modem_call
} // namespace veltra
