/*
 * Keeps one process-wide table from identifier to creator function. Registering, removing and
 * looking up all trim and lower-case the identifier, so they must keep doing so alike; the entry
 * holds the trimmed original spelling for the list of classes.
 */
#include "object_factory/object_factory.h"

#include <QHash>

namespace veltra {
namespace {

struct Entry {
    QString progId;
    ObjectFactory::Creator creator;
};

// Built on first use, so registration works even during static initialization.
QHash<QString, Entry>& registry() {
    static QHash<QString, Entry> r;
    return r;
}

} // namespace

void ObjectFactory::registerClass(const QString& progId, Creator creator) {
    registry().insert(progId.trimmed().toLower(), Entry{progId.trimmed(), std::move(creator)});
}

void ObjectFactory::unregisterClass(const QString& progId) {
    registry().remove(progId.trimmed().toLower());
}

bool ObjectFactory::canCreate(const QString& progId) {
    return registry().contains(progId.trimmed().toLower());
}

QObject* ObjectFactory::create(const QString& progId) {
    const auto it = registry().constFind(progId.trimmed().toLower());
    // Calling an empty creator would throw, so it gives nullptr.
    if (it == registry().constEnd() || !it->creator)
        return nullptr;
    return it->creator();
}

QStringList ObjectFactory::registeredClasses() {
    QStringList ids;
    for (const Entry& e : registry())
        ids.append(e.progId);
    // A hash has no fixed order; sorting makes the list repeatable.
    ids.sort(Qt::CaseInsensitive);
    return ids;
}

} // namespace veltra
