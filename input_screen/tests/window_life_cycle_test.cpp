// The input screen's window as the session opens it for OPEN_WIN: what the
// load makes of the window line, the link panel fed by the stand-in web
// service, the two-step close with the host, and the scroll bars of the
// form area.

#include "kelet_grid_layout.h"
#include "host_dialogue_test_support.h"
#include "kelet_test_support.h"

#include "LinkBox.h"
#include "cScrollBars.h"
#include "control_place.h"
#include "geometry/twips.h"
#include "navigation.h"
#include "foundation_state.h"
#include "form_frame.h"
#include "frm_tikshoret.h"
#include "mdl_arr_window.h"
#include "shell_state.h"
#include "session_state.h"
#include "station_settings.h"
#include "ws_sim_process.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>

namespace veltra {
namespace {

using testing::FixedLine;

// A window line: 6000 high, 12000 wide, sizable, with the views and the
// screen kind given.
FixedLine windowLine(const char* style, const char* style2 = "     ", const char* kind = " ") {
    return FixedLine(700)
        .at(1, " 6000")
        .at(6, "  100")
        .at(11, "  200")
        .at(16, "12000")
        .at(26, QString::fromUtf8(style))
        .at(31, "2")
        .at(69, QString::fromUtf8(style2))
        .at(78, QString::fromUtf8(kind));
}

class ScreenWindowTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        main->show();
        foundationState().sw_rtl = true;
        // A screen of the design's size: windows stand as defined.
        foundationState().g_screen_width = 800;
        foundationState().g_screen_height = 600;
    }

