// The input screen's window: its parts, its load from the host's window
// definition, its resizing, leaving it and closing it. Closing is asked of
// the host: the user's close sends CLOSE_WIN and keeps the window; the
// window goes only when the host closes it.

#include "kelet.h"
#include "kelet_letters.h"

#include "CaptionModule.h"
#include "DigitalArchiveModule.h"
#include "LinkBox.h"
#include "RowPickerWs.h"
#include "StackModule.h"
#include "VORIREV.h"
#include "VlpTextBox.h"
#include "cScrollBars.h"
#include "control_place.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frm_print_menu.h"
#include "frm_tikshoret.h"
#include "grid/flex_grid.h"
#include "input_screen_state.h"
#include "loaded_forms.h"
#include "kelet_grid_layout.h"
#include "mdl_Maintenance.h"
#include "mdl_arr_window.h"
#include "mdl_flex.h"
#include "mdl_resulation.h"
#include "mdl_system.h"
#include "MsgBoxModule.h"
#include "navigation.h"
#include "session_state.h"
#include "shell_state.h"
#include "station_settings.h"
#include "vb/vb_clock.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"
#include "window_messages/window_messages.h"
#include "z2u_word.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

namespace veltra {
namespace {

using namespace kelet_letters;

// Builds the window's controls, sets them up from the host's definition, and then answers size,
// activation and close events. make_window_parts has to run before Form_Load, which uses the
// controls at once; Form_Load registers the window and keeps its number in win_num, through which
// later methods read and write the registered size. The Qt event handlers are thin and pass on to
// Form_Resize and Form_Unload, while Form_Deactivate is driven by the main window's
// subWindowActivated signal. Leaving a window with an unsaved row is undone through the shared
// g_prev_win_name, which tells the other windows to stand aside.
bool isRichTextType(const QString& type) {
    const QString t = vb::Trim(type);
    return t == QLatin1String("15") || t == QLatin1String("16");
}

} // namespace

void kelet::make_window_parts() {
    picClient = new QWidget(this);
    picClient->setObjectName(QStringLiteral("picClient"));
    picClient->lower();

    // Element 0 of kot and of sadot is made here and stays hidden. The record's own fields start
    // at 1, so loops over sadot begin there.
    auto* caption = new QLabel(picClient);
    caption->setObjectName(QStringLiteral("kot"));
    caption->setProperty("Index", 0);
    caption->hide();
    kot = {caption};
    auto* field = new VlpTextBox(picClient);
    field->setObjectName(QStringLiteral("sadot"));
    field->setProperty("Index", 0);
    field->hide();
    sadot = {field};

    lbl_more_rows = new QLabel(this);
    lbl_more_rows->setObjectName(QStringLiteral("lbl_more_rows"));
    lbl_more_rows->setToolTip(QStringLiteral("שורות נוספות"));
    lbl_more_rows->setFrameShape(QFrame::Box);
    lbl_more_rows->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl_more_rows->setAttribute(Qt::WA_TranslucentBackground);
    lbl_more_rows->hide();
    // The label's events pass through this window's eventFilter before the label gets them.
    lbl_more_rows->installEventFilter(this);

    lbl_curr_sade = new QLabel(this);
    lbl_curr_sade->setObjectName(QStringLiteral("lbl_curr_sade"));
    // Positions are set and read through place::, here and in Form_Resize, so that all the figures
    // share one unit. Mixing in Qt's own geometry calls would break the sums.
    place::move(lbl_curr_sade, 2030, 0, 3000, 285);

    txt_curr_text = new QLineEdit(this);
    txt_curr_text->setObjectName(QStringLiteral("txt_curr_text"));
    txt_curr_text->hide();
    place::move(txt_curr_text, 0, 0, 6000, 285);

    txt_sade_txt_old = new QPlainTextEdit(this);
    txt_sade_txt_old->setObjectName(QStringLiteral("txt_sade_txt_old"));
    txt_sade_txt_old->hide();

    rec_1 = new QFrame(this);
    rec_1->setObjectName(QStringLiteral("rec_1"));
    rec_1->setFrameShape(QFrame::HLine);
    place::move(rec_1, 0, 0, 9000, 80);

    FrmtLinkBox = new LinkBox(this);
    FrmtLinkBox->setObjectName(QStringLiteral("FrmtLinkBox"));
    FrmtLinkBox->hide();

    make_text_boxes();

    // navigation and the two command buttons must exist by now, since they are only placed here.
    // The height given to navigation feeds calc_navigation_top.
    place::move(navigation, 220, 0, 1790, 300);
    place::move(cmd_ishur_win, 0, 0, 1200, 330);
    place::move(cmd_del_win, 0, 0, 1200, 330);
}

// Names the event and the window for guarded: "Form_Load" in a window captioned ORDERS gives
// "Form_Load---kelet:  ORDERS".
QString kelet::windowEventText(const char* event) const {
    return QString::fromLatin1(event) + QStringLiteral("---kelet:  ") + WindowCaptionFrom4gl;
}

// --- Loading -------------------------------------------------------------------

void kelet::Form_Load() {
    const StackScope trace(QStringLiteral("kelet.Form_Load"));
    // Set before the guarded body, so resizeEvent passes sizes on from here even if a later step
    // of the load fails.
    loaded_ = true;
    guarded(windowEventText("Form_Load"), [&] {
        FoundationState& foundation = foundationState();
        SessionState& session = sessionState();
        StationSettings& station = stationSettings();

        state.sw_focus_list_at_key_up = false;
        inputScreenState().sw_local_knisa = false;

        m_cScroll = std::make_unique<cScrollBars>();
        m_cScroll->Create(winmsg::handleOf(this));
        // With this as the context object, Qt drops the connection when the window goes, so the
        // lambda cannot run on a destroyed screen.
        connect(m_cScroll.get(), &cScrollBars::Change, this, [this](int32_t bar) { m_cScroll_Change(bar); });
        connect(m_cScroll.get(), &cScrollBars::Scroll, this, [this](int32_t bar) { m_cScroll_Scroll(bar); });

        // A condition that is true for every row, so it narrows nothing until real criteria
        // replace it.
        t_LastCriteria = QStringLiteral(" 1=1");
        last_tick_time = vb::Now();

        setLayoutDirection(foundation.sw_rtl ? Qt::RightToLeft : Qt::LeftToRight);
        // The station's font is applied only in a left-to-right setting. Name and size are taken
        // separately: an empty name keeps the control's own family, and a size that vb::Val reads
        // as 0, such as an empty text, keeps its own size.
        if (!foundation.sw_rtl) {
            QFont font = kot[0]->font();
            if (!station.g_font_name.isEmpty())
                font.setFamily(station.g_font_name);
            if (vb::Val(station.g_font_size) > 0)
                font.setPointSizeF(vb::Val(station.g_font_size));
            kot[0]->setFont(font);
            if (!station.g_font_name.isEmpty())
                sadot[0]->setFontName(station.g_font_name);
            if (vb::Val(station.g_font_size) > 0)
                sadot[0]->setFontSize(station.g_font_size);
        }

        lbl_more_rows->setToolTip(GetCaption(QStringLiteral("lblMoreRowsToolTip"), QStringLiteral("שורות נוספות")));
        cmd_del_win->setToolTip(GetCaption(QStringLiteral("KeletCmdDelWinToolTip"), QStringLiteral("ביטול חלון")));
        cmd_ishur_win->setToolTip(GetCaption(QStringLiteral("KeletCmdIshurWinToolTip"), QStringLiteral("אישור חלון")));
        navigation->setCmdFirstToolTip(
            GetCaption(QStringLiteral("NavigationCmdFirstToolTip"), QStringLiteral("רשומה ראשונה")));
        navigation->setCmdLastToolTip(
            GetCaption(QStringLiteral("NavigationCmdLastToolTip"), QStringLiteral("רשומה אחרונה")));
        navigation->setCmdNewToolTip(GetCaption(QStringLiteral("NavigationCmdNewToolTip"), QStringLiteral("רשומה חדשה")));
        navigation->setCmdNextToolTip(
            GetCaption(QStringLiteral("NavigationCmdNextToolTip"), QStringLiteral("רשומה הבאה")));
        navigation->setCmdPrevToolTip(
            GetCaption(QStringLiteral("NavigationCmdPrevToolTip"), QStringLiteral("רשומה קודמת")));

        inputScreenState().sw_copy_line = false;
        foundation.sw_keep_hodaa = false;
        del_hodaa();
        // While this is off, Form_Resize does not rearrange the grid, the commands and the
        // navigation, so the sizing done during the load leaves them alone.
        state.sw_resize_allowed = false;
        flex_set_defaults(flex);
        initialization();

        window_details record = set_windows_details(session.open_win_def);
        // The name is padded or cut to 20 characters before it is registered. state.win_name takes
        // the same form, so comparing two such names needs no trimming, but comparing one with
        // plain text does.
        record.name = vb::Fixed(session.open_win_name, 20);
        state.prog_name = vb::Fixed(record.prog_name, 20);
        state.win_name = record.name;
        // The number returned is this window's key for the get_..._arr_window and
        // set_..._arr_window calls, so the name must be in the record before this line.
        win_num = ins_arr_window(record);

        BorderStyle = record.def_col31;
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->setWindowFlag(Qt::FramelessWindowHint, BorderStyle == 0);

        design_rect size{record.width, record.def_cols11_15, record.height, record.def_cols6_10};
        // A copy is handed over, so WinLogicSize keeps its value whatever the call does with its
        // argument.
        int16_t logicSize = WinLogicSize;
        set_dim_for_res(this, QVariant(0), size, logicSize);

        const QString style = vb::Trim(record.style);
        QString style2 = vb::Trim(record.style_2);
        // A window with both views needs one to open in. With style "both" and a blank style_2,
        // style2 becomes "zar" and the window opens as a grid.
        if (style == QLatin1String("both") && style2 != QLatin1String("zar") && style2 != QLatin1String("rahav"))
            style2 = QStringLiteral("zar");
        if (style == QLatin1String("rahav") || style == QLatin1String("zar"))
            state.sw_show = style;
        else if (style == QLatin1String("both"))
            state.sw_show = style2;

        // The first character alone decides the kind of screen. sw_show must be settled by now,
        // because a criteria screen takes CONSTR_Z in the grid and CONSTR_R in the form.
        const QString kind = record.sw_col78.left(1);
        if (kind == kYes) {
            const QString constr = state.sw_show == QLatin1String("zar")     ? QStringLiteral("CONSTR_Z")
                                   : state.sw_show == QLatin1String("rahav") ? QStringLiteral("CONSTR_R")
                                                                            : QString();
            // sw_constr is kept eight characters wide in each of these cases, which is why short
            // values are trimmed before they are compared. With neither view set it becomes eight
            // blanks, the same as no special kind.
            state.sw_constr = vb::Fixed(constr, 8);
        } else if (kind == QLatin1String("0") || kind == QLatin1String("1") || kind == QLatin1String("2")) {
            state.sw_constr = vb::Fixed(kind, 8);
            // Only these three kinds reach the shell; the others leave g_win_mode as the last such
            // window set it.
            shellState().g_win_mode = kind;
        } else if (kind == QStringLiteral("ט")) {
            // This letter marks the screen whose first field may be a rich text: Form_Resize looks
            // for it before sizing txt_sade_txt, and the form's record fill stops on it.
            state.sw_constr = vb::Fixed(kind, 8);
            rec_1->hide();
        } else {
            state.sw_constr = QString(8, QLatin1Char(' '));
        }

        flag_force_before_row = true;
        QPalette back = palette();
        back.setColor(QPalette::Window, vb::colorFromNumber(qint64(colour("vbWhite"))));
        setPalette(back);
        setAutoFillBackground(true);
        lbl_more_rows->setFrameShape(QFrame::NoFrame);
        // The report windows' tab strip shows its background again behind
        // the new window.
        if (frm_print_menu* printMenu = frm_print_menu::loaded(); printMenu && printMenu->PrntWinBkrnd->isHidden())
            printMenu->PrntWinBkrnd->show();

        // The test is made at each window's load, and connect_web_service clears the setting on
        // failure, so later windows do not try again while it stays off.
        if (station.sw_find_with_ws)
            connect_web_service();
        state.sw_keep_arrays_sized = false;

        // Coming to the front and leaving are seen in the main window's
        // child windows.
        if (VORIREV* main = VORIREV::loaded()) {
            // was_active_ limits Form_Deactivate to a real leaving: switches between two other
            // windows do not reach it, and it runs once per leaving. A null window, which Qt sends
            // when no child window is active any more, counts as leaving too.
            connect(main->mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
                if (window && window->widget() == this) {
                    was_active_ = true;
                } else if (was_active_) {
                    was_active_ = false;
                    Form_Deactivate();
                }
            });
            // The activation runs once the change of window is done, and only
            // when this screen is still the one in front: the host that opened
            // it may still be defining or showing it, and the screen left has
            // had its deactivation first.
            connect(
                main->mdi, &QMdiArea::subWindowActivated, this,
                [this, main](QMdiSubWindow* window) {
                    QMdiSubWindow* now = main->mdi->activeSubWindow();
                    if (window && window == now && now->widget() == this)
                        Form_Activate();
                },
                Qt::QueuedConnection);
        }
    }, true);
}

