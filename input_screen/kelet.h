#pragma once
// The input screen: one window of the host, a child of the main window,
// registered in the window table under its window number. These are the
// members the rest of the client calls on it: its host window name, the
// host's lock on the current row, the control that has the focus, its hidden
// key catcher and the keyboard window's answer; for the main window's
// command state and tab strip its display mode, the rows asked for, its
// record-navigation control and window buttons, its unsaved-row check and
// the names and header values it sends with; the date formatting of the
// criteria check. A field of the field array
// "sadot" carries its index in the property "Index"; the grid "flex" gives
// its current row in the property "Row".

#include <QString>
#include <QWidget>
#include <cstdint>

class QIODevice;
class QLineEdit;
class QPushButton;
class navigation;

namespace veltra::grid {
class FlexGrid;
}

namespace veltra {

class kelet : public QWidget {
    Q_OBJECT
public:
    explicit kelet(QWidget* parent = nullptr);
    ~kelet() override;

    // The main window's active child, called as an input screen: run-time
    // error 91 without a main window or a child, 438 when the child is
    // another kind of window.
    static kelet& active();

    // The window number the window table gave the screen.
    int16_t win_num = 0;
    // The host's name of the window (the object of its OPEN_WIN record).
    QString WindowCaptionFrom4gl;
    // The host holds the current row locked.
    bool sw_locked_row = false;
    bool get_sw_locked_row() const { return sw_locked_row; }
    // How many rows the next retrieval asks for.
    QString t_num_rec_to_show;
    // 2 while a host show is open whose further rows can be asked for.
    int16_t show_state = 0;
    // The display mode: "zar" (rows), "rahav" (form), "criteria", "IDKUN".
    QString sw_show = QStringLiteral("zar");
    // The more-rows mark of the grid's first column.
    bool more_rows_mark = false;

    // The hidden key catcher that takes keys typed while the host works.
    QLineEdit* txtMax;
    ::navigation* navigation;
    QPushButton* cmd_ishur_win;
    QPushButton* cmd_del_win;

    // The control of the screen that has (or last had) the focus.
    QWidget* ActiveControl() const;
    // The focus goes back to the field that last had it.
    virtual void back_to_last_sade();

    // The on-screen keyboard's text: it goes into the field that has the
    // focus, and Enter is pressed there.
    void after_iturit_win(const QString& w_text);

    virtual QString get_sw_show() const { return sw_show; }
    // The navigation control shown for the yes letter, hidden otherwise.
    virtual void visible_navigation(const QString& letter);
    // "ל" puts the more-rows mark while the show command is on and the
    // screen is not in bulk update; "כ" clears it outside criteria entry and
    // bulk update.
    virtual void dell_simun_more_rows(const QString& letter);
    // The navigation commands for the current record.
    virtual void enabled_prev_next_command();
    // The command state of the screen's window and display mode.
    virtual void design_curr_win();
    // The screen's activation: after a modal window closed the other windows
    // get their own enabled state back; the screen becomes the window table's
    // active window and the commands follow its window.
    virtual void Form_Activate();
    // True when a changed row was left unsaved and the user was taken back.
    virtual bool unsaved_lefted_row();
    // The window and program names, 20 characters each.
    virtual void get_curr_prog_and_win_name(QString& win_name, QString& prog_name);
    virtual QString get_active_win_name();
    // The name of the field that has the focus.
    virtual QString get_curr_sade_name();
    // The current row's key (8; "1" when none is given) and the view mode
    // (10) for the host header.
    virtual void get_details_to_send(QString& key, QString& mode) const;

    // The value of the named field on the current record; the session's
    // names HEVRA, CONC, SHANA, USER and PROGNAME (in any letter case, blanks
    // around them ignored) give the session's values. A name the screen has
    // no field of gives an empty text.
    virtual QString GetFieldData(const QString& name);

    // Tells the host an operation of the screen with the screen's header
    // (window and program names, row key, view mode).
    Q_INVOKABLE virtual void send_op(const QString& op);

    // The grid of the screen's records; column 0 keeps each row's key.
    grid::FlexGrid* flex;
    // How many of the fields are the frozen key columns.
    int16_t t_num_frez_cols = 0;
    // The grid column of field i (fields from 1).
    virtual int16_t calc_col(int16_t& i);
    // The records in the grid.
    virtual int16_t count_records();
    // Fills the column chooser for the grid g_cols_to_select_caller names.
    Q_INVOKABLE virtual void fill_frm_cols_to_select();

    // Formats the value in place for the field type and its display format
    // (26 characters, blank-padded; blank means none). Dates (7, 263) are
    // checked and written in their picture; other types are left as they
    // are. The caller's name tells who asks.
    void tipul_format(const QString& w_type, const QString& w_format, QString& value, const QString& w_came_from);

    // --- What the main window's commands call ---------------------------------
    // The screen's editing, criteria, tools and exports arrive with their
    // own work; until then each does the least: the host operations among
    // them go to the host with the screen's header, the rest change nothing.

    // Row commands.
    virtual void undo_row();
    virtual void new_record();
    virtual void sof_shura(const QString& caller);
    virtual void pre_copy_line(const QString& which);
    virtual void copy_field(bool press_enter);
    virtual void copy_field_at_curr_record(bool press_enter);
    virtual void prev_sade();
    virtual void next_sade();
    virtual void set_sade_mizkar_or_not();
    // True when the row is to be deleted at the host; false when a blank row
    // was only taken away here.
    virtual bool before_send_del();
    // True when the current record holds no data.
    virtual bool check_if_curr_rec_is_empty();
    // Criteria and long update.
    virtual void criterion(bool from_toolbar = false);
    virtual void showLastCriteria();
    // False when every criteria value is acceptable.
    virtual bool check_all_val_before_make_where_st();
    virtual void make_where_st();
    virtual void ask_more_rows();
    virtual void back_to_original_screen(const QString& kind, const QString& text);
    virtual void show_idkun_orech();
    virtual void after_idkun_orech();
    // Views and tools.
    virtual void zar_rahav();
    virtual void nihul_curr_text();
    virtual void auto_size_cols();
    virtual void present_window_details();
    virtual void open_frm_sort();
    virtual void sort_asc_desc(const QString& direction);
    virtual void cancel_hide_cols();
    virtual void hide_col();
    virtual void locked_col();
    virtual void cancel_locked_col();
    virtual void flex_frez_cols();
    virtual void flex_frez_rows();
    virtual void flex_cancel_frez_cols();
    virtual void flex_cancel_frez_rows();
    virtual void open_frm_graph();
    virtual void calc_column();
    virtual void iturit_auto();
    virtual void set_cal(int16_t& field_index);
    // Host requests built by the screen; send_op with the object the
    // operation is about.
    virtual void send_op(const QString& op, const QString& obj);
    virtual void Iturit(const QString& kind);
    virtual void send_ishur_win();
    virtual void open_win_kod_peula();
    // Appends the screen's description to the open screen description file.
    virtual void add_to_screen_z2u_file(QIODevice& file);
};

} // namespace veltra
