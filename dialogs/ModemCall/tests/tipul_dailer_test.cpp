// The dialler as the client drives it through the object factory: the
// number set before the show loads the window, the COM port number is kept
// by the library for every dialler of the run, and the show shows the
// window with the number modally until it is closed.

#include "frm_dailer.h"
#include "mdl_dailer.h"
#include "tipul_dailer.h"

#include "object_factory/object_factory.h"
#include "testing/test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <memory>

namespace veltra::modem_call {
namespace {

std::unique_ptr<QObject> made() {
    register_ModemCall();
    return std::unique_ptr<QObject>(ObjectFactory::create(QStringLiteral("ModemCall.tipul_dailer")));
}

struct Shown {
    QString caption, label, number;
    bool rightToLeft = false;
};

// Shows the dialler and closes the window as its close box does.
Shown showAndClose(QObject* dialler) {
    Shown seen;
    testing::onNextModalDialog([&](QDialog* shown) {
        if (auto* window = qobject_cast<frm_dailer*>(shown)) {
            seen = {window->windowTitle(), window->lbl_dialto->text(), window->txt_number->text(),
                    window->layoutDirection() == Qt::RightToLeft};
        }
        shown->close();
    });
    QMetaObject::invokeMethod(dialler, "show_frm_dailer");
    return seen;
}

TEST(ModemCall, TheWindowShowsTheNumberSetBeforeTheShow) {
    const std::unique_ptr<QObject> dialler = made();
    ASSERT_NE(dialler, nullptr);
    EXPECT_EQ(mdl_dailer::form().loaded(), nullptr) << "the factory's check makes and drops objects";
    dialler->setProperty("Text", QStringLiteral("03-5551234"));
    ASSERT_NE(mdl_dailer::form().loaded(), nullptr) << "the number loads the window";
    dialler->setProperty("ModamNumber", QStringLiteral("3"));

    const Shown seen = showAndClose(dialler.get());
    EXPECT_EQ(seen.caption, QStringLiteral("חייג אל..."));
    EXPECT_EQ(seen.label, QStringLiteral("חייג אל:"));
    EXPECT_EQ(seen.number, QStringLiteral("03-5551234"));
    EXPECT_TRUE(seen.rightToLeft);
    EXPECT_EQ(mdl_dailer::form().loaded(), nullptr) << "closed is unloaded";

    // Without a number the window opens with an empty box.
    EXPECT_EQ(showAndClose(made().get()).number, QString());
}

TEST(ModemCall, ThePortIsTheLibrarysForEveryDiallerOfTheRun) {
    made()->setProperty("ModamNumber", QStringLiteral("4"));
    EXPECT_EQ(mdl_dailer::form().loaded(), nullptr) << "the port is no part of the window";
    EXPECT_EQ(mdl_dailer::modemPort(), QStringLiteral("4"));
    const std::unique_ptr<QObject> next = made();
    EXPECT_EQ(next->property("ModamNumber").toString(), QStringLiteral("4")) << "kept from the last dialler";
    next->setProperty("ModamNumber", QStringLiteral(""));
    EXPECT_TRUE(mdl_dailer::modemPort().isEmpty());
}

} // namespace
} // namespace veltra::modem_call
