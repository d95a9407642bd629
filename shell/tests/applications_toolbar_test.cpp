#include "shell_test_support.h"

#include "foundation_state.h"

#include "geometry/twips.h"
#include "object_factory/object_factory.h"

#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace veltra::testing {
namespace {

// The dialler as the applications toolbar drives it.
class RecordingDialler : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString ModamNumber MEMBER ModamNumber)
public:
    QString ModamNumber;
    static inline QStringList shown;
    static inline int made = 0;
    RecordingDialler() { ++made; }
    Q_INVOKABLE void show_frm_dailer() { shown << ModamNumber; }
};

class ApplicationsToolbarTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RecordingDialler::shown.clear();
        RecordingDialler::made = 0;
        ObjectFactory::registerClass(QStringLiteral("ModemCall.tipul_dailer"), [] { return new RecordingDialler; });
        main->show();
    }
    void TearDown() override {
        ObjectFactory::unregisterClass(QStringLiteral("ModemCall.tipul_dailer"));
        ShellTest::TearDown();
    }
    void clickDial() { QTest::mouseClick(main->Toolbar_applications->Buttons(QStringLiteral("t_dial"))->widget(), Qt::LeftButton); }
};

TEST_F(ApplicationsToolbarTest, TheDiallerNeedsTheModemPort) {
    item("f_application")->trigger();
    for (const char* port : {"", "   "}) {
        boxes.clear();
        stationSettings().g_com_num = QString::fromLatin1(port);
        clickDial();
        ASSERT_EQ(boxes.size(), 1) << '"' << port << '"';
        EXPECT_EQ(boxes[0].text, QStringLiteral("לא הוגדרה יציאת COM למודם "));
        EXPECT_EQ(boxes[0].style, foundationState().sw_rtl ? 1572880 : 16);
    }
    EXPECT_EQ(RecordingDialler::made, 0);

    boxes.clear();
    stationSettings().g_com_num = QStringLiteral("COM3");
    clickDial();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(RecordingDialler::shown, QStringList{QStringLiteral("COM3")});
}

TEST_F(ApplicationsToolbarTest, ShownHiddenAndDocked) {
    QToolBar* bar = main->Toolbar_applications;
    EXPECT_TRUE(bar->isHidden()) << "hidden at start";
    item("f_application")->trigger();
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(item("f_application")->isChecked());

    item("f_left_toolbar_applications")->trigger();
    EXPECT_EQ(main->toolBarArea(bar), Qt::LeftToolBarArea);
    EXPECT_EQ(bar->width(), twips::toPixels(600));
    item("f_top_toolbar_applications")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(main->toolBarArea(bar), Qt::TopToolBarArea);
    EXPECT_EQ(bar->width(), main->width()) << "a line of its own across the window";

    // Closed from its pop-up: hidden, the check mark gone; the menu item
    // brings it back.
    item("f_close_toolbar_applications")->trigger();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(item("f_application")->isChecked());
    item("f_application")->trigger();
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(item("f_application")->isChecked());
}

} // namespace
} // namespace veltra::testing

#include "applications_toolbar_test.moc"
