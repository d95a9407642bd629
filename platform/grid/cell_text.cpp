#include "cell_text.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace veltra::grid {

namespace {

bool latinLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool digit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool hebrewLetter(char16_t c) { return c >= 0x05D0 && c <= 0x05EA; }

} // namespace

CellText::Order CellText::plainOrder(const QString& text, Qt::LayoutDirection direction) {
    if (text.isEmpty())
        return Order::NeedsLayout;
    const char16_t first = text.front().unicode(), last = text.back().unicode();
    bool hebrew = false, latin = false, digits = false;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (hebrewLetter(c))
            hebrew = true;
        else if (latinLetter(c))
            latin = true;
        else if (digit(c))
            digits = true;
        else if (c < 0x20 || c > 0x7E)
            return Order::NeedsLayout; // ASCII blanks and punctuation pass
    }
    if (hebrew) {
        // Hebrew letters with blanks between them form one right-to-left run.
        if (latin || digits || !hebrewLetter(first) || !hebrewLetter(last))
            return Order::NeedsLayout;
        for (QChar ch : text)
            if (!hebrewLetter(ch.unicode()) && ch != QLatin1Char(' '))
                return Order::NeedsLayout;
        return Order::Reversed;
    }
    if (direction == Qt::LeftToRight)
        return Order::Logical;
    // In a right-to-left paragraph a Latin text reads as written when it
    // starts with a letter (digits after it join the letters) and ends with
    // a letter or digit; a number when it is digits with separators inside.
    if (latinLetter(first) && (latinLetter(last) || digit(last)))
        return Order::Logical;
    if (!latin && digit(first) && digit(last)) {
        for (QChar ch : text)
            if (!digit(ch.unicode()) && ch != QLatin1Char('.') && ch != QLatin1Char(','))
                return Order::NeedsLayout;
        return Order::Logical;
    }
    return Order::NeedsLayout;
}

bool CellText::plainGlyphs(const QString& text, const QFont& font, Qt::LayoutDirection direction) {
    const Order order = plainOrder(text, direction);
    if (order == Order::NeedsLayout)
        return false;
    if (!rawValid_ || font != font_) {
        font_ = font;
        raw_ = QRawFont::fromFont(font);
        rawValid_ = true;
    }
    if (!raw_.isValid())
        return false;
    const int n = int(text.size());
    glyphs_.resize(size_t(n));
    int count = n;
    if (!raw_.glyphIndexesForChars(text.constData(), n, glyphs_.data(), &count) || count != n)
        return false;
    for (quint32 g : glyphs_)
        if (g == 0)
            return false; // a character the font lacks: Qt's fallback fonts draw it
    if (order == Order::Reversed)
        std::reverse(glyphs_.begin(), glyphs_.end());
    advances_.resize(size_t(n));
    if (!raw_.advancesForGlyphIndexes(glyphs_.data(), advances_.data(), n))
        return false;
    positions_.resize(size_t(n));
    qreal x = 0;
    for (int i = 0; i < n; ++i) {
        positions_[size_t(i)] = QPointF(x, 0);
        x += advances_[size_t(i)].x();
    }
    width_ = x;
    return true;
}

void CellText::draw(QPainter* painter, const QRect& area, const QString& text, Qt::Alignment align,
                    const QFont& font, Qt::LayoutDirection direction) {
    // Glyph runs on the screen only: printers and PDF keep real text.
    const bool screen = painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Raster;
    if (screen && plainGlyphs(text, font, direction)) {
        const qreal ascent = raw_.ascent(), descent = raw_.descent();
        qreal x = area.left();
        if (align & Qt::AlignRight)
            x = area.right() + 1 - width_;
        else if (align & Qt::AlignHCenter)
            x = area.left() + (area.width() - width_) / 2;
        qreal y = area.top() + (area.height() - (ascent + descent)) / 2 + ascent;
        if (align & Qt::AlignTop)
            y = area.top() + 1 + ascent;
        else if (align & Qt::AlignBottom)
            y = area.bottom() - descent;
        QGlyphRun run;
        run.setRawFont(raw_);
        run.setRawData(glyphs_.data(), positions_.data(), int(glyphs_.size()));
        run.setUnderline(font.underline());
        run.setStrikeOut(font.strikeOut());
        // A text wider than its cell is cut at the cell's edges. The cell
        // painter sets no clip of its own, so a plain clip rectangle taken
        // off afterwards costs less than saving the painter's state.
        const bool clip = width_ > area.width();
        if (clip)
            painter->setClipRect(area, Qt::ReplaceClip);
        painter->drawGlyphRun(QPointF(std::round(x), std::round(y)), run);
        if (clip)
            painter->setClipping(false);
        return;
    }
    painter->save();
    painter->setFont(font);
    painter->setLayoutDirection(direction);
    painter->drawText(area, int(align) | Qt::TextSingleLine, text);
    painter->restore();
}

} // namespace veltra::grid
