#include "richtext/rtf_images.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QtEndian>

namespace veltra::richtext {

QImage decodeImage(ImageKind kind, const QByteArray& data) {
    QImage image;
    switch (kind) {
    case ImageKind::Png:
        image.loadFromData(data, "PNG");
        break;
    case ImageKind::Jpeg:
        image.loadFromData(data, "JPEG");
        break;
    case ImageKind::Dib: {
        // A device-independent bitmap is a BMP file without its file header.
        if (data.size() < 40)
            break;
        const quint32 headerSize = qFromLittleEndian<quint32>(data.constData());
        const quint16 bitCount = qFromLittleEndian<quint16>(data.constData() + 14);
        quint32 colors = data.size() >= 36 ? qFromLittleEndian<quint32>(data.constData() + 32) : 0;
        if (colors == 0 && bitCount <= 8)
            colors = 1u << bitCount;
        if (headerSize < 12 || headerSize > quint32(data.size()) || colors > 256)
            break;
        const quint32 offset = 14 + headerSize + colors * 4;
        // An uncompressed bitmap whose rows are not all in the data is no
        // picture: the reader would make up the rows that are missing.
        const quint32 compression = qFromLittleEndian<quint32>(data.constData() + 16);
        if (headerSize >= 40 && (compression == 0 || compression == 3)) {
            const qint64 width = qAbs(qint64(qFromLittleEndian<qint32>(data.constData() + 4)));
            const qint64 height = qAbs(qint64(qFromLittleEndian<qint32>(data.constData() + 8)));
            const qint64 rowBytes = (width * bitCount + 31) / 32 * 4;
            const qint64 masks = compression == 3 && headerSize == 40 ? 12 : 0;
            // Counted by division: the header's width and height may be
            // any 32-bit numbers, whose product no integer holds.
            const qint64 rowsRoom = data.size() - (qint64(offset) - 14 + masks);
            if (rowsRoom < 0 || (rowBytes > 0 && height > rowsRoom / rowBytes))
                break;
        }
        QByteArray file("BM", 2);
        char field[4];
        qToLittleEndian<quint32>(quint32(14 + data.size()), field);
        file.append(field, 4);
        file.append(4, '\0');
        qToLittleEndian<quint32>(offset, field);
        file.append(field, 4);
        file.append(data);
        image.loadFromData(file, "BMP");
        break;
    }
    case ImageKind::None:
    case ImageKind::Unsupported:
        break;
    }
    return image;
}

QString imageResourceName(const QByteArray& data) {
    return QStringLiteral("rtfimage:") +
           QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex());
}

QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace veltra::richtext
