#include "object_factory/object_events.h"

#include "object_factory/object_factory.h"

#include <QMetaMethod>
#include <QPointer>
#include <QVector>
#include <QWidget>

namespace veltra {
namespace {

// Receives any signal it is connected to: each connection targets a method
// index of its own, answered in qt_metacall, where the signal's arguments
// arrive as the raw argument array of that signal.
class EventForwarder : public QObject {
public:
    EventForwarder(QObject* control, ObjectEventHandler handler)
        : QObject(control), handler_(std::move(handler)) {}

    void forward(const QMetaMethod& signal) {
        const int slot = QObject::staticMetaObject.methodCount() + int(signals_.size());
        signals_.append(signal);
        QMetaObject::connect(parent(), signal.methodIndex(), this, slot, Qt::DirectConnection);
    }

    int qt_metacall(QMetaObject::Call call, int id, void** args) override {
        id = QObject::qt_metacall(call, id, args);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        const int count = int(signals_.size());
        if (id < count)
            deliver(QMetaMethod(signals_[id]), args);
        return id - count;
    }

private:
    // The handler may close the window and so delete the control and this
    // forwarder with it: nothing of the forwarder is touched after the
    // handler returns, and the control's arguments only while it lives.
    void deliver(const QMetaMethod& signal, void** args) {
        QVariantList params;
        QVector<QMetaType> byReference(signal.parameterCount());
        for (int i = 0; i < signal.parameterCount(); ++i) {
            QMetaType type = signal.parameterMetaType(i);
            if (!type.isValid()) { // a by-reference argument is named with its '&'
                type = QMetaType::fromName(signal.parameterTypeName(i).replace('&', "").trimmed());
                byReference[i] = type;
            }
            params.append(type.isValid() ? QVariant(type, args[i + 1]) : QVariant());
        }
        if (!handler_)
            return;
        const ObjectEventHandler handler = handler_;
        const QPointer<QObject> control(parent());
        handler(QString::fromLatin1(signal.name()), params);
        if (!control)
            return;
        // The handler's values of the by-reference arguments go back into
        // the signal's own variables.
        for (int i = 0; i < byReference.size() && i < params.size(); ++i)
            if (byReference[i].isValid() && params[i].isValid())
                QMetaType::convert(params[i].metaType(), params[i].constData(), byReference[i], args[i + 1]);
    }

    ObjectEventHandler handler_;
    QVector<QMetaMethod> signals_;
};

} // namespace

QObject* connectObjectEvents(QObject* control, ObjectEventHandler handler) {
    auto* forwarder = new EventForwarder(control, std::move(handler));
    const QMetaObject* meta = control->metaObject();
    const QMetaObject& base = control->isWidgetType() ? QWidget::staticMetaObject : QObject::staticMetaObject;
    for (int i = base.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // A signal with default arguments has shortened copies; the full one suffices.
        if (method.methodType() == QMetaMethod::Signal && !(method.attributes() & QMetaMethod::Cloned))
            forwarder->forward(method);
    }
    return forwarder;
}

QWidget* addControl(const QString& progId, const QString& name, QWidget* container, ObjectEventHandler handler) {
    QObject* made = ObjectFactory::create(progId);
    auto* control = qobject_cast<QWidget*>(made);
    if (!control) {
        delete made;
        throw vb::VbError(vb::CannotCreateObject);
    }
    control->setParent(container);
    control->setObjectName(name);
    connectObjectEvents(control, std::move(handler));
    return control;
}

} // namespace veltra