    // The screen the session opens for the host's OPEN_WIN.
    kelet* open(const FixedLine& line, const QString& name = QStringLiteral("W_ORDERS")) {
        session->tipul_open_win(name, line.text());
        auto* screen = qobject_cast<kelet*>(main->ActiveForm());
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // A screen of a class of the test's own, opened as the session opens
    // one.
    template <class Screen>
    Screen* openAs(const FixedLine& line, const QString& name = QStringLiteral("W_ORDERS")) {
        sessionState().open_win_name = name;
        sessionState().open_win_def = line.text();
        auto* screen = new Screen;
        screen->Form_Load();
        screen->WindowCaptionFrom4gl = name;
        main->showChildForm(screen);
        return screen;
    }

    static QMdiSubWindow* frame(kelet* screen) { return qobject_cast<QMdiSubWindow*>(screen->parentWidget()); }
    // The window's outer size, in twips.
    static void sizeWindow(kelet* screen, int width, int height) {
        frame(screen)->setGeometry(0, 0, twips::toPixels(width), twips::toPixels(height));
        QApplication::processEvents();
    }
    window_details& registered(const kelet* screen) {
        for (window_details& r : windowRegistryState().arr_window)
            if (r.num == screen->win_num)
                return r;
        static window_details none;
        ADD_FAILURE() << "not registered";
        return none;
    }
    QList<ClientRecord> sentOf(const char* op) const {
        QList<ClientRecord> found;
        for (const ClientRecord& r : sent)
            if (r.op == QLatin1String(op))
                found << r;
        return found;
    }
};

TEST_F(ScreenWindowTest, TheLoadTakesTheDisplayModeAndTheScreenKindFromTheWindowLine) {
    const struct {
        const char* style;
        const char* style2;
        const char* kind;
        const char* show;
        const char* constr;
        const char* winMode;
        bool separator;
    } cases[] = {
        {"both ", "     ", " ", "zar", "", "-", true},
        {"both ", "rahav", " ", "rahav", "", "-", true},
        {"zar  ", "rahav", " ", "zar", "", "-", true},
        {"rahav", "zar  ", " ", "rahav", "", "-", true},
        {"rahav", "     ", "כ", "rahav", "CONSTR_R", "-", true},
        {"zar  ", "     ", "כ", "zar", "CONSTR_Z", "-", true},
        {"zar  ", "     ", "2", "zar", "2", "2", true},
        {"zar  ", "     ", "0", "zar", "0", "0", true},
        {"rahav", "     ", "ט", "rahav", "ט", "-", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        shellState().g_win_mode = QStringLiteral("-");
        const QString name = QStringLiteral("W_%1").arg(++n);
        kelet* screen = open(windowLine(c.style, c.style2, c.kind), name);
        ASSERT_NE(screen, nullptr);
        const std::string label = std::string(c.style) + "/" + c.style2 + "/" + c.kind;
        EXPECT_EQ(screen->state.sw_show, QString::fromUtf8(c.show)) << label;
        EXPECT_EQ(screen->state.sw_constr, vb::Fixed(QString::fromUtf8(c.constr), 8)) << label;
        EXPECT_EQ(shellState().g_win_mode, QString::fromUtf8(c.winMode)) << label;
        EXPECT_EQ(!screen->rec_1->isHidden(), c.separator) << label;
        // Registered under the session's name, with the window's values.
        EXPECT_GT(screen->win_num, 0);
        EXPECT_EQ(registered(screen).name, vb::Fixed(name, 20));
        EXPECT_EQ(screen->state.win_name, vb::Fixed(name, 20));
        EXPECT_TRUE(screen->flag_force_before_row);
        EXPECT_EQ(screen->t_LastCriteria, QStringLiteral(" 1=1"));
        EXPECT_EQ(screen->lbl_more_rows->toolTip(), QStringLiteral("שורות נוספות"));
        EXPECT_EQ(screen->lbl_more_rows->frameShape(), QFrame::NoFrame);
        EXPECT_EQ(screen->navigation->width(), twips::toPixels(1800)) << "the bar keeps its own size";
        EXPECT_EQ(place::width(screen->navigation), 1790);
        unloadChildForm(screen);
    }
    EXPECT_TRUE(errorRecords().isEmpty()) << errorRecords().join("\n").toStdString();
}

// --- The link panel, fed by the stand-in web service -------------------------------

class LinkPanelAtLoadTest : public ScreenWindowTest {
protected:
    ws_sim::WsSimProcess service;

    void SetUp() override {
        ScreenWindowTest::SetUp();
        ASSERT_TRUE(service.start({ws_sim::WsSimProcess::demoSql(),
                                   veltra::testing::sourceDir() + "/input_screen/tests/link_panel_fixture.sql"}))
            << service.error().toStdString();
        StationSettings& station = stationSettings();
        station.sw_find_with_ws = true;
        station.g_ws_url = service.url();
        SessionState& s = sessionState();
        s.g_dbase = QStringLiteral("veltra");
        s.login_user = QStringLiteral("demo");
        s.login_password = QStringLiteral("demo123");
        session->conc = QStringLiteral("1");
        session->hevra = QStringLiteral("1");
    }
    // A window of that format and format code.
    kelet* openFormat(const char* format, const char* kod) {
        return open(windowLine("zar  ").at(500, QString::fromLatin1(format)).at(549, QString::fromLatin1(kod)));
    }
};

TEST_F(LinkPanelAtLoadTest, NoLinksLeaveThePanelHidden) {
    kelet* screen = openFormat("FNONE", "K0");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Win4glFormat, QStringLiteral("FNONE"));
    EXPECT_FALSE(screen->FrmtLinkBox->isVisible());
    EXPECT_TRUE(stationSettings().sw_find_with_ws);
}

TEST_F(LinkPanelAtLoadTest, OneLinkDocksThePanelWithOnlyItsLabelStripShowing) {
    kelet* screen = openFormat("FONE", "K1");
    ASSERT_NE(screen, nullptr);
    LinkBox* box = screen->FrmtLinkBox;
    EXPECT_EQ(box->Count(), 1);
    EXPECT_TRUE(box->isVisible());
    // Docked folded at the load; the window's resize that follows keeps it
    // folded, its strip 80 twips in, and 400 twips short of the window.
    EXPECT_EQ(place::left(box), box->GetLblWidth() + 80 - place::width(box));
    EXPECT_EQ(place::top(box), 0);
    EXPECT_EQ(place::height(box), place::windowHeight(screen) - 400);
    EXPECT_TRUE(errorRecords().isEmpty()) << errorRecords().join("\n").toStdString();
}

TEST_F(LinkPanelAtLoadTest, TheDemosOrderScreenShowsItsTwoLinks) {
    kelet* screen = openFormat("ORD01", " ");
    ASSERT_NE(screen, nullptr);
    LinkBox* box = screen->FrmtLinkBox;
    ASSERT_EQ(box->Count(), 2);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->link(1)->text(), QStringLiteral(" הזמנות העיר "));
    qint16 second = 2;
    EXPECT_EQ(box->GetSelected(second), QStringLiteral("00012,cust_name;cust_name,shem,;ord_no,hazmana,"));
}

