#include "loaded_forms.h"

namespace veltra {

void LoadedForms::load(QObject* form) {
    if (!form || forms_.contains(form))
        return;
    forms_.append(form);
    connect(form, &QObject::destroyed, this, [this](QObject* gone) { forms_.removeOne(gone); });
}

void LoadedForms::unload(QObject* form) {
    if (!form || !forms_.removeOne(form))
        return;
    disconnect(form, &QObject::destroyed, this, nullptr);
}

QObject* LoadedForms::at(int place) const {
    return place >= 0 && place < forms_.size() ? forms_.at(place) : nullptr;
}

int LoadedForms::indexOf(const QObject* form) const { return int(forms_.indexOf(const_cast<QObject*>(form))); }

QObject* LoadedForms::byName(const QString& name) const {
    for (QObject* form : forms_)
        if (form->objectName() == name)
            return form;
    return nullptr;
}

QList<QObject*> LoadedForms::named(const QString& name) const {
    QList<QObject*> found;
    for (QObject* form : forms_)
        if (form->objectName() == name)
            found.append(form);
    return found;
}

LoadedForms& loadedForms() {
    static LoadedForms forms;
    return forms;
}

} // namespace veltra
