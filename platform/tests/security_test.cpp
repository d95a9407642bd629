/*
 * Checks that texts sealed with a key file kept in a settings folder open again only with that
 * same key. Each test works in scratch folders: encrypt is called first and leaves the key file
 * behind, and decrypt then reads it from the folder it is given. Decrypt reports failure as an
 * empty optional, which the tests keep apart from a sealed empty text. The failing cases change
 * the stored value, the folder or the key file, one at a time.
 */
#include "security/security.h"
#include "testing/test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace veltra;

namespace {

QString settingsFolder(const veltra::testing::ScratchFolders& scratch) { return scratch.program() + "veltra_ws"; }

TEST(Security, SealedTextsComeBackAndTheKeyFileIsPrivate) {
    veltra::testing::ScratchFolders scratch;
    const QString folder = settingsFolder(scratch);
    for (const QString& clear : {QString(), QStringLiteral("abc123"), QStringLiteral("סיסמה with blanks "),
                                 QString(200, QLatin1Char('x'))}) {
        const auto sealed = security::encrypt(clear, folder);
        ASSERT_TRUE(sealed.has_value());
        // Every string contains the empty one, so this check would fail for the empty text without
        // meaning anything.
        if (!clear.isEmpty()) {
            EXPECT_FALSE(sealed->contains(clear));
        }
        EXPECT_TRUE(sealed->startsWith("sb1:"));
        // Stays plain ASCII without blanks, so a settings file keeps it whole.
        for (QChar c : *sealed)
            EXPECT_TRUE(c.unicode() > 32 && c.unicode() < 127) << sealed->toStdString();
        EXPECT_EQ(security::decrypt(*sealed, folder), clear);
    }
    const QString key = security::keyFilePath(folder);
    EXPECT_EQ(key, scratch.program() + "veltra_ws/station_settings.key");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(key).constData(), &st), 0);
    // The mask drops the file-type bits and keeps the permissions with the set-id and sticky bits.
    // What is left must be exactly read and write for the owner.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_size, 32);
}

TEST(Security, TheSameTextSealsDifferentlyEachTime) {
    veltra::testing::ScratchFolders scratch;
    // Both calls use the same folder and so the same key; the difference has to come from
    // something fresh in each sealing.
    const auto a = security::encrypt("abc123", settingsFolder(scratch));
    const auto b = security::encrypt("abc123", settingsFolder(scratch));
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
}

TEST(Security, ValuesThatDoNotDecipherGiveNothing) {
    veltra::testing::ScratchFolders scratch;
    const QString folder = settingsFolder(scratch);
    const QString other = scratch.temp() + "other_installation";
    const QString sealed = *security::encrypt("abc123", folder);
    const QString foreign = *security::encrypt("abc123", other);
    QString altered = sealed;
    // Index 10 lies past the four characters of the prefix. Swapping in another base64 letter
    // keeps the value well formed, so it must be refused for its content; choosing between A and B
    // makes sure that it really changes.
    altered[10] = altered[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');

    const struct {
        const char* what;
        QString stored;
    } cases[] = {
        {"clear text as stored by hand", "abc123"},
        {"empty", ""},
        {"prefix alone", "sb1:"},
        {"not base64", "sb1:!!!!"},
        {"too short for nonce and tag", "sb1:" + QByteArray(20, 'x').toBase64()},
        {"altered", altered},
        {"cut short", sealed.left(sealed.size() - 4)},
        {"sealed under another installation's key", foreign},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(security::decrypt(c.stored, folder).has_value()) << c.what;

    // Without the key file nothing deciphers, and reading makes no key.
    veltra::testing::ScratchFolders fresh;
    EXPECT_FALSE(security::decrypt(sealed, settingsFolder(fresh)).has_value());
    EXPECT_FALSE(QFile::exists(security::keyFilePath(settingsFolder(fresh))));
}

TEST(Security, AKeyFileOfTheWrongSizeIsNoKey) {
    veltra::testing::ScratchFolders scratch;
    const QString folder = settingsFolder(scratch);
    const QString sealed = *security::encrypt("abc123", folder);
    // Kept so that the right key can be put back after trying 33 and 31 bytes. The last check then
    // shows that only the key's size stood in the way and that the failed attempts did not replace
    // the file.
    QByteArray key = veltra::testing::readFileBytes(security::keyFilePath(folder));
    veltra::testing::writeFileBytes(security::keyFilePath(folder), key + "x");
    EXPECT_FALSE(security::decrypt(sealed, folder).has_value());
    veltra::testing::writeFileBytes(security::keyFilePath(folder), key.left(31));
    EXPECT_FALSE(security::decrypt(sealed, folder).has_value());
    veltra::testing::writeFileBytes(security::keyFilePath(folder), key);
    EXPECT_EQ(security::decrypt(sealed, folder), QStringLiteral("abc123"));
}

} // namespace