// Works in two stages. Steps 1 to 3 make the connection and share one recorded failure, which ends
// the method; steps 4 to 6 each log their own failure and do not depend on one another's success.
void kelet::connect_web_service() {
    FoundationState& foundation = foundationState();
    SessionState& session = sessionState();
    StationSettings& station = stationSettings();
    frm_tikshoret* link = frm_tikshoret::loaded();

    // From here on a failing statement is passed over and the load goes
    // on; the first failure of the connection is looked at once it is made.
    int number = 0;
    QString description;
    int line = 0;
    // Only a VbError is held back; another exception goes on to the caller. If steps 1 and 3 both
    // fail, step 1 is the one reported, since number is no longer 0 at the second.
    auto step = [&](int statement, const auto& run) {
        try {
            run();
        } catch (const vb::VbError& e) {
            if (number == 0) {
                number = e.number();
                description = e.description();
                line = statement;
            }
        }
    };
    // Stores the login as it stands after a service call, cut but not padded: a user name of 24
    // characters keeps its first 20, a password its first 10.
    auto keepLogin = [&](const QString& user, const QString& password) {
        session.login_user = user.left(20);
        session.login_password = password.left(10);
    };

    step(1, [&] {
        // Runs before the other steps because SetConnect reads g_dbase afterwards. Without the
        // communication form the error is recorded by step and reported below.
        if (session.g_dbase.isEmpty()) {
            if (!link)
                throw vb::VbError(vb::ObjectNotSet);
            bool testFirst = false;
            link->CheckWebServide(testFirst);
        }
    });
    step(2, [&] {
        // Local copies go to the call, so the station's settings stay as they are whatever it does
        // with its arguments.
        QString url = station.g_ws_url;
        bool sagur = station.sw_check_sagur;
        bool harshaot = station.sw_check_harshaot;
        ListWs->SetWsUrl(url, sagur, harshaot);
    });
    step(3, [&] {
        QString database = session.g_dbase, user = session.login_user, password = session.login_password;
        ListWs->SetConnect(database, user, password);
        // Reached only when SetConnect did not throw, so a failed connection leaves the session's
        // login unchanged. The database name is not stored back.
        keepLogin(user, password);
    });
    if (number != 0) {
        write_err_doc_line(number, description + QStringLiteral(" -->at kelet:Form_load, SetConnect, at Line no.") +
                                       QString::number(line));
        station.sw_find_with_ws = false;
        MsgBox(QStringLiteral("Web Service Error, Can not Active 'Fast FIND'...."));
        // The lookup fields and the links are not asked for after a failed connection, and
        // FrmtLinkBox stays hidden as it was made.
        return;
    }

    // Without the communication form both texts are empty, and the steps below still run with
    // them.
    const QString conc = link ? link->conc : QString();
    const QString hevra = link ? link->hevra : QString();
    // The lookup and link steps write their failures down and go on.
    auto logged = [&](int statement, const auto& run) {
        try {
            run();
        } catch (const vb::VbError& e) {
            write_err_doc_line(e.number(), e.description() + QStringLiteral(" -->at kelet:Form_load, at Line no.") +
                                               QString::number(statement));
        }
    };
    logged(4, [&] {
        bool withIturit = true;
        // The letters count anywhere in the name and in either case, so a window called
        // "dish_list" takes this branch as well.
        if (state.win_name.contains(QStringLiteral("SH"), Qt::CaseInsensitive))
            rs_iturit_fields = ListWs->GetShFieldsIturitSql(conc, hevra, session.login_user, session.g_help_kod_knisa,
                                                            inputScreenState().g_sheilta_key, withIturit);
        else
            rs_iturit_fields = ListWs->GetFieldsIturitSql(conc, hevra, Win4glFormat, withIturit);
    });
    logged(5, [&] {
        QString url = station.g_ws_url;
        FrmtLinkBox->SetWsUrl(url);
        QString user = session.login_user, password = session.login_password, database = session.g_dbase;
        QString c = conc, h = hevra, format = Win4glFormat, kod = WinKodFormat;
        const int links = FrmtLinkBox->FillLinks(user, password, database, c, h, format, kod);
        keepLogin(user, password);
        // With no links the box stays hidden. Otherwise its left edge is negative: a box 3000 wide
        // with a label strip of 300 is placed at -2700, which leaves the rightmost 300 in view.
        if (links >= 1) {
            // Docked at the window's left edge with only its label strip
            // showing.
            place::move(FrmtLinkBox, FrmtLinkBox->GetLblWidth() - place::width(FrmtLinkBox), 0,
                        place::width(FrmtLinkBox), place::windowHeight(this));
            FrmtLinkBox->show();
            FrmtLinkBox->raise();
        }
    });
    logged(6, [&] { UpdateLinkBoxFont(); });
    Q_UNUSED(foundation);
}

