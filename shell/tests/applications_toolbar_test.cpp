#include "shell_test_support.h"

#include "foundation_state.h"
#include "frm_calander.h"
#include "frm_dailer.h"
#include "mdl_dailer.h"

#include "geometry/twips.h"
#include "object_factory/object_factory.h"
#include "vb/vb_clock.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>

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

// The toolbar with the program's own calendar and dialler.
class ApplicationsToolbarDialogsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        main->show();
        item("f_application")->trigger();
    }
    void TearDown() override {
        vb::setClock({});
        ShellTest::TearDown();
    }
    void click(const char* key) {
        QTest::mouseClick(main->Toolbar_applications->Buttons(QString::fromLatin1(key))->widget(), Qt::LeftButton);
    }
};

TEST_F(ApplicationsToolbarDialogsTest, TheCalendarButtonShowsTheCalendarOnToday) {
    vb::setClock([] { return QDateTime(QDate(2024, 3, 24), QTime(9, 0)); });
    QString caption;
    QDate date;
    bool modal = false;
    onNextModalDialog([&](QDialog* shown) {
        if (auto* window = qobject_cast<date_pad::frm_calander*>(shown)) {
            caption = window->windowTitle();
            date = window->Calendar1->selectedDate();
            modal = window->isModal();
        }
        shown->close();
    });
    click("t_calander");
    EXPECT_EQ(caption, QStringLiteral("לוח שנה"));
    EXPECT_EQ(date, QDate(2024, 3, 24));
    EXPECT_TRUE(modal);
    EXPECT_TRUE(main->Status_Msg_text->text().isEmpty()) << "installed: no \"no_app\"";
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ApplicationsToolbarDialogsTest, TheDiallerButtonShowsTheDiallerWithTheStationsPort) {
    stationSettings().g_com_num = QStringLiteral("2");
    bool shown = false;
    QString number = QStringLiteral("not shown");
    onNextModalDialog([&](QDialog* dialog) {
        if (auto* window = qobject_cast<modem_call::frm_dailer*>(dialog)) {
            shown = window->isModal();
            number = window->txt_number->text();
        }
        dialog->close();
    });
    click("t_dial");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(number.isEmpty()) << "the toolbar gives no number";
    EXPECT_EQ(modem_call::mdl_dailer::modemPort(), QStringLiteral("2"));
    EXPECT_TRUE(main->Status_Msg_text->text().isEmpty());

    // A station that lacks the dialler is told so on the message line.
    ObjectFactory::unregisterClass(QStringLiteral("ModemCall.tipul_dailer"));
    click("t_dial");
    EXPECT_EQ(main->Status_Msg_text->text(), QStringLiteral("התוכנה לא מותקנת, הפעולה הופסקה - MODEMCALL"));
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace
} // namespace veltra::testing

#include "applications_toolbar_test.moc"
