/*
 * Turns a QTextDocument, or a stretch of it, into RTF text. The writeRtf functions at the end size
 * a one-use Writer and call its write, which puts out floating pictures first, then the paragraphs
 * in order, each with its paragraph words, runs and pictures. Character properties go out only
 * where they differ from current_, and fonts and colours get their numbers as runs first ask for
 * them. So the head with both tables is built last and set in the room left before the body.
 * Output goes through raw pointers into out_, so room must be ensured first.
 */
#include "richtext/rtf_writer.h"

#include "codepage/codepage.h"
#include "geometry/twips.h"
#include "richtext/rtf_images.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

namespace veltra::richtext {
namespace {

// A soft limit: a line is broken before the next piece once it holds 200 characters or more, so it
// can run over by the length of its last piece.
constexpr int kLineLength = 200;
// 128 digits are 64 bytes of picture. Being below kLineLength, it lets the group's closing brace
// stay on the last line of digits.
constexpr int kHexLineLength = 128;
// Room kept before the body for the font and colour tables, which are known
// only once the body is written: they go in there without the body moving.
constexpr qsizetype kTableRoom = 2048;

// What a run's look writes, found once for each of the document's character
// formats: a document of a megabyte has thousands of runs and a handful of
// formats.
struct RunProps {
    // -1 stands for not written yet: current_ starts so, and the first run therefore writes each
    // of these out. Spacing starts at 0, so only a run with other spacing writes it.
    int font = -1;
    int halfPoints = -1;
    int bold = -1;
    int italic = -1;
    int underline = -1;
    int color = -1;
    int rtl = -1;
    int spacing = 0; // twips
    bool image = false;
};

// The same for a paragraph's format.
struct ParagraphProps {
    Qt::Alignment alignment;
    int lineHeight = 0; // twips; 0: no fixed line height
    QList<QTextOption::Tab> tabs;
};

// The first strong character decides, and digits, blanks and punctuation are passed over: "12"
// before a Hebrew letter counts as right-to-left, whatever follows. When strongFound comes back
// false the result says nothing, and the caller takes the paragraph's direction.
bool hasStrongRtl(QStringView text, bool* strongFound) {
    for (QChar c : text) {
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
            *strongFound = true;
            return true;
        case QChar::DirL:
            *strongFound = true;
            return false;
        default:
            break;
        }
    }
    *strongFound = false;
    return false;
}

// The RTF is written straight into one text, grown as it fills: a document
// of a megabyte writes about a million characters, most of them four at a
// time for a Hebrew letter, so no piece of it is made as a text of its own.
class Writer {
public:
    // The default family is registered first so that it gets index 0, the font \deff0 names in the
    // head. out_ is resized, not just reserved, because characters are stored through pointers and
    // not appended.
    Writer(const QTextDocument& doc, qsizetype expected) : doc_(doc) {
        defaultFamily_ = doc.defaultFont().family();
        fontIndex(defaultFamily_);
        defaultHalfPoints_ = halfPointsOf(doc.defaultFont().pointSizeF());
        out_.resize(kTableRoom + expected);
        base_ = reinterpret_cast<char16_t*>(out_.data());
        at_ = base_ + kTableRoom;
        end_ = base_ + out_.size();
    }

    QString write(int from, int to, const RtfPage* page = nullptr);

private:
    // RTF counts font sizes in half points: 11.5 points give 23. A size of zero or below, as a
    // font set in pixels reports, becomes 24, which is 12 points.
    static int halfPointsOf(double points) { return points > 0 ? qRound(points * 2) : 24; }
    int fontIndex(const QString& family);
    int colorIndex(const QColor& color);
    const RunProps& runPropsOf(int formatIndex);
    const ParagraphProps& paragraphPropsOf(const QTextBlock& block);
    void paragraph(const QTextBlock& block, int blockStart, int from, int to, bool rtl);
    void runProps(const RunProps& props, bool rtl);
    void text(QStringView text);
    void picture(const QTextImageFormat& format);
    void pictureData(const QImage& image, int goalWidth, int goalHeight);
    void shape(const RtfShape& shape);
    void word(const char* w);
    void word(const char* w, int n);
    void literal(char16_t c);
    void token(const char16_t* t, qsizetype n);
    void token(QStringView t) { token(t.utf16(), t.size()); }
    void latin1Token(const char* t, qsizetype n);
    void breakLine();
    // The body, what is written so far.
    QStringView body() const { return QStringView(base_ + kTableRoom, at_ - base_ - kTableRoom); }