// --- Resizing ----------------------------------------------------------------------

void kelet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Sizes that arrive while the controls are still being made are dropped; Form_Resize needs the
    // registered window and its parts.
    if (!loaded_)
        return;
    // A size taken out of sight reaches the window just before it shows
    // again (its frame maximised or restored shows it afresh): it is laid
    // out once the window is back. The first showing is the host's layout.
    if (!isVisible() && shown_)
        resized_out_of_sight_ = true;
    // Called for a hidden window too, where Form_Resize returns at once; the flag set above is
    // what brings the layout back later.
    Form_Resize();
}

void kelet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    shown_ = true;
    if (loaded_ && resized_out_of_sight_) {
        // Cleared before the layout, so each showing makes up for earlier hidden sizes once. Qt
        // already reports the widget as visible in its show event, so Form_Resize does not turn
        // back.
        resized_out_of_sight_ = false;
        Form_Resize();
    }
}

// Compares the present size with the registered one and redoes only the side that changed, then
// registers the new value. A resize to the same size therefore moves neither the grid nor the
// commands.
void kelet::Form_Resize() {
    const StackScope trace(QStringLiteral("Form_Resize"));
    guarded(windowEventText("Form_Resize"), [&] {
        // The screen changing its own height lays nothing out again.
        if (!isVisible() || !state.sw_enable_resize)
            return;
        SetScroll_new();
        const int32_t W = place::windowWidth(this);
        const int32_t H = place::windowHeight(this);
        if (txt_sade_txt_old->isVisible()) {
            place::setHeight(txt_sade_txt_old, H - 400);
            place::setWidth(txt_sade_txt_old, W - 400);
        }
        // Both are read before anything below writes to the registry; read later, they would equal
        // W and H and no change would be seen.
        const int32_t registeredHeight = get_height_arr_window(win_num);
        const int32_t registeredWidth = get_width_arr_window(win_num);
        const QString& mode = state.sw_show;
        // txt_sade_txt is tested because it is null once Form_Unload has dropped it.
        const bool richText = vb::Trim(state.sw_constr) == QStringLiteral("ט") && arr_sade.contains(0) &&
                              isRichTextType(arr_sade[0].type) && txt_sade_txt;
        if (state.sw_resize_allowed && (mode == QLatin1String("zar") || mode == QLatin1String("rahav"))) {
            if (W != registeredWidth) {
                // A window 12000 wide gives the grid 11000. The width must be set before
                // cmd_ishur_win is placed, as that position is counted from it.
                state.flex_width = W - 1000;
                fit_grid_to_columns();
                place::setWidth(rec_1, W);
                set_width_arr_window(win_num, W);
                // Against the end of the grid's room, as the host's own
                // commands place it: the grid itself may end short of it.
                place::setLeft(cmd_ishur_win, state.flex_left + state.flex_width - place::width(cmd_ishur_win));
                // Counted from the button just placed, so the order matters: with cmd_ishur_win at
                // 10000 and this button 1200 wide, it lands at 8750, leaving a gap of 50.
                place::setLeft(cmd_del_win, place::left(cmd_ishur_win) - (place::width(cmd_del_win) + 50));
                if (richText)
                    place::move(txt_sade_txt, 0, place::top(txt_sade_txt), W - 200, place::height(txt_sade_txt));
            }
            if (H != registeredHeight) {
                if (mode == QLatin1String("zar")) {
                    // Leaves 600 between the grid and the navigation but never goes below 800: a
                    // navigation top of 5000 gives 4400, while 1000 would give 400 and is raised
                    // to 800.
                    state.flex_height = qMax<int32_t>(calc_navigation_top() - 600, 800);
                    place::setHeight(flex, state.flex_height);
                }
                if (richText)
                    place::setHeight(txt_sade_txt, H - 600);
                opt_sadot_resize();
                nihul_navigation();
                // A button that is hidden keeps its old top. One in view is raised as well, so
                // that the resized grid does not cover it.
                for (QPushButton* image : {cmd_ishur_win, cmd_del_win})
                    if (image->isVisible()) {
                        place::setTop(image, calc_navigation_top());
                        image->raise();
                    }
                set_height_arr_window(win_num, H);
                calc_TEN();
            }
            // Comes after the grid has its new size, since the label is placed by the grid.
            if (lbl_more_rows->isVisible())
                set_lbl_more_rows(*flex, *lbl_more_rows);
        }
        if ((mode == QLatin1String("rahav") || mode == QLatin1String("IDKUN")) && isEnabled() &&
            state.num_sadot_controls > 0) {
            // Starts at the current field, or at 1 when there is none. If 1 is hidden and 2
            // disabled, the focus goes to 3. The search ends at num_sadot without testing that
            // last field's enabled state, and a hidden one gets no focus.
            int16_t i = qMax<int16_t>(paging.curr_col_sade, 1);
            auto control = [&](int n) { return n < sadot.size() ? sadot[n] : nullptr; };
            while (i < state.num_sadot && (!control(i) || control(i)->isHidden() || !control(i)->isEnabled()))
                ++i;
            if (control(i) && !control(i)->isHidden() && isVisible())
                control(i)->setFocus();
        }
        place::setWidth(rec_1, W);
        // The height is registered even when the layout above was not allowed, while the width is
        // registered only there.
        set_height_arr_window(win_num, H);
        SetLinkBox();
    }, false);
}

