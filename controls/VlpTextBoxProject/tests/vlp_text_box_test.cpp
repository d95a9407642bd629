// The edit field made by its identifier, as the input screen makes it: its
// picture rule, its layout in twips, its events and saved properties.

#include "VlpTextBox.h"
#include "control_host/control_site.h"
#include "control_host/property_bag.h"
#include "inner_parts.h"
#include "object_factory/object_factory.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace veltra {
namespace {

using controls::PropertyBag;

// Gives each test a fresh field made through the object factory. The field starts without a parent
// and is then put in the form, which owns and deletes it, so the raw pointer is valid only while
// the form lives. The form stays hidden unless a test shows it.
class VlpTextBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        register_VlpTextBoxProject();
        form = std::make_unique<QWidget>();
        field = ObjectFactory::createAs<VlpTextBox>(QStringLiteral("VlpTextBoxProject.VlpTextBox"));
        // Stops the set-up here on a failed creation, before the next line would use a null
        // pointer.
        ASSERT_NE(field, nullptr);
        field->setParent(form.get());
    }

    std::unique_ptr<QWidget> form;
    VlpTextBox* field = nullptr;
};

TEST_F(VlpTextBoxTest, TheFirstRuleThatHoldsChoosesThePicture) {
    struct Case {
        bool enabled, showImage;
        int type;
        bool autoComplete, iturit;
        int picture;
    };
    // The rows fix the order of the rules: disabled or without an image gives 0 whatever else is
    // set, then a date gives 103, then auto-complete 101, then the lookup flag 102. The fourth row
    // sets both flags and expects 101, so auto-complete wins over lookup.
    const Case cases[] = {
        {false, true, VlpTextBox::DateType, true, true, 0},
        {true, false, VlpTextBox::DateType, true, false, 0},
        {true, true, VlpTextBox::DateType, true, true, 103},
        {true, true, VlpTextBox::StringType, true, true, 101},
        {true, true, VlpTextBox::NumberType, false, true, 102},
        {true, true, VlpTextBox::StringType, false, false, 0},
    };
    // One field serves all rows, so every row must set all five values; otherwise one would carry
    // over from the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "enabled " << c.enabled << " show " << c.showImage << " type " << c.type
                                          << " flags " << c.autoComplete << c.iturit);
        field->setShowImage(c.showImage);
        field->setIsAutoComplete(c.autoComplete);
        field->setAsIturit(c.iturit);
        field->setControlType(c.type);
        field->setEnabled(c.enabled);
        EXPECT_EQ(field->shownPicture(), c.picture);
    }
    // Enabled again, the flags' picture comes back.
    field->setEnabled(true);
    // The last row left a string field with both flags off, hence 0; the lookup flag alone then
    // gives 102.
    EXPECT_EQ(field->shownPicture(), 0);
    field->setAsIturit(true);
    EXPECT_EQ(field->shownPicture(), 102);
}

TEST_F(VlpTextBoxTest, WithoutAPictureTheImageBoxKeepsItsPlace) {
    field->setShowImage(false);
    field->setIsAutoComplete(true);
    field->setTextWidth(1500);
    EXPECT_EQ(field->shownPicture(), 0);
    // Geometry is in twips and widget positions in pixels, at 15 twips a pixel: the 240 kept for
    // the image box puts the text at x = 16.
    EXPECT_EQ(field->imageBoxGeometry(), QRect(0, 0, 240, 240));
    EXPECT_EQ(field->textBoxGeometry().left(), 240);
    EXPECT_EQ(field->txt->x(), 16) << "the text begins after the empty image box";
}

TEST_F(VlpTextBoxTest, TheFieldIsItsTextBoxAndTheImageBoxWideAlsoForDates) {
    struct Case {
        int type;
        int imageWidth, imageHeight;
    };
    for (const Case& c : {Case{VlpTextBox::StringType, 240, 240}, Case{VlpTextBox::DateType, 360, 315}}) {
        SCOPED_TRACE(c.type);
        field->setControlType(c.type);
        field->setTextWidth(1500);
        field->setTextHeight(300);
        // Both types expect 1500 + 240 = 1740, although a date's image box is 360 wide; its text
        // box therefore ends at 1860, 120 past the edge. The height is 300 + 15 = 315, and
        // dividing by 15 gives 116 × 21 pixels.
        EXPECT_EQ(field->Width(), 1740);
        EXPECT_EQ(field->Height(), 315);
        EXPECT_EQ(field->size(), QSize(116, 21));
        EXPECT_EQ(field->imageBoxGeometry(), QRect(0, 0, c.imageWidth, c.imageHeight));
        // The text box starts after the picture, whole; a date's runs on
        // past the field's edge.
        EXPECT_EQ(field->textBoxGeometry(), QRect(c.imageWidth, 0, 1500, 300));
        EXPECT_EQ(field->TextWidth(), 1500);
        EXPECT_EQ(field->TextHeight(), 300);
    }
    // The container cannot make it another size.
    form->show();
    // Qt holds back a hidden widget's resize event until it is shown, so the form is shown first
    // for the field to answer at once.
    field->resize(300, 80);
    EXPECT_EQ(field->size(), QSize(116, 21));
}

