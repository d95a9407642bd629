#pragma once
// Components created by programmatic identifier ("Veltra_z2u_func.c_general").
// Components are linked normally; each registers its classes here, and the
// client asks the registry whether a class can be created and creates it.
// Member calls then go through the component's own C++ class (qobject_cast).
// Identifiers are compared without letter case.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace veltra {

class ObjectFactory {
public:
    using Creator = std::function<QObject*()>;

    // Registers (or replaces) the creator of a class.
    static void registerClass(const QString& progId, Creator creator);
    static void unregisterClass(const QString& progId);

    // The object-factory check: whether the class can be created.
    static bool canCreate(const QString& progId);

    // A new object, owned by the caller; nullptr for an unknown identifier.
    static QObject* create(const QString& progId);

    template <class T>
    static T* createAs(const QString& progId) {
        QObject* o = create(progId);
        T* t = qobject_cast<T*>(o);
        if (!t)
            delete o;
        return t;
    }

    static QStringList registeredClasses();
};

} // namespace veltra
