/*
 * Checks how a form is shown while the stop-process window stands, and how the busy window is
 * built, reused, unloaded and left through its exit picture. Windows are known by their object
 * names, so a bare widget with a form's name can stand in for that form. The tests set the shared
 * session and foundation state first, call the code, then read that state, the loaded forms, the
 * recorded boxes and the operations sent to the host. Modal calls return after their form closes,
 * so what happens inside them is checked from a timer.
 */
#include "Tik_Animation.h"
#include "component_libraries.h"
#include "Tree.h"
#include "frm_animation.h"
#include "frm_stop_procees.h"
#include "geometry/twips.h"
#include "mdl_system.h"
#include "message_paths_test_support.h"
#include "object_factory/object_factory.h"

#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace veltra {
namespace {

using testing::MessagePathsTest;

// The order in which windows are hidden and shown.
class ShowOrder : public QObject {
public:
    // Entries are "show " or "hide " followed by the object name, in the order the events arrive.
    QStringList seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            seen << QStringLiteral("show ") + watched->objectName();
        else if (event->type() == QEvent::Hide)
            seen << QStringLiteral("hide ") + watched->objectName();
        // False lets the event go on to its window; true would swallow it and change the behaviour
        // being recorded.
        return false;
    }
};

class BusyWindowTest : public MessagePathsTest {
protected:
    // A stop-process window standing, as the watchdog leaves it.
    QWidget* stopWindow() {
        // The pointer returned does not own the window. Tests that expect the window to be
        // unloaded ignore it and ask IsLoaded by name.
        auto* stop = new frm_stop_procees;
        stop->show();
        return stop;
    }
    static QWidget* form(const QString& name) {
        auto* w = new QWidget;
        w->setObjectName(name);
        return w;
    }
    // Null when no such form is loaded or the loaded one is of another class, so check the result
    // before using it.
    frm_animation* busy() const { return qobject_cast<frm_animation*>(loadedForm(QStringLiteral("frm_animation"))); }
};

TEST_F(BusyWindowTest, AModalFormTakesTheStopWindowDownForGood) {
    stopWindow();
    QWidget* dialog = form(QStringLiteral("frm_find"));
    bool wasModal = false;
    // The call below blocks while the form is modal. A zero timer fires once its event loop runs,
    // so the lambda sees the form standing, and its hide is what lets the call return.
    QTimer::singleShot(0, [&] {
        wasModal = dialog->isVisible() && dialog->isModal();
        EXPECT_FALSE(IsLoaded(QStringLiteral("frm_stop_procees")));
        dialog->hide();
    });
    // The fifth argument asks for a modal show and the sixth is the Enabled value; the dialog
    // further down leaves the sixth out and stays enabled.
    show_frm_keep_stop_process(dialog, true, true, main.get(), true, false);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(IsLoaded(QStringLiteral("frm_stop_procees")));
    EXPECT_FALSE(dialog->isEnabled()) << "the Enabled value is set once the modal form has closed";
    EXPECT_EQ(dialog->parentWidget(), main.get());

    // A dialog runs its own modal loop.
    auto* box = new QDialog;
    box->setObjectName(QStringLiteral("frm_general_window"));
    // Queued before the show for the same reason: accept can end the dialog's loop only from
    // inside it.
    QTimer::singleShot(0, box, &QDialog::accept);
    show_frm_keep_stop_process(box, true, true, main.get(), true);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(box->isEnabled());
}

TEST_F(BusyWindowTest, AModelessFormLeavesTheStopWindowStandingAboveIt) {
    main->show();
    QWidget* stop = stopWindow();
    QWidget* shown = form(QStringLiteral("frm_cols_to_select"));
    ShowOrder order;
    stop->installEventFilter(&order);
    shown->installEventFilter(&order);
    show_frm_keep_stop_process(shown, true, true, main.get(), false);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->parentWidget(), main.get());
    ASSERT_TRUE(IsLoaded(QStringLiteral("frm_stop_procees")));
    EXPECT_TRUE(stop->isVisible());
    // The stop window stays a window of its own; it is not made a child of the main window or of
    // the form.
    EXPECT_EQ(stop->parentWidget(), nullptr);
    // Out of the way while the form comes up, then shown again above it.
    EXPECT_EQ(order.seen, (QStringList{"hide frm_stop_procees", "show frm_cols_to_select", "show frm_stop_procees"}));
    // The order has been checked, so the events of the next call are no longer recorded.
    stop->removeEventFilter(&order);
    shown->removeEventFilter(&order);

    // Nothing to show: the stop window still comes back.
    QWidget* loadedOnly = form(QStringLiteral("frm_other"));
    show_frm_keep_stop_process(loadedOnly, true, false, main.get(), false, true);
    EXPECT_FALSE(loadedOnly->isVisible());
    EXPECT_TRUE(stop->isVisible());
    delete loadedOnly;
}

