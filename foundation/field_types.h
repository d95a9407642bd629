#pragma once
// The host's column type codes as the client's rules test them. A type
// arrives as a number or as its text (blank-padded in records); both are
// compared by value.

#include <QVariant>
#include <initializer_list>

namespace veltra {

// The type code's value; false when the type is no number.
bool fieldTypeCode(const QVariant& type, double* code);

// True when the type is one of the codes.
bool isFieldType(const QVariant& type, std::initializer_list<int> codes);

// Numbers (with NOT NULL: 261) and dates (263).
inline bool isNumericFieldType(const QVariant& type) { return isFieldType(type, {1, 5, 261}); }
inline bool isDateFieldType(const QVariant& type) { return isFieldType(type, {7, 263}); }
// Hebrew texts, whose order differs between the grid and reading.
inline bool isHebrewTextFieldType(const QVariant& type) { return isFieldType(type, {141, 384, 128, 14, 999}); }
// Passwords: the grid masks them, and their values go nowhere else.
inline bool isMaskedFieldType(const QVariant& type) { return isFieldType(type, {503}); }

} // namespace veltra
