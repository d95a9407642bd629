/*
 * Keeps the loaded forms in load order and answers lookups by name through two caches. Each change
 * to the list or to a form's name marks them stale, and the next byName rebuilds them.
 */
#include "loaded_forms.h"

namespace veltra {

void LoadedForms::load(QObject* form) {
    if (!form || forms_.contains(form))
        return;
    forms_.append(form);
    firstByNameStale_ = true;
    // The form is already being destroyed here, so its pointer is only compared, not used.
    connect(form, &QObject::destroyed, this, [this](QObject* gone) {
        forms_.removeOne(gone);
        firstByNameStale_ = true;
    });
    connect(form, &QObject::objectNameChanged, this, [this] { firstByNameStale_ = true; });
}

void LoadedForms::unload(QObject* form) {
    if (!form || !forms_.removeOne(form))
        return;
    firstByNameStale_ = true;
    disconnect(form, nullptr, this, nullptr);
}

QObject* LoadedForms::at(int place) const {
    return place >= 0 && place < forms_.size() ? forms_.at(place) : nullptr;
}

int LoadedForms::indexOf(const QObject* form) const { return int(forms_.indexOf(const_cast<QObject*>(form))); }

QObject* LoadedForms::byName(const QString& name) const {
    if (firstByNameStale_) {
        firstByName_.clear();
        for (QObject* form : forms_) {
            const QString formName = form->objectName();
            if (!firstByName_.contains(formName))
                firstByName_.insert(formName, form);
        }
        firstByNameStale_ = false;
        for (Asked& asked : asked_)
            asked = Asked{};
    }
    // An unused slot has a null name, which Qt treats as equal to an empty one, hence the isNull
    // test.
    for (const Asked& asked : asked_)
        if (!asked.name.isNull() && asked.name == name)
            return asked.form;
    QObject* form = firstByName_.value(name, nullptr);
    // A miss is remembered too. Slots fill in the order 0, 1, 2, 3, then 0 again, so a fifth name
    // replaces the oldest.
    asked_[nextAsked_] = Asked{name, form};
    nextAsked_ = (nextAsked_ + 1) % kAsked;
    return form;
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
