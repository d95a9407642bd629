/*
 * Checks how messages and captions are looked up in their ini catalogues, how the default captions
 * are filled from them, and two small file helpers. A test writes catalogue bytes to a path held
 * in foundationState(), sets g_language where it matters, and compares what the lookup returns.
 * Language, paths and catalogue files are shared state, so whatever a lookup should see must be in
 * place before the call. Where no catalogue has been written, the caller's default text is what
 * comes back.
 */
#include "CaptionModule.h"
#include "foundation_test_support.h"
#include "z2u_func/Module1.h"

namespace veltra {
namespace {

using testing::FoundationTest;

class CatalogueTest : public FoundationTest {
protected:
    // The bytes reach the disk unconverted, so the test itself fixes the encoding: Hebrew has to
    // be spelled as code page 1255 bytes here, not as a UTF-8 literal.
    void messages(const QByteArray& bytes) { testing::writeFileBytes(foundationState().g_messages_ini_path, bytes); }
    void captions(const QByteArray& bytes) { testing::writeFileBytes(foundationState().g_caption_ini_path, bytes); }
};

// [64] in both languages, in code page 1255; [17] with an empty Hebrew
// value; [65] without a Hebrew entry.
const QByteArray kMessages =
    "[64]\r\n"
    "hebrew=\xE4\xE5\xE3\xF4\xF1\xE5 $1 \xEE\xFA\xE5\xEA $2$3\r\n"
    "english=Printed $1 of $2$3\r\n"
    "[17]\r\n"
    "hebrew=\r\n"
    "[65]\r\n"
    "english=Saving failed\r\n";

TEST_F(CatalogueTest, MessagesComeFromTheCatalogueWithTheirPlaceholdersFilled) {
    messages(kMessages);
    struct Case {
        const char* language;
        const char* key;
        QString p1, p2, p3;
        QString expected;
    };
    // With "$2" for $1 and "7" for $2, the text goes from "Printed $1 of $2$3" to "Printed $2 of
    // $2$3" and then to "Printed 7 of 7", so replacing $1 before $2 is part of the contract. The
    // fallback rows show that a default has its placeholders filled too.
    const QList<Case> cases{
        {"hebrew", "64", "12", "40", "!", QStringLiteral("הודפסו 12 מתוך 40!")},
        {"english", "64", "12", "40", "", QStringLiteral("Printed 12 of 40")},
        // A value put in for $1 that holds $2 is replaced in the next step.
        {"english", "64", "$2", "7", "", QStringLiteral("Printed 7 of 7")},
        // An empty value, a missing language entry, a missing section.
        {"hebrew", "17", "a", "b", "c", QStringLiteral("default a b c")},
        {"hebrew", "65", "a", "b", "c", QStringLiteral("default a b c")},
        {"hebrew", "99", "a", "b", "c", QStringLiteral("default a b c")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.key);
        foundationState().g_language = QString::fromLatin1(c.language);
        EXPECT_EQ(GetMessage(QString::fromLatin1(c.key), QStringLiteral("default $1 $2 $3"), c.p1, c.p2, c.p3),
                  c.expected);
    }
}

TEST_F(CatalogueTest, AnEmptyLanguageBecomesEnglishOnlyWhenTheCatalogueExists) {
    // No catalogue has been written yet, so the default is used with $1 filled, and the language
    // must stay empty.
    EXPECT_EQ(GetMessage(QStringLiteral("64"), QStringLiteral("ההדפסה הסתיימה הודפסו $1 דפים"), QStringLiteral("12")),
              QStringLiteral("ההדפסה הסתיימה הודפסו 12 דפים"));
    EXPECT_TRUE(foundationState().g_language.isEmpty());

    messages(kMessages);
    // Section 65 has only an English entry, so this text can come back only if the empty language
    // was already turned into English during this same call.
    EXPECT_EQ(GetMessage(QStringLiteral("65"), QStringLiteral("x")), QStringLiteral("Saving failed"));
    EXPECT_EQ(foundationState().g_language, QStringLiteral("english"));
    // The third value is left out, and $3 must vanish from the text instead of showing up
    // literally.
    EXPECT_EQ(GetMessage(QStringLiteral("64"), QString(), QStringLiteral("1"), QStringLiteral("2")),
              QStringLiteral("Printed 1 of 2"));
}

TEST_F(CatalogueTest, AValueIsCutAt254Characters) {
    foundationState().g_language = QStringLiteral("english");
    // The value is 300 plain ASCII characters, of which the first 254 survive. One byte is one
    // character here, so the case does not tell a limit in bytes from one in characters.
    messages("[1]\r\nenglish=" + QByteArray(300, 'x') + "\r\n");
    EXPECT_EQ(GetMessage(QStringLiteral("1"), QString()), QString(254, QLatin1Char('x')));
}

TEST_F(CatalogueTest, CaptionsComeFromTheirCatalogueAndNameThisEdition) {
    EXPECT_EQ(GetCaption(QStringLiteral("msg_error"), QStringLiteral("תקלה")), QStringLiteral("תקלה"));

    captions("[msg_error]\r\nhebrew=\xFA\xF7\xEC\xE4 \xEB\xEC\xEC\xE9\xFA\r\nenglish=Fault\r\n"
             "[mdi_caption_0]\r\nhebrew=\xE5\xEC\xE8\xF8\xE4 Z2U $1\r\nenglish=Veltra Z2U - Veltra Z2U $1\r\n");
    struct Case {
        const char* language;
        const char* key;
        QString defaultText;
        QString expected;
    };
    // Only text found in the catalogue has the edition name put in: "Veltra Z2U - Veltra Z2U $1"
    // has both occurrences changed, and the Hebrew entry gets the Hebrew form of the name.
    const QList<Case> cases{
        {"hebrew", "msg_error", "תקלה", QStringLiteral("תקלה כללית")},
        {"english", "msg_error", "תקלה", QStringLiteral("Fault")},
        {"english", "mdi_caption_0", "", QStringLiteral("Veltra Plus - Veltra Plus $1")},
        {"hebrew", "mdi_caption_0", "", QStringLiteral("ולטרה פלוס $1")},
        // A default is never changed, and placeholders stay for the caller.
        {"hebrew", "missing", "Veltra Z2U $1", QStringLiteral("Veltra Z2U $1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.key);
        foundationState().g_language = QString::fromLatin1(c.language);
        EXPECT_EQ(GetCaption(QString::fromLatin1(c.key), c.defaultText), c.expected);
    }
}

TEST_F(CatalogueTest, DefaultCaptionsFillTheGlobalsAndTheHelperObject) {
    foundationState().g_language = QStringLiteral("hebrew");
    foundationState().sw_rtl = true;
    // Only one of the total captions is in the catalogue. It must land in the second place of the
    // "|" separated list while the other places keep their defaults.
    captions("[Total2Caption]\r\nhebrew=%\r\n");
    messages("[DateErr]\r\nhebrew=\xFA\xE0\xF8\xE9\xEA \xF9\xE2\xE5\xE9\r\n");
    // Cleared first, so that a true value after the call can only have been set by
    // SetDefaultCaptions().
    z2u::libraryState().rightToLeft = false;

    SetDefaultCaptions();

    const FoundationState& s = foundationState();
    EXPECT_EQ(s.g_takalat_menu_caption, QStringLiteral("הצגת תקלה"));
    EXPECT_EQ(s.g_frm_general_window_caption3, QStringLiteral("פתיחת תוכנית"));
    EXPECT_EQ(s.g_total_captions, QStringLiteral("סיכום|%|מספר מופעים|ממוצע|מקסימום|מינימום|"));
    // The helper's right-to-left flag follows the interface, and its date
    // message comes from the catalogue.
    EXPECT_TRUE(z2u::libraryState().rightToLeft);
    QString message;
    EXPECT_FALSE(general().checkDateWithOutMessage(QStringLiteral("xx"), message));
    EXPECT_EQ(message, QStringLiteral("תאריך שגוי"));

    // A second call must also take the flag back, not just set it.
    foundationState().sw_rtl = false;
    SetDefaultCaptions();
    EXPECT_FALSE(z2u::libraryState().rightToLeft);
}

TEST_F(CatalogueTest, SectionNamesOfAnIniFile) {
    const QString path = folders.temp() + QStringLiteral("menuV2.ini");
    // A file that is not there and a file without sections both count as zero sections.
    EXPECT_EQ(GetIniSectionNames(path).count, 0);
    writeText(path, QString());
    EXPECT_EQ(GetIniSectionNames(path).count, 0);

    QString text;
    QStringList expected;
    for (int i = 0; i < 40; ++i) {
        // Each name has 19 characters, so 40 of them make 760, far more than the 254 a single
        // value may hold. The zero-padded number makes file order and alphabetical order the same.
        const QString name = QStringLiteral("section_number_%1__").arg(i, 2, 10, QLatin1Char('0'));
        expected.append(name);
        text += QLatin1Char('[') + name + QStringLiteral("]\r\nkey=value\r\n");
    }
    writeText(path, text);
    const IniSectionNames names = GetIniSectionNames(path);
    EXPECT_EQ(names.count, 40);
    EXPECT_EQ(names.names, expected);
}

TEST_F(CatalogueTest, AFileExistsWhenItsLengthCanBeRead) {
    const QString path = folders.temp() + QStringLiteral("empty.txt");
    EXPECT_FALSE(FileExists(path));
    // A length of 0 is still a length that can be read, so an empty file exists, while a folder
    // does not count as a file.
    writeText(path, QString());
    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(FileExists(folders.temp()));
}

} // namespace
} // namespace veltra
