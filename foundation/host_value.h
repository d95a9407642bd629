#pragma once
// The values a host record carries as text (a field number, a colour, a
// count), converted and checked before a handler uses any of them. A value
// that does not convert refuses the whole record: the record is written to
// the error document under its operation, nothing of it is applied, and the
// session goes on. A record the host sent wrong is the host's fault, not the
// client's, so it never reaches the program fault window.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <exception>
#include <utility>

namespace veltra::host_value {

// Thrown by a checked conversion; names the value and why it was refused.
class Refused : public std::exception {
public:
    explicit Refused(QString why);
    const QString& why() const { return why_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    QString why_;
    QByteArray what_;
};

// A whole number in [low, high], blanks around it allowed.
int wholeNumber(const QString& text, int low, int high, const char* what);

// The number of one of the screen's fields, 1 to fields.
int16_t fieldNumber(const QString& text, int fields);

// True when the text is a whole number, but no number of a field from 1 to
// fields: a display command for a field the screen does not have, which
// does nothing (a text that is no number at all is refused as above).
bool fieldOutsideTable(const QString& text, int fields);

// The two colours of a display prefix (the background in columns 1-9, the
// text in 10-18) checked as the screen later reads them: each blank for
// none, or three parts of three columns (red, green, blue) that are whole
// numbers up to 255; a part below 0 is no colour, as the host writes it.
// Costs no allocation, so a stream of rows can have every prefix checked.
void checkDisplayColours(QStringView prefix);

// Writes the refusal of the record to the error document.
void refuseRecord(const QString& op, const QString& obj, const QString& obj_num, const QString& data,
                  const Refused& refused);

// The handler of one host record, made ready for the record's guard: a value
// it finds that does not convert refuses the record, which then counts as
// handled (the host's acknowledgement went out on arrival). `shownData`
// gives the record's data as it may be written down (a hidden field's value
// blank), asked only when a record is refused.
template <class ShownData, class Handler>
auto refusing(const QString& op, const QString& obj, const QString& obj_num, ShownData&& shownData, bool& handled,
              Handler&& handler) {
    return [&, handler = std::forward<Handler>(handler)]() mutable {
        try {
            handler();
        } catch (const Refused& refused) {
            refuseRecord(op, obj, obj_num, shownData(), refused);
            handled = true;
        }
    };
}

} // namespace veltra::host_value
