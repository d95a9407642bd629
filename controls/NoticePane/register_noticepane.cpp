/*
 * Registers a creator under the class identifier; it returns a new pane without a parent.
 */
#include "register_noticepane.h"

#include "NoticePane.h"
#include "object_factory/object_factory.h"

void register_NoticePane() {
    veltra::ObjectFactory::registerClass(QStringLiteral("Notice_Pane.NoticePane"),
                                         [] { return new veltra::NoticePane; });
}
