// RTF from outside (a rich-text field's value, an attached file): read into
// a document, written back, and the writing read again. The written form of
// a document must read back to the same text.

#include "fuzz_support.h"

#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"

#include <QTextDocument>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    veltra::fuzz::application();
    QTextDocument doc;
    veltra::richtext::loadRtf(doc, QByteArrayView(veltra::fuzz::bytesOf(data, size)));
    const QString written = veltra::richtext::writeRtf(doc);
    QTextDocument again;
    veltra::richtext::loadRtf(again, QStringView(written));
    if (again.toPlainText() != doc.toPlainText())
        std::abort(); // what the writer keeps must read back as it was
    (void)veltra::richtext::readRtfPage(written);
    return 0;
}
