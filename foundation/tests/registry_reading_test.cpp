/*
 * Checks the reading of string values from a registry kept in an ini file. Each test starts with a
 * freshly written store that holds one key under HKEY_LOCAL_MACHINE, then reads it in one call or
 * through the separate open and query steps, where the handle 0 stands for no key.
 */
#include "RegistryModule.h"

#include "codepage/codepage.h"
#include "testing/test_support.h"

#include <gtest/gtest.h>

namespace veltra {
namespace {

class RegistryReading : public ::testing::Test {
protected:
    testing::ScratchFolders folders;

    void SetUp() override {
        const QString path = folders.path(QStringLiteral("registry.ini"));
        registry::setStorePath(path);
        // The two long values sit on either side of the limit: 259 characters come back whole, 260
        // give an empty string, not a shortened one.
        testing::writeFileBytes(path, codepage::encode(QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Pdf]\r\n") +
                                                       QStringLiteral("fits=") + QString(259, QLatin1Char('a')) +
                                                       QStringLiteral("\r\ntoo_long=") +
                                                       QString(260, QLatin1Char('b')) +
                                                       QStringLiteral("\r\nVersion=7.2\r\n")));
    }
    // The store path outlives the fixture, so it is cleared to keep later tests off this file.
    void TearDown() override { registry::setStorePath(QString()); }
};

TEST_F(RegistryReading, GetHKLMStringReadsWhatFitsTheBufferAndClosesTheKey) {
    const struct {
        const char* what;
        QString subKey;
        QString value;
        QString expected;
    } cases[] = {
        {"a value", QStringLiteral("SOFTWARE\\Pdf"), QStringLiteral("Version"), QStringLiteral("7.2")},
        {"259 characters fit whole", QStringLiteral("SOFTWARE\\Pdf"), QStringLiteral("fits"),
         QString(259, QLatin1Char('a'))},
        {"260 characters do not fit", QStringLiteral("SOFTWARE\\Pdf"), QStringLiteral("too_long"), QString()},
        {"an existing key without the value", QStringLiteral("SOFTWARE\\Pdf"), QStringLiteral("Path"), QString()},
        {"a missing key", QStringLiteral("SOFTWARE\\Mail"), QStringLiteral("Version"), QString()},
    };
    for (const auto& c : cases) {
        QString subKey = c.subKey;
        QString value = c.value;
        EXPECT_EQ(GetHKLMString(subKey, value), c.expected) << c.what;
        // Counted after every case, because the key must also be closed when the value is missing
        // or too long.
        EXPECT_EQ(registry::openKeyCount(), 0) << c.what << ": the key is closed again";
    }
}

TEST_F(RegistryReading, ANoKeyHandleReadsNothing) {
    uint32_t none = 0;
    QString value = QStringLiteral("Version");
    EXPECT_EQ(RegQueryString(none, value), QString());
    // The store has this subkey under HKEY_LOCAL_MACHINE only, so opening it under the other root
    // gives 0.
    EXPECT_EQ(RegOpenKeyRead(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\Pdf")), 0u);
}

} // namespace
} // namespace veltra
