#pragma once
// The alignment of the screen's multi-line plain boxes (the text window's
// box and the note box): left or right, and the reading order with it.

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>

namespace veltra {

inline void alignPlainBox(QPlainTextEdit* box, bool right) {
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
    option.setTextDirection(right ? Qt::RightToLeft : Qt::LeftToRight);
    box->document()->setDefaultTextOption(option);
    box->setLayoutDirection(right ? Qt::RightToLeft : Qt::LeftToRight);
}

inline bool plainBoxAlignedRight(const QPlainTextEdit* box) {
    return box->document()->defaultTextOption().alignment() & Qt::AlignRight;
}

} // namespace veltra