TEST_F(BusyWindowTest, AFormOwnedByItselfHasNoOwner) {
    QWidget* designer = form(QStringLiteral("frm_formula_editor"));
    // A widget cannot be its own parent, so a form passed as its own owner must end up with none.
    show_frm_keep_stop_process(designer, true, true, designer, false, false);
    EXPECT_EQ(designer->parentWidget(), nullptr);
    EXPECT_TRUE(designer->isVisible());
    EXPECT_FALSE(designer->isEnabled());
    // With no parent to delete it, the form has to be deleted by the test.
    delete designer;
}

TEST_F(BusyWindowTest, TheBusyWindowShowsTheAnimationOverTheMainWindow) {
    // Set before the window is built; the caption's right-to-left layout is checked below with
    // this flag on.
    foundationState().sw_rtl = true;
    show_frm_animation();
    frm_animation* window = busy();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), main.get());
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    // As tall as designed, as wide as designed or as its caption needs.
    EXPECT_EQ(window->height(), twips::toPixels(2865));
    // A lower bound, since the caption may need more room. At 96 dots an inch a pixel is 15 twips,
    // so 2985 twips are 199 pixels and the height of 2865 is 191.
    EXPECT_GE(window->width(), twips::toPixels(2985));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(window->pic_exit->size(), twips::toPixels(QSize(200, 200)));

    Tik_Animation* control = window->Tik_Animation1();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->objectName(), "Tik_Animation1");
    EXPECT_EQ(control->pos(), QPoint(0, 0));
    EXPECT_EQ(control->lbl_text()->text(), QStringLiteral("מתבצעת תקשורת עם השרת"));
    EXPECT_EQ(control->lbl_text()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(control->action(), Tik_Animation::w_start);

    // Shown again, it is the same window.
    show_frm_animation();
    EXPECT_EQ(busy(), window);
    // The lookup by name gives one form and could hide a second copy, so the animation windows
    // among the top-level widgets are counted too. A window with a parent is still listed there.
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        count += qobject_cast<frm_animation*>(w) != nullptr;
    EXPECT_EQ(count, 1);
}

