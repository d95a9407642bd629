// Rich text flowed into the page document: each paragraph laid out between
// the margins in reading order, line by line, onto a new page when a line
// would pass the bottom margin.

#include "print/page_document.h"

#include "print/page_document_state.h"
#include "print/twips_font.h"
#include "richtext/rtf_reader.h"

#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace veltra::print {

class RtfFlow {
public:
    static void flow(PageDocument& doc, const QString& rtf);
};

namespace {

uint32_t windowsColor(const QTextCharFormat& format) {
    // Text without a colour of its own is black. Otherwise red goes into the low byte, so red 255
    // with green 128 gives 0x80FF.
    if (!format.hasProperty(QTextFormat::ForegroundBrush))
        return 0;
    const QColor c = format.foreground().color();
    return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
}

} // namespace

// Reads the rich text into a temporary document, lays out each of its blocks separately and copies
// the pieces of each line to the page as text runs. The vertical position is tracked here in y,
// since the layout only breaks lines and gives their measures.
void RtfFlow::flow(PageDocument& doc, const QString& rtf) {
    QTextDocument text;
    richtext::loadRtf(text, QStringView(rtf));
    const double left = doc.MarginLeft;
    // At least one twip, so lines still get a positive width when the margins take up the whole
    // page.
    const double width = std::max(1.0, doc.PageWidth() - doc.MarginLeft - doc.MarginRight);
    double y = doc.CurrentY;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        const QString paragraph = block.text();
        QList<QTextLayout::FormatRange> ranges;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextLayout::FormatRange range;
            // Fragment positions count from the start of the document, layout ranges from the
            // start of the paragraph: position 25 in a block starting at 20 becomes 5.
            range.start = fragment.position() - block.position();
            range.length = fragment.length();
            range.format = fragment.charFormat();
            // The layout has to measure in the same twips fonts the runs are drawn in, or line
            // breaks and widths would not match the page.
            range.format.setFont(twipsFont(fragment.charFormat().font()));
            ranges << range;
        }
        QTextLayout layout(paragraph, twipsFont(block.charFormat().font()));
        layout.setFormats(ranges);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(block.blockFormat().layoutDirection() == Qt::RightToLeft ? Qt::RightToLeft
                                                                                          : Qt::LeftToRight);
        // Swaps left and right for a right-to-left paragraph, unless its alignment is marked
        // absolute.
        option.setAlignment(QStyle::visualAlignment(option.textDirection(), block.blockFormat().alignment()));
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            // With the limit at 15000, a line of 240 at 14800 would end at 15040 and moves to a
            // new page. A line already at the top margin is drawn even if it is too tall, as
            // another page would give it no more room.
            if (y + line.height() > doc.PageHeight() - doc.MarginBottom && y > doc.MarginTop) {
                doc.NewPage();
                y = doc.MarginTop;
            }
            const int lineEnd = line.textStart() + line.textLength();
            bool drew = false;
            for (const QTextLayout::FormatRange& range : ranges) {
                // The part of the format range on this line: a range from 5 to 20 on a line from
                // 12 to 30 gives 12 to 20.
                const int start = std::max(range.start, line.textStart());
                const int end = std::min(range.start + range.length, lineEnd);
                if (start >= end)
                    continue;
                const double x1 = line.cursorToX(start);
                const double x2 = line.cursorToX(end);
                TextRun run;
                run.text = paragraph.mid(start, end - start);
                run.font = doc.d_->fonts.numberOf(range.format.font());
                run.color = windowsColor(range.format);
                run.stored = false;
                // In right-to-left text the end lies left of the start, hence the absolute width
                // here and the smaller x as the origin.
                run.width = std::abs(x2 - x1);
                run.origin = QPointF(left + std::min(x1, x2), y + line.ascent());
                const QRectF area(run.origin.x(), y, run.width, line.height());
                doc.d_->add(doc, run, area);
                drew = true;
            }
            if (!drew)
                doc.d_->target(doc); // an empty paragraph still takes its line
            y += line.height();
        }
    }
    doc.CurrentY = y;
}

void PageDocument::InsertRtf(const QString& rtf) { RtfFlow::flow(*this, rtf); }

} // namespace veltra::print