TEST_F(VlpTextBoxTest, WritesTellTheContainerUnderTheMembersNameAndTextRaisesChange) {
    QSignalSpy notices(field->site(), &controls::ControlSite::propertyChanged);
    QSignalSpy change(field, &VlpTextBox::Change);
    field->setTextWidth(900);
    field->setTextHeight(285);
    field->setText(QStringLiteral("אבג"));
    field->setTag(42);
    QStringList names;
    for (const QList<QVariant>& n : notices)
        names.append(n.at(0).toString());
    // One notice for each write, in the order of the writes; a repeated notice would fail here as
    // well. The width is announced as TextWidth, though it is saved under txtWidth.
    EXPECT_EQ(names, (QStringList{"TextWidth", "TextHeight", "Text", "Tag"}));
    EXPECT_EQ(change.count(), 1);
    // The tag was written as a number and reads back as a string.
    EXPECT_EQ(field->Tag(), QVariant(QStringLiteral("42")));
    QTest::keyClicks(field->txt, QStringLiteral("d"));
    EXPECT_EQ(change.count(), 2) << "typing raises Change as a write does";
}

TEST_F(VlpTextBoxTest, ASavedFieldTakesTheDefaultsOfItsMissingKeysAndStoresOnlyWhatDiffers) {
    field->ReadProperties(PropertyBag());
    EXPECT_EQ(field->TextWidth(), 100);
    EXPECT_EQ(field->TextHeight(), 100);
    EXPECT_EQ(field->ControlType(), VlpTextBox::StringType);
    EXPECT_TRUE(field->Enabled());
    PropertyBag unchanged;
    field->WriteProperties(unchanged);
    // Right after reading an empty bag each value equals its default, so nothing is stored.
    EXPECT_EQ(unchanged.names(), QStringList());

    field->setTextWidth(1200);
    field->setTextFormat(QStringLiteral("dd/mm/yy"));
    field->setRequiredField(true);
    field->setIsAutoComplete(true);
    field->setTag(7);
    field->setFontBold(true);
    PropertyBag saved;
    field->WriteProperties(saved);
    // The list does not follow the order of the setters above. Setting bold alone accounts for
    // both Font and FontBold, and the height, still 100, is left out.
    EXPECT_EQ(saved.names(),
              (QStringList{"Font", "isAutoComplete", "txtWidth", "FontBold", "TextFormat", "Tag", "RequiredField"}));

    QWidget other;
    // Declared after its parent, so it is destroyed first and leaves the parent's children; the
    // other order would make the parent delete an object on the stack.
    VlpTextBox copy(&other);
    copy.ReadProperties(saved);
    EXPECT_EQ(copy.TextWidth(), 1200);
    EXPECT_EQ(copy.TextFormat(), QStringLiteral("dd/mm/yy"));
    EXPECT_EQ(copy.Tag(), QVariant(QStringLiteral("7")));
    EXPECT_TRUE(copy.RequiredField());
    // The window is never shown, so isVisible() would be false either way; isHidden() tells
    // whether the line itself was hidden.
    EXPECT_FALSE(copy.LineHova->isHidden());
    EXPECT_TRUE(copy.FontBold());
    // The flags change nothing in the text box, and reading does not choose
    // the picture.
    EXPECT_EQ(copy.Text(), QString());
    EXPECT_EQ(copy.shownPicture(), 0);
}

TEST_F(VlpTextBoxTest, EnabledReadsFalseWhileTheFormIsDisabled) {
    form->setEnabled(false);
    // Qt disables children along with their parent but remembers whether a child was disabled by
    // itself, so enabling the form brings the field back.
    EXPECT_FALSE(field->Enabled());
    form->setEnabled(true);
    EXPECT_TRUE(field->Enabled());
    field->setEnabled(false);
    EXPECT_FALSE(field->Enabled());
}

TEST_F(VlpTextBoxTest, TheHostDecidesWhatAKeyTypesThroughItsArguments) {
    // KeyPress codes the host leaves: as typed, none, or another character.
    QObject::connect(field, &VlpTextBox::KeyPress, [](int& keyAscii) {
        if (keyAscii == 'x')
            keyAscii = 0;
        else if (keyAscii == 'a')
            keyAscii = 'B';
    });
    int downs = 0;
    QObject::connect(field, &VlpTextBox::KeyDown, [&](int& keyCode, int&) {
        ++downs;
        // The key code names the key, not the character, so a typed small q arrives as 'Q'.
        if (keyCode == 'Q')
            keyCode = 0;
    });
    // 1 passes unchanged, x is cancelled, a is replaced by B, and q stops at KeyDown before any
    // KeyPress. KeyDown still comes for all four.
    QTest::keyClicks(field->txt, QStringLiteral("1xaq"));
    EXPECT_EQ(field->Text(), QStringLiteral("1B"));
    EXPECT_EQ(downs, 4);
}

} // namespace
} // namespace veltra