TEST_F(BusyWindowTest, UnloadingStopsTheAnimationAndTheWatchdog) {
    show_frm_animation();
    frm_animation* window = busy();
    ASSERT_NE(window, nullptr);
    // A QPointer turns null when its object is destroyed, so it can still be asked after the
    // window has gone.
    QPointer<Tik_Animation> control = window->Tik_Animation1();
    session.UpdateStatusToTimerStopProccess(true, 5000, QStringLiteral("test"));
    // Without a running timer here, the check that unloading stops it would prove nothing.
    ASSERT_TRUE(session.tmr_stop_process.isActive());
    sessionState().sw_in_loop = true;

    // No stop-process window stands: the watchdog goes off all the same.
    unloadForm(window);
    // Pending deletions have to run before the control can be seen to be gone.
    flushDeletes();
    EXPECT_TRUE(control.isNull());
    EXPECT_FALSE(session.tmr_stop_process.isActive());
    EXPECT_FALSE(sessionState().sw_in_loop);

    show_frm_animation();
    // The second round has a stop-process window standing, and unloading the busy window must take
    // that down as well, without a message box.
    stopWindow();
    unloadForm(busy());
    flushDeletes();
    EXPECT_FALSE(IsLoaded(QStringLiteral("frm_stop_procees")));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(BusyWindowTest, TheExitPictureLeavesTheEntry) {
    sessionState().curr_knisa = QStringLiteral("231");
    sessionState().exe_path = testing::launchRecorderProgram();
    QStringList restarted;
    // The starter records the arguments and reports success, so no real client is started.
    setClientStarter([&](const ClientLaunch& launch) {
        restarted = launch.arguments;
        return true;
    });
    show_frm_animation();
    QTest::mouseClick(busy()->pic_exit, Qt::LeftButton);
    // Taken out before the test ends, because the lambda refers to the local list.
    setClientStarter({});
    EXPECT_TRUE(sessionState().sw_nituk_tikshoret) << "left with the entry code -2";
    // Without the menu tree the session ends: the host is told, a fresh
    // client is started for the menu, the program ends.
    EXPECT_EQ(sentOps(), QStringList{"CLOSE_MENU"});
    // Only the first two arguments are compared; what follows them is left open.
    EXPECT_EQ(restarted.mid(0, 2), (QStringList{"/E", ""}));
    EXPECT_TRUE(programEndRequested());
}

TEST_F(BusyWindowTest, TheExitPictureReturnsToTheMenuTreeWhenItIsThere) {
    main->show();
    // The menu tree, loaded and hidden while the entry ran.
    Tree* tree = &Tree::load();
    sessionState().curr_knisa = QStringLiteral("231");
    show_frm_animation();
    busy()->pic_exit_Click();
    EXPECT_TRUE(sessionState().sw_nituk_tikshoret);
    EXPECT_EQ(sessionState().curr_knisa, "000");
    EXPECT_TRUE(tree->isVisible());
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_FALSE(programEndRequested());
}

TEST_F(BusyWindowTest, AControlThatCannotBeMadeIsAProgramError) {
    // The class is missing from the factory just while the window is built, and is registered
    // again at once because later tests need it.
    ObjectFactory::unregisterClass(QStringLiteral("BusyTicker.Tik_Animation"));
    auto window = std::make_unique<frm_animation>();
    register_component_libraries();
    // Still null although the class is registered again: asking for the control does not try to
    // make it a second time.
    EXPECT_EQ(window->Tik_Animation1(), nullptr);
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("Form_Load--- frm_animation")));
    // 429 is the Visual Basic error for an object that cannot be created.
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("429")));
}

// What the user sees of the busy window: the whole caption, clear of the
// exit picture, the window centred on the main window; a longer caption
// (the connection's wait names the host) widens it and it stays centred.
TEST_F(BusyWindowTest, TheBusyWindowHoldsItsWholeCaptionCentredOnTheMainWindow) {
    foundationState().sw_rtl = true;
    main->setGeometry(140, 90, 1000, 700);
    main->show();
    // Positions on the screen are dependable once the window is exposed, and the centres are
    // compared below.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    show_frm_animation();
    frm_animation* window = busy();
    ASSERT_NE(window, nullptr);
    // The first pass keeps the window's own caption, the second sets a long one on the window
    // already shown, which must then grow and centre itself again.
    for (const QString& caption :
         {QString(), QStringLiteral("מתחבר לשרת 127.0.0.1:65000, והמתנה ארוכה מן הרגיל")}) {
        if (!caption.isEmpty())
            window->set_caption(caption);
        QLabel* label = window->Tik_Animation1()->lbl_text();
        SCOPED_TRACE(label->text().toStdString());
        const int text = label->fontMetrics().horizontalAdvance(label->text());
        EXPECT_LE(text, label->contentsRect().width()) << "the caption is not clipped";
        const QRect onWindow(label->mapTo(window, QPoint(0, 0)), label->size());
        EXPECT_TRUE(window->rect().contains(onWindow)) << "the label lies inside the window";
        // The caption's letters stand centred in the label; the exit
        // picture stays clear of them.
        const int textLeft = onWindow.left() + (onWindow.width() - text) / 2;
        // With a label 200 wide at left 10 and a text 120 wide, the letters start at 10 + (200 -
        // 120) / 2 = 50.
        const QRect letters(textLeft, onWindow.top(), text, onWindow.height());
        EXPECT_FALSE(letters.intersects(window->pic_exit->geometry()));
        const QPoint off = window->frameGeometry().center() - main->frameGeometry().center();
        // The Manhattan length adds both distances, so one pixel off each way gives 2 and passes,
        // while 2 and 1 give 3 and fail. Halving odd sizes can cost such a pixel.
        EXPECT_LE(off.manhattanLength(), 2) << "off centre by " << off.x() << "," << off.y();
    }
}

} // namespace
} // namespace veltra
