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

namespace veltra::richtext {
namespace {

constexpr int kLineLength = 200;
constexpr int kHexLineLength = 128;

struct RunProps {
    int font = -1;
    int halfPoints = -1;
    int bold = -1;
    int italic = -1;
    int underline = -1;
    int color = -1;
    int rtl = -1;
    int spacing = 0; // twips
};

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

class Writer {
public:
    explicit Writer(const QTextDocument& doc) : doc_(doc) {
        defaultFamily_ = doc.defaultFont().family();
        fontIndex(defaultFamily_);
        defaultHalfPoints_ = halfPointsOf(doc.defaultFont().pointSizeF());
        body_.reserve(4096);
    }

    QString write(int from, int to, const RtfPage* page = nullptr);

private:
    static int halfPointsOf(double points) { return points > 0 ? qRound(points * 2) : 24; }
    int fontIndex(const QString& family);
    int colorIndex(const QColor& color);
    void paragraph(const QTextBlock& block, int from, int to, bool rtl);
    void runProps(const QTextCharFormat& format, bool rtl);
    void text(QStringView text);
    void picture(const QTextImageFormat& format);
    void pictureData(const QImage& image, int goalWidth, int goalHeight);
    void shape(const RtfShape& shape);
    void word(const char* w);
    void word(const char* w, int n);
    void literal(QChar c);
    void token(QStringView t);
    void breakLine();

