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

    // --- What the session's host dialogue calls on the screen ---------------
    // The least the screen does for the session's held actions, focus moves
    // and fault report until its editing and dialogue are built; each is
    // virtual so the screen's own behaviour takes its place.

    // The window's extra details from its OPEN_WIN (data columns 500-549).
    QString WindowExtraDetails;
    // Set by the session before a host-driven focus move.
    bool flag_force_before_row = false;
    bool flag_back_to_empty_row = false;
    // While false, a held focus opens the analysis the window mode names.
    bool t_flag_next_show = false;

    // The next focus move sends no BEFORE for the field.
    virtual void set_t_focus_no_before(bool value);
    // A host-driven focus: field, object number, data, two reserved texts
    // and the row (a header or row text).
    virtual void tipul_focus(const QString& a1, const QString& a2, const QString& a3, const QString& a4,
                             const QString& a5, const QString& a6);
    // A key the host asked for, replayed at its CONTINUE.
    virtual void press_key(const QString& obj, const QString& obj_num, const QString& data);
    // Puts the focus back after a row command that waited for the host.
    virtual void bizua_delays_actions(const QString& op);
    virtual void send_ishur_win();
    virtual void call_print(const QString& obj);
    virtual void open_pivote_table(const QString& obj);
    virtual void open_data_operation(const QString& obj);
    virtual void ipus_flag_back_to_empty_row();
    virtual void tipul_key_list_parms();
    // True when the row being left is changed, unsaved and kept.
    virtual bool check_unsaved_lefted_row(bool ask);
    // The current row is the screen's blank new row.
    virtual bool get_sw_blank_line();
    // The query-parameters window's values for the pre-operation command.
    virtual void set_parm_sh_operation_value();
    // The field number of a form field's index, the first field from n that
    // can take the focus, and a focus move without events.
    virtual int16_t idx_2_sade(int16_t index);
    virtual int16_t find_first_sade_to_focus(int16_t& n);
    virtual void focuse_fictive(int32_t row, int32_t col);
    // The text of the window and its current record, for the fault report.
    virtual QString get_curr_record_data_to_err_window();
};

} // namespace veltra
