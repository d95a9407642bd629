/*
 * Makes the web-service row list creatable by class name through the object factory, once the
 * remote-fetch classes are registered.
 */
#include "register_rowpicker.h"

#include "RowPickerWs.h"
#include "object_factory/object_factory.h"
#include "remote_fetch/register_remotefetch.h"

void register_RowPicker() {
    register_RemoteFetch();
    veltra::ObjectFactory::registerClass(QStringLiteral("WsRowPicker.RowPickerWs"),
                                         [] { return new veltra::RowPickerWs; });
}
