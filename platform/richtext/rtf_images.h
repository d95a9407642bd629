#pragma once
// Pictures inside RTF: the data kinds Qt can show, and the names under which
// a document keeps them as image resources.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace veltra::richtext {

enum class ImageKind { None, Png, Jpeg, Dib, Unsupported };

// The picture of a \pict group's data; a null image when the kind is not
// one Qt can show or the data is damaged.
QImage decodeImage(ImageKind kind, const QByteArray& data);

// The resource name of a picture's data: equal data, equal name.
QString imageResourceName(const QByteArray& data);

// PNG bytes of a picture, as the writer stores every picture.
QByteArray pngBytes(const QImage& image);

} // namespace veltra::richtext
