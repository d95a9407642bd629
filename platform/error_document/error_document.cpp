/*
 * Keeps one process-wide writer and sends each record to it, or to qWarning() while none is
 * installed.
 */
#include "error_document.h"

#include <QtGlobal>

namespace veltra::error_document {

namespace {
Writer& writer() {
    static Writer w;
    return w;
}
} // namespace

void setWriter(Writer w) { writer() = std::move(w); }

void write(int number, const QString& text) {
    if (writer())
        writer()(number, text);
    else
        qWarning("%d %s", number, qPrintable(text));
}

} // namespace veltra::error_document
