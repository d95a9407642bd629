#pragma once
// What every dialog library has in common: its error box, the trap its
// members and form procedures run in, and its form's single default
// instance. A library's own module names its title and keeps the instance.

#include <QPointer>
#include <QString>

#include <stdexcept>
#include <utility>

namespace veltra::dialog_library {

// The error box's text, one line per part, each ended by a line break; an
// out-of-memory error tells the user to close an application instead of
// giving the system's description.
QString errorText(int number, const QString& description, const QString& procedure);

// A failure as the error box tells it.
struct Failure {
    int number;
    QString description;
};
Failure failureOf(const std::exception& error);

// A library as its error box and its procedure labels name it.
class Library {
public:
    // memberPrefix heads the labels of the class's members.
    Library(QString name, QString memberPrefix);

    // The library's own name, the title of its error box.
    QString name() const { return name_; }
    QString memberLabel(const QString& member) const { return memberPrefix_ + member; }

    // The library's error box.
    void show_vb_error(int number, const QString& description, const QString& procedure) const;

    // Runs body; a run-time error escaping it goes to the error box under
    // the procedure's label, and the caller goes on as if the body had done
    // nothing. The caller never sees the error.
    template <class Body>
    void trapped(const QString& procedure, Body&& body) const {
        try {
            std::forward<Body>(body)();
        } catch (const std::exception& e) {
            const Failure failure = failureOf(e);
            show_vb_error(failure.number, failure.description, procedure);
        }
    }

    // The same for a member of the class, under its member label.
    template <class Body>
    void trappedMember(const QString& member, Body&& body) const {
        trapped(memberLabel(member), std::forward<Body>(body));
    }

private:
    QString name_;
    QString memberPrefix_;
};

// The form of a library exists at most once. The first member that needs
// it loads it (the form's constructor is its load step); the show member
// shows that same form modally, without owner, and unloads it once closed,
// so that the next use starts from a fresh form.
template <class Form>
class DefaultForm {
public:
    Form& get() {
        if (!form_)
            form_ = new Form;
        return *form_;
    }
    Form* loaded() const { return form_.data(); }
    void showModal() {
        get().exec();
        delete form_.data();
    }

private:
    QPointer<Form> form_;
};

} // namespace veltra::dialog_library
