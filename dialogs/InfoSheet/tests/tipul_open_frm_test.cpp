// The about box as the client drives it through the object factory: the
// version and the title set before the show load the box, the show shows
// that box modally, and OK, Enter or Escape closes and unloads it.

#include "frm_about.h"
#include "mdl_frm_about.h"
#include "tipul_open_frm.h"

#include "object_factory/object_factory.h"
#include "testing/test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace veltra::info_sheet {
namespace {

// Registers the class on each call, so a test does not depend on another having run before it, and
// hands the object to the caller, who owns it. The box is not part of that object, which reaches
// it through mdl_frm_about::form().
std::unique_ptr<QObject> made() {
    register_InfoSheet();
    return std::unique_ptr<QObject>(ObjectFactory::create(QStringLiteral("InfoSheet.tipul_open_frm")));
}

TEST(InfoSheet, MadeItLoadsNothingTheSetUpLoadsTheBox) {
    const std::unique_ptr<QObject> about = made();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(mdl_frm_about::form().loaded(), nullptr) << "the factory's check makes and drops objects";
    about->setProperty("num_version", QStringLiteral("Version 10.2.93"));
    // loaded() reports the box without making one, so null before the set-up and a box after it
    // show that setting num_version did the loading.
    frm_about* box = mdl_frm_about::form().loaded();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->lblVersion->text(), QStringLiteral("Version 10.2.93"));
    EXPECT_EQ(box->lblTitle->text(), QStringLiteral("Application Title")) << "until the title is set";
    about->setProperty("app_name", QStringLiteral("Veltra Plus"));
    EXPECT_EQ(mdl_frm_about::form().loaded(), box) << "one box for both";
    EXPECT_EQ(box->lblTitle->text(), QStringLiteral("Veltra Plus"));
    EXPECT_EQ(about->property("app_name").toString(), QStringLiteral("Veltra Plus"));
    // The box was never shown, so no close unloads it, and it does not belong to about; the test
    // deletes it itself.
    delete box;
}

TEST(InfoSheet, TheBoxIsModalAndClosesByItsButton) {
    const struct {
        const char* how;
        std::function<void(frm_about*)> close;
    } ways[] = {
        {"OK", [](frm_about* box) { QTest::mouseClick(box->cmdOK, Qt::LeftButton); }},
        {"Enter", [](frm_about* box) { QTest::keyClick(box, Qt::Key_Return); }},
        {"Escape", [](frm_about* box) { QTest::keyClick(box, Qt::Key_Escape); }},
    };
    for (const auto& way : ways) {
        const std::unique_ptr<QObject> about = made();
        about->setProperty("num_version", QStringLiteral("Version 1.4.0"));
        about->setProperty("app_name", QStringLiteral("Veltra Plus"));
        QStringList seen;
        // Set before the show, because show_frm_about returns only once the box is closed; the
        // open box has to be checked in here.
        testing::onNextModalDialog([&](QDialog* shown) {
            auto* box = qobject_cast<frm_about*>(shown);
            if (!box) {
                shown->close();
                return;
            }
            seen << box->windowTitle() << box->lblTitle->text() << box->lblVersion->text() << box->cmdOK->text();
            EXPECT_TRUE(box->isVisible());
            // Being the default button is what lets Enter reach OK.
            EXPECT_TRUE(box->cmdOK->isDefault());
            way.close(box);
            // A box still open would keep the modal show from returning, so after noting the
            // failure the test closes it by done().
            if (box->isVisible()) {
                ADD_FAILURE() << way.how << " left the box open";
                box->done(0);
            }
        });
        QMetaObject::invokeMethod(about.get(), "show_frm_about");
        // seen is filled only while the about box is up, so this also fails when no such box
        // appeared.
        EXPECT_EQ(seen, (QStringList{"About veltra Plus", "Veltra Plus", "Version 1.4.0", "OK"})) << way.how;
        EXPECT_EQ(mdl_frm_about::form().loaded(), nullptr) << way.how << ": closed is unloaded";
    }

    // The next box starts afresh; shown without set-up it has its own texts.
    const std::unique_ptr<QObject> about = made();
    QStringList seen;
    testing::onNextModalDialog([&](QDialog* shown) {
        auto* box = static_cast<frm_about*>(shown);
        seen << box->lblTitle->text() << box->lblVersion->text() << box->lblDescription->text();
        box->cmdOK->click();
    });
    // No property is set here, so the show itself loads the box.
    QMetaObject::invokeMethod(about.get(), "show_frm_about");
    EXPECT_EQ(seen, (QStringList{"Application Title", "Version",
                                 "The desktop client of the Veltra business system: its windows, reports and queries."}));
}

} // namespace
} // namespace veltra::info_sheet
