#pragma once
// The input screen window (kelet). Other parts of the client reach the
// screen the user works in through active() and call its public members.

#include <QString>
#include <QWidget>

namespace veltra {

class kelet : public QWidget {
    Q_OBJECT
public:
    explicit kelet(QWidget* parent = nullptr);

    // The input screen the user works in: the active child of the main
    // window's document area, or the active window itself; nullptr when
    // the user works in no input screen.
    static kelet* active();

    // Formats the value in place for the field type and its display format
    // (26 characters, blank-padded; blank means none). Dates (7, 263) are
    // checked and written in their picture; other types are left as they
    // are. The caller's name tells who asks.
    void tipul_format(const QString& w_type, const QString& w_format, QString& value, const QString& w_came_from);
};

} // namespace veltra
