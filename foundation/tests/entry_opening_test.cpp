/*
 * Follows what the main window does when the application is left or re-entered, and how an entry's
 * windows are opened out of sight and then brought up. between_teur_knisa_and_continue is called
 * with 1 to begin an opening and with 2 to finish it, and g_knisa_top_offset carries the state
 * between the two calls. Sent messages are collected in sent and message boxes in boxes, so
 * silence can be tested as well. The remaining tests place a window from a fixed-width geometry
 * text and refresh the scroll area.
 */
#include "BufferModule.h"
#include "Tree.h"
#include "command_toolbar.h"
#include "form_dimensions.h"
#include "frm_print_menu.h"
#include "geometry/twips.h"
#include "loaded_forms.h"
#include "mdl_Maintenance.h"
#include "mdl_system.h"
#include "message_paths_test_support.h"
#include "tab_strip.h"
#include "window_registry_state.h"

#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>

namespace veltra {
namespace {

using testing::MessagePathsTest;

class EntryOpeningTest : public MessagePathsTest {
protected:
    void SetUp() override {
        MessagePathsTest::SetUp();
        foundationState().g_screen_width = 800;
        foundationState().g_screen_height = 600;
        main->show();
    }

    // An input screen registered in the window table under a name.
    kelet* registered(int16_t num, const QString& name) {
        // Ties a screen to its row: win_num is num, the row is num - 1, and sys_num is the
        // screen's place among the loaded forms. num must therefore start at 1. The screen has to
        // be open before the row is filled, because indexOf gives -1 for a form that is not in the
        // list.
        kelet* screen = openScreen(name);
        screen->win_num = num;
        window_details& rec = windowRegistryState().arr_window[num - 1];
        rec.num = num;
        rec.name = name.leftJustified(20);
        rec.prog_name = QStringLiteral("PROG").leftJustified(20);
        rec.sys_num = int16_t(loadedForms().indexOf(screen));
        screen->state.win_name = rec.name;
        screen->state.prog_name = rec.prog_name;
        return screen;
    }

