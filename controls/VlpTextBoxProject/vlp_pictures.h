#pragma once
// The edit field's pictures, by their resource numbers: 101 a dark-blue
// magnifying glass (auto-complete fields), 102 a pale-blue one (lookup
// lists), both 16 × 16 pixels; 103 a calendar page of 24 × 21 (dates).

#include <QPixmap>

namespace veltra::vlp {

inline constexpr int kAutoCompletePicture = 101;
inline constexpr int kLookupPicture = 102;
inline constexpr int kDatePicture = 103;

// The picture of that number; a null picture for any other number.
QPixmap picture(int number);
// Which of the three a picture is (0 for none of them): pictures are made
// once, so the one shown is the one made.
int pictureNumber(const QPixmap& shown);

} // namespace veltra::vlp
