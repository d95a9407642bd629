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
        inkBoxes_.clear();
        charGlyphs_.fill(CharGlyph());
    }
    if (!raw_.isValid())
        return false;
    // A plain text's characters are each their own glyph with its own
    // advance (no shaping, no kerning): both are asked of the font once per
    // character.
    const int n = int(text.size());
    glyphs_.resize(size_t(n));
    advances_.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        CharGlyph& known = charGlyphs_[charSlot(c)];
        if (!known.looked) {
            known.looked = true;
            const QChar ch(c);
            int count = 1;
            quint32 g = 0;
            QPointF advance;
            if (raw_.glyphIndexesForChars(&ch, 1, &g, &count) && count == 1 && g != 0 &&
                raw_.advancesForGlyphIndexes(&g, &advance, 1))
                known = {g, advance, true};
        }
        if (known.glyph == 0)
            return false; // a character the font lacks: Qt's fallback fonts draw it
        glyphs_[size_t(i)] = known.glyph;
        advances_[size_t(i)] = known.advance;
    }
    if (order == Order::Reversed) {
        std::reverse(glyphs_.begin(), glyphs_.end());
        std::reverse(advances_.begin(), advances_.end());
    }
    positions_.resize(size_t(n));
    qreal x = 0;
    for (int i = 0; i < n; ++i) {
        positions_[size_t(i)] = QPointF(x, 0);
        x += advances_[size_t(i)].x();
    }
    width_ = x;
    return true;
}

QRect CellText::inkAt(const QPointF& origin) {
    static const QRectF unknown(0, 0, -1, -1);
    qreal left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    for (size_t i = 0; i < glyphs_.size(); ++i) {
        const quint32 g = glyphs_[i];
        if (g >= inkBoxes_.size())
            inkBoxes_.resize(size_t(g) + 1, unknown);
        QRectF& box = inkBoxes_[g];
        if (box.width() < 0)
            box = raw_.boundingRect(g);
        if (box.isEmpty())
            continue; // a blank
        const QRectF placed = box.translated(origin + positions_[i]);
        if (!any) {
            left = placed.left();
            top = placed.top();
            right = placed.right();
            bottom = placed.bottom();
            any = true;
            continue;
        }
        left = std::min(left, placed.left());
        top = std::min(top, placed.top());
        right = std::max(right, placed.right());
        bottom = std::max(bottom, placed.bottom());
    }
    if (!any)
        return QRect();
    // The glyph's pixels cover its outline's, and a pixel more where the
    // outline is fitted to the pixel grid.
    return QRectF(QPointF(left, top), QPointF(right, bottom)).toAlignedRect().adjusted(-1, -1, 1, 1);
}

void CellText::fill(QPainter* painter, const QRect& rect, const QColor& color) {
    if (fillWaits_) {
        const bool sameRow =
            rect.top() == fillRect_.top() && rect.bottom() == fillRect_.bottom() && color == fillColor_;
        if (sameRow && rect.left() == fillRect_.right() + 2) {
            fillRect_.setRight(rect.right());
            return;
        }
        if (sameRow && rect.right() == fillRect_.left() - 2) {
            fillRect_.setLeft(rect.left());
            return;
        }
        drawWaitingFills(painter);
    }
    fillRect_ = rect;
    fillColor_ = color;
    fillWaits_ = true;
}

void CellText::drawWaitingFills(QPainter* painter) {
    if (!fillWaits_)
        return;
    fillWaits_ = false;
    painter->fillRect(fillRect_, fillColor_);
}

