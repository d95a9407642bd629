#pragma once
// The client's loaded forms in the order they were loaded: a form joins at
// the end when it loads, and when it unloads it leaves and every form behind
// it moves one place forward. A form's place, counted from 0, is its system
// number, which the window table keeps for each input screen. Every form
// counts, the small transient ones (the stop-process and busy windows)
// included.

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

namespace veltra {

class LoadedForms : public QObject {
    Q_OBJECT
public:
    // Appends a form that is loading; a form already in the list keeps its
    // place. A destroyed form leaves the list by itself.
    void load(QObject* form);
    // Takes an unloading form out; the forms behind it close up.
    void unload(QObject* form);

    int count() const { return int(forms_.size()); }
    // The form at a place, or nullptr.
    QObject* at(int place) const;
    // The place of a form, or -1.
    int indexOf(const QObject* form) const;
    // The first loaded form with exactly that name, or nullptr.
    QObject* byName(const QString& name) const;
    // The loaded forms of that name, in load order.
    QList<QObject*> named(const QString& name) const;

private:
    QList<QObject*> forms_;
    // The first loaded form of each name, made again after a form loads,
    // unloads, goes or changes its name: the host's records ask for the
    // preview, the message window and the main window by name several times
    // a record.
    mutable QHash<QString, QObject*> firstByName_;
    mutable bool firstByNameStale_ = true;
    // The last names asked for with their answers, dropped with the table:
    // a record asks for the same two or three names over and over, and
    // comparing a short name with them costs a fraction of hashing it.
    struct Asked {
        QString name;
        QObject* form = nullptr;
    };
    static constexpr int kAsked = 4;
    mutable Asked asked_[kAsked];
    mutable int nextAsked_ = 0;
};

LoadedForms& loadedForms();

} // namespace veltra
