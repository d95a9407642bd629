/*
 * Checks the registry that maps a class id such as "ProbeLib.Probe" to a function that makes a new
 * object. Ids match regardless of case, and an unknown id gives null. Registrations outlive the
 * test that makes them, so each test removes its own.
 */
#include "object_factory/object_factory.h"

#include <gtest/gtest.h>

using veltra::ObjectFactory;

namespace {

class Probe : public QObject {
    Q_OBJECT
};

TEST(ObjectFactory, CreatesRegisteredClassesAndRefusesUnknownOnes) {
    ObjectFactory::registerClass("ProbeLib.Probe", [] { return new Probe; });
    EXPECT_TRUE(ObjectFactory::canCreate("ProbeLib.Probe"));
    EXPECT_TRUE(ObjectFactory::canCreate(" probelib.PROBE "));
    EXPECT_TRUE(ObjectFactory::registeredClasses().contains("ProbeLib.Probe"));

    // The caller owns the object that create returns, hence the unique_ptr.
    std::unique_ptr<QObject> made(ObjectFactory::create("probelib.probe"));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(qobject_cast<Probe*>(made.get()), nullptr);
    std::unique_ptr<Probe> typed(ObjectFactory::createAs<Probe>("ProbeLib.Probe"));
    EXPECT_NE(typed, nullptr);

    // Only the whole id counts: neither half of it is found alone.
    for (const char* unknown : {"ProbeLib.Other", "ProbeLib", "", "Probe"}) {
        EXPECT_FALSE(ObjectFactory::canCreate(unknown)) << unknown;
        EXPECT_EQ(ObjectFactory::create(unknown), nullptr) << unknown;
    }

    ObjectFactory::unregisterClass("PROBELIB.PROBE");
    EXPECT_FALSE(ObjectFactory::canCreate("ProbeLib.Probe"));
    EXPECT_EQ(ObjectFactory::create("ProbeLib.Probe"), nullptr);
}

TEST(ObjectFactory, CreateAsRefusesAnObjectOfAnotherClass) {
    ObjectFactory::registerClass("ProbeLib.Plain", [] { return new QObject; });
    // The id is registered and can be created; only the class asked for differs.
    EXPECT_EQ(ObjectFactory::createAs<Probe>("ProbeLib.Plain"), nullptr);
    ObjectFactory::unregisterClass("ProbeLib.Plain");
}

} // namespace

#include "object_factory_test.moc"