    const QTextDocument& doc_;
    QString defaultFamily_;
    int defaultHalfPoints_ = 24;
    QStringList fonts_;
    QHash<QString, int> fontIndex_;
    QList<QColor> colors_;
    QString body_;
    int lineLength_ = 0;
    bool lastLiteralSpace_ = false;
    bool needDelimiter_ = false;
    RunProps current_;
};

int Writer::fontIndex(const QString& family) {
    const auto it = fontIndex_.constFind(family);
    if (it != fontIndex_.constEnd())
        return *it;
    const int index = int(fonts_.size());
    fonts_.append(family);
    fontIndex_.insert(family, index);
    return index;
}

int Writer::colorIndex(const QColor& color) {
    const QRgb rgb = color.rgb();
    for (qsizetype i = 0; i < colors_.size(); ++i)
        if (colors_[i].rgb() == rgb)
            return int(i) + 1;
    colors_.append(color);
    return int(colors_.size());
}

void Writer::breakLine() {
    body_ += QLatin1String("\r\n");
    lineLength_ = 0;
}

void Writer::token(QStringView t) {
    if (lineLength_ >= kLineLength && !lastLiteralSpace_)
        breakLine();
    body_ += t;
    lineLength_ += int(t.size());
    lastLiteralSpace_ = false;
}

void Writer::word(const char* w) {
    token(QString::fromLatin1(w));
    needDelimiter_ = true;
}

void Writer::word(const char* w, int n) {
    token(QString::fromLatin1(w) + QString::number(n));
    needDelimiter_ = true;
}

void Writer::literal(QChar c) {
    if (c == u' ' && lineLength_ >= kLineLength) {
        // A blank at the end of a line could be dropped: write it escaped.
        token(u"\\'20");
        needDelimiter_ = false;
        breakLine();
        return;
    }
    if (needDelimiter_) {
        body_ += u' ';
        ++lineLength_;
        needDelimiter_ = false;
    }
    if (lineLength_ >= kLineLength && !lastLiteralSpace_)
        breakLine();
    body_ += c;
    ++lineLength_;
    lastLiteralSpace_ = c == u' ';
}

void Writer::text(QStringView s) {
    static const char* hex = "0123456789abcdef";
    for (QChar c : s) {
        const char16_t u = c.unicode();
        switch (u) {
        case '\\': token(u"\\\\"); needDelimiter_ = false; continue;
        case '{': token(u"\\{"); needDelimiter_ = false; continue;
        case '}': token(u"\\}"); needDelimiter_ = false; continue;
        case '\t': word("\\tab"); continue;
        case 0x2028: word("\\line"); continue;
        case 0x00A0: token(u"\\~"); needDelimiter_ = false; continue;
        case 0xFFFC: continue; // an object without a picture has nothing to write
        default: break;
        }
        if (u < 0x20)
            continue;
        if (u < 0x80) {
            literal(c);
            continue;
        }
        const int b = codepage::toByte(c);
        if (b >= 0) {
            const char16_t esc[4] = {u'\\', u'\'', char16_t(hex[b >> 4]), char16_t(hex[b & 15])};
            token(QStringView(esc, 4));
            needDelimiter_ = false;
        } else {
            const int n = u > 32767 ? int(u) - 65536 : int(u);
            token(QString(QLatin1String("\\u%1?")).arg(n));
            needDelimiter_ = false;
        }
    }
}

void Writer::runProps(const QTextCharFormat& f, bool rtl) {
    RunProps p;
    QString family;
    const QVariant families = f.fontFamilies();
    if (families.isValid() && !families.toStringList().isEmpty())
        family = families.toStringList().constFirst();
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
    if (f.fontLetterSpacingType() == QFont::AbsoluteSpacing && f.hasProperty(QTextFormat::FontLetterSpacing))
        p.spacing = qRound(f.fontLetterSpacing() * twips::kPerPixel);
    if (p.spacing != current_.spacing) {
        word("\\expndtw", p.spacing);
        word("\\expnd", p.spacing / 5);
    }
    current_ = p;
}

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

void Writer::pictureData(const QImage& image, int goalWidth, int goalHeight) {
    const QByteArray png = pngBytes(image);
    token(u"{");
    needDelimiter_ = false;
    word("\\pict");
    word("\\pngblip");
    word("\\picw", image.width());
    word("\\pich", image.height());
    word("\\picwgoal", goalWidth);
    word("\\pichgoal", goalHeight);
    const QByteArray hexData = png.toHex();
    for (qsizetype i = 0; i < hexData.size(); i += kHexLineLength) {
        breakLine();
        const QByteArray line = hexData.mid(i, kHexLineLength);
        body_ += QLatin1String(line);
        lineLength_ += int(line.size());
    }
    needDelimiter_ = false;
    token(u"}");
}

void Writer::shape(const RtfShape& s) {
    token(u"{\\shp{\\*\\shpinst");
    needDelimiter_ = true;
    word("\\shpleft", s.left);
    word("\\shptop", s.top);
    word("\\shpright", s.left + s.width);
    word("\\shpbottom", s.top + s.height);
    word("\\shpbxpage");
    word("\\shpbypage");
    word("\\shpwr", s.wrap);
    word("\\shpfblwtxt", s.behindText ? 1 : 0);
    token(u"{\\sp{\\sn pib}{\\sv ");
    needDelimiter_ = false;
    pictureData(s.image, s.width, s.height);
    token(u"}}}}");
    needDelimiter_ = false;
    breakLine();
}

void Writer::paragraph(const QTextBlock& block, int from, int to, bool rtl) {
    word("\\pard");
    word(rtl ? "\\rtlpar" : "\\ltrpar");
    const QTextBlockFormat bf = block.blockFormat();
    const Qt::Alignment a = bf.alignment();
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
    if (bf.lineHeightType() == QTextBlockFormat::FixedHeight && bf.lineHeight() > 0) {
        word("\\sl", -qRound(bf.lineHeight() * twips::kPerPixel));
        word("\\slmult", 0);
    }
    for (const QTextOption::Tab& tab : bf.tabPositions()) {
        if (tab.type == QTextOption::RightTab)
            word("\\tqr");
        else if (tab.type == QTextOption::CenterTab)
            word("\\tqc");
        word("\\tx", qRound(tab.position * twips::kPerPixel));
    }

    bool wroteRun = false;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        if (!frag.isValid())
            continue;
        const int start = std::max(frag.position(), from);
        const int end = std::min(frag.position() + frag.length(), to);
        if (start >= end)
            continue;
        const QString t = frag.text().mid(start - frag.position(), end - start);
        const QTextCharFormat cf = frag.charFormat();
        bool strong = false;
        const bool runRtl = hasStrongRtl(t, &strong);
        runProps(cf, strong ? runRtl : rtl);
        wroteRun = true;
        if (cf.isImageFormat()) {
            for (QChar c : t) {
                if (c == QChar::ObjectReplacementCharacter)
                    picture(cf.toImageFormat());
            }
        } else {
            text(t);
        }
    }
    if (!wroteRun)
        runProps(block.charFormat(), rtl);
}

QString Writer::write(int from, int to, const RtfPage* page) {
    const int last = std::max(0, doc_.characterCount() - 1);
    from = std::clamp(from, 0, last);
    to = std::clamp(to, from, last);
    if (page) {
        for (const RtfShape& s : page->shapes)
            shape(s);
    }
    for (QTextBlock b = doc_.findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        paragraph(b, from, to, b.textDirection() == Qt::RightToLeft);
        word("\\par");
        breakLine();
        needDelimiter_ = false;
    }

    QString out;
    out.reserve(body_.size() + 256);
    out += QLatin1String("{\\rtf1\\fbidis\\ansi\\ansicpg1255\\deff0\\deflang1037{\\fonttbl");
    for (qsizetype i = 0; i < fonts_.size(); ++i) {
        Writer names(doc_);
        names.text(fonts_[i]);
        out += QString::fromLatin1("{\\f%1\\fnil\\fcharset177 ").arg(i) + names.body_ + QLatin1String(";}");
    }
    out += u'}';
    if (!colors_.isEmpty()) {
        out += QLatin1String("{\\colortbl ;");
        for (const QColor& c : colors_)
            out += QString::fromLatin1("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        out += u'}';
    }
    out += QLatin1String("\r\n");
    if (page && page->present) {
        out += QString::fromLatin1("\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6")
                   .arg(page->paperWidth)
                   .arg(page->paperHeight)
                   .arg(page->marginLeft)
                   .arg(page->marginRight)
                   .arg(page->marginTop)
                   .arg(page->marginBottom);
        if (page->landscape)
            out += QLatin1String("\\landscape");
        out += QLatin1String("\r\n");
    }
    out += QLatin1String("\\viewkind4\\uc1\r\n");
    out += body_;
    out += QLatin1String("}\r\n");
    return out;
}

} // namespace

QString writeRtf(const QTextDocument& document) {
    return Writer(document).write(0, std::max(0, document.characterCount() - 1));
}

QString writeRtf(const QTextDocument& document, const RtfPage& page) {
    return Writer(document).write(0, std::max(0, document.characterCount() - 1), &page);
}

QString writeRtf(const QTextDocument& document, int from, int to) {
    return Writer(document).write(from, to);
}

} // namespace veltra::richtext
