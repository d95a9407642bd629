/*
 * Checks a registry kept in an ini-like text file, where bracketed sections are keys and @ is a
 * key's default value. Each test gets a store file of its own. A key is opened from a root and a
 * path into a numeric handle, values are read through that handle, and closing it lowers the open
 * count. Handle 0 means that no such key was found.
 */
#include "registry/registry_store.h"

#include "codepage/codepage.h"
#include "testing/test_support.h"

#include <gtest/gtest.h>

using namespace veltra;

namespace {

class RegistryStore : public ::testing::Test {
protected:
    veltra::testing::ScratchFolders folders;
    QString path;

    void SetUp() override {
        path = folders.path(QStringLiteral("registry.ini"));
        // The path is set before the file is written, so these tests rest on the store being read
        // no earlier than the first openKey.
        registry::setStorePath(path);
        veltra::testing::writeFileBytes(path, codepage::encode(QStringLiteral(
                                          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Clients\\Mail]\r\n"
                                          "@=Thunderbird\r\n"
                                          "Version=  3.1  \r\n"
                                          "[HKEY_CURRENT_USER\\Software\\Veltra\\Hebrew]\r\n"
                                          "Name=שלום\r\n")));
    }
    // The store path lives outside the fixture, so without this reset it would point later tests
    // at this test's folder.
    void TearDown() override { registry::setStorePath(QString()); }
};

TEST_F(RegistryStore, KeysOpenByRootAndPathAndValuesReadByName) {
    const struct {
        const char* what;
        uint32_t root;
        QString subKey;
        QString value;
        std::optional<QString> expected;
    } cases[] = {
        {"default value", registry::kLocalMachine, QStringLiteral("SOFTWARE\\Clients\\Mail"), QString(),
         QStringLiteral("Thunderbird")},
        {"names in another letter case, blanks dropped", registry::kLocalMachine,
         QStringLiteral("software\\clients\\MAIL"), QStringLiteral("version"), QStringLiteral("3.1")},
        {"a value in code page 1255", registry::kCurrentUser, QStringLiteral("Software\\Veltra\\Hebrew"),
         QStringLiteral("Name"), QStringLiteral("שלום")},
        {"a key above an existing one exists without values", registry::kLocalMachine,
         QStringLiteral("SOFTWARE\\Clients\\"), QStringLiteral("Version"), std::nullopt},
        {"a missing value", registry::kLocalMachine, QStringLiteral("SOFTWARE\\Clients\\Mail"),
         QStringLiteral("Other"), std::nullopt},
    };
    for (const auto& c : cases) {
        const uint32_t key = registry::openKey(c.root, c.subKey);
        ASSERT_NE(key, 0u) << c.what;
        EXPECT_EQ(registry::queryValue(key, c.value), c.expected) << c.what;
        registry::closeKey(key);
    }
    // The loop closed each handle it opened, so a count above zero would mean that closeKey leaves
    // something behind.
    EXPECT_EQ(registry::openKeyCount(), 0);
}

TEST_F(RegistryStore, MissingKeysUnknownRootsAndClosedHandlesFindNothing) {
    EXPECT_EQ(registry::openKey(registry::kLocalMachine, QStringLiteral("SOFTWARE\\Clients\\Fax")), 0u);
    EXPECT_EQ(registry::openKey(registry::kCurrentUser, QStringLiteral("SOFTWARE\\Clients\\Mail")), 0u)
        << "the same path under another root is another key";
    EXPECT_EQ(registry::openKey(0x12345u, QStringLiteral("SOFTWARE")), 0u);
    EXPECT_EQ(registry::openKeyCount(), 0);

    const uint32_t key = registry::openKey(registry::kLocalMachine, QStringLiteral("SOFTWARE\\Clients\\Mail"));
    registry::closeKey(key);
    // The same query on an open handle gives Thunderbird, so nullopt here comes from the handle
    // being closed.
    EXPECT_EQ(registry::queryValue(key, QString()), std::nullopt);

    // A machine without the store has none of the keys.
    registry::setStorePath(folders.path(QStringLiteral("none.ini")));
    // This key opened a moment ago from the other file, so nothing read from that store may
    // outlive the change of path.
    EXPECT_EQ(registry::openKey(registry::kLocalMachine, QStringLiteral("SOFTWARE\\Clients\\Mail")), 0u);
}

} // namespace
