#pragma once
// The optional components the client works with: whether one can be made at
// all before an action needs it, and the formula parser made at start.

#include <QObject>
#include <QString>
#include <memory>

namespace veltra {

// True when the component behind the key (FAX, EXCEL, WORD, INFOCARD,
// STMTPEEK, SPOOLCOPY, ORDERPICK, EXPRFIELD, CHARTPANE, MODEMCALL, DATEPAD)
// can be made, or when the key names none. A component that is not
// installed is told on the message line ("no_app" with the key) and gives
// false.
bool sw_create_object(const QString& key);

// The component of a key made after the check above; nullptr when the
// check answered no (the user was told) or the key names no component.
std::unique_ptr<QObject> create_checked_object(const QString& key);

// Makes the formula parser with its angles in degrees; without it
// (sw_math_parser_ok false) formula fields work without formulas.
void CreateMathParser();

} // namespace veltra