void CellText::drawWaiting(QPainter* painter) {
    drawWaitingFills(painter);
    if (waiting_.empty())
        return;
    const QPen pen = painter->pen();
    for (Waiting& w : waiting_) {
        if (painter->pen().color() != w.color)
            painter->setPen(w.color);
        QGlyphRun run;
        run.setRawFont(w.font);
        run.setRawData(w.glyphs.data(), w.positions.data(), int(w.glyphs.size()));
        if (w.cut)
            painter->setClipRect(w.clip, Qt::ReplaceClip);
        painter->drawGlyphRun(QPointF(0, 0), run);
        if (w.cut)
            painter->setClipping(false);
    }
    if (painter->pen() != pen)
        painter->setPen(pen);
    waiting_.clear();
}

void CellText::wait(QPainter* painter, const QPointF& origin, const QRect* cutAt) {
    const QColor& color = painter->pen().color();
    auto same = [&](const Waiting& w) {
        // The plain fields first: a page's runs mostly differ by column.
        return w.cut == (cutAt != nullptr) &&
               (!cutAt || (w.clip.left() == cutAt->left() && w.clip.right() == cutAt->right())) &&
               w.color == color && w.font == raw_;
    };
    auto it = std::find_if(waiting_.begin(), waiting_.end(), same);
    if (it == waiting_.end()) {
        if (waiting_.size() >= kMostWaitingRuns)
            drawWaiting(painter);
        waiting_.push_back({raw_, color, cutAt != nullptr, cutAt ? *cutAt : QRect(), {}, {}});
        it = waiting_.end() - 1;
    } else if (cutAt) {
        it->clip = it->clip.united(*cutAt);
    }
    // The places the text's own run drawn at origin would give. A cut
    // text's glyphs beyond the cut, and blanks, draw nothing: they are left
    // out.
    for (size_t i = 0; i < glyphs_.size(); ++i) {
        const QPointF at = origin + positions_[i];
        const QRectF& box = inkBoxes_[glyphs_[i]];
        if (box.isEmpty() || (cutAt && (at.x() + box.right() + 1 < cutAt->left() ||
                                        at.x() + box.left() - 1 > cutAt->right() + 1)))
            continue;
        it->glyphs.push_back(glyphs_[i]);
        it->positions.push_back(at);
    }
}

void CellText::draw(QPainter* painter, const QRect& area, const QString& text, Qt::Alignment align,
                    const QFont& font, Qt::LayoutDirection direction, const QRect* cell) {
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
        const QPointF origin(std::round(x), std::round(y));
        // A text wider than its cell is cut at the cell's edges.
        const bool clip = width_ > area.width();
        const bool decorated = font.underline() || font.strikeOut() || font.overline();
        if (cell && !decorated) {
            const QRect ink = inkAt(origin);
            // Cut at its area's sides, a text whose ink lies between the
            // area's top and bottom is cut alike by a clip that spans the
            // area's column: the texts cut so in one column wait for one clip.
            if (!clip && cell->contains(ink)) {
                wait(painter, origin, nullptr);
                return;
            }
            if (clip && ink.top() >= area.top() && ink.bottom() <= area.bottom()) {
                wait(painter, origin, &area);
                return;
            }
        }
        // Cut at its cell, a text cannot reach a waiting one; any other may
        // and is drawn over those, as it would have been.
        if (!clip)
            drawWaiting(painter);
        else
            drawWaitingFills(painter);
        QGlyphRun run;
        run.setRawFont(raw_);
        run.setRawData(glyphs_.data(), positions_.data(), int(glyphs_.size()));
        run.setUnderline(font.underline());
        run.setStrikeOut(font.strikeOut());
        // The cell painter sets no clip of its own, so a plain clip
        // rectangle taken off afterwards costs less than saving the
        // painter's state.
        if (clip)
            painter->setClipRect(area, Qt::ReplaceClip);
        painter->drawGlyphRun(origin, run);
        if (clip)
            painter->setClipping(false);
        return;
    }
    drawWaiting(painter);
    painter->save();
    painter->setFont(font);
    painter->setLayoutDirection(direction);
    painter->drawText(area, int(align) | Qt::TextSingleLine, text);
    painter->restore();
}

} // namespace veltra::grid
