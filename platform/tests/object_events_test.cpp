/*
 * Checks how a control's signals become calls of a single handler that receives the signal's name
 * and its arguments as a QVariantList. Gadget offers signals with value, reference, default and no
 * arguments, and Qt's meta-object data, made by moc from Q_OBJECT, describes them.
 * connectObjectEvents returns a forwarder that carries the events until it or the control is
 * deleted. The last test goes through addControl, which creates the control from a registered
 * class id and connects its events in the same call.
 */
#include "object_factory/object_events.h"
#include "object_factory/object_factory.h"

#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using veltra::connectObjectEvents;

namespace {

class Gadget : public QWidget {
    Q_OBJECT
signals:
    void comm(int w_op, const QString& w_obj, const QString& w_data);
    void Ishur(QString text);
    void more();
    // The arguments are non-const references, so a handler can change the sender's own variables.
    void KeyDown(short& code, short& shift);
    // For a default argument moc also records a shorter copy of the signal. One emit must still
    // arrive once, with both values.
    void withDefault(int a, int b = 7);
};

struct Event {
    QString name;
    QVariantList params;
};

TEST(ObjectEvents, EveryOwnSignalArrivesByNameWithItsArguments) {
    Gadget g;
    QList<Event> got;
    connectObjectEvents(&g, [&](const QString& name, const QVariantList& params) { got.append({name, params}); });

    short code = 13, shift = 1;
    emit g.comm(2, "SH", "1234");
    emit g.Ishur(QString::fromUtf8("שלום"));
    emit g.more();
    emit g.KeyDown(code, shift);
    emit g.withDefault(3);
    // Signals of Qt's own classes are not the control's events.
    g.setWindowTitle("changed");
    g.setObjectName("renamed");

    // Five emits give five events; the title and object name changes add none, though Qt has
    // signals for both.
    ASSERT_EQ(got.size(), 5);
    EXPECT_EQ(got[0].name, "comm");
    EXPECT_EQ(got[0].params, (QVariantList{2, QString("SH"), QString("1234")}));
    EXPECT_EQ(got[1].name, "Ishur");
    EXPECT_EQ(got[1].params, QVariantList{QString::fromUtf8("שלום")});
    EXPECT_EQ(got[2].name, "more");
    EXPECT_TRUE(got[2].params.isEmpty());
    EXPECT_EQ(got[3].name, "KeyDown");
    ASSERT_EQ(got[3].params.size(), 2);
    EXPECT_EQ(got[3].params[0].toInt(), 13);
    EXPECT_EQ(got[3].params[1].toInt(), 1);
    EXPECT_EQ(got[4].name, "withDefault");
    EXPECT_EQ(got[4].params, (QVariantList{3, 7}));
}

TEST(ObjectEvents, WhatTheHandlerLeavesInABy_referenceArgumentGoesBackToTheControl) {
    Gadget g;
    connectObjectEvents(&g, [&](const QString& name, QVariantList& params) {
        if (name == QLatin1String("KeyDown")) {
            params[0] = 0;      // another type than the signal's: converted back
            params[1] = short(4);
        } else if (name == QLatin1String("comm")) {
            params[0] = 99; // by value: the sender's variable is its own
        }
    });
    short code = 124, shift = 1;
    emit g.KeyDown(code, shift);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(shift, 4);
    int op = 2;
    emit g.comm(op, "x", "y");
    // The handler's 99 must not reach op, which was passed by value.
    EXPECT_EQ(op, 2);
}

TEST(ObjectEvents, DeletingTheForwarderEndsTheEvents) {
    auto g = std::make_unique<Gadget>();
    int count = 0;
    QObject* forwarder = connectObjectEvents(g.get(), [&](const QString&, const QVariantList&) { ++count; });
    emit g->more();
    // Here the forwarder goes before its control, the reverse of the usual order, and the second
    // emit must find no listener.
    delete forwarder;
    emit g->more();
    EXPECT_EQ(count, 1);
    g.reset(); // the control goes without its forwarder
}

TEST(ObjectEvents, AHandlerMayDeleteTheControlWhoseEventItHandles) {
    // A window closing from its control's button deletes the control, and
    // the forwarder with it, inside the event.
    auto* g = new Gadget;
    // A QPointer turns null when its object is destroyed, so it can be asked after the delete,
    // when g itself dangles.
    const QPointer<Gadget> alive(g);
    QStringList seen;
    // The closure holds the only reference to label, so reading it after the delete works only if
    // the closure is kept alive until the call ends. The 0 put into params beforehand would show
    // up in code if it were still written back.
    connectObjectEvents(g, [&, label = std::make_shared<QString>("after")](const QString& name, QVariantList& params) {
        seen << name;
        params[0] = 0;
        delete g;
        seen << *label; // the handler's own state outlives the forwarder
    });
    short code = 13, shift = 0;
    emit g->KeyDown(code, shift);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(seen, (QStringList{"KeyDown", "after"}));
    EXPECT_EQ(code, 13) << "nothing goes back to a control that is gone";
}

// Turns a thrown VbError into its number, with 0 for no error. Exceptions of other types pass
// through.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const veltra::vb::VbError& e) {
        return e.number();
    }
    return 0;
}

TEST(ObjectEvents, AddedControlsAreNamedChildrenWhoseEventsReachTheWindow) {
    using veltra::ObjectFactory;
    ObjectFactory::registerClass("GadgetLib.Gadget", [] { return new Gadget; });
    ObjectFactory::registerClass("GadgetLib.Plain", [] { return new QObject; });
    ObjectFactory::registerClass("GadgetLib.Other", [] { return new QWidget; });
    QWidget window;
    QStringList names;
    Gadget* g = veltra::addControlAs<Gadget>("gadgetlib.gadget", "Gadget1", &window,
                                             [&](const QString& name, const QVariantList&) { names << name; });
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->parentWidget(), &window);
    EXPECT_EQ(g->objectName(), "Gadget1");
    emit g->more();
    EXPECT_EQ(names, QStringList{"more"});

    // Three refusals follow: an id nobody registered, an object that is not a widget, and a widget
    // of another class than the one asked for. The last has its own error number.
    EXPECT_EQ(errorOf([&] { veltra::addControl("GadgetLib.Missing", "x", &window, {}); }), veltra::vb::CannotCreateObject);
    EXPECT_EQ(errorOf([&] { veltra::addControl("GadgetLib.Plain", "x", &window, {}); }), veltra::vb::CannotCreateObject);
    EXPECT_EQ(errorOf([&] { veltra::addControlAs<Gadget>("GadgetLib.Other", "x", &window, {}); }),
              veltra::vb::TypeMismatch);
    // The one widget is Gadget1, added above.
    EXPECT_EQ(window.findChildren<QWidget*>().size(), 1) << "a refused control is not left behind";
    for (const char* id : {"GadgetLib.Gadget", "GadgetLib.Plain", "GadgetLib.Other"})
        ObjectFactory::unregisterClass(id);
}

} // namespace

#include "object_events_test.moc"
