#pragma once
// The input screen window, as far as the foundation's message paths and
// small windows reach it: its host window name, the host's lock on the
// current row, the control that has the focus, its hidden key catcher, the
// keyboard window's answer, the row details of the host header and the
// date formatting of the criteria check. A field
// of the field array "sadot" carries its index in the property "Index"; the
// grid "flex" gives its current row in the property "Row".

#include <QString>
#include <QWidget>

class QLineEdit;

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

    // The host's name of the window (the object of its OPEN_WIN record).
    QString WindowCaptionFrom4gl;
    // The host holds the current row locked.
    bool sw_locked_row = false;
    bool get_sw_locked_row() const { return sw_locked_row; }

    // The hidden key catcher that takes keys typed while the host works.
    QLineEdit* txtMax;

    // The control of the screen that has (or last had) the focus.
    QWidget* ActiveControl() const;

    // The on-screen keyboard's text: it goes into the field that has the
    // focus, and Enter is pressed there.
    void after_iturit_win(const QString& w_text);

    // The current row's key (8) and mode (10) for the host header.
    void get_details_to_send(QString& key, QString& mode) const;

    // Formats the value in place for the field type and its display format
    // (26 characters, blank-padded; blank means none). Dates (7, 263) are
    // checked and written in their picture; other types are left as they
    // are. The caller's name tells who asks.
    void tipul_format(const QString& w_type, const QString& w_format, QString& value, const QString& w_came_from);
};

} // namespace veltra
