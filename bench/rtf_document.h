#pragma once
// The 1 MB RTF document of the rich-text benchmarks: Hebrew paragraphs with
// bold, colour and size changes, as the input screen's text windows and
// reports carry them.

#include "richtext/rtf_writer.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace veltra::bench {

inline QString megabyteDocument() {
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat plain, bold, red;
    bold.setFontWeight(QFont::Bold);
    red.setForeground(QColor(200, 0, 0));
    red.setFontPointSize(14);
    const QString words = QString::fromUtf8("שורה של טקסט בעברית עם מספר 12345 ");
    QString rtf;
    while (rtf.size() < 1024 * 1024) {
        for (int i = 0; i < 200; ++i) {
            c.insertBlock();
            c.insertText(words, plain);
            c.insertText(QString::fromUtf8("מודגש "), bold);
            c.insertText(words, plain);
            c.insertText(QString::fromUtf8("אדום"), red);
            c.insertText(QStringLiteral(" Latin words."), plain);
        }
        rtf = richtext::writeRtf(doc);
    }
    return rtf;
}

} // namespace veltra::bench