// --- Leaving ---------------------------------------------------------------------

void kelet::Form_Deactivate() {
    const StackScope trace(QStringLiteral("Form_Deactivate"));
    guarded(windowEventText("Form_Deactivate"), [&] {
        ShellState& shell = shellState();
        // A name other than this window's means that window has refused to be left and is taking
        // the focus back. This one was in front only in passing, so it tidies a blank last row and
        // reports nothing.
        if (!shell.g_prev_win_name.isEmpty() && shell.g_prev_win_name != state.win_name) {
            if (check_blank_line(flex->Row(), QString()))
                back_to_last_row();
            return;
        }
        // What remains here is an empty name or this window's own; clearing it makes this leaving
        // count as a new one.
        shell.g_prev_win_name.clear();
        if (!isVisible())
            return;
        // A switch made by the host, or one made while a reply is awaited, is neither checked for
        // unsaved rows nor recorded.
        if (!windowRegistryState().sw_win_change_by_host && !sessionState().sw_wait_continue) {
            if (check_unsaved_lefted_row(true)) {
                // The registry index of a window is also its place in loadedForms(), so the two
                // lists must be kept in step.
                const int16_t position = get_index_arr_window(state.win_name);
                if (auto* form = qobject_cast<QWidget*>(loadedForms().at(position)))
                    form->setFocus();
                // Left for the window that came in front: its own Form_Deactivate finds this name
                // and returns early.
                shell.g_prev_win_name = state.win_name;
            } else {
                // The key starts as "1", so record 1 is reported if get_details_to_send leaves it
                // unchanged.
                QString key = QStringLiteral("1"), mode;
                get_details_to_send(key, mode);
                // The window left, for the next screen's PASS_WIN; the
                // window entered is the activation's to write, and it
                // reports the switch only while none is on record.
                shell.g_deactive_win_name = state.win_name;
                shell.g_deactive_prog_name = state.prog_name;
                shell.g_deactive_rec = int32_t(vb::Val(key));
                del_hodaa();
            }
        }
        // Done whether the leaving was recorded or refused, and still raised when the method ends;
        // only the early returns above skip it.
        state.sw_flex_busy = true;
        if (txt_sade_txt)
            txt_sade_txt->setProperty("HighLight", true);
    }, true);
}

