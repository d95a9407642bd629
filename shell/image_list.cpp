/*
 * Stores pictures by key, ready-made or as a function that draws them; adding a key again replaces
 * its entry.
 */
#include "image_list.h"

#include "vb/vb_values.h"

namespace veltra {

void ImageList::add(const QString& key, const QPixmap& picture) { pictures_.insert(key, Entry{picture, {}}); }

void ImageList::addDrawn(const QString& key, std::function<QPixmap()> draw) {
    pictures_.insert(key, Entry{QPixmap(), std::move(draw)});
}

QPixmap ImageList::picture(const QString& key) const {
    const auto found = pictures_.find(key);
    if (found == pictures_.end())
        throw vb::VbError(vb::ElementNotFound);
    // Clearing draw marks the entry as drawn, so the function runs once.
    if (found->draw) {
        found->picture = found->draw();
        found->draw = nullptr;
    }
    return found->picture;
}

} // namespace veltra