    // Room for n more characters at the end.
    void ensure(qsizetype n) {
        if (end_ - at_ < n)
            grow(n);
    }
    void grow(qsizetype n);
    // A line break first when the line is full, unless it ends in a blank
    // of the text (which the break would leave at a line's end).
    void breakIfFull() {
        if (lineLength_ >= kLineLength && !lastLiteralSpace_)
            breakLine();
    }

    const QTextDocument& doc_;
    // Initialised from doc_, so it must stay declared after it. The format indexes that fragments
    // and blocks report are places in this list.
    const QList<QTextFormat> formats_ = doc_.allFormats();
    // The whole document's text, when the whole of it is written: each run
    // is a stretch of it. A stretch of the document reads its paragraphs'
    // texts one by one instead.
    QString documentText_;
    QString blockText_;
    QString defaultFamily_;
    int defaultHalfPoints_ = 24;
    QStringList fonts_;
    QHash<QString, int> fontIndex_;
    QList<QColor> colors_;
    std::vector<int> runPropsAt_;        // by character format index: index into runProps_, or -1
    std::vector<RunProps> runProps_;
    std::vector<int> paragraphPropsAt_; // by block format index
    std::vector<ParagraphProps> paragraphProps_;
    QString out_;
    char16_t* base_ = nullptr;
    char16_t* at_ = nullptr;
    char16_t* end_ = nullptr;
    int lineLength_ = 0;
    bool lastLiteralSpace_ = false;
    // Set after a control word, whose name or number a following letter or digit would extend:
    // "\b" and the text "1" must become "\b 1". A backslash, brace or line break ends the word by
    // itself, so the code clears the flag after those.
    bool needDelimiter_ = false;
    RunProps current_;
};

// The resize may move the buffer, so all three pointers are found again from the used length.
// Nothing may keep a copy of at_, or a view from body(), across a call that can get here. Doubling
// keeps the copying small over a long document.
void Writer::grow(qsizetype n) {
    const qsizetype used = at_ - base_;
    out_.resize(std::max(2 * out_.size(), used + n + 4096));
    base_ = reinterpret_cast<char16_t*>(out_.data());
    at_ = base_ + used;
    end_ = base_ + out_.size();
}

// The place in fonts_ is the number the body writes after \f, and write lists the table in the
// same order, so entries may only be added at the end.
int Writer::fontIndex(const QString& family) {
    const auto it = fontIndex_.constFind(family);
    if (it != fontIndex_.constEnd())
        return *it;
    const int index = int(fonts_.size());
    fonts_.append(family);
    fontIndex_.insert(family, index);
    return index;
}

// Numbers start at 1 because the colour table opens with an empty entry, number 0, which stands
// for no colour of its own. Colours are compared without their alpha, so two that differ only
// there share an entry.
int Writer::colorIndex(const QColor& color) {
    const QRgb rgb = color.rgb();
    for (qsizetype i = 0; i < colors_.size(); ++i)
        if (colors_[i].rgb() == rgb)
            return int(i) + 1;
    colors_.append(color);
    return int(colors_.size());
}

void Writer::breakLine() {
    ensure(2);
    *at_++ = u'\r';
    *at_++ = u'\n';
    lineLength_ = 0;
}

// Keeps a piece whole: a line break can come before it but not inside it. needDelimiter_ is left
// as it was, so callers clear or set it to suit what the piece ends in.
void Writer::token(const char16_t* t, qsizetype n) {
    breakIfFull();
    ensure(n);
    std::memcpy(at_, t, size_t(n) * sizeof(char16_t));
    at_ += n;
    lineLength_ += int(n);
    lastLiteralSpace_ = false;
}

void Writer::latin1Token(const char* t, qsizetype n) {
    breakIfFull();
    ensure(n);
    for (qsizetype i = 0; i < n; ++i)
        *at_++ = char16_t(uchar(t[i]));
    lineLength_ += int(n);
    lastLiteralSpace_ = false;
}

void Writer::word(const char* w) {
    latin1Token(w, qsizetype(std::strlen(w)));
    needDelimiter_ = true;
}

void Writer::word(const char* w, int n) {
    // The word and its number must fit in here; an int takes at most 11 characters with its sign.
    // No ending zero is needed, as the length is passed on.
    char buffer[48];
    const size_t length = std::strlen(w);
    std::memcpy(buffer, w, length);
    const auto [end, ec] = std::to_chars(buffer + length, buffer + sizeof buffer, n);
    latin1Token(buffer, end - buffer);
    needDelimiter_ = true;
}

void Writer::literal(char16_t c) {
    if (c == u' ' && lineLength_ >= kLineLength) {
        // A blank at the end of a line could be dropped: write it escaped.
        token(u"\\'20", 4);
        needDelimiter_ = false;
        breakLine();
        return;
    }
    // Four covers the worst case below: the delimiter, the two characters of a line break and the
    // character itself.
    ensure(4);
    if (needDelimiter_) {
        *at_++ = u' ';
        ++lineLength_;
        needDelimiter_ = false;
    }
    breakIfFull();
    *at_++ = c;
    ++lineLength_;
    lastLiteralSpace_ = c == u' ';
}

void Writer::text(QStringView s) {
    static const char16_t hex[] = u"0123456789abcdef";
    const char16_t* const chars = s.utf16();
    for (qsizetype i = 0, n = s.size(); i < n; ++i) {
        const char16_t u = chars[i];
        if (u >= 0x20 && u < 0x80 && u != u'\\' && u != u'{' && u != u'}') {
            literal(u);
            continue;
        }
        switch (u) {
        case '\\': token(u"\\\\", 2); needDelimiter_ = false; continue;
        case '{': token(u"\\{", 2); needDelimiter_ = false; continue;
        case '}': token(u"\\}", 2); needDelimiter_ = false; continue;
        // As a control word this leaves needDelimiter_ set, and the continue skips the clearing at
        // the loop's end; without that, a letter after the tab would join the word.
        case '\t': word("\\tab"); continue;
        case 0x2028: word("\\line"); continue;
        case 0x00A0: token(u"\\~", 2); needDelimiter_ = false; continue;
        case 0xFFFC: continue; // an object without a picture has nothing to write
        default: break;
        }
        if (u < 0x20)
            continue;
        const int b = codepage::toByte(QChar(u));
        if (b >= 0) {
            const char16_t esc[4] = {u'\\', u'\'', hex[b >> 4], hex[b & 15]};
            token(esc, 4);
        } else {
            const int n = u > 32767 ? int(u) - 65536 : int(u);
            char buffer[16] = "\\u";
            const auto [end, ec] = std::to_chars(buffer + 2, buffer + sizeof buffer - 1, n);
            *end = '?';
            latin1Token(buffer, end + 1 - buffer);
        }
        needDelimiter_ = false;
    }
}

// Works a format out once and keeps it by index. The reference points into runProps_ and holds
// only until the next format is added. Finding a format also registers its font and colour, which
// is how the tables fill.
const RunProps& Writer::runPropsOf(int formatIndex) {
    if (formatIndex >= 0 && size_t(formatIndex) < runPropsAt_.size() && runPropsAt_[size_t(formatIndex)] >= 0)
        return runProps_[size_t(runPropsAt_[size_t(formatIndex)])];
    const QTextFormat format = formats_.value(formatIndex);
    const QTextCharFormat f = format.toCharFormat();
    RunProps p;
    p.image = format.isImageFormat();
    QString family;
    // The first name of the family list wins, then the single family property, then the document's
    // default, so a run never has an empty font name.
    const QVariant families = f.fontFamilies();
    const QStringList familyList = families.isValid() ? families.toStringList() : QStringList();
    if (!familyList.isEmpty())
        family = familyList.constFirst();
    else if (f.hasProperty(QTextFormat::FontFamily))
        family = f.property(QTextFormat::FontFamily).toString();
    if (family.isEmpty())
        family = defaultFamily_;
    p.font = fontIndex(family);
    p.halfPoints = f.hasProperty(QTextFormat::FontPointSize) ? halfPointsOf(f.fontPointSize()) : defaultHalfPoints_;
    p.bold = f.fontWeight() >= QFont::DemiBold ? 1 : 0;
    p.italic = f.fontItalic() ? 1 : 0;
    p.underline = f.fontUnderline() ? 1 : 0;
    const QBrush fg = f.foreground();
    p.color = f.hasProperty(QTextFormat::ForegroundBrush) && fg.style() != Qt::NoBrush ? colorIndex(fg.color()) : 0;
    // Only spacing given as a distance is carried over; spacing as a percentage leaves 0.
    if (f.fontLetterSpacingType() == QFont::AbsoluteSpacing && f.hasProperty(QTextFormat::FontLetterSpacing))
        p.spacing = qRound(f.fontLetterSpacing() * twips::kPerPixel);
    // A negative index has no slot to be remembered in, so its entry is made anew at each call.
    if (formatIndex < 0)
        return runProps_.emplace_back(p);
    if (size_t(formatIndex) >= runPropsAt_.size())
        runPropsAt_.resize(size_t(formatIndex) + 1, -1);
    runPropsAt_[size_t(formatIndex)] = int(runProps_.size());
    return runProps_.emplace_back(p);
}

// Writes the difference between the last run's look and this one, and current_ then becomes this
// look. Each property goes out in its plain and its associated form (\b and \ab), so a change of
// direction alone need not repeat the others.
void Writer::runProps(const RunProps& props, bool rtl) {
    RunProps p = props;
    p.rtl = rtl ? 1 : 0;

    if (p.rtl != current_.rtl)
        word(rtl ? "\\rtlch" : "\\ltrch");
    if (p.font != current_.font) {
        word("\\f", p.font);
        word("\\af", p.font);
    }
    if (p.halfPoints != current_.halfPoints) {
        word("\\fs", p.halfPoints);
        word("\\afs", p.halfPoints);
    }
    if (p.bold != current_.bold) {
        word(p.bold ? "\\b" : "\\b0");
        word(p.bold ? "\\ab" : "\\ab0");
    }
    if (p.italic != current_.italic) {
        word(p.italic ? "\\i" : "\\i0");
        word(p.italic ? "\\ai" : "\\ai0");
    }
    if (p.underline != current_.underline)
        word(p.underline ? "\\ul" : "\\ulnone");
    if (p.color != current_.color)
        word("\\cf", p.color);
    if (p.spacing != current_.spacing) {
        word("\\expndtw", p.spacing);
        // \expndtw counts twips and \expnd quarter points, which are 5 twips each: 20 twips give
        // 4. The division drops any remainder.
        word("\\expnd", p.spacing / 5);
    }
    current_ = p;
}

// The image is looked up among the document's resources and may be held as an image, a pixmap or
// encoded bytes. One that is not found or cannot be decoded writes nothing. A width or height the
// format leaves unset is taken from the image's own pixels.
void Writer::picture(const QTextImageFormat& format) {
    const QVariant res = doc_.resource(QTextDocument::ImageResource, QUrl(format.name()));
    QImage image;
    if (res.canConvert<QImage>() && res.typeId() == QMetaType::QImage)
        image = res.value<QImage>();
    else if (res.typeId() == QMetaType::QPixmap)
        image = res.value<QPixmap>().toImage();
    else if (res.typeId() == QMetaType::QByteArray)
        image = QImage::fromData(res.toByteArray());
    if (image.isNull())
        return;
    const int w = format.width() > 0 ? qRound(format.width()) : image.width();
    const int h = format.height() > 0 ? qRound(format.height()) : image.height();
    pictureData(image, twips::fromPixels(w), twips::fromPixels(h));
}

// \picw and \pich give the picture's own pixels, the two goal words the size to show it at, in
// twips.
void Writer::pictureData(const QImage& image, int goalWidth, int goalHeight) {
    const QByteArray png = pngBytes(image);
    token(u"{", 1);
    needDelimiter_ = false;
    word("\\pict");
    word("\\pngblip");
    word("\\picw", image.width());
    word("\\pich", image.height());
    word("\\picwgoal", goalWidth);
    word("\\pichgoal", goalHeight);
    const QByteArray hexData = png.toHex();
    for (qsizetype i = 0; i < hexData.size(); i += kHexLineLength) {
        // The break before the first digits also ends \pichgoal, whose number would otherwise run
        // on into them.
        breakLine();
        const qsizetype n = std::min<qsizetype>(kHexLineLength, hexData.size() - i);
        ensure(n);
        for (qsizetype k = 0; k < n; ++k)
            *at_++ = char16_t(uchar(hexData[i + k]));
        lineLength_ += int(n);
    }
    needDelimiter_ = false;
    token(u"}", 1);
}

void Writer::shape(const RtfShape& s) {
    token(u"{\\shp{\\*\\shpinst");
    needDelimiter_ = true;
    word("\\shpleft", s.left);
    word("\\shptop", s.top);
    // The shape's box is written as edges, not as a size: left 1440 and width 2880 give right
    // 4320.
    word("\\shpright", s.left + s.width);
    word("\\shpbottom", s.top + s.height);
    word("\\shpbxpage");
    word("\\shpbypage");
    word("\\shpwr", s.wrap);
    word("\\shpfblwtxt", s.behindText ? 1 : 0);
    token(u"{\\sp{\\sn pib}{\\sv ");
    needDelimiter_ = false;
    pictureData(s.image, s.width, s.height);
    // Closes \sv, \sp, \shpinst and \shp; pictureData has closed its own group.
    token(u"}}}}");
    needDelimiter_ = false;
    breakLine();
}

// Kept by block format index in the same way as runPropsOf, and the reference is good until the
// next new format is added.
const ParagraphProps& Writer::paragraphPropsOf(const QTextBlock& block) {
    const int index = block.blockFormatIndex();
    if (index >= 0 && size_t(index) < paragraphPropsAt_.size() && paragraphPropsAt_[size_t(index)] >= 0)
        return paragraphProps_[size_t(paragraphPropsAt_[size_t(index)])];
    const QTextBlockFormat bf = block.blockFormat();
    ParagraphProps p;
    p.alignment = bf.alignment();
    if (bf.lineHeightType() == QTextBlockFormat::FixedHeight && bf.lineHeight() > 0)
        p.lineHeight = qRound(bf.lineHeight() * twips::kPerPixel);
    p.tabs = bf.tabPositions();
    if (index < 0)
        return paragraphProps_.emplace_back(std::move(p));
    if (size_t(index) >= paragraphPropsAt_.size())
        paragraphPropsAt_.resize(size_t(index) + 1, -1);
    paragraphPropsAt_[size_t(index)] = int(paragraphProps_.size());
    return paragraphProps_.emplace_back(std::move(p));
}

void Writer::paragraph(const QTextBlock& block, int blockStart, int from, int to, bool rtl) {
    // \pard resets the paragraph's properties, so each paragraph states all of its own. It leaves
    // the character properties alone, which is why current_ can carry on from one paragraph to the
    // next.
    word("\\pard");
    word(rtl ? "\\rtlpar" : "\\ltrpar");
    const ParagraphProps& props = paragraphPropsOf(block);
    const Qt::Alignment a = props.alignment;
    // Without AlignAbsolute, Qt takes left and right as the leading and trailing side, so in a
    // right-to-left paragraph they swap: a plain AlignLeft is written as \qr.
    const bool absolute = a & Qt::AlignAbsolute;
    const char* align = rtl ? "\\qr" : "\\ql";
    if (a & Qt::AlignHCenter)
        align = "\\qc";
    else if (a & Qt::AlignJustify)
        align = "\\qj";
    else if (a & Qt::AlignRight)
        align = (absolute || !rtl) ? "\\qr" : "\\ql";
    else if (a & Qt::AlignLeft)
        align = (absolute || !rtl) ? "\\ql" : "\\qr";
    word(align);
    if (props.lineHeight > 0) {
        // A negative \sl means exactly this height; a positive one would let lines grow taller.
        word("\\sl", -props.lineHeight);
        word("\\slmult", 0);
    }
    // The kind of a stop has to come before the \tx it belongs to. Other kinds than right and
    // centre go out as plain stops.
    for (const QTextOption::Tab& tab : props.tabs) {
        if (tab.type == QTextOption::RightTab)
            word("\\tqr");
        else if (tab.type == QTextOption::CenterTab)
            word("\\tqc");
        word("\\tx", qRound(tab.position * twips::kPerPixel));
    }

    // The paragraph's runs follow one another from its start (its end, the
    // paragraph separator, is a fragment of its own and not among them), so
    // each run's place is where the one before it ended.
    QStringView paragraphText;
    // The document position of the view's first character. In a block starting at 10, position 12
    // is character 2 of the block's text; in the whole document's text it is character 12, so the
    // start is 0.
    qsizetype textStart = blockStart;
    if (documentText_.isEmpty()) {
        blockText_ = block.text();
        paragraphText = blockText_;
    } else {
        paragraphText = documentText_;
        textStart = 0;
    }
    bool wroteRun = false;
    int position = blockStart;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        if (!frag.isValid())
            continue;
        const int length = frag.length();
        // Cuts the run to the stretch asked for: a run over 10 to 15 with a stretch of 12 to 14
        // gives 12 to 14. position has to move on even for runs left out.
        const int start = std::max(position, from);
        const int end = std::min(position + length, to);
        position += length;
        if (start >= end)
            continue;
        const QStringView t = paragraphText.sliced(start - textStart, end - start);
        const int formatIndex = frag.charFormatIndex();
        const RunProps& props = runPropsOf(formatIndex);
        bool strong = false;
        const bool runRtl = hasStrongRtl(t, &strong);
        runProps(props, strong ? runRtl : rtl);
        wroteRun = true;
        if (props.image) {
            const QTextImageFormat image = formats_.value(formatIndex).toImageFormat();
            // Neighbouring pictures with the same format can share one run, so each placeholder
            // character writes its picture.
            for (QChar c : t) {
                if (c == QChar::ObjectReplacementCharacter)
                    picture(image);
            }
        } else {
            text(t);
        }
    }
    // An empty paragraph, or one with no run in the stretch, still states its font and size for
    // its paragraph mark.
    if (!wroteRun)
        runProps(runPropsOf(block.charFormatIndex()), rtl);
}