// --- Emptying the grid ------------------------------------------------------------

void kelet::set_arr_natun_to_null() {
    const StackScope trace(QStringLiteral("set_arr_natun_to_null"));
    guarded(QStringLiteral("set_arr_natun_to_null"), [&] {
        // Cutting the rows does not empty the record row that remains, so the loop below blanks
        // its cells and resets their colour, which may be left from the old record.
        flex->setRows(2);
        paging.num_row_key = 0;
        // Column 0 and one column past the fields are included, within the grid's width: 5 fields
        // in 10 columns clear 0 to 6, in 4 columns 0 to 3.
        const int last = qMin(state.num_sadot + 1, flex->Cols() - 1);
        for (int c = 0; c <= last; ++c) {
            flex->setCellForeColor(kelet_grid::kFirstRecordRow, c, QColor(Qt::black));
            flex->setTextMatrix(kelet_grid::kFirstRecordRow, c, QString());
        }
        // Has to follow the loop, which would wipe whatever had been written to the row.
        set_num_row_to_curr_row(kelet_grid::kFirstRecordRow, QStringLiteral("ADD"));
        show_records(QStringLiteral("UP_OFFSET"), QStringLiteral("1"), QString(), QString());
        // The remembered text belongs to a record that is no longer in the grid.
        rows.cell_text_at_entry.clear();
    }, true);
}

