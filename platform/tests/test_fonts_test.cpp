// The test programs' own font configuration: whatever else the machine has,
// they see the fonts tools/deps installs and nothing more.

#include <QFontDatabase>
#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(TestFonts, OnlyTheProjectsFontsAreOffered) {
    // Qt names a family twice when two foundries make it, and adds its own
    // names of the generic families.
    const QRegularExpression projects(QStringLiteral(
        "^(DejaVu Sans|DejaVu Sans Mono|DejaVu Serif|Liberation Sans|Liberation Serif|Liberation Mono|"
        ".* CLM|Keter YG|Shofar|Sans Serif|Serif|Monospace)( \\[.*\\])?$"));
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families)
        EXPECT_TRUE(projects.match(family).hasMatch()) << family.toStdString();
    for (const char* needed : {"DejaVu Sans", "Liberation Sans", "Liberation Serif", "Liberation Mono",
                               "Miriam Mono CLM", "Miriam CLM", "David CLM", "Frank Ruehl CLM"})
        EXPECT_TRUE(families.contains(QLatin1String(needed))) << needed;
    // fonts-dejavu-core's two faces a family, not the extra package's
    // oblique, condensed and light ones beside them.
    EXPECT_EQ(QFontDatabase::styles(QStringLiteral("DejaVu Sans")),
              (QStringList{QStringLiteral("Bold"), QStringLiteral("Book")}));
}