QString Writer::write(int from, int to, const RtfPage* page) {
    // The last character is the closing paragraph separator, which is not text: a document holding
    // "ab" counts 3 characters and last is 2. Reversed or outlying ends are brought into range.
    const int last = std::max(0, doc_.characterCount() - 1);
    from = std::clamp(from, 0, last);
    to = std::clamp(to, from, last);
    if (page) {
        for (const RtfShape& s : page->shapes)
            shape(s);
    }
    if (from == 0 && to == last)
        documentText_ = doc_.toRawText();
    QTextBlock b = doc_.findBlock(from);
    // A block that starts exactly at the end is included: with "ab" and "cd" as paragraphs, 0 to 3
    // writes "ab" and an empty paragraph, 0 to 2 only "ab".
    for (int blockStart = b.isValid() ? b.position() : 0; b.isValid() && blockStart <= to;
         blockStart += b.length(), b = b.next()) {
        paragraph(b, blockStart, from, to, b.textDirection() == Qt::RightToLeft);
        word("\\par");
        breakLine();
        needDelimiter_ = false;
    }
    latin1Token("}\r\n", 3);

    QString head;
    head += QLatin1String("{\\rtf1\\fbidis\\ansi\\ansicpg1255\\deff0\\deflang1037{\\fonttbl");
    for (qsizetype i = 0; i < fonts_.size(); ++i) {
        // A second Writer serves only to escape the name with text(). Its body is a view into it,
        // so it is copied into head before the Writer goes.
        Writer names(doc_, 2 * fonts_[i].size() + 64);
        names.text(fonts_[i]);
        head += QString::fromLatin1("{\\f%1\\fnil\\fcharset177 ").arg(i);
        head += names.body();
        head += QLatin1String(";}");
    }
    head += u'}';
    if (!colors_.isEmpty()) {
        head += QLatin1String("{\\colortbl ;");
        for (const QColor& c : colors_)
            head += QString::fromLatin1("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        head += u'}';
    }
    head += QLatin1String("\r\n");
    if (page && page->present) {
        head += QString::fromLatin1("\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6")
                    .arg(page->paperWidth)
                    .arg(page->paperHeight)
                    .arg(page->marginLeft)
                    .arg(page->marginRight)
                    .arg(page->marginTop)
                    .arg(page->marginBottom);
        if (page->landscape)
            head += QLatin1String("\\landscape");
        head += QLatin1String("\r\n");
    }
    head += QLatin1String("\\viewkind4\\uc1\r\n");

    // The tables go into the room before the body; what that room does not
    // hold moves the body on.
    out_.resize(at_ - base_);
    // The head is set against the end of the room and the rest removed: a head of 500 characters
    // starts at 1548, and the 1548 before it go.
    if (head.size() <= kTableRoom) {
        std::memcpy(out_.data() + kTableRoom - head.size(), head.constData(), size_t(head.size()) * sizeof(char16_t));
        out_.remove(0, kTableRoom - head.size());
    } else {
        std::memcpy(out_.data(), head.constData(), size_t(kTableRoom) * sizeof(char16_t));
        // The room holds the first 2048 characters and the rest is inserted after them: a head of
        // 3000 moves the body on by 952.
        out_.insert(kTableRoom, QStringView(head).sliced(kTableRoom));
    }
    // Hands the text over without copying it, which leaves this Writer empty; it cannot write a
    // second time.
    return std::move(out_);
}

// What a document's RTF takes, about: a Hebrew letter is four characters.
qsizetype expectedSize(const QTextDocument& document) {
    // Only a first guess, since ensure grows the text when it falls short: 1000 characters in 10
    // paragraphs ask for 4000 + 640 + 4096 = 8736.
    return qsizetype(document.characterCount()) * 4 + qsizetype(document.blockCount()) * 64 + 4096;
}

} // namespace

QString writeRtf(const QTextDocument& document) {
    return Writer(document, expectedSize(document)).write(0, std::max(0, document.characterCount() - 1));
}

QString writeRtf(const QTextDocument& document, const RtfPage& page) {
    return Writer(document, expectedSize(document)).write(0, std::max(0, document.characterCount() - 1), &page);
}

QString writeRtf(const QTextDocument& document, int from, int to) {
    // Serves the size estimate alone, so that a reversed range or a far too large end does not ask
    // for an absurd amount; write brings the range itself into bounds.
    const qsizetype characters = std::clamp(to - from, 0, std::max(0, document.characterCount()));
    return Writer(document, characters * 4 + 4096).write(from, to);
}

} // namespace veltra::richtext
