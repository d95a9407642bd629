#include "image_list.h"

#include "vb/vb_values.h"

namespace veltra {

void ImageList::add(const QString& key, const QPixmap& picture) { pictures_.insert(key, picture); }

QPixmap ImageList::picture(const QString& key) const {
    const auto found = pictures_.constFind(key);
    if (found == pictures_.constEnd())
        throw vb::VbError(vb::ElementNotFound);
    return *found;
}

} // namespace veltra
