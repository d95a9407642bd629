#pragma once
// A keyed list of same-sized pictures, as a toolbar takes its button
// pictures from. Asking for a key the list lacks is a run-time error.
// A picture may be given as the way to draw it: it is drawn when first
// asked for, so a window that shows two of a set's pictures draws two.

#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>

namespace veltra {

class ImageList {
public:
    explicit ImageList(QSize imageSize) : size_(imageSize) {}

    QSize imageSize() const { return size_; }
    void add(const QString& key, const QPixmap& picture);
    void addDrawn(const QString& key, std::function<QPixmap()> draw);
    bool contains(const QString& key) const { return pictures_.contains(key); }
    // The picture of a key; error 35601 (element not found) when missing.
    QPixmap picture(const QString& key) const;
    int count() const { return int(pictures_.size()); }

private:
    struct Entry {
        QPixmap picture;
        std::function<QPixmap()> draw; // until drawn
    };
    QSize size_;
    mutable QHash<QString, Entry> pictures_;
};

} // namespace veltra
