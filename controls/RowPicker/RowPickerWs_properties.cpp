// The stored properties of the web-service list and their persistence. Only
// the reading order and, through a read of Font, the face name reach the
// list; the rest is kept for the host.

#include "RowPickerWs.h"

#include <QListWidget>

namespace veltra {

namespace {
// 0 means the check is on and 100 that it is off. CheckSagur and CheckHarshaot compare with 0, and
// the data side passes the same codes to its statement builders, so the pair must stay in step
// with both.
qint16 codeOf(bool check) { return check ? 0 : 100; }
} // namespace

// The setters store the value before calling this, so a host that reads the property in its slot
// gets the new value. The signal is sent even when the value did not change.
void RowPickerWs::propertyChanged(const char* name) { emit PropertyChanged(QString::fromLatin1(name)); }

void RowPickerWs::setBackColor(qint32 color) {
    back_color_ = color;
    propertyChanged("BackColor");
}

void RowPickerWs::setForeColor(qint32 color) {
    fore_color_ = color;
    propertyChanged("ForeColor");
}

void RowPickerWs::setEnabledProperty(bool enabled) {
    // Only the stored property changes; the widget's own enabled state is left alone.
    enabled_ = enabled;
    propertyChanged("Enabled");
}

QFont RowPickerWs::Font() {
    // Starts from the list's own font, so only the face name changes there and its size and weight
    // stay. The caller gets the stored font whole.
    QFont listFont = list_->font();
    listFont.setFamily(font_.family());
    list_->setFont(listFont);
    return font_;
}

void RowPickerWs::setStoredFont(const QFont& font) {
    font_ = font;
    propertyChanged("Font");
}

void RowPickerWs::setBackStyle(qint16 style) {
    back_style_ = style;
    propertyChanged("BackStyle");
}

void RowPickerWs::setBorderStyle(qint16 style) {
    border_style_ = style;
    propertyChanged("BorderStyle");
}

void RowPickerWs::setObjName(const QString& name) {
    obj_name_ = name;
    propertyChanged("ObjName");
}

void RowPickerWs::setRightToLeft(bool rtl) {
    right_to_left_ = rtl;
    list_->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    propertyChanged("RightToLeft");
}

void RowPickerWs::setCheckSagur(bool check) {
    sagur_code_ = codeOf(check);
    propertyChanged("CheckSagur");
}

void RowPickerWs::setCheckHarshaot(bool check) {
    harshaot_code_ = codeOf(check);
    propertyChanged("CheckHarshaot");
}

void RowPickerWs::ReadProperties(const QVariantMap& bag) {
    // The ambient font is the parent's, or the control's own when it has no parent.
    const QFont ambient = parentWidget() ? parentWidget()->font() : font();
    // The members are set directly, not through the setters, so loading emits no PropertyChanged.
    back_color_ = bag.value(QStringLiteral("BackColor"), 0).toInt();
    fore_color_ = bag.value(QStringLiteral("ForeColor"), 0).toInt();
    enabled_ = bag.value(QStringLiteral("Enabled"), false).toBool();
    font_ = bag.contains(QStringLiteral("Font")) ? bag.value(QStringLiteral("Font")).value<QFont>() : ambient;
    back_style_ = qint16(bag.value(QStringLiteral("BackStyle"), 0).toInt());
    border_style_ = qint16(bag.value(QStringLiteral("BorderStyle"), 0).toInt());
    obj_name_ = bag.value(QStringLiteral("ObjName")).toString();
    right_to_left_ = bag.value(QStringLiteral("RightToLeft"), true).toBool();
    // A missing key reads as false and so gives code 100.
    sagur_code_ = codeOf(bag.value(QStringLiteral("CheckSagur"), false).toBool());
    harshaot_code_ = codeOf(bag.value(QStringLiteral("CheckHarshaot"), false).toBool());
}

void RowPickerWs::WriteProperties(QVariantMap& bag) const {
    const QFont ambient = parentWidget() ? parentWidget()->font() : font();
    // The isDefault tests below must match the defaults in ReadProperties: a value left out here
    // comes back as the default there.
    const auto put = [&bag](const char* key, const QVariant& value, bool isDefault) {
        if (!isDefault)
            bag.insert(QString::fromLatin1(key), value);
    };
    put("BackColor", back_color_, back_color_ == 0);
    put("ForeColor", fore_color_, fore_color_ == 0);
    put("Enabled", enabled_, !enabled_);
    // A font equal to the ambient one is left out, so a later read takes whatever the ambient font
    // is then.
    put("Font", font_, font_ == ambient);
    put("BackStyle", back_style_, back_style_ == 0);
    put("BorderStyle", border_style_, border_style_ == 0);
    put("ObjName", obj_name_, obj_name_.isEmpty());
    // The default is true, so the key is written only for false.
    put("RightToLeft", right_to_left_, right_to_left_);
    put("CheckHarshaot", CheckHarshaot(), !CheckHarshaot());
    put("CheckSagur", CheckSagur(), !CheckSagur());
}

} // namespace veltra
