#pragma once
// The password rule of the login and the scrambled form the login record
// carries. The host applies the same scramble to the stored password and
// compares, so this is the one place it is defined. Neither the password
// nor its scrambled form is ever logged.

#include <QString>

namespace veltra::z2u {

// The password when it has more than 5 characters, each a Latin letter or a
// digit; an empty text otherwise. Not trimmed.
QString passwordIfAllowed(const QString& password);

// The 10-character scrambled form of the trimmed password: an empty text for
// 5 characters or fewer, 10 blanks when one of the first 10 characters is
// not a Latin letter or digit; blanks after a password shorter than 10.
QString scrambledPassword(const QString& password);

} // namespace veltra::z2u
