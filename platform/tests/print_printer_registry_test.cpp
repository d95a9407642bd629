/*
 * Checks the printer registry against real folders on disk, where a folder's name is the printer's
 * name. The fixture lays out two printer folders and a stray file for each test, and the tests
 * then ask the registry through its free functions. The chosen default and the folder set in the
 * program live outside the fixture and would outlast a test, so TearDown clears the first and the
 * test that sets the second clears it itself.
 */
#include "print/printer_registry.h"

#include "testing/test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace veltra;

namespace {

class PrinterRegistry : public ::testing::Test {
protected:
    veltra::testing::FilePrinters printers{{QStringLiteral("Back Office"), QStringLiteral("Annex")}};

    void SetUp() override {
        // A plain file beside the printers is no printer.
        veltra::testing::writeFileBytes(printers.folder() + QStringLiteral("/readme.txt"), "x");
    }
    void TearDown() override { print::setDefaultPrinter(QString()); }
    QString folderOf(const QString& name) const { return QDir(printers.folder()).filePath(name); }
};

TEST_F(PrinterRegistry, EachSubfolderOfTheSettingIsAPrinterOfItsName) {
    EXPECT_EQ(print::printerNames(), (QStringList{QStringLiteral("Annex"), QStringLiteral("Back Office")}));
    // The search ignores letter case, but the printer found carries the folder's own spelling.
    const std::optional<print::Printer> found = print::findPrinter(QStringLiteral("back OFFICE"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, QStringLiteral("Back Office"));
    EXPECT_TRUE(found->file);
    EXPECT_EQ(found->folder, folderOf(QStringLiteral("Back Office")));
    // "Back" shows that a name must match whole, and "readme.txt" that a plain file is not found
    // even by its exact name.
    for (const char* unknown : {"", "readme.txt", "Back", "X"})
        EXPECT_FALSE(print::findPrinter(QString::fromLatin1(unknown))) << unknown;
}

TEST_F(PrinterRegistry, APrinterHasItsPrinterPortsValueAndAnUnknownNameNone) {
    EXPECT_EQ(print::printerPortsValue(QStringLiteral("annex")), QStringLiteral("Veltra PDF,FILE:,15,45"));
    EXPECT_EQ(print::printerPortsValue(QStringLiteral("X")), QString());
    EXPECT_EQ(print::printerPortsValue(QString()), QString());
}

TEST_F(PrinterRegistry, JobsAreNumberedAfterTheLastOneThere) {
    const QString annex = folderOf(QStringLiteral("Annex"));
    EXPECT_EQ(print::nextJobPath(QStringLiteral("Annex")), annex + QStringLiteral("/0001.pdf"));
    veltra::testing::writeFileBytes(annex + QStringLiteral("/0001.pdf"), "%PDF");
    veltra::testing::writeFileBytes(annex + QStringLiteral("/0007.pdf"), "%PDF");
    veltra::testing::writeFileBytes(annex + QStringLiteral("/0009.txt"), "not a job");
    // The highest number counts, not the first gap: with 0001 and 0007 there the next is 0008, and
    // 0009.txt is passed over for its ending.
    EXPECT_EQ(print::nextJobPath(QStringLiteral("annex")), annex + QStringLiteral("/0008.pdf"));
    EXPECT_EQ(print::nextJobPath(QStringLiteral("X")), QString());
}

TEST_F(PrinterRegistry, TheClientKeepsItsOwnDefaultPrinterStartingAtTheSystems) {
    EXPECT_EQ(print::systemDefaultPrinter(), QStringLiteral("Annex"));
    EXPECT_EQ(print::defaultPrinter(), QStringLiteral("Annex"));
    EXPECT_TRUE(print::setDefaultPrinter(QStringLiteral("back office")));
    EXPECT_EQ(print::defaultPrinter(), QStringLiteral("Back Office"));
    EXPECT_EQ(print::systemDefaultPrinter(), QStringLiteral("Annex")) << "the system's default is never changed";
    // A refused name leaves the earlier choice standing, while the empty name below is accepted
    // and drops the choice.
    EXPECT_FALSE(print::setDefaultPrinter(QStringLiteral("X")));
    EXPECT_EQ(print::defaultPrinter(), QStringLiteral("Back Office"));
    EXPECT_TRUE(print::setDefaultPrinter(QString()));
    EXPECT_EQ(print::defaultPrinter(), QStringLiteral("Annex"));
}

TEST_F(PrinterRegistry, AFolderSetInTheProgramOverridesTheEnvironmentAndAnEmptyOneHasNoPrinters) {
    QTemporaryDir empty;
    print::setFilePrintersFolder(empty.path());
    EXPECT_TRUE(print::printerNames().isEmpty());
    EXPECT_FALSE(print::findPrinter(QStringLiteral("Annex")));
    EXPECT_EQ(print::defaultPrinter(), QString());
    // An empty path drops the override and brings the fixture's printers back; without it a test
    // run afterwards would look in a folder deleted with this one.
    print::setFilePrintersFolder(QString());
    EXPECT_EQ(print::defaultPrinter(), QStringLiteral("Annex"));
}

} // namespace
