#pragma once
// The designer tool bar's image list: 30 pictures of 25 by 25 pixels, each
// under its key, drawn by the control itself.

#include <QPixmap>
#include <QString>
#include <QStringList>

namespace veltra::qry {

class ToolbarImageList {
public:
    static constexpr int kSide = 25;

    // The keys in the list's order.
    static const QStringList& keys();
    int count() const { return int(keys().size()); }
    // The picture under the key; a null picture for a key the list lacks.
    QPixmap picture(const QString& key) const;
};

} // namespace veltra::qry
