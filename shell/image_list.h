#pragma once
// A keyed list of same-sized pictures, as a toolbar takes its button
// pictures from. Asking for a key the list lacks is a run-time error.

#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace veltra {

class ImageList {
public:
    explicit ImageList(QSize imageSize) : size_(imageSize) {}

    QSize imageSize() const { return size_; }
    void add(const QString& key, const QPixmap& picture);
    bool contains(const QString& key) const { return pictures_.contains(key); }
    // The picture of a key; error 35601 (element not found) when missing.
    QPixmap picture(const QString& key) const;
    int count() const { return int(pictures_.size()); }

private:
    QSize size_;
    QHash<QString, QPixmap> pictures_;
};

} // namespace veltra
