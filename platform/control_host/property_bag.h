#pragma once
// The container's store of a hosted control's saved properties: keyed values,
// each read with a default when its key is missing and written only when it
// differs from that default (a value equal to its default is not stored, and
// writing it removes an earlier one). There are no form files: a container
// fills a bag from code, or keeps the bag a control wrote to load a copy.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace veltra::controls {

class PropertyBag {
public:
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue = QVariant()) const;
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue = QVariant());

    bool contains(const QString& name) const;
    // The stored keys, in the order first written.
    QStringList names() const;

private:
    qsizetype indexOf(const QString& name) const;

    QList<std::pair<QString, QVariant>> values_;
};

// Whether a value counts as its default: equal to it, or, for a default of
// nothing, a null picture or an invalid value.
bool isDefaultValue(const QVariant& value, const QVariant& defaultValue);

} // namespace veltra::controls
