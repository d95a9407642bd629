#include "tipul_calander.h"

#include "frm_calander.h"
#include "mdl_calander.h"

#include "object_factory/object_factory.h"

namespace veltra {

void register_DatePad() {
    ObjectFactory::registerClass(QStringLiteral("DatePad.tipul_calander"), [] { return new date_pad::tipul_calander; });
}

namespace date_pad {

// A failure while showing reaches the caller, whose own handling reports it.
void tipul_calander::show_frm_calander() { mdl_calander::form().showModal(); }

} // namespace date_pad
} // namespace veltra
