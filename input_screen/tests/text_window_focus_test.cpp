// The rich-text field of a text window as it takes the focus: an empty
// Hebrew field (type 16) is given the empty right-to-left document, an
// empty English one (type 15) stays empty, and a field with text keeps it.

#include "form_field_test_support.h"

#include "richtext/rich_text_box.h"
#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"
#include "z2u_word.h"

#include <QTextDocument>

namespace veltra {
namespace {

using testing::FieldDef;

class TextWindowFocus : public testing::FormFieldTest {
protected:
    Z2U_word* rich() { return screen->txt_sade_txt; }
    void textWindow(const QString& type) {
        screen->state.sw_show = QStringLiteral("rahav");
        screen->state.sw_constr = vb::Fixed(QStringLiteral("ט"), 8);
        FieldDef field;
        field.type = type;
        define({field});
        ASSERT_NE(rich(), nullptr);
    }
    void focusRich() {
        rich()->rtfText()->setFocus(Qt::MouseFocusReason);
        settle();
    }
};

TEST_F(TextWindowFocus, AnEmptyHebrewFieldIsGivenTheRightToLeftDocument) {
    textWindow(QStringLiteral("16"));
    ASSERT_TRUE(rich()->Text().isEmpty());
    focusRich();
    // The document as the RTF layer reads the default one.
    QTextDocument expected;
    richtext::loadRtf(expected,
                      QStringLiteral("{\\rtf1\\fbidis\\ansi\\ansicpg1255\\deff0\\deflang1037{\\fonttbl{\\f0\\fnil\\fcharset177 "
                                     "MS Sans Serif;}}\\viewkind4\\uc1\\pard\\rtlpar\\qr\\f0\\rtlch\\fs20\\par }"));
    EXPECT_EQ(rich()->TextRtf(), richtext::writeRtf(expected));
    EXPECT_TRUE(rich()->TextRtf().contains(QStringLiteral("\\rtlpar")));
    EXPECT_FALSE(rich()->HighLight());
}

TEST_F(TextWindowFocus, AnEmptyEnglishFieldAndAFieldWithTextStayAsTheyAre) {
    textWindow(QStringLiteral("15"));
    const QString empty = rich()->TextRtf();
    focusRich();
    EXPECT_EQ(rich()->TextRtf(), empty);
    EXPECT_FALSE(empty.contains(QStringLiteral("\\rtlpar")));

    host(QStringLiteral("DRAW_FRM"), QString());
    textWindow(QStringLiteral("16"));
    rich()->setText(QStringLiteral("כתוב"));
    const QString written = rich()->TextRtf();
    focusRich();
    EXPECT_EQ(rich()->TextRtf(), written);
}

} // namespace
} // namespace veltra
