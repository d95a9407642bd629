#pragma once
// The client's own text-order conversion (maintenance module), beside the
// helper object's FixTeur family. FixTeur_kelet, used on input-screen
// values and captions, host messages, the menu tree, report lines and query
// texts, keeps Hebrew characters in place and reverses the left-to-right
// parts, keeping a multi-word Latin phrase together and treating most
// punctuation as part of the Latin or number run around it. FixTeur_for_doch
// reverses the Hebrew runs of report texts with in-band tags and marks the
// rest. Both are one half of the conversion: callers that need the whole
// turn between visual and reading order reverse the result afterwards.

#include <QString>
#include <QVariant>

namespace veltra {

// The converted text; without leading and trailing blanks when trim is set.
QString FixTeur_kelet(const QVariant& text, bool trim);

// Trims the caller's text in place, then converts it.
QString FixTeur_for_doch(QString& text);

} // namespace veltra
