/*
 * Keeps properties in a list searched by name without regard to letter case. WriteProperty() does
 * not store values that isDefaultValue() accepts, so ReadProperty() must be given the same default
 * as the write to return what was written.
 */
#include "control_host/property_bag.h"

#include <QPixmap>

namespace veltra::controls {

bool isDefaultValue(const QVariant& value, const QVariant& defaultValue) {
    if (!defaultValue.isValid()) {
        if (!value.isValid())
            return true;
        if (value.metaType() == QMetaType::fromType<QPixmap>())
            return value.value<QPixmap>().isNull();
        // Without a default, an empty string or 0 still counts as a value and is stored.
        return false;
    }
    if (value.metaType() == defaultValue.metaType())
        return value == defaultValue;
    // Numbers and texts compare by value whatever their stored type (a 16-bit
    // alignment read back against an int default).
    return QVariant::compare(value, defaultValue) == QPartialOrdering::Equivalent;
}

qsizetype PropertyBag::indexOf(const QString& name) const {
    for (qsizetype i = 0; i < values_.size(); ++i)
        if (values_[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const {
    const qsizetype i = indexOf(name);
    // A stored value comes back in its own type, not converted to the default's.
    return i < 0 ? defaultValue : values_[i].second;
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue) {
    const qsizetype i = indexOf(name);
    if (isDefaultValue(value, defaultValue)) {
        if (i >= 0)
            values_.removeAt(i);
        return;
    }
    // An overwritten entry keeps its place and the first spelling of its key; one removed and
    // written again goes to the end.
    if (i >= 0)
        values_[i].second = value;
    else
        values_.append({name, value});
}

bool PropertyBag::contains(const QString& name) const { return indexOf(name) >= 0; }

QStringList PropertyBag::names() const {
    QStringList out;
    for (const auto& [name, value] : values_)
        out.append(name);
    return out;
}

} // namespace veltra::controls
