/*
 * Seals and opens texts with libsodium's secretbox under a key kept in a file of the settings
 * folder. encrypt may create that key file, while decrypt only reads it, so opening a value with
 * no key present fails and leaves no new key behind. Both rely on one layout, the prefix and then
 * the base64 of nonce, authentication tag and ciphertext, so a change on one side must be matched
 * on the other. Failures travel up as false or an empty optional.
 */
#include "security/security.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veltra::security {
namespace {

const QLatin1String kPrefix("sb1:");
const char kKeyFileName[] = "station_settings.key";

// sodium_init gives 0 on the first success, 1 when already initialised and -1 on failure, hence
// the test for >= 0. The static keeps the first answer, so a failure is not retried.
bool sodiumReady() {
    static const bool ready = ::sodium_init() >= 0;
    return ready;
}

// The key bytes, wiped when the holder goes.
class Key {
public:
    Key() { ::sodium_memzero(bytes_, sizeof bytes_); }
    ~Key() { ::sodium_memzero(bytes_, sizeof bytes_); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    unsigned char* data() { return bytes_; }
    const unsigned char* data() const { return bytes_; }
    static constexpr size_t size() { return crypto_secretbox_KEYBYTES; }

private:
    unsigned char bytes_[crypto_secretbox_KEYBYTES];
};

// Moves all the bytes through read or write, as the call allows.
template <class Io, class Buffer>
bool transferAll(Io io, int fd, Buffer* data, size_t length) {
    size_t done = 0;
    while (done < length) {
        const ssize_t n = io(fd, data + done, length - done);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero from read is the end of the file, so a key file that is too short fails here. A
        // short transfer goes round again: 20 of 32 bytes done asks for the other 12.
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

bool readAll(int fd, unsigned char* into, size_t length) {
    if (!transferAll(::read, fd, into, length))
        return false;
    // A key file holds the key and nothing more.
    unsigned char extra;
    return ::read(fd, &extra, 1) == 0;
}

bool writeAll(int fd, const unsigned char* from, size_t length) { return transferAll(::write, fd, from, length); }

bool loadKey(const QString& path, Key& key) {
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = readAll(fd, key.data(), Key::size());
    ::close(fd);
    return ok;
}

// Makes the key file when there is none; a key file another process made
// meanwhile is read instead, so both sides seal under one key.
bool loadOrMakeKey(const QString& path, Key& key) {
    if (loadKey(path, key))
        return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // EEXIST also comes up when a key file is there but the first load refused it. The second load
    // then fails as well, and the existing file is not overwritten.
    if (fd < 0)
        return errno == EEXIST && loadKey(path, key);
    ::randombytes_buf(key.data(), Key::size());
    const bool written = writeAll(fd, key.data(), Key::size()) && ::fsync(fd) == 0;
    ::close(fd);
    // A partly written file would be refused by readAll and would block O_EXCL on later calls, so
    // it is removed.
    if (!written)
        ::unlink(native.constData());
    return written;
}

} // namespace

QString keyFilePath(const QString& settingsFolder) {
    QString folder = settingsFolder;
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder + QLatin1Char('/') + QLatin1String(kKeyFileName);
}

std::optional<QString> encrypt(const QString& clear, const QString& settingsFolder) {
    Key key;
    if (!sodiumReady() || !loadOrMakeKey(keyFilePath(settingsFolder), key))
        return std::nullopt;
    const QByteArray message = clear.toUtf8();
    // 24 bytes of nonce, 16 of tag and the message: a 5-byte text makes 45 bytes, and an empty one
    // 40, the least that decrypt accepts.
    QByteArray sealed(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + message.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    ::randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    ::crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                            reinterpret_cast<const unsigned char*>(message.constData()),
                            size_t(message.size()), nonce, key.data());
    return kPrefix + QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> decrypt(const QString& stored, const QString& settingsFolder) {
    const QString text = stored.trimmed();
    if (!text.startsWith(kPrefix) || !sodiumReady())
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(text.mid(kPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // The check keeps the subtractions below from going under zero. With 45 decoded bytes the box
    // is 21 long and the clear text 5.
    if (!decoded || decoded.decoded.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    Key key;
    if (!loadKey(keyFilePath(settingsFolder), key))
        return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(decoded.decoded.constData());
    const auto* box = nonce + crypto_secretbox_NONCEBYTES;
    const size_t boxLength = size_t(decoded.decoded.size()) - crypto_secretbox_NONCEBYTES;
    QByteArray clear(int(boxLength - crypto_secretbox_MACBYTES), '\0');
    if (::crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()), box, boxLength, nonce,
                                     key.data()) != 0)
        return std::nullopt;
    // fromUtf8 makes its own copy, so wiping the buffer afterwards leaves the result whole.
    const QString result = QString::fromUtf8(clear);
    ::sodium_memzero(clear.data(), size_t(clear.size()));
    return result;
}

} // namespace veltra::security