// --- Closing -------------------------------------------------------------------------

class ScreenHoldingAnUnsavedRow : public kelet {
public:
    bool unsaved_lefted_row() override { return true; }
};

TEST_F(ScreenWindowTest, TheCloseBoxAsksTheHostOnceAndTheHostsCloseUnloadsTheWindow) {
    QPointer<kelet> screen = open(windowLine("zar  "));
    ASSERT_TRUE(screen);
    sent.clear();
    frame(screen)->close();
    QApplication::processEvents();

    const QList<ClientRecord> closes = sentOf("CLOSE_WIN");
    ASSERT_EQ(closes.size(), 1);
    EXPECT_EQ(sent.size(), 1);
    // On the wire: the operation, blanks to the header's window name
    // (column 834), then nothing more, each long blank run as its count.
    EXPECT_EQ(testing::wireBytes(closes[0]), QByteArray("CLOSE_WIN~824~W_ORDERS\r"));
    ASSERT_TRUE(screen) << "the window stays until the host answers";
    EXPECT_TRUE(screen->isVisible());
    EXPECT_NE(get_index_arr_window(vb::Fixed(QStringLiteral("W_ORDERS"), 20)), -1);

    session->tipul_close_window(QStringLiteral("W_ORDERS"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(screen);
    EXPECT_EQ(get_index_arr_window(vb::Fixed(QStringLiteral("W_ORDERS"), 20)), -1);
    EXPECT_EQ(sentOf("CLOSE_WIN").size(), 1) << "the host's close is not told back";
    EXPECT_FALSE(sessionState().sw_close_by_host);
}

// The window under the one the host closed is the active one again, so
// the commands that act on the active screen (the Query menu's, say) find
// it.
TEST_F(ScreenWindowTest, TheHostsCloseOfTheTopWindowLeavesTheOneUnderItActive) {
    QPointer<kelet> orders = open(windowLine("zar  "));
    ASSERT_TRUE(orders);
    QPointer<kelet> notes = open(windowLine("zar  "), QStringLiteral("W_NOTES"));
    ASSERT_TRUE(notes);
    ASSERT_EQ(main->ActiveForm(), notes.data());

    session->tipul_close_window(QStringLiteral("W_NOTES"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    ASSERT_FALSE(notes);
    QWidget* active = nullptr;
    EXPECT_NO_THROW(active = main->ActiveForm()) << "no window is active after the host's close";
    EXPECT_EQ(active, orders.data());
}

TEST_F(ScreenWindowTest, AClosingTheWindowRefusesSendsNothing) {
    const struct {
        const char* label;
        std::function<void(kelet*)> prepare;
    } cases[] = {
        {"an unsaved row holds the user", [](kelet*) {}},
        {"criteria entry", [](kelet* s) { s->state.sw_show = QStringLiteral("criteria"); }},
        {"a modal window is open",
         [](kelet* s) {
             windowRegistryState().sw_modaly_win = true;
             s->WindowCaptionFrom4gl = QStringLiteral("OTHER");
         }},
    };
    for (const auto& c : cases) {
        kelet* screen = std::string(c.label).starts_with("an unsaved")
                            ? openAs<ScreenHoldingAnUnsavedRow>(windowLine("zar  "), QString::fromLatin1(c.label).left(8))
                            : open(windowLine("zar  "), QString::fromLatin1(c.label).left(8));
        c.prepare(screen);
        sent.clear();
        int16_t cancel = 0;
        screen->Form_Unload(cancel);
        EXPECT_NE(cancel, 0) << c.label;
        EXPECT_TRUE(sent.isEmpty()) << c.label;
        windowRegistryState().sw_modaly_win = false;
    }
}

TEST_F(ScreenWindowTest, ResizingLaysTheGridAndTheStripOutAgainAndRecordsTheSize) {
    kelet* screen = open(windowLine("zar  "));
    sizeWindow(screen, 12000, 6000);
    screen->state.sw_resize_allowed = true;
    registered(screen).height = 1;

    // Lower: the grid never goes below 800, the strip follows the bottom.
    sizeWindow(screen, 12000, 1500);
    EXPECT_EQ(screen->state.flex_height, 800);
    EXPECT_EQ(registered(screen).height, 1500);
    EXPECT_EQ(place::top(screen->navigation), 1500 - 300 - 600);
    const int navigationTop = place::top(screen->navigation);

    // Narrower only: the grid's width and the images follow, the strip
    // stays.
    sizeWindow(screen, 9000, 1500);
    EXPECT_EQ(screen->state.flex_width, 8000);
    EXPECT_EQ(registered(screen).width, 9000);
    EXPECT_EQ(place::top(screen->navigation), navigationTop);
    EXPECT_EQ(place::left(screen->cmd_ishur_win) + place::width(screen->cmd_ishur_win),
              screen->state.flex_left + 8000);
    EXPECT_EQ(place::left(screen->cmd_del_win), place::left(screen->cmd_ishur_win) - place::width(screen->cmd_del_win) - 50);
    EXPECT_EQ(place::width(screen->rec_1), 9000);
}

class ScreenHoldingTheUser : public kelet {
public:
    bool held = false;
    bool check_unsaved_lefted_row(bool) override { return held; }
};

TEST_F(ScreenWindowTest, LeavingTheWindowHoldsAnUnsavedRowOrRecordsTheWindowLeft) {
    auto* screen = openAs<ScreenHoldingTheUser>(windowLine("zar  "));
    ShellState& shell = shellState();

    screen->held = true;
    screen->Form_Deactivate();
    EXPECT_EQ(shell.g_prev_win_name, screen->state.win_name) << "the user is taken back";
    EXPECT_TRUE(screen->state.sw_flex_busy);

    shell.g_prev_win_name.clear();
    screen->held = false;
    shell.g_deactive_rec = 7;
    screen->Form_Deactivate();
    EXPECT_EQ(shell.g_prev_win_name, QString());
    // The window left is on record; the window entered is still to come.
    EXPECT_EQ(shell.g_deactive_win_name, QStringLiteral("W_ORDERS            "));
    EXPECT_EQ(shell.g_deactive_prog_name, screen->state.prog_name);
    EXPECT_EQ(shell.g_active_win_name, QString(20, ' '));
    EXPECT_EQ(shell.g_deactive_rec, 1);

    // A hidden window only forgets the window it was left for.
    shell.g_prev_win_name = screen->state.win_name;
    screen->hide();
    shell.g_deactive_rec = 7;
    screen->Form_Deactivate();
    EXPECT_EQ(shell.g_prev_win_name, QString());
    EXPECT_EQ(shell.g_deactive_rec, 7);
}

TEST_F(ScreenWindowTest, EmptyingTheGridLeavesOneBlankRow) {
    kelet* screen = open(windowLine("zar  "));
    screen->state.num_sadot = 2;
    screen->flex->setCols(4);
    screen->flex->setRows(6);
    for (int c = 0; c < 4; ++c)
        screen->flex->setTextMatrix(1, c, QStringLiteral("x"));
    screen->paging.num_row_key = 5;
    screen->rows.cell_text_at_entry = QStringLiteral("x");
    screen->state.field_count = 2;
    screen->set_arr_natun_to_null();
    EXPECT_EQ(screen->flex->Rows(), 2);
    // The one blank row is numbered again as the first record: only its
    // hidden row key holds anything.
    const int keyColumn = kelet_grid::rowKeyColumn(2);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(screen->flex->TextMatrix(1, c), c == keyColumn ? QStringLiteral("1") : QString()) << c;
    EXPECT_EQ(screen->paging.num_row_key, 1);
    EXPECT_EQ(screen->rows.cell_text_at_entry, QString());
}

TEST_F(ScreenWindowTest, AWindowOnlyTheHostMayCloseIgnoresTheCloseBoxButNotTheHost) {
    QPointer<kelet> screen = open(windowLine("zar  "));
    registered(screen).sw_close_win = QStringLiteral("ל");
    sent.clear();
    frame(screen)->close();
    QApplication::processEvents();
    EXPECT_TRUE(sent.isEmpty());
    ASSERT_TRUE(screen);
    session->tipul_close_window(QStringLiteral("W_ORDERS"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(screen);
}

// --- The form area's scroll bars -------------------------------------------------------

TEST_F(ScreenWindowTest, TheBarsAreSizedForTheHiddenPartAndMoveTheAreaAsAWhole) {
    kelet* screen = open(windowLine("rahav"));
    sizeWindow(screen, 12000, 6000);
    cScrollBars& bars = *screen->m_cScroll;
    const struct {
        int areaHeight;
        bool shown;
        int large, small, max;
    } cases[] = {
        {9000, true, 200, 25, 200},
        {6015, true, 1, 0, 1},   // one pixel taller
        {6000, false, 0, 0, 0},  // no taller than the window
    };
    for (const auto& c : cases) {
        place::move(screen->picClient, 0, -300, 9000, c.areaHeight);
        screen->SetScroll_new();
        EXPECT_EQ(bars.Visible(cScrollBars::efsVertical), c.shown) << c.areaHeight;
        if (c.shown) {
            EXPECT_EQ(bars.LargeChange(cScrollBars::efsVertical), c.large) << c.areaHeight;
            EXPECT_EQ(bars.SmallChange(cScrollBars::efsVertical), c.small) << c.areaHeight;
            EXPECT_EQ(bars.Max(cScrollBars::efsVertical), c.max) << c.areaHeight;
        }
        EXPECT_FALSE(bars.Visible(cScrollBars::efsHorizontal)) << "the area is not wider than the window";
        if (c.shown) {
            EXPECT_EQ(place::top(screen->picClient), 0) << "re-placed at the bar's value " << c.areaHeight;
        }
    }

    place::move(screen->picClient, 0, 0, 9000, 9000);
    screen->SetScroll_new();
    bars.setValue(cScrollBars::efsVertical, 30);
    EXPECT_EQ(place::top(screen->picClient), -450);
    EXPECT_EQ(screen->picClient->y(), -30);
    // The hidden horizontal bar puts the area back at its corner.
    screen->m_cScroll_Change(cScrollBars::efsHorizontal);
    EXPECT_EQ(place::top(screen->picClient), 0);
    EXPECT_EQ(place::left(screen->picClient), 0);
}

// --- The navigation strip ----------------------------------------------------------------

TEST_F(ScreenWindowTest, TheNavigationStripStandsAtTheBottomOfTheWindow) {
    // A window whose definition shows the record navigation (column 68).
    kelet* screen = open(windowLine("rahav").at(68, QStringLiteral("כ")));
    sizeWindow(screen, 12000, 6000);
    ASSERT_EQ(place::height(screen->rec_1), 80);

    screen->state.sw_show = QStringLiteral("rahav");
    screen->nihul_navigation();
    EXPECT_EQ(place::top(screen->navigation), 5100);
    EXPECT_EQ(place::left(screen->navigation), 220);
    EXPECT_EQ(place::top(screen->txt_curr_text), 5420);
    EXPECT_EQ(place::left(screen->txt_curr_text), 220);
    EXPECT_EQ(place::top(screen->lbl_curr_sade), 5100);
    EXPECT_EQ(place::left(screen->lbl_curr_sade), 2030);
    EXPECT_EQ(place::top(screen->rec_1), 5520);

    // The grid view: at the window's edge, the text box under the grid.
    screen->state.sw_show = QStringLiteral("zar");
    screen->nihul_navigation();
    EXPECT_EQ(place::left(screen->navigation), 200);
    EXPECT_EQ(place::top(screen->txt_curr_text),
              screen->state.flex_top + screen->state.flex_height + 300);

    // The current-text box shown: the bar sits right above it.
    screen->txt_curr_text->show();
    place::setTop(screen->txt_curr_text, 4000);
    screen->nihul_navigation();
    EXPECT_EQ(place::top(screen->navigation), 3700);
    screen->txt_curr_text->hide();

    // Without the bar the label goes to the edge, the separator lower.
    screen->navigation->hide();
    screen->nihul_navigation();
    EXPECT_EQ(place::left(screen->lbl_curr_sade), 20);
    EXPECT_EQ(place::top(screen->rec_1), 6000 - 80 - 400);
    EXPECT_EQ(screen->calc_navigation_top(), 6000 - 300 - 600);
}

TEST_F(ScreenWindowTest, ThePressOnTheMoreRowsLabelShowsItRaisedUntilReleased) {
    kelet* screen = open(windowLine("zar  "));
    screen->lbl_more_rows->show();
    screen->lbl_more_rows_MouseDown();
    EXPECT_EQ(screen->lbl_more_rows->property("Appearance").toInt(), 1);
    screen->lbl_more_rows_MouseUp();
    EXPECT_EQ(screen->lbl_more_rows->property("Appearance").toInt(), 0);
}

// --- Coming to the front -------------------------------------------------------------------

TEST_F(ScreenWindowTest, TheScreenInFrontNamesItselfInTheRecordsThatFollow) {
    // Two windows the host opened, each allowing criteria entry (column 59).
    kelet* orders = open(windowLine("zar  ").at(59, QStringLiteral("כ")), QStringLiteral("W_ORDERS"));
    kelet* customers = open(windowLine("zar  ").at(59, QStringLiteral("כ")), QStringLiteral("W_CUSTOMERS"));
    ASSERT_TRUE(orders && customers);
    // The activation runs once the change of window is done.
    QApplication::processEvents();
    EXPECT_EQ(shellState().g_kod_peula_win, vb::Fixed(QStringLiteral("W_CUSTOMERS"), 20));

    // Back from a report preview, the user brings the first one to the
    // front (its fields take their focus events again) and asks for criteria.
    foundationState().sw_back_from_preview = true;
    main->mdi->setActiveSubWindow(frame(orders));
    QApplication::processEvents();
    ASSERT_EQ(main->ActiveForm(), orders);
    EXPECT_FALSE(foundationState().sw_back_from_preview);
    sent.clear();
    QAction* criteria = item("f_criteria");
    ASSERT_TRUE(criteria->isEnabled());
    criteria->trigger();
    const QList<ClientRecord> records = sentOf("CRITERIA");
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(testing::columns(testing::columnsOf(records[0]), 834, 891),
              "W_ORDERS" + testing::blanks(12) + testing::blanks(38));
}

} // namespace
} // namespace veltra
