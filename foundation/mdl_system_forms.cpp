// The system module's showing of forms: the helper through which forms are
// shown while the stop-process window may stand, and the busy window.

#include "mdl_system.h"

#include "VORIREV.h"
#include "event_guard.h"
#include "form_dimensions.h"
#include "frm_animation.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace veltra {
namespace {

// Runs a modal loop until the form is hidden or destroyed.
class ModalRun : public QObject {
public:
    explicit ModalRun(QWidget* form) : form_(form) {
        form->installEventFilter(this);
        connect(form, &QObject::destroyed, &loop_, &QEventLoop::quit);
    }
    void exec() {
        form_->setWindowModality(Qt::ApplicationModal);
        form_->show();
        if (form_ && form_->isVisible())
            loop_.exec();
        if (form_)
            form_->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == form_ && event->type() == QEvent::Hide)
            loop_.quit();
        return false;
    }

private:
    QPointer<QWidget> form_;
    QEventLoop loop_;
};

} // namespace

void show_form_modal(QWidget* form) {
    if (auto* dialog = qobject_cast<QDialog*>(form)) {
        dialog->exec();
        return;
    }
    ModalRun(form).exec();
}

void show_frm_keep_stop_process(QWidget* w_form, bool w_load, bool w_show, QWidget* w_owner, bool w_modal,
                                const QVariant& w_enabled) {
    // A modal form takes the stop-process window down for good.
    if (w_modal)
        unloadForm(loadedForm(QStringLiteral("frm_stop_procees")));
    const QPointer<QWidget> stop = loadedForm(QStringLiteral("frm_stop_procees"));
    if (stop)
        stop->hide();
    // Loading: the form was made by the caller.
    Q_UNUSED(w_load);

    const QPointer<QWidget> form = w_form;
    if (w_show && form) {
        QWidget* owner = w_owner && w_owner->objectName() == form->objectName() ? nullptr : w_owner;
        // A child window of the main window keeps its place there; it has
        // no owner of its own.
        if (QWidget* frame = formFrame(form); frame != form)
            frame->show();
        else if (form->parentWidget() != owner)
            form->setParent(owner, form->windowFlags() | Qt::Window);
        if (w_modal)
            show_form_modal(form);
        else
            form->show();
        if (w_enabled.isValid() && form)
            form->setEnabled(w_enabled.toBool());
    }

    if (stop) {
        // Back above the form just shown, owned by nobody.
        if (stop->parentWidget())
            stop->setParent(nullptr, stop->windowFlags());
        stop->show();
        stop->raise();
        stop->repaint();
    }
}

void show_frm_animation() {
    guarded(QStringLiteral("show_frm_animation--- mdl_system"), [] {
        QWidget* busy = loadedForm(QStringLiteral("frm_animation"));
        if (!busy)
            busy = new frm_animation;
        show_frm_keep_stop_process(busy, false, true, VORIREV::loaded(), false);
    });
}

} // namespace veltra
