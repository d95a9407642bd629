#pragma once
// How wide a text of digits can be in a font, without shaping the text: the
// digits' own advances and, for each pair of neighbours, what the font adds
// to them when they stand together (its kerning), each measured once. A
// column of record numbers is fitted by shaping only the numbers that may be
// wider than the widest found so far.

#include <QFont>
#include <QStringView>

#include <array>
#include <optional>

namespace veltra::grid {

class DigitTextBound {
public:
    explicit DigitTextBound(const QFont& font) : font_(font) {}

    // A width in pixels no text of these characters shaped in the font
    // exceeds; none when the text is empty or holds anything but the
    // digits 0 to 9.
    std::optional<int> of(QStringView text);

private:
    void measure();

    QFont font_;
    bool measured_ = false;
    std::array<qreal, 10> single_{};
    // What a pair adds beyond its two digits' advances, never less than 0.
    std::array<std::array<qreal, 10>, 10> pairExtra_{};
};

} // namespace veltra::grid
