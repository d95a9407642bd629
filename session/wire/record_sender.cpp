/*
 * Builds the line from the real record, reports to an observer if one is set, and writes last, so
 * the observer hears of a record even when its write throws.
 */
#include "wire/record_sender.h"

#include "wire/outgoing_record.h"

namespace veltra::wire {

RecordSender::RecordSender(Write write) : write_(std::move(write)) {}

void RecordSender::send(const host_record& record, QStringView header, QStringView version, bool login,
                        bool masked) {
    const QString line = outgoing_record(record, header, version);
    if (observer_) {
        if (masked) {
            host_record shown = record;
            // Only the copy is blanked, one space per character; line already holds the real DATA.
            shown.DATA = QString(record.DATA.size(), u' ');
            observer_->recordSent(loggedLine(shown, outgoing_record(shown, header, version), login));
        } else {
            observer_->recordSent(loggedLine(record, line, login));
        }
    }
    write_(outgoingBytes(line));
}

} // namespace veltra::wire
