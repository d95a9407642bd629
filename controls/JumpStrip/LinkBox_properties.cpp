// The stored properties of the link panel and their persistence.

#include "LinkBox.h"

#include "vb/vb_color.h"

#include <QLabel>

namespace veltra {

namespace {

// Values other than 1 and 2, 0 included, align left.
Qt::Alignment labelAlignment(qint16 alignment) {
    switch (alignment) {
    case 1:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The default for BackColor in both reading and writing: the parent's window colour or, without a
// parent, the panel's own.
qint32 ambientBackColor(const QWidget& w) {
    const QWidget* host = w.parentWidget() ? w.parentWidget() : &w;
    return qint32(vb::colorNumber(host->palette().color(QPalette::Window)));
}

} // namespace

// The setters call this on every write, even when the value has not changed.
void LinkBox::propertyChanged(const char* name) { emit PropertyChanged(QString::fromLatin1(name)); }

void LinkBox::applyAlignment(QLabel* label) const { label->setAlignment(labelAlignment(alignment_)); }

qint32 LinkBox::BackColor() const { return qint32(vb::colorNumber(palette().color(QPalette::Window))); }

void LinkBox::setBackColor(qint32 color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, vb::colorFromNumber(color));
    setPalette(p);
    propertyChanged("BackColor");
}

// The loop includes the template, so labels loaded later copy the new direction. setAlignment
// relies on the same.
void LinkBox::setRightToLeft(bool rtl) {
    right_to_left_ = rtl;
    for (QLabel* label : lnk_)
        label->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    propertyChanged("RightToLeft");
}

void LinkBox::setAlignment(qint16 alignment) {
    alignment_ = alignment;
    for (QLabel* label : lnk_)
        applyAlignment(label);
    propertyChanged("Alignment");
}

void LinkBox::setForeColor(qint32 color) {
    fore_color_ = color;
    propertyChanged("ForeColor");
}

// Kept apart from QWidget's own enabled state, which this does not change.
void LinkBox::setEnabledProperty(bool enabled) {
    enabled_ = enabled;
    propertyChanged("Enabled");
}

// Link labels already loaded keep their font, but the next FillLinks gives font_ to the ones it
// makes.
void LinkBox::setFontObject(const QFont& font) {
    font_ = font;
    lnk_[0]->setFont(font);
    propertyChanged("Font");
}

void LinkBox::letFont(const QFont& font) {
    font_ = font;
    for (QLabel* label : lnk_)
        label->setFont(font);
    propertyChanged("Font");
}

void LinkBox::setBackStyle(BackSC style) {
    back_style_ = style;
    setAutoFillBackground(style == Opaque);
    propertyChanged("BackStyle");
}

void LinkBox::setObjName(const QString& name) {
    obj_name_ = name;
    propertyChanged("ObjName");
}

void LinkBox::setBorderStyle(BorderSC style) {
    border_style_ = style;
    setFrameStyle(style == ccFixedSingle ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    propertyChanged("BorderStyle");
}

// Fills the fields and the panel's own palette and frame directly, without the setters, so no
// PropertyChanged is raised.
void LinkBox::ReadProperties(const QVariantMap& bag) {
    const QFont ambientFont = parentWidget() ? parentWidget()->font() : font();
    QPalette p = palette();
    p.setColor(QPalette::Window, vb::colorFromNumber(bag.value(QStringLiteral("BackColor"), ambientBackColor(*this)).toLongLong()));
    setPalette(p);
    fore_color_ = bag.value(QStringLiteral("ForeColor"), 0).toInt();
    enabled_ = bag.value(QStringLiteral("Enabled"), false).toBool();
    font_ = bag.contains(QStringLiteral("Font")) ? bag.value(QStringLiteral("Font")).value<QFont>() : ambientFont;
    // The number is cast without a range check; anything but Opaque leaves the background
    // unfilled.
    back_style_ = BackSC(bag.value(QStringLiteral("BackStyle"), int(Opaque)).toInt());
    setAutoFillBackground(back_style_ == Opaque);
    border_style_ = BorderSC(bag.value(QStringLiteral("BorderStyle"), int(ccNone)).toInt());
    setFrameStyle(border_style_ == ccFixedSingle ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    obj_name_ = bag.value(QStringLiteral("ObjName")).toString();
    right_to_left_ = bag.value(QStringLiteral("RightToLeft"), true).toBool();
    // The default here is 1, while a panel that never read a bag holds 0. Such a panel writes its
    // 0, because only 1 is left out.
    alignment_ = qint16(bag.value(QStringLiteral("Alignment"), 1).toInt());
}

// The defaults tested here must match those in ReadProperties, since a key left out is read back
// as its default. Entries already in the bag are not removed, so a value now at its default does
// not replace an older one; start from an empty bag.
void LinkBox::WriteProperties(QVariantMap& bag) const {
    const QFont ambientFont = parentWidget() ? parentWidget()->font() : font();
    const auto put = [&bag](const char* key, const QVariant& value, bool isDefault) {
        if (!isDefault)
            bag.insert(QString::fromLatin1(key), value);
    };
    put("BackColor", BackColor(), BackColor() == ambientBackColor(*this));
    put("ForeColor", fore_color_, fore_color_ == 0);
    put("Enabled", enabled_, !enabled_);
    put("Font", font_, font_ == ambientFont);
    put("BackStyle", int(back_style_), back_style_ == Opaque);
    put("BorderStyle", int(border_style_), border_style_ == ccNone);
    put("ObjName", obj_name_, obj_name_.isEmpty());
    // The default is true, so the value itself serves as the test for being the default; Enabled,
    // with default false, uses its negation.
    put("RightToLeft", right_to_left_, right_to_left_);
    put("Alignment", alignment_, alignment_ == 1);
}

} // namespace veltra
