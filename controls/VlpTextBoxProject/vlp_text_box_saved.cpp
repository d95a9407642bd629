// The edit field's saved properties: a new field's start, and the keyed
// values the container keeps for a saved field, read in their order (later
// keys override parts of earlier ones) and written back without the values
// equal to their defaults.

#include "VlpTextBox.h"

#include "control_host/control_site.h"
#include "control_host/property_bag.h"
#include "inner_parts.h"

#include <QPixmap>
#include <QSignalBlocker>

using veltra::controls::PropertyBag;

namespace {

// The size of a saved field's text box when the key is missing.
constexpr int kSavedTextSide = 100;

// The flags are tested as bits, so a vertical flag beside them makes no difference:
// Qt::AlignCenter, which holds AlignHCenter, gives 2. Right is tested first and gives 1; left or
// no horizontal flag gives 0.
int16_t alignmentOf(Qt::Alignment a) { return (a & Qt::AlignRight) ? 1 : (a & Qt::AlignHCenter) ? 2 : 0; }

} // namespace

void VlpTextBox::InitProperties() { setEnabled(true); }

void VlpTextBox::ReadProperties(const PropertyBag& bag) {
    // Loading is not a change the container needs to hear of.
    const QSignalBlocker quiet(site_);
    // The container's colours, font, alignment and direction stand in for keys the bag lacks, so a
    // field saved without its own colour takes the container's present one.
    const veltra::controls::Ambient ambient = site_->ambient();
    auto read = [&bag](const char* key, const QVariant& byDefault) {
        return bag.ReadProperty(QString::fromLatin1(key), byDefault);
    };
    Img->setPixmap(read("Picture", QVariant()).value<QPixmap>());
    showImage_ = read("ShowImage", false).toBool();
    txt->setText(read("Text", QString()).toString());
    setAlignment(int16_t(read("Alignment", alignmentOf(ambient.textAlign)).toInt()));
    setBackColor(read("BackColor", ambient.backColor).value<QColor>());
    setControlBackColor(read("ControlBackColor", ambient.backColor).value<QColor>());
    setFont(read("Font", ambient.font).value<QFont>());
    setRightToLeft(read("RightToLeft", ambient.rightToLeft).toBool());
    setForeColor(read("ForeColor", ambient.foreColor).value<QColor>());
    autoComplete_ = read("isAutoComplete", false).toBool();
    iturit_ = read("AsIturit", false).toBool();
    // The qualified call goes to QWidget itself, which sets or clears Qt::WA_ForceDisabled, the
    // flag ChooseImage and WriteProperties look at.
    QWidget::setEnabled(read("Enabled", true).toBool());
    borderStyle_ = int16_t(read("BorderStyle", int(ccNone)).toInt());
    controlType_ = read("ControlType", int(StringType)).toInt();
    setPasswordChar(read("PasswordChar", QString()).toString());
    setMaxLength(read("MaxLength", 0).toInt());
    setToolTipText(read("ToolTipText", QString()).toString());
    appearance_ = int16_t(read("Appearance", int(cc2Flat)).toInt());
    applyBorder();
    setLocked(read("Locked", false).toBool());
    // ControlType must be loaded by now: this lays out the parts, and the text box starts 360
    // twips from the left for a date but 240 for the other kinds. The conversion to int32_t drops
    // a fraction, so 1500.7 becomes 1500.
    setTextBoxSize(int32_t(read("txtWidth", kSavedTextSide).toDouble()),
                   int32_t(read("txtHeight", kSavedTextSide).toDouble()));
    setSelText(read("SelText", QString()).toString());
    // The selection comes after the text, as its start and length refer to characters that must
    // already be there.
    setSelStart(read("SelStart", 0));
    setSelLength(read("SelLength", 0));
    // The single font keys refine what the Font key gave: a missing one falls back to the text
    // box's font as it now stands. The copy is taken before the first setter, so a new name or
    // size does not shift the defaults of the keys after it.
    const QFont base = txt->font();
    setFontName(read("FontName", base.family()).toString());
    setFontSize(read("FontSize", QString::number(base.pointSizeF())).toString());
    setFontBold(read("FontBold", base.bold()).toBool());
    setFontItalic(read("FontItalic", base.italic()).toBool());
    setFontUnderline(read("FontUnderline", base.underline()).toBool());
    imgMousePointer_ = int16_t(read("ImgMousePointer", 0).toInt());
    imgMouseIcon_ = read("ImgMouseIcon", QVariant()).value<QPixmap>();
    applyImagePointer();
    textFormat_ = read("TextFormat", QString()).toString();
    tag_ = read("Tag", QString()).toString();
    required_ = read("RequiredField", false).toBool();
    LineHova->setVisible(required_);
}

// A default here has to agree with the fallback in ReadProperties, because a value equal to its
// default is left out and comes back only through that fallback.
void VlpTextBox::WriteProperties(PropertyBag& bag) const {
    const veltra::controls::Ambient ambient = site_->ambient();
    auto write = [&bag](const char* key, const QVariant& value, const QVariant& byDefault) {
        bag.WriteProperty(QString::fromLatin1(key), value, byDefault);
    };
    write("Picture", Img->pixmap(), QVariant());
    write("ShowImage", showImage_, false);
    write("Text", Text(), QString());
    write("Alignment", Alignment(), alignmentOf(ambient.textAlign));
    write("BackColor", BackColor(), ambient.backColor);
    write("ControlBackColor", ControlBackColor(), ambient.backColor);
    write("Font", Font(), ambient.font);
    write("RightToLeft", RightToLeft(), ambient.rightToLeft);
    write("ForeColor", ForeColor(), ambient.foreColor);
    write("isAutoComplete", autoComplete_, false);
    write("AsIturit", iturit_, false);
    // isEnabled() would also be false while a parent is disabled; this flag tells whether the
    // field itself was disabled, which is what belongs in its saved state.
    write("Enabled", !testAttribute(Qt::WA_ForceDisabled), true);
    write("BorderStyle", borderStyle_, int(ccNone));
    write("ControlType", controlType_, int(StringType));
    write("PasswordChar", passwordChar_, QString());
    write("MaxLength", MaxLength(), 0);
    write("ToolTipText", ToolTipText(), QString());
    write("Appearance", appearance_, int(cc2Flat));
    write("Locked", Locked(), false);
    write("txtWidth", double(txtWidth_), double(kSavedTextSide));
    write("txtHeight", double(txtHeight_), double(kSavedTextSide));
    write("SelText", SelText(), QString());
    write("SelStart", SelStart(), 0);
    write("SelLength", SelLength(), 0);
    // The font parts are measured against the container's font, whereas ReadProperties falls back
    // to the font the Font key gave; a part left out here comes back from that key.
    write("FontName", FontName(), ambient.font.family());
    write("FontSize", FontSize(), QString::number(ambient.font.pointSizeF()));
    write("FontBold", FontBold(), ambient.font.bold());
    write("FontItalic", FontItalic(), ambient.font.italic());
    write("FontUnderline", FontUnderline(), ambient.font.underline());
    write("ImgMousePointer", imgMousePointer_, 0);
    write("ImgMouseIcon", imgMouseIcon_, QVariant());
    write("TextFormat", textFormat_, QString());
    write("Tag", tag_, QString());
    write("RequiredField", required_, false);
}
