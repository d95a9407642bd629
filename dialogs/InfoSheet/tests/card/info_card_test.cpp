// The InfoCard build of the about box: the same box as InfoSheet under its
// own identifier, with its own caption, size, background and separator line.

#include "frm_about.h"
#include "mdl_frm_about.h"
#include "tipul_open_frm.h"

#include "object_factory/object_factory.h"
#include "testing/test_support.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace veltra::info_sheet {
namespace {

// The class is reached by its factory name alone, so registration, set-up and the modal show are
// tested together.
TEST(InfoCard, TheCardsOwnCaptionSizeAndLine) {
    register_InfoCard();
    // The card build registers its class under its own name, so the other build's name must stay
    // unknown to the factory.
    EXPECT_FALSE(ObjectFactory::canCreate(QStringLiteral("InfoSheet.tipul_open_frm")));
    const std::unique_ptr<QObject> about(ObjectFactory::create(QStringLiteral("InfoCard.tipul_open_frm")));
    ASSERT_NE(about, nullptr);
    about->setProperty("app_name", QStringLiteral("Veltra Z2U"));
    QStringList seen;
    // The hook goes in before the show, which returns only once the box is closed.
    testing::onNextModalDialog([&](QDialog* dialog) {
        auto* box = qobject_cast<frm_about*>(dialog);
        if (!box) {
            dialog->close();
            return;
        }
        seen << box->windowTitle() << box->lblTitle->text();
        // At 15 twips a pixel, 5865 / 15 is 391 and 4020 / 15 is 268.
        EXPECT_EQ(box->size(), QSize(391, 268)) << "5865 by 4020 twips";
        // The line starts at 225 / 15 = 15 and 2430 / 15 = 162; its width is 5280 / 15 - 15 = 337.
        EXPECT_EQ(box->Line1[1]->geometry(), QRect(15, 162, 337, 1)) << "(225, 2430) to (5280, 2430)";
        EXPECT_EQ(box->backgroundPicture().size(), box->size());
        box->cmdOK->click();
    });
    QMetaObject::invokeMethod(about.get(), "show_frm_about");
    EXPECT_EQ(seen, (QStringList{"About veltra Z2U", "Veltra Z2U"}));
    EXPECT_EQ(mdl_frm_about::library().name(), QStringLiteral("InfoCard"));
}

} // namespace
} // namespace veltra::info_sheet