// --- Closing -----------------------------------------------------------------------

void kelet::closeEvent(QCloseEvent* event) {
    // Form_Unload answers through this number: anything but 0 keeps the window open. It starts at
    // 0, so a path that sets nothing lets the window close.
    int16_t cancel = 0;
    Form_Unload(cancel);
    if (cancel != 0)
        event->ignore();
    else
        event->accept();
}

void kelet::Form_Unload(int16_t& Cancel) {
    const StackScope trace(QStringLiteral("Form_Unload"));
    guarded(windowEventText("Form_Unload"), [&] {
        FoundationState& foundation = foundationState();
        SessionState& session = sessionState();
        VORIREV* main = VORIREV::loaded();
        // The caption must not be empty, or an empty buffer would match it and block every close.
        if (main && !foundation.g_takalat_menu_caption.isEmpty() &&
            main->f_buffer->text() == foundation.g_takalat_menu_caption) {
            Cancel = 1;
            tipul_vb_err(0, QString(), QStringLiteral("Takalat_4gl"), true);
            return;
        }
        // Under a modal window, a close is refused without a message when the host's caption
        // differs from the window's name. Both are trimmed because the name is padded.
        if (isVisible() && main && qobject_cast<kelet*>(main->ActiveForm()) && windowRegistryState().sw_modaly_win &&
            vb::Trim(WindowCaptionFrom4gl) != vb::Trim(state.win_name)) {
            Cancel = 1;
            return;
        }
        // The host's own close passes over the window's "no closing" mark, but the criteria view
        // refuses the close in either case.
        if ((get_sw_close_win(win_num) == kNo && !session.sw_close_by_host) ||
            state.sw_show == QLatin1String("criteria")) {
            Cancel = 1;
            return;
        }
        // The document archive's context belongs to the entry's main screen.
        if (win_num == 1)
            ClearDigitalArchiveContext();
        ipus_active_deactive_parms();
        inputScreenState().sw_kelet_unloaded = true;
        if (!session.sw_close_by_host) {
            // Set before the checks that follow, so the window also stays when the row is unsaved
            // or the communication form is missing.
            Cancel = 1;
            // The host is not asked to close while the row is unsaved.
            if (unsaved_lefted_row())
                return;
            frm_tikshoret* link = frm_tikshoret::loaded();
            if (!link)
                throw vb::VbError(vb::ObjectNotSet);
            link->send_data(QStringLiteral("CLOSE_WIN"), QString(), QString(), QString(), vb::Fixed(state.win_name, 20),
                            false);
        } else {
            unload_elements(QStringLiteral("unload_form"), 1);
            // The permission is used up by this close; left on, the user's next close would be
            // taken for the host's.
            session.sw_close_by_host = false;
        }
        shellState().g_toolbar_win_name.clear();
        // Reached both when the host was asked and when it closes the window. deleteLater lets
        // events already under way finish, and the null pointer is what Form_Resize and
        // Form_Deactivate test for.
        if (txt_sade_txt) {
            txt_sade_txt->hide();
            txt_sade_txt->deleteLater();
            txt_sade_txt = nullptr;
        }
    }, true);
}

// The navigation sits directly above txt_curr_text when that is showing, otherwise 600 above the
// window's bottom. With a navigation 300 high, a text line at 7000 gives 6700; without it, a
// window 8000 high gives 7100.
int32_t kelet::calc_navigation_top() {
    const int32_t h = place::height(navigation);
    if (txt_curr_text->isVisible())
        return place::top(txt_curr_text) - h;
    return place::windowHeight(this) - h - 600;
}

} // namespace veltra
