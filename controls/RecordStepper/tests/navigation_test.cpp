// The record navigation bar made by its identifier, its events reaching the
// host by name as a window's added control's do.

#include "control_host/property_bag.h"
#include "geometry/twips.h"
#include "navigation.h"
#include "object_factory/object_events.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace veltra {
namespace {

// Gives each test a fresh bar in a form and a list of the event names that came from it, with the
// arguments dropped.
class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        register_RecordStepper();
        form = std::make_unique<QWidget>();
        bar = addControlAs<::navigation>(QStringLiteral("recordStepper.navigation"), QStringLiteral("navigation"),
                                         form.get(), [this](const QString& name, const QVariantList&) {
                                             events.append(name);
                                         });
        form->show();
    }

    // Left to right as they lie on the bar, not in the order of creation. The states and left
    // edges expected below follow this order.
    QList<QToolButton*> buttons() const {
        return {bar->cmd_new_rec, bar->cmd_last_rec, bar->cmd_next_rec, bar->cmd_first_rec, bar->cmd_prev_rec};
    }
    // Asks relative to the bar, so the state of the form around it plays no part.
    QList<bool> enabledStates() const {
        QList<bool> states;
        for (QToolButton* b : buttons())
            states.append(b->isEnabledTo(bar));
        return states;
    }

    std::unique_ptr<QWidget> form;
    ::navigation* bar = nullptr;
    QStringList events;
};

// The numbers follow from the box of 1800 by 285: height 285 - 2 * 30 = 225, previous at 1800 -
// 250 = 1550, first at 1550 - 250 = 1300.
TEST_F(NavigationTest, AFreshBarReadsNewLastNextTheTextFirstPrevious) {
    EXPECT_EQ(enabledStates(), (QList<bool>{true, false, false, false, false}));
    EXPECT_TRUE(bar->EnableNewRec());
    QList<int> lefts;
    for (QToolButton* b : buttons()) {
        lefts.append(bar->partGeometry(b).left());
        EXPECT_EQ(bar->partGeometry(b).top(), 30);
        EXPECT_EQ(bar->partGeometry(b).height(), 225);
        EXPECT_EQ(b->geometry(), twips::toPixels(bar->partGeometry(b).x(), 30, 250, 225));
    }
    EXPECT_EQ(lefts, (QList<int>{30, 280, 530, 1300, 1550}));
    EXPECT_EQ(bar->cmd_first_rec->toolTip(), QStringLiteral("רשומה ראשונה"));
    EXPECT_EQ(bar->txt_navigation->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight | Qt::AlignAbsolute);
}

// A new size is undone while a new position is kept: the last call moves the bar to (10, 10) but
// its 30 by 5 has no effect.
TEST_F(NavigationTest, TheBarKeepsThePositionBoxsSize) {
    const QSize box = twips::toPixels(QSize(1800, 285));
    EXPECT_EQ(bar->size(), box);
    bar->resize(400, 60);
    EXPECT_EQ(bar->size(), box);
    bar->setGeometry(10, 10, 30, 5);
    EXPECT_EQ(bar->size(), box);
    EXPECT_EQ(bar->pos(), QPoint(10, 10));
}

TEST_F(NavigationTest, EnabledAndVisibleReachEveryPartAndReadThePositionBox) {
    bar->setPartsEnabled(false);
    EXPECT_EQ(enabledStates(), (QList<bool>{false, false, false, false, false}));
    EXPECT_FALSE(bar->txt_navigation->isEnabledTo(bar));
    // Enabling one button after all were switched off shows that the single states are separate
    // from enabled, which reads the position box.
    bar->setEnableNextRec(true);
    EXPECT_EQ(enabledStates(), (QList<bool>{false, false, true, false, false}));
    EXPECT_FALSE(bar->enabled()) << "the position box stays disabled";
    EXPECT_TRUE(bar->EnableNextRec());

    bar->setPartsVisible(false);
    EXPECT_FALSE(bar->Visible());
    for (QToolButton* b : buttons())
        EXPECT_TRUE(b->isHidden());
    EXPECT_FALSE(bar->isHidden()) << "the control itself stays its container's to show";
    bar->cmd_first_rec->show();
    EXPECT_FALSE(bar->Visible()) << "reading tells the position box only";
}

// The new button is enabled from the start; the other four are switched on first, because a
// disabled button emits no click.
TEST_F(NavigationTest, EachEnabledButtonRaisesItsOwnEventAndADisabledOneNothing) {
    bar->setEnableLastRec(true);
    bar->setEnableNextRec(true);
    bar->setEnableFirstRec(true);
    bar->setEnablePrevRec(true);
    const QList<std::pair<QToolButton*, QString>> cases{
        {bar->cmd_prev_rec, "PrevRec"}, {bar->cmd_first_rec, "FirstRec"}, {bar->cmd_next_rec, "NextRec"},
        {bar->cmd_last_rec, "LastRec"}, {bar->cmd_new_rec, "NewRec"},
    };
    for (const auto& [button, event] : cases) {
        // Cleared for each case, so the list must then hold just that button's event and nothing
        // from the one before.
        events.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(events, QStringList{event});
    }
    bar->setEnableNextRec(false);
    events.clear();
    QTest::mouseClick(bar->cmd_next_rec, Qt::LeftButton);
    EXPECT_TRUE(events.isEmpty());
}

// Changing one tip must leave its neighbour's first text alone.
TEST_F(NavigationTest, ToolTipsAreWrittenOneByOne) {
    bar->setCmdNextToolTip(QStringLiteral("הבאה ב-10"));
    EXPECT_EQ(bar->cmd_next_rec->toolTip(), QStringLiteral("הבאה ב-10"));
    EXPECT_EQ(bar->cmd_prev_rec->toolTip(), QStringLiteral("רשומה קודמת"));
    bar->setText(QStringLiteral("רשומה 3 מתוך 12"));
    EXPECT_EQ(bar->txt_navigation->text(), QStringLiteral("רשומה 3 מתוך 12"));
}

// A fresh bar saves nothing, as its states equal the defaults. After two changes the bag names
// those two, in the order of the table walked for saving.
TEST_F(NavigationTest, TheSavedButtonStatesKeepOnlyWhatDiffersFromTheDefaults) {
    controls::PropertyBag fresh;
    bar->WriteProperties(fresh);
    EXPECT_TRUE(fresh.names().isEmpty());

    bar->setEnableNewRec(false);
    bar->setEnableLastRec(true);
    bar->setPartsVisible(false); // not saved
    controls::PropertyBag saved;
    bar->WriteProperties(saved);
    EXPECT_EQ(saved.names(), (QStringList{"EnableNewRec", "EnableLastRec"}));

    ::navigation copy;
    // Keys not in the bag fall back to their defaults, so first stays off; the hidden parts were
    // not saved, so the copy reads as visible.
    copy.ReadProperties(saved);
    EXPECT_FALSE(copy.EnableNewRec());
    EXPECT_TRUE(copy.EnableLastRec());
    EXPECT_FALSE(copy.EnableFirstRec());
    EXPECT_TRUE(copy.Visible());
}

} // namespace
} // namespace veltra