    // The screen sits inside a sub-window of the MDI area. Position, minimising and maximising
    // belong to that frame, not to the screen itself.
    static QMdiSubWindow* frame(kelet* screen) { return qobject_cast<QMdiSubWindow*>(screen->parentWidget()); }
    static int16_t screenTwips() {
        // Capped so that the cast cannot wrap: at 15 twips a pixel, 2184 pixels give 32760, but
        // 2185 would give 32775, beyond 16 bits.
        return int16_t(qMin(twips::fromPixels(QGuiApplication::primaryScreen()->geometry().height()), 32767));
    }
};

TEST_F(EntryOpeningTest, ReactivationTellsTheActiveInputScreenOnceAndDeactivationStopsTypeAhead) {
    ASSERT_TRUE(isHooked()) << "the main window's load installs the watch";
    kelet* screen = registered(1, QStringLiteral("W_ORDERS"));
    ASSERT_EQ(main->mdi->activeSubWindow()->widget(), screen);

    // Type-ahead recording runs, then the application is left.
    FoundationState& f = foundationState();
    f.sw_is_buffer = true;
    // Set to true beforehand, so the assertion after StartRecoredBuffer proves that the call
    // itself cleared it.
    f.sw_buffer_stopped = true;
    StartRecoredBuffer(false);
    ASSERT_FALSE(f.sw_buffer_stopped);
    // The state change is emitted by hand. Its effect is checked straight after, so the watch must
    // react before emit returns.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_TRUE(f.sw_buffer_stopped) << "leaving the application stops the recording";
    EXPECT_TRUE(sent.isEmpty());

    const struct {
        const char* what;
        QString waiting;
        QStringList sent;
    } cases[] = {
        {"before the first record", QString(), {"ACTIVATE"}},
        {"after the host's CONTINUE", QStringLiteral("False"), {"ACTIVATE"}},
        {"while waiting for the host", QStringLiteral("True"), {}},
    };
    for (const auto& c : cases) {
        sent.clear();
        sessionState().sw_wait_host = c.waiting;
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        EXPECT_EQ(sentOps(), c.sent) << c.what;
    }
    sessionState().sw_wait_host = QStringLiteral("False");
    sent.clear();
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    ASSERT_EQ(sent.size(), 1);
    // The padded fields make 20 + 20 + 8 + 10 = 58 characters, so a short name does not shift the
    // ones behind it.
    EXPECT_EQ(sent[0].header, QStringLiteral("W_ORDERS").leftJustified(20) + QStringLiteral("PROG").leftJustified(20) +
                                  QStringLiteral("1").leftJustified(8) + QStringLiteral("zar").leftJustified(10))
        << "the screen's header";

    // The menu tree active: nothing is sent.
    sent.clear();
    // The input screen is still registered, yet no longer active: the message depends on which
    // sub-window is active, not on the window table.
    QWidget* tree = openWindow(QStringLiteral("Tree"), QStringLiteral("Tree"));
    ASSERT_EQ(main->mdi->activeSubWindow()->widget(), tree);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(sent.isEmpty());
}

// Unhook has no effect while sw_is_buffer is true and works once it is cleared. A screen is then
// registered and active, so the missing ACTIVATE can only be due to the removed watch.
TEST_F(EntryOpeningTest, TheWatchStaysWhileTypeAheadIsOn) {
    foundationState().sw_is_buffer = true;
    Unhook();
    EXPECT_TRUE(isHooked());
    foundationState().sw_is_buffer = false;
    Unhook();
    EXPECT_FALSE(isHooked());
    kelet* screen = registered(1, QStringLiteral("W_ORDERS"));
    Q_UNUSED(screen);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(sent.isEmpty()) << "no watch, no ACTIVATE";
    Hook();
    EXPECT_TRUE(isHooked());
}

// Blanks around the mode are ignored, so this counts as 0. Beginning hides both tool bars and
// stores one screen height as the offset; finishing takes that offset off the normal windows,
// shows the main tool bar again and resets the offset to 0.
TEST_F(EntryOpeningTest, ModeZeroBuildsTheEntryBelowTheScreenAndMovesItUpAtContinue) {
    stationSettings().g_opening_windows_mode = QStringLiteral(" 0 ");
    main->SetToolBarMain(true, false);
    main->Toolbar_win->show();
    between_teur_knisa_and_continue(1);
    EXPECT_TRUE(main->Toolbar_win->isHidden());
    EXPECT_TRUE(main->Toolbar_main->isHidden());
    const int16_t offset = inputScreenState().g_knisa_top_offset;
    // The offset comes from the height of the real primary screen, not from the 600 that SetUp
    // puts into g_screen_height.
    EXPECT_EQ(offset, screenTwips());

    // The entry's windows are placed that much lower; a maximised one keeps
    // its place.
    kelet* normal = registered(1, QStringLiteral("W_ONE"));
    // Puts the window where an opening would have placed it. 300 twips are a whole 20 pixels, so
    // no rounding disturbs the comparison afterwards.
    setDimension(normal, "Top", 300 + offset);
    kelet* maximised = registered(2, QStringLiteral("W_TWO"));
    frame(maximised)->showMaximized();

    between_teur_knisa_and_continue(2);
    EXPECT_DOUBLE_EQ(getDimension(normal, "Top"), 300);
    EXPECT_TRUE(frame(maximised)->isMaximized());
    EXPECT_EQ(frame(maximised)->y(), 0);
    EXPECT_FALSE(main->Toolbar_main->isHidden());
    EXPECT_EQ(inputScreenState().g_knisa_top_offset, 0);

    // A CONTINUE without an opening changes nothing.
    main->SetToolBarMain(false, false);
    between_teur_knisa_and_continue(2);
    EXPECT_TRUE(main->Toolbar_main->isHidden());
    EXPECT_DOUBLE_EQ(getDimension(normal, "Top"), 300);
}

// An offset of -1 marks an opening under way without any shift, as distinct from 0 for none. The
// text 00 is not taken as mode 0 for moving windows, yet it hides the main tool bar, which then
// stays hidden because finishing has no shift to take back.
TEST_F(EntryOpeningTest, OtherModesOpenInPlace) {
    const struct {
        const char* mode;
        bool toolbarHidden;
    } cases[] = {{"00", true}, {"1", false}, {"auto", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        stationSettings().g_opening_windows_mode = QString::fromLatin1(c.mode);
        main->SetToolBarMain(true, false);
        between_teur_knisa_and_continue(1);
        EXPECT_EQ(inputScreenState().g_knisa_top_offset, -1);
        EXPECT_EQ(main->Toolbar_main->isHidden(), c.toolbarHidden);
        between_teur_knisa_and_continue(2);
        EXPECT_EQ(inputScreenState().g_knisa_top_offset, 0);
        EXPECT_EQ(main->Toolbar_main->isHidden(), c.toolbarHidden) << "nothing moves, the tool bar stays";
    }
    between_teur_knisa_and_continue(3);
    EXPECT_EQ(inputScreenState().g_knisa_top_offset, 0);
}

TEST_F(EntryOpeningTest, AtContinueTheTabsOrThePrintMenuComeBack) {
    stationSettings().g_opening_windows_mode = QStringLiteral("0");
    // A tab record alone does not bring the window tool bar back. The strip is still empty in the
    // first round, so the print menu appears instead.
    windowRegistryState().arr_tabs.append(tab_details{});
    kelet* first = registered(1, QStringLiteral("W_ONE"));
    kelet* second = registered(2, QStringLiteral("W_TWO"));
    // The mark is on the first window while the second is active, so the change of active window
    // below must come from the finishing call.
    windowRegistryState().arr_window[0].sw_active = true;
    ASSERT_EQ(main->mdi->activeSubWindow()->widget(), second);

    // No tab on the strip: the print menu shows and the marked window is
    // activated.
    between_teur_knisa_and_continue(1);
    between_teur_knisa_and_continue(2);
    QWidget* menu = loadedForm(QStringLiteral("frm_print_menu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(main->mdi->activeSubWindow()->widget(), first);
    EXPECT_TRUE(main->Toolbar_win->isHidden());

    // With a tab the window tool bar shows.
    main->tab_win->addTab(QStringLiteral("t1"), QStringLiteral("one"), 0);
    // The first round has reset the offset, so a new opening is needed before finishing can have
    // any effect.
    between_teur_knisa_and_continue(1);
    EXPECT_TRUE(main->Toolbar_win->isHidden());
    between_teur_knisa_and_continue(2);
    EXPECT_FALSE(main->Toolbar_win->isHidden());
    delete menu;
}

// The geometry is cut into groups of five characters for left, top, width and height, in twips. A
// blank group keeps the present value, whereas a missing one or one without leading digits counts
// as 0. A top of 500 reads back as 495, because 500 / 15 is cut to 33 whole pixels.
TEST_F(EntryOpeningTest, RedrawPlacesTheWindowKeepingWhatIsBlank) {
    kelet* screen = registered(1, QStringLiteral("W_ORDERS"));
    frame(screen)->setGeometry(30, 40, 300, 200);
    const auto place = [&] {
        return QList<double>{getDimension(screen, "Left"), getDimension(screen, "Top"), getDimension(screen, "Width"),
                             getDimension(screen, "Height")};
    };
    const struct {
        const char* what;
        QString geometry;
        QList<double> expected;
    } cases[] = {
        {"only the top", QStringLiteral("       500          "), {450, 495, 4500, 3000}},
        {"all four", QStringLiteral(" 1500  750 6000 4500"), {1500, 750, 6000, 4500}},
        {"digits then letters, letters alone", QStringLiteral("300ab  xyz 6000 4500"), {300, 0, 6000, 4500}},
        {"a short geometry: the missing groups read as 0", QStringLiteral("  150  300"), {150, 300, 0, 0}},
    };
    for (const auto& c : cases) {
        // Put back for each case, since a blank group keeps whatever the previous case left.
        frame(screen)->setGeometry(30, 40, 300, 200);
        redraw_form(QStringLiteral("W_ORDERS"), c.geometry);
        EXPECT_EQ(place(), c.expected) << c.what;
    }
    EXPECT_TRUE(boxes.isEmpty());
}

// A name that is not in the window table is fatal: one box names it and the end of the program is
// requested. Odd geometry, in contrast, passes without a box.
TEST_F(EntryOpeningTest, RedrawOfAnUnknownWindowEndsTheProgram) {
    registered(1, QStringLiteral("W_ORDERS"));
    redraw_form(QStringLiteral("W_OTHER"), QStringLiteral("  100  100  100  100"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("שגיאה בשם חלון לקבלת פוקוס")));
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("W_OTHER")));
    EXPECT_TRUE(programEndRequested());
}

TEST_F(EntryOpeningTest, TheScrollAreaRefreshMovesEachNormalChildOntoItsPlace) {
    kelet* normal = registered(1, QStringLiteral("W_ONE"));
    kelet* minimised = registered(2, QStringLiteral("W_TWO"));
    frame(minimised)->showMinimized();
    struct MoveCounter : QObject {
        QMap<QObject*, int> moves;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Move)
                ++moves[o];
            // Returning false lets the event go on to its window, so counting does not disturb the
            // move.
            return false;
        }
    } counter;
    frame(normal)->installEventFilter(&counter);
    frame(minimised)->installEventFilter(&counter);
    // Taken before the refresh, because the window must end up where it began. For the minimised
    // frame, value gives 0 when no move was ever entered.
    const QRect before = frame(normal)->geometry();
    refresh_mdiform_scroll();
    EXPECT_EQ(counter.moves.value(frame(normal)), 1);
    EXPECT_EQ(counter.moves.value(frame(minimised)), 0);
    EXPECT_EQ(frame(normal)->geometry(), before);
}

} // namespace
} // namespace veltra
