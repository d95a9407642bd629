#pragma once
// The blank-run codec of host records: every maximal run of three or more
// blanks is written as "~", the run's length and "~". The helper object, the
// session's send and receive paths and the socket control all use this one
// codec (the receive path reads the codes from the wire's bytes through the
// same walk, z2u_func/blank_run_codes.h). Both directions are linear.

#include <QString>
#include <QStringView>

namespace veltra::z2u {

QString compactBlankRuns(QStringView text);
// The same, with each blank that stays (one or two together) written as
// `blank`: the send path's blank substitute, in the same pass.
QString compactBlankRuns(QStringView text, QChar blank);

// A part between tildes that is a plain run of digits expands to that many
// blanks; anything else stays as written. A text that begins with a code
// ("~3~abc") keeps it unexpanded: records never begin with blanks.
// Runs longer than kMaxExpandedRun are not codes the compactor can have
// written into a record and stay literal; the receive path also bounds the
// whole record.
QString expandBlankRuns(QStringView text);

} // namespace veltra::z2u
