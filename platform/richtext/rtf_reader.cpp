/*
 * Turns RTF text into the contents of a QTextDocument, or inserts it at a cursor, and separately
 * scans it for page measures and floating pictures. The Reader walks the characters once with a
 * stack of group states; control words change the state on top or yield text, which character()
 * gathers into a run. flush() writes the run to the document and must come before a change of
 * character format. Paragraph breaks are held back until more content arrives, and finish()
 * settles the last one. readRtfPage() works alone, following brace depth instead of the stack.
 */
#include "richtext/rtf_reader.h"

#include "codepage/codepage.h"
#include "geometry/twips.h"
#include "richtext/rtf_charsets.h"
#include "richtext/rtf_images.h"

#include <QColor>
#include <QCryptographicHash>
#include <QHash>
#include <QImage>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <optional>
#include <vector>

namespace veltra::richtext {

// Only the opening is tested, after leading blanks and line ends, so a damaged document still
// counts as RTF. Text made of blanks alone leaves an empty slice and gives false.
bool isRtf(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n'))
        ++i;
    return text.sliced(i).startsWith(u"{\\rtf");
}

// The same test on undecoded bytes, for callers that have not yet turned the file into text.
bool isRtf(QByteArrayView bytes) {
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

namespace {

// Where the characters of a group go.
enum class Dest : quint8 {
    // Characters go through character() into the current run.
    Text,       // the document
    Skip,       // nowhere
    FontTable,  // font names
    ColorTable, // colour entries
    Picture,    // picture data
    Upr,        // ANSI alternative of \upr: only its \ud child is read
};

// The last of \rtlch, \ltrch, \loch, \hich, \dbch: which font slot a
// following \af sets, and how characters of no strong direction are
// classed.
enum class Hint : quint8 { None, Rtl, Ltr, Loch, Hich, Dbch };

// \ql and \qr name physical edges here, whatever the paragraph's direction; applyBlock() adds
// AlignAbsolute for that.
enum class Align : quint8 { Left, Right, Center, Justify };

// Character properties. Associated (complex-script) properties apply to
// right-to-left text; unset ones fall back to the plain ones, which is how
// documents that only use \b and \fs for Hebrew text read.
struct CharProps {
    // -1 in the font and associated fields means unset. The associated bold and italic need three
    // states, because \ab0 must switch bold off for right-to-left text even where \b is on.
    int font = -1;
    int assocFont = -1;
    // Sizes are in half points, as \fs gives them: 24 is 12 points, the size used when no \fs is
    // read.
    int halfPoints = 24;
    int assocHalfPoints = -1;
    qint8 assocBold = -1;
    qint8 assocItalic = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = 0;
    int spacing = 0; // \expndtw, twips
    Hint hint = Hint::None;
};

struct ParaProps {
    Align align = Align::Left;
    bool rtl = false;
    int lineSpacing = 0; // \sl, twips (negative: exactly)
    // \tqr and \tqc set the kind of the next \tx only; the \tx then puts it back to a left tab.
    QTextOption::TabType nextTab = QTextOption::LeftTab;
    QList<QTextOption::Tab> tabs;
};

// The state in force between a pair of braces. An opening brace copies the parent's state and a
// closing one drops the copy, so formats set inside a group end with it.
struct Group {
    CharProps ch;
    ParaProps para;
    Dest dest = Dest::Text;
    int uc = 1;
    bool inPicture = false; // the picture group itself (not its children)
};

struct FontEntry {
    QString name;
    // Neither value names a code page of its own: charset 1 falls back to the document's code
    // page, and codepage 0 means that no \cpg was read.
    int charset = 1;
    int codepage = 0;
};

struct PictureData {
    ImageKind kind = ImageKind::None;
    QByteArray bytes;
    // The first digit of a hex pair whose second digit is still to come, or -1. It is kept between
    // calls because line breaks may split the data anywhere, even within a pair.
    int hexHigh = -1;
    int picw = 0, pich = 0, goalw = 0, goalh = 0;
    int scalex = 100, scaley = 100;
};

// Bounds the group stack, so that input made of opening braces cannot make it grow without limit.
constexpr int kMaxDepth = 256;
constexpr int kMaxWordLength = 32;

// ASCII only, unlike QChar::isLetter(): a Hebrew letter directly after \b is text and must not be
// taken into the control word's name.
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
int hexValue(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - '0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - 'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - 'A' + 10;
    return -1;
}

// The last range stops at 0xFEFE to leave out 0xFEFF, the byte order mark, which has no direction
// of its own.
bool isStrongRtl(char16_t u) {
    return (u >= 0x0590 && u <= 0x08FF) || (u >= 0xFB1D && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFE);
}
// The accented range holds two signs that are not letters, multiplication (0xD7) and division
// (0xF7), so both are left out.
bool isLatinLetter(char16_t u) {
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= 0xC0 && u <= 0x24F && u != 0xD7 && u != 0xF7);
}

// What a control word does.
enum class Word : quint8 {
    Unknown,
    // destinations
    FontTable, ColorTable, Picture, Upr, Ud, TextDestination, SkippedDestination,
    // document
    AnsiCpg, Deff, Uc, U,
    // breaks and characters
    Par, Line, Tab, Special,
    // paragraph
    Pard, Ql, Qr, Qc, Qj, RtlPar, LtrPar, Tx, Tqr, Tqc, Sl, Expndtw,
    // character
    Plain, F, Af, Fs, Afs, B, Ab, I, Ai, Ul, UlNone, Cf, RtlCh, LtrCh, LoCh, HiCh, DbCh,
    // font table
    FCharset, Cpg,
    // colour table
    Red, Green, Blue,
    // picture
    PngBlip, JpegBlip, DibBitmap, OtherPicture, PicW, PicH, PicWGoal, PicHGoal, PicScaleX, PicScaleY,
};

struct WordInfo {
    Word word = Word::Unknown;
    char16_t ch = 0; // the character of a Special word
};

// Built once, on first use. The keys are views, not copies, which holds only because they point at
// string literals; a key made from a temporary string would dangle. Lookup is case-sensitive, and
// a name not in the table yields a default WordInfo, that is Word::Unknown.
const QHash<QStringView, WordInfo>& wordTable() {
    static const QHash<QStringView, WordInfo> table = [] {
        QHash<QStringView, WordInfo> t;
        auto add = [&t](const char16_t* w, Word word, char16_t ch = 0) { t.insert(QStringView(w), WordInfo{word, ch}); };
        add(u"fonttbl", Word::FontTable);
        add(u"colortbl", Word::ColorTable);
        add(u"pict", Word::Picture);
        add(u"upr", Word::Upr);
        add(u"ud", Word::Ud);
        // Groups whose text is document text; their inner destinations decide the rest.
        for (const char16_t* w : {u"shppict", u"fldrslt", u"shprslt", u"result", u"pntext", u"listtext",
                                  u"field", u"object", u"shp"})
            add(w, Word::TextDestination);
        // Groups whose text is not document text.
        for (const char16_t* w :
             {u"info", u"stylesheet", u"header", u"headerl", u"headerr", u"headerf", u"footer", u"footerl",
              u"footerr", u"footerf", u"footnote", u"annotation", u"xe", u"tc", u"txe", u"rxe", u"fldinst",
              u"nonshppict", u"shpinst", u"pn", u"pntxta", u"pntxtb", u"filetbl", u"listtable",
              u"listoverridetable", u"revtbl", u"rsidtbl", u"objdata", u"objclass", u"objname", u"bkmkstart",
              u"bkmkend", u"template", u"docvar", u"ftnsep", u"ftnsepc", u"ftncn", u"aftnsep", u"aftnsepc",
              u"aftncn", u"atnid", u"atnauthor", u"atrfstart", u"atrfend", u"private", u"fontemb",
              u"fontfile", u"datafield", u"title", u"subject", u"author", u"operator", u"keywords",
              u"comment", u"doccomm", u"generator", u"userprops", u"xmlnstbl", u"themedata",
              u"colorschememapping", u"latentstyles", u"datastore", u"pgdsctbl", u"mmathPr"})
            add(w, Word::SkippedDestination);
        add(u"ansicpg", Word::AnsiCpg);
        add(u"deff", Word::Deff);
        add(u"uc", Word::Uc);
        add(u"u", Word::U);
        // Table cells, sections and pages have no counterpart in the result, so their ends are
        // read as paragraph ends and keep the texts apart.
        for (const char16_t* w : {u"par", u"cell", u"nestcell", u"sect", u"page"})
            add(w, Word::Par);
        add(u"line", Word::Line);
        add(u"tab", Word::Tab);
        add(u"emdash", Word::Special, 0x2014);
        add(u"endash", Word::Special, 0x2013);
        add(u"bullet", Word::Special, 0x2022);
        add(u"lquote", Word::Special, 0x2018);
        add(u"rquote", Word::Special, 0x2019);
        add(u"ldblquote", Word::Special, 0x201C);
        add(u"rdblquote", Word::Special, 0x201D);
        add(u"emspace", Word::Special, 0x2003);
        add(u"enspace", Word::Special, 0x2002);
        add(u"qmspace", Word::Special, 0x2005);
        add(u"zwj", Word::Special, 0x200D);
        add(u"zwnj", Word::Special, 0x200C);
        add(u"ltrmark", Word::Special, 0x200E);
        add(u"rtlmark", Word::Special, 0x200F);
        add(u"pard", Word::Pard);
        add(u"ql", Word::Ql);
        add(u"qr", Word::Qr);
        add(u"qc", Word::Qc);
        add(u"qj", Word::Qj);
        // Distributed paragraphs are kept as justified ones.
        add(u"qd", Word::Qj);
        add(u"rtlpar", Word::RtlPar);
        add(u"tx", Word::Tx);
        add(u"tqr", Word::Tqr);
        add(u"tqc", Word::Tqc);
        add(u"sl", Word::Sl);
        add(u"expndtw", Word::Expndtw);
        add(u"ltrpar", Word::LtrPar);
        add(u"plain", Word::Plain);
        add(u"f", Word::F);
        add(u"af", Word::Af);
        add(u"fs", Word::Fs);
        add(u"afs", Word::Afs);
        add(u"b", Word::B);
        add(u"ab", Word::Ab);
        add(u"i", Word::I);
        add(u"ai", Word::Ai);
        for (const char16_t* w : {u"ul", u"uld", u"uldash", u"uldashd", u"uldashdd", u"uldb", u"ulth", u"ulw",
                                  u"ulwave", u"ulhwave", u"ululdbwave", u"ulthd", u"ulthdash", u"ulldash",
                                  u"ulthldash", u"ulthdashd", u"ulthdashdd"})
            add(w, Word::Ul);
        add(u"ulnone", Word::UlNone);
        add(u"cf", Word::Cf);
        add(u"rtlch", Word::RtlCh);
        add(u"ltrch", Word::LtrCh);
        add(u"loch", Word::LoCh);
        add(u"hich", Word::HiCh);
        add(u"dbch", Word::DbCh);
        add(u"fcharset", Word::FCharset);
        add(u"cpg", Word::Cpg);
        add(u"red", Word::Red);
        add(u"green", Word::Green);
        add(u"blue", Word::Blue);
        add(u"pngblip", Word::PngBlip);
        add(u"jpegblip", Word::JpegBlip);
        add(u"dibitmap", Word::DibBitmap);
        // Known picture kinds that cannot be shown. Marking them as unsupported makes
        // decodeImage() return a null image, and picture() then inserts nothing.
        for (const char16_t* w : {u"emfblip", u"wmetafile", u"macpict", u"wbitmap", u"pmmetafile"})
            add(w, Word::OtherPicture);
        add(u"picw", Word::PicW);
        add(u"pich", Word::PicH);
        add(u"picwgoal", Word::PicWGoal);
        add(u"pichgoal", Word::PicHGoal);
        add(u"picscalex", Word::PicScaleX);
        add(u"picscaley", Word::PicScaleY);
        return t;
    }();
    return table;
}

// Reads one RTF text into the document of a cursor. With wholeDocument the content is replaced and
// block formats start from defaults; without it the text goes in at the cursor, and the paragraph
// there, the host, lends its format to the new blocks. The cursor is held by reference and ends
// after the inserted content. An instance serves one run(), as its state is not reset.
class Reader {
public:
    Reader(QTextCursor& cursor, bool wholeDocument) : cur_(cursor), whole_(wholeDocument) {}

    void run(QStringView s);

private:
    // parsing
    void controlWord(QStringView name, bool hasParam, int param);
    void controlSymbol(QChar c);
    void text(QStringView chunk);
    void byte(unsigned char b);
    void character(QChar c);
    void openGroup();
    void closeGroup();
    void binary(QStringView data);

    // document output
    void flush();
    void beginContent();
    void paragraphEnd();
    void lineBreak();
    void picture();
    void finish();
    void applyBlock(const ParaProps& para, const QTextCharFormat& mark);
    bool complexClass(char16_t u);
    QTextCharFormat format(bool complex);
    QTextCharFormat markFormat();
    // To be called before a character property is changed: flush() builds its format from the
    // current properties, so text already read would otherwise take the new ones.
    void charChanged() {
        flush();
        formatsValid_ = false;
    }
    CodePage currentCodePage() const;
    void pictureWord(Word word, int param);

    // The stack is not empty once run() has started: it pushes the document's group first, and
    // closeGroup() refuses to pop that one. The reference is invalid after a group is opened,
    // since the vector may move.
    Group& g() { return stack_.back(); }
    const Group& g() const { return stack_.back(); }

    QTextCursor& cur_;
    bool whole_;
    std::vector<Group> stack_;
    int overflowDepth_ = 0; // groups nested beyond kMaxDepth share the last state
    // Set when the document's own closing brace is read; ends the loop in run().
    bool done_ = false;
    // A \* was read and the next control word decides what it means. Other symbols and braces
    // clear it.
    bool starPending_ = false;
    int skipFallback_ = 0;

    CodePage docCodePage_ = CodePage::Western1252;
    int defaultFont_ = 0;
    QHash<int, FontEntry> fonts_;
    int fontBeingDefined_ = -1;
    // The entries by \cf index. An entry without a value is the automatic colour, for which no
    // foreground is set.
    QList<std::optional<QColor>> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    // Whether a component was named since the last semicolon; tells black, given as three zeros,
    // from an empty entry.
    bool colorSet_ = false;
    std::optional<PictureData> pict_;

    // Text of one format waiting to be inserted, so that the document gets whole runs instead of
    // single characters.
    QString run_;
    bool runComplex_ = false;
    // The class of the last strong character in the paragraph, which neutral characters such as
    // digits and blanks take over.
    bool lastComplex_ = false;
    // Whether the two cached formats and formatsSame_ match the properties of the current group.
    bool formatsValid_ = false;
    QTextCharFormat latinFormat_, complexFormat_;
    bool formatsSame_ = true;

    bool pending_ = false; // a paragraph mark read, its break not yet made
    // The paragraph properties and mark format are copied when the mark is read, because a \pard
    // or a closing brace may change them before the break is made.
    ParaProps pendingPara_;
    QTextCharFormat pendingMark_;
    bool createdBlocks_ = false;
    // Whether the host paragraph had text on either side of the insertion point, measured after
    // the selection is removed. finish() uses both to decide whether that paragraph may be
    // reformatted.
    bool hostTextBefore_ = false;
    bool hostTextAfter_ = false;
    QTextBlockFormat hostBlockFormat_;
    QTextCharFormat hostBlockCharFormat_;
};

// Expects text that isRtf() accepts. The loop splits it into braces, control words, control
// symbols and stretches of plain text and hands them on; the index always moves forward, so
// damaged input ends too.
void Reader::run(QStringView s) {
    stack_.reserve(64);
    stack_.push_back(Group{});
    if (whole_) {
        cur_.select(QTextCursor::Document);
        cur_.removeSelectedText();
        hostBlockFormat_ = QTextBlockFormat();
        hostBlockCharFormat_ = QTextCharFormat();
    } else {
        if (cur_.hasSelection())
            cur_.removeSelectedText();
        hostTextBefore_ = cur_.positionInBlock() > 0;
        // A block's length counts its separator. With the text \"abc\" the length is 4: a caret at
        // 3 has nothing after it, a caret at 2 has.
        hostTextAfter_ = cur_.block().length() - 1 > cur_.positionInBlock();
        hostBlockFormat_ = cur_.blockFormat();
        hostBlockCharFormat_ = cur_.blockCharFormat();
    }

    // The outer brace opens the document's group; what follows its closing
    // brace is not part of the document.
    qsizetype i = 0;
    const qsizetype n = s.size();
    bool opened = false;
    while (i < n && !done_) {
        const QChar c = s[i];
        switch (c.unicode()) {
        case '{':
            if (!opened)
                opened = true;
            else
                openGroup();
            ++i;
            break;
        case '}':
            // The document's own group is not closed here but left on the stack, because finish()
            // still needs its paragraph and character state.
            if (stack_.size() == 1 && overflowDepth_ == 0) {
                done_ = true;
            } else {
                closeGroup();
            }
            ++i;
            break;
        case '\\': {
            ++i;
            if (i >= n)
                break;
            const QChar d = s[i];
            if (isAsciiLetter(d)) {
                const qsizetype start = i;
                while (i < n && isAsciiLetter(s[i]) && i - start < kMaxWordLength)
                    ++i;
                while (i < n && isAsciiLetter(s[i])) // an overlong word is cut, its rest skipped
                    ++i;
                const QStringView word = s.sliced(start, std::min<qsizetype>(i - start, kMaxWordLength));
                bool negative = false;
                // A minus belongs to the parameter only when a digit follows; otherwise it is text
                // after the control word.
                if (i + 1 < n && s[i] == u'-' && isDigit(s[i + 1])) {
                    negative = true;
                    ++i;
                }
                bool hasParam = false;
                qint64 value = 0;
                while (i < n && isDigit(s[i])) {
                    hasParam = true;
                    // Digits past this bound are read but not added, so a parameter of any length
                    // cannot overflow the 64-bit value.
                    if (value < 100000000000LL)
                        value = value * 10 + (s[i].unicode() - '0');
                    ++i;
                }
                if (negative)
                    value = -value;
                // The lower bound is one above the smallest int, so that a parameter can be
                // negated later, as applyBlock() does for the line spacing, without overflow.
                value = std::clamp<qint64>(value, -2147483647LL, 2147483647LL);
                // One space after a control word ends it and is not text; a second space is.
                if (i < n && s[i] == u' ')
                    ++i;
                // Handled here because the data may hold braces and backslashes that must not be
                // parsed. One character stands for one byte, and the length is cut to what is left
                // of the input.
                if (word == u"bin") {
                    const qint64 len = std::clamp<qint64>(hasParam ? value : 0, 0, n - i);
                    binary(s.sliced(i, len));
                    i += len;
                } else {
                    controlWord(word, hasParam, int(value));
                }
            } else if (d == u'\'') {
                ++i;
                int v = 0, digits = 0;
                while (digits < 2 && i < n && hexValue(s[i]) >= 0) {
                    v = v * 16 + hexValue(s[i]);
                    ++digits;
                    ++i;
                }
                // An incomplete pair is dropped together with the digit already read.
                if (digits == 2)
                    byte(static_cast<unsigned char>(v));
            } else {
                ++i;
                controlSymbol(d);
            }
            break;
        }
        case '\r':
        // Bare line ends only lay out the RTF source. Paragraphs come from \par or from a
        // backslash before the line end.
        case '\n':
            ++i;
            break;
        default: {
            qsizetype j = i;
            // Fallback characters are dropped one per pass, so the rest of the stretch is still
            // read as text.
            if (skipFallback_ > 0) {
                --skipFallback_;
                ++i;
                break;
            }
            while (j < n) {
                const char16_t u = s[j].unicode();
                if (u == '{' || u == '}' || u == '\\' || u == '\r' || u == '\n')
                    break;
                ++j;
            }
            text(s.sliced(i, j - i));
            i = j;
            break;
        }
        }
    }
    // Input that breaks off inside groups has them closed here, so text, a last colour or a
    // picture read so far is still handled.
    while (stack_.size() > 1)
        closeGroup();
    finish();
}

void Reader::openGroup() {
    skipFallback_ = 0;
    starPending_ = false;
    // Groups too deep get no state of their own and write into the last one. They are only
    // counted, so that their closing braces do not pop the wrong group.
    if (int(stack_.size()) >= kMaxDepth) {
        ++overflowDepth_;
        return;
    }
    // The copy has the same character properties as the parent, so the cached formats stay valid
    // and no flush is needed.
    Group child = g();
    child.inPicture = false;
    if (child.dest == Dest::Picture || child.dest == Dest::Upr)
        child.dest = Dest::Skip;
    stack_.push_back(child);
}

void Reader::closeGroup() {
    skipFallback_ = 0;
    starPending_ = false;
    if (overflowDepth_ > 0) {
        --overflowDepth_;
        return;
    }
    if (stack_.size() <= 1)
        return;
    const Group& closing = g();
    if (closing.dest == Dest::Text)
        flush();
    // Must run before the pop: picture() takes its character format from the group on top.
    if (closing.inPicture)
        picture();
    // A last entry without its semicolon still counts as a colour.
    if (closing.dest == Dest::ColorTable && colorSet_) {
        colors_.append(QColor(red_, green_, blue_));
        colorSet_ = false;
    }
    stack_.pop_back();
    // The parent's properties are in force again and may differ from those the formats were built
    // from.
    formatsValid_ = false;
}

// The code page for the bytes read next. After \rtlch the associated font decides, and inside the
// font table the font being defined, since its name is written in its own charset. A \cpg of 1255
// or 1252 wins over \fcharset; a font not in the table gives the document's code page.
CodePage Reader::currentCodePage() const {
    const CharProps& ch = g().ch;
    int f = ch.font;
    if (ch.hint == Hint::Rtl && ch.assocFont >= 0)
        f = ch.assocFont;
    if (g().dest == Dest::FontTable)
        f = fontBeingDefined_;
    if (f < 0)
        f = defaultFont_;
    const auto it = fonts_.constFind(f);
    if (it == fonts_.constEnd())
        return docCodePage_;
    if (it->codepage == 1255 || it->codepage == 1252)
        return codePageOfAnsiCpg(it->codepage);
    return codePageOfCharset(it->charset, docCodePage_);
}

void Reader::controlWord(QStringView name, bool hasParam, int param) {
    Group& grp = g();
    const bool star = starPending_;
    starPending_ = false;

    if (skipFallback_ > 0 && grp.dest == Dest::Text) {
        // A control word inside a \u fallback stands for one fallback character.
        --skipFallback_;
        return;
    }

    const WordInfo info = wordTable().value(name);
    const Word word = info.word;

    // Destinations.
    switch (word) {
    case Word::FontTable:
        grp.dest = Dest::FontTable;
        return;
    case Word::ColorTable:
        grp.dest = Dest::ColorTable;
        colorSet_ = false;
        return;
    case Word::Picture:
        // A picture inside skipped content, such as a header, must stay skipped.
        if (grp.dest == Dest::Text) {
            flush();
            grp.dest = Dest::Picture;
            grp.inPicture = true;
            pict_ = PictureData{};
        } else {
            grp.dest = Dest::Skip;
        }
        return;
    case Word::Upr:
        grp.dest = grp.dest == Dest::Text ? Dest::Upr : Dest::Skip;
        return;
    case Word::Ud:
        // The Unicode alternative of \upr, whose parent marked the ANSI one.
        if (stack_.size() >= 2 && stack_[stack_.size() - 2].dest == Dest::Upr)
            grp.dest = Dest::Text;
        return;
    case Word::TextDestination:
        return;
    default:
        break;
    }
    // The star means that a reader which does not know the word should skip the whole group.
    // Destinations handled in the switch above have returned already, so {\*\shppict is still
    // read, while an unknown starred word hides its group.
    if (word == Word::SkippedDestination || (star && grp.dest != Dest::Skip)) {
        // closeGroup() flushes only groups that still take text, so the run has to go out before
        // this one stops doing so.
        if (grp.dest == Dest::Text)
            flush();
        grp.dest = Dest::Skip;
        return;
    }

    switch (grp.dest) {
    case Dest::Skip:
    case Dest::Upr:
        return;
    case Dest::FontTable:
        if (word == Word::F && hasParam) {
            fontBeingDefined_ = param;
            // A repeated font number starts over with an empty name instead of adding to the old
            // one.
            fonts_[param] = FontEntry{};
        } else if (word == Word::FCharset && fontBeingDefined_ >= 0) {
            fonts_[fontBeingDefined_].charset = param;
        } else if (word == Word::Cpg && fontBeingDefined_ >= 0) {
            fonts_[fontBeingDefined_].codepage = param;
        }
        return;
    case Dest::ColorTable:
        if (word == Word::Red || word == Word::Green || word == Word::Blue) {
            const int v = std::clamp(param, 0, 255);
            (word == Word::Red ? red_ : word == Word::Green ? green_ : blue_) = v;
            colorSet_ = true;
        }
        return;
    case Dest::Picture:
        pictureWord(word, param);
        return;
    case Dest::Text:
        break;
    }

    CharProps& ch = grp.ch;
    ParaProps& para = grp.para;
    // A toggle without a number switches on: \b and \b1 give bold, \b0 ends it.
    const bool on = !hasParam || param != 0;
    // A missing, zero or negative size becomes 24 half points, that is 12 points; large ones stop
    // at 3276, or 1638 points.
    const int halfPoints = hasParam && param > 0 ? std::min(param, 3276) : 24;
    switch (word) {
    case Word::AnsiCpg: docCodePage_ = codePageOfAnsiCpg(param); break;
    case Word::Deff: defaultFont_ = param; break;
    case Word::Uc: grp.uc = std::clamp(hasParam ? param : 1, 0, 16); break;
    case Word::U:
        character(QChar(char16_t(param & 0xFFFF)));
        skipFallback_ = grp.uc;
        break;
    case Word::Par: paragraphEnd(); break;
    case Word::Line: lineBreak(); break;
    case Word::Tab: character(QChar(u'\t')); break;
    case Word::Special: character(QChar(info.ch)); break;
    // Clears direction and tabs as well as alignment and spacing, so a \rtlpar has to come after
    // it to count.
    case Word::Pard: para = ParaProps{}; break;
    case Word::Ql: para.align = Align::Left; break;
    case Word::Qr: para.align = Align::Right; break;
    case Word::Qc: para.align = Align::Center; break;
    case Word::Qj: para.align = Align::Justify; break;
    case Word::RtlPar: para.rtl = true; break;
    case Word::LtrPar: para.rtl = false; break;
    case Word::Tqr: para.nextTab = QTextOption::RightTab; break;
    case Word::Tqc: para.nextTab = QTextOption::CenterTab; break;
    case Word::Tx:
        // Tab stops are kept in pixels. In \tqr\tx1440 the stop at 1440 twips becomes a right tab,
        // and a \tx after it is a left tab again.
        para.tabs.append(QTextOption::Tab(double(param) / twips::kPerPixel, para.nextTab));
        para.nextTab = QTextOption::LeftTab;
        break;
    case Word::Sl: para.lineSpacing = param; break;
    case Word::Expndtw: charChanged(); ch.spacing = param; break;
    case Word::Plain: charChanged(); ch = CharProps{}; break;
    case Word::F: charChanged(); ch.font = param; break;
    case Word::Af:
        // After \hich or \dbch, \af names the font of those character kinds.
        if (ch.hint != Hint::Hich && ch.hint != Hint::Dbch) {
            charChanged();
            ch.assocFont = param;
        }
        break;
    case Word::Fs: charChanged(); ch.halfPoints = halfPoints; break;
    case Word::Afs: charChanged(); ch.assocHalfPoints = halfPoints; break;
    case Word::B: charChanged(); ch.bold = on; break;
    case Word::Ab: charChanged(); ch.assocBold = on ? 1 : 0; break;
    case Word::I: charChanged(); ch.italic = on; break;
    case Word::Ai: charChanged(); ch.assocItalic = on ? 1 : 0; break;
    case Word::Ul: charChanged(); ch.underline = on; break;
    case Word::UlNone: charChanged(); ch.underline = false; break;
    case Word::Cf: charChanged(); ch.color = std::max(param, 0); break;
    case Word::RtlCh: charChanged(); ch.hint = Hint::Rtl; break;
    case Word::LtrCh: charChanged(); ch.hint = Hint::Ltr; break;
    case Word::LoCh: charChanged(); ch.hint = Hint::Loch; break;
    case Word::HiCh: charChanged(); ch.hint = Hint::Hich; break;
    case Word::DbCh: charChanged(); ch.hint = Hint::Dbch; break;
    default: break; // a property this layer does not keep
    }
}

void Reader::pictureWord(Word word, int param) {
    if (!pict_)
        return;
    switch (word) {
    case Word::PngBlip: pict_->kind = ImageKind::Png; break;
    case Word::JpegBlip: pict_->kind = ImageKind::Jpeg; break;
    case Word::DibBitmap: pict_->kind = ImageKind::Dib; break;
    case Word::OtherPicture: pict_->kind = ImageKind::Unsupported; break;
    case Word::PicW: pict_->picw = param; break;
    case Word::PicH: pict_->pich = param; break;
    case Word::PicWGoal: pict_->goalw = param; break;
    case Word::PicHGoal: pict_->goalh = param; break;
    case Word::PicScaleX: pict_->scalex = param; break;
    case Word::PicScaleY: pict_->scaley = param; break;
    default: break;
    }
}

void Reader::controlSymbol(QChar c) {
    const bool star = c == u'*';
    if (!star)
        starPending_ = false;
    // An escaped symbol counts as one fallback character, whatever it would have stood for.
    if (skipFallback_ > 0 && g().dest == Dest::Text) {
        --skipFallback_;
        return;
    }
    switch (c.unicode()) {
    case '*':
        starPending_ = true;
        break;
    case '\\':
    case '{':
    case '}':
        text(QStringView(&c, 1));
        break;
    case '~':
        character(QChar(0x00A0));
        break;
    case '_':
        character(QChar(0x2011));
        break;
    // A backslash before a line end acts as \par. With CR LF only the CR is taken here; run() then
    // ignores the LF, so one paragraph end results.
    case '\r':
    case '\n':
        if (g().dest == Dest::Text)
            paragraphEnd();
        break;
    default: // \- optional hyphen, \: index subentry, \| formula and unknown symbols
        break;
    }
}

// Raw picture bytes from \bin, as opposed to the hex digits text() collects. The characters are
// turned back into the bytes they were decoded from; one that has no byte in the code page gives
// its low eight bits. Outside a picture group the data is dropped.
void Reader::binary(QStringView data) {
    if (g().dest == Dest::Picture && pict_) {
        pict_->bytes.reserve(pict_->bytes.size() + data.size());
        for (QChar c : data) {
            const int b = codepage::toByte(c);
            pict_->bytes.append(char(b >= 0 ? b : c.unicode() & 0xFF));
        }
    }
}

// A byte written as \'xx counts as one fallback character too, whatever its value.
void Reader::byte(unsigned char b) {
    if (skipFallback_ > 0 && g().dest == Dest::Text) {
        --skipFallback_;
        return;
    }
    character(decodeByte(b, currentCodePage()));
}

void Reader::text(QStringView chunk) {
    Group& grp = g();
    switch (grp.dest) {
    case Dest::Text: {
        // Characters above 0x7F are taken to be bytes already decoded as Hebrew. Under a Hebrew
        // font they are right as they stand; under another font they are turned back into bytes
        // and decoded again.
        const bool sameCodePage = currentCodePage() == CodePage::Hebrew1255;
        for (QChar c : chunk) {
            if (c.unicode() >= 0x80 && !sameCodePage) {
                // A raw 8-bit byte of the file, decoded in the font's code page.
                const int b = codepage::toByte(c);
                // A character with no byte in the Hebrew code page did not come from a raw byte,
                // so it is kept as it is.
                if (b >= 0) {
                    character(decodeByte(static_cast<unsigned char>(b), currentCodePage()));
                    continue;
                }
            }
            character(c);
        }
        break;
    }
    case Dest::FontTable:
        if (fontBeingDefined_ >= 0) {
            FontEntry& f = fonts_[fontBeingDefined_];
            for (QChar c : chunk) {
                // The semicolon ends a font's name; blanks around the name are cut here.
                if (c == u';')
                    f.name = f.name.trimmed();
                else
                    f.name.append(c);
            }
        }
        break;
    case Dest::ColorTable:
        for (QChar c : chunk) {
            if (c == u';') {
                // In {\colortbl;\red255\green0\blue0;} the first semicolon finds no component and
                // adds an automatic entry at index 0. The second adds red at index 1, the colour
                // \cf1 then selects.
                colors_.append(colorSet_ ? std::optional<QColor>(QColor(red_, green_, blue_)) : std::nullopt);
                red_ = green_ = blue_ = 0;
                colorSet_ = false;
            }
        }
        break;
    case Dest::Picture:
        if (pict_) {
            for (QChar c : chunk) {
                const int v = hexValue(c);
                // Anything that is not a hex digit, such as blanks between the digits, is passed
                // over without breaking a pair.
                if (v < 0)
                    continue;
                if (pict_->hexHigh < 0) {
                    pict_->hexHigh = v;
                } else {
                    pict_->bytes.append(char(pict_->hexHigh * 16 + v));
                    pict_->hexHigh = -1;
                }
            }
        }
        break;
    case Dest::Skip:
    case Dest::Upr:
        break;
    }
}

void Reader::character(QChar c) {
    // Symbols and decoded bytes may be part of a font name, so they go back to text(), which calls
    // character() only for document text and so cannot loop.
    if (g().dest != Dest::Text) {
        if (g().dest == Dest::FontTable || g().dest == Dest::ColorTable)
            text(QStringView(&c, 1));
        return;
    }
    char16_t u = c.unicode();
    switch (u) {
    case '\r':
    case '\n':
    case 0x2029:
        paragraphEnd();
        return;
    case 0x000B:
        // U+2028 breaks the line inside the block, where a vertical tab has no such effect in a
        // QTextDocument.
        u = QChar::LineSeparator;
        break;
    case 0x2028:
    case '\t':
        break;
    case 0xFDD0:
    case 0xFDD1:
    case 0xFFFC:
        u = 0xFFFD; // would stand for a frame or an object in the document
        break;
    default:
        if (u < 0x20)
            return;
    }
    // The held-back paragraph break has to be made before this character joins the run, or the
    // character would end up in the previous paragraph.
    beginContent();
    // Called for its effect on formatsSame_, which the next test reads; the result is not needed.
    if (!formatsValid_)
        format(false);
    const bool complex = complexClass(u);
    // The run is split between Latin and right-to-left text only when their formats differ. With
    // equal formats mixed text stays one run.
    if (!formatsSame_ && !run_.isEmpty() && complex != runComplex_)
        flush();
    if (run_.isEmpty())
        runComplex_ = complex;
    run_.append(QChar(u));
}

// Decides whether a character takes the associated properties, and remembers strong characters in
// lastComplex_, so it has to see them once each and in order. After a Hebrew letter the digits in
// \"12\" count as complex until a Latin letter comes; with \ltrch, \loch or \hich they count as
// Latin, and the remembered class is left alone.
bool Reader::complexClass(char16_t u) {
    const Hint hint = g().ch.hint;
    if (hint == Hint::Rtl || isStrongRtl(u))
        return lastComplex_ = true;
    if (isLatinLetter(u))
        return lastComplex_ = false;
    if (hint == Hint::Ltr || hint == Hint::Loch || hint == Hint::Hich)
        return false;
    return lastComplex_;
}

// Builds both formats together when the cache is stale, so that character() can compare them, and
// returns the one asked for.
QTextCharFormat Reader::format(bool complex) {
    if (!formatsValid_) {
        const CharProps& ch = g().ch;
        auto build = [&](bool cx) {
            QTextCharFormat f;
            int font = cx && ch.assocFont >= 0 ? ch.assocFont : ch.font;
            // A font number missing from the table falls back to the \deff font; if that one has
            // no name either, no family is set and the document's own font shows.
            if (font < 0 || !fonts_.contains(font))
                font = defaultFont_;
            const auto it = fonts_.constFind(font);
            if (it != fonts_.constEnd() && !it->name.isEmpty())
                f.setFontFamilies(QStringList{it->name});
            const int hp = cx && ch.assocHalfPoints > 0 ? ch.assocHalfPoints : ch.halfPoints;
            f.setFontPointSize(hp / 2.0);
            const bool bold = cx && ch.assocBold >= 0 ? ch.assocBold == 1 : ch.bold;
            const bool italic = cx && ch.assocItalic >= 0 ? ch.assocItalic == 1 : ch.italic;
            f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
            f.setFontItalic(italic);
            f.setFontUnderline(ch.underline);
            // Index 0, an index past the table and an automatic entry all leave the foreground
            // unset, so the text keeps the default colour.
            if (ch.color > 0 && ch.color < colors_.size() && colors_[ch.color])
                f.setForeground(*colors_[ch.color]);
            if (ch.spacing != 0) {
                f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
                f.setFontLetterSpacing(double(ch.spacing) / twips::kPerPixel);
            }
            return f;
        };
        latinFormat_ = build(false);
        complexFormat_ = build(true);
        formatsSame_ = latinFormat_ == complexFormat_;
        formatsValid_ = true;
    }
    return complex ? complexFormat_ : latinFormat_;
}

// The format of the paragraph mark. In a right-to-left paragraph it is the associated one even
// when the text ends in Latin letters.
QTextCharFormat Reader::markFormat() {
    const bool complex = g().ch.hint == Hint::Rtl || g().para.rtl || lastComplex_;
    return format(complex);
}

void Reader::flush() {
    if (run_.isEmpty())
        return;
    // The format is taken from the group on top, so this must run while the group the run was read
    // in is still there.
    cur_.insertText(run_, format(runComplex_));
    run_.clear();
}

// Makes the paragraph break held back by paragraphEnd(), now that content follows. The cursor
// still stands in the ended paragraph, so its format is applied first and the new block is opened
// after it.
void Reader::beginContent() {
    if (!pending_)
        return;
    applyBlock(pendingPara_, pendingMark_);
    // When inserting, text behind the insertion point moves into the newest block, so the new
    // block starts with the host's formats and that text keeps its look.
    if (whole_)
        cur_.insertBlock(QTextBlockFormat(), pendingMark_);
    else
        cur_.insertBlock(hostBlockFormat_, hostBlockCharFormat_);
    pending_ = false;
    createdBlocks_ = true;
    // Neutral characters that start a paragraph do not take their class from the previous one.
    lastComplex_ = false;
}

// Notes the end of a paragraph without breaking yet. A break already waiting is made first, so two
// \par in a row leave an empty paragraph between them.
void Reader::paragraphEnd() {
    if (g().dest != Dest::Text)
        return;
    flush();
    beginContent();
    pending_ = true;
    pendingPara_ = g().para;
    pendingMark_ = markFormat();
}

void Reader::lineBreak() {
    character(QChar(QChar::LineSeparator));
}

void Reader::applyBlock(const ParaProps& para, const QTextCharFormat& mark) {
    // When inserting, the paragraph's present format is the base, so properties that are not set
    // below, such as its margins, stay.
    QTextBlockFormat bf = whole_ ? QTextBlockFormat() : cur_.blockFormat();
    bf.setLayoutDirection(para.rtl ? Qt::RightToLeft : Qt::LeftToRight);
    switch (para.align) {
    // In a right-to-left block Qt takes AlignLeft as the leading side, which is the right edge;
    // AlignAbsolute keeps it at the left.
    case Align::Left: bf.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); break;
    case Align::Right: bf.setAlignment(Qt::AlignRight | Qt::AlignAbsolute); break;
    case Align::Center: bf.setAlignment(Qt::AlignHCenter); break;
    case Align::Justify: bf.setAlignment(Qt::AlignJustify); break;
    }
    bf.setTabPositions(para.tabs);
    // A negative \sl is an exact height and a positive one a least height. Zero sets none and
    // leaves what the base format had.
    if (para.lineSpacing < 0)
        bf.setLineHeight(double(-para.lineSpacing) / twips::kPerPixel, QTextBlockFormat::FixedHeight);
    else if (para.lineSpacing > 0)
        bf.setLineHeight(double(para.lineSpacing) / twips::kPerPixel, QTextBlockFormat::MinimumHeight);
    cur_.setBlockFormat(bf);
    // An empty block has length 1, its separator. When inserting, a paragraph with text keeps its
    // own mark format.
    if (cur_.block().length() <= 1 || whole_)
        cur_.setBlockCharFormat(mark);
}

// Ends a picture group: decodes the collected data, keeps the image as a resource of the document
// and inserts it at the cursor. Data that does not decode leaves no trace.
void Reader::picture() {
    if (!pict_)
        return;
    // Taken out before decoding, so that the data is released and pict_ is empty again even when
    // the image turns out null.
    PictureData p = std::move(*pict_);
    pict_.reset();
    const QImage image = decodeImage(p.kind, p.bytes);
    if (image.isNull())
        return;
    QTextDocument* doc = cur_.document();
    // The name comes from the data, so a picture that occurs twice uses one resource.
    const QString name = imageResourceName(p.bytes);
    doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat f;
    f.merge(format(lastComplex_));
    f.setName(name);
    // The wanted size is in twips; when it is missing, the image's own pixel size stands in.
    const int goalw = p.goalw > 0 ? p.goalw : twips::fromPixels(image.width());
    const int goalh = p.goalh > 0 ? p.goalh : twips::fromPixels(image.height());
    // Multiplied in 64 bits, as a large size times the scale does not fit an int. A width of 1440
    // twips at 50 percent gives 1440 * 50 / 100 = 720.
    const qint64 w = qint64(goalw) * std::clamp(p.scalex, 1, 10000) / 100;
    const qint64 h = qint64(goalh) * std::clamp(p.scaley, 1, 10000) / 100;
    // Cut to 1 << 24 before the narrowing to int, then held between 1 and 10000 pixels, so a
    // picture can neither vanish nor blow up the layout.
    f.setWidth(std::clamp<qint64>(twips::toPixels(int(std::min<qint64>(w, 1 << 24))), 1, 10000));
    f.setHeight(std::clamp<qint64>(twips::toPixels(int(std::min<qint64>(h, 1 << 24))), 1, 10000));
    // A picture that comes first after a \par belongs in the new paragraph, so the break is made
    // before the insertion.
    beginContent();
    flush();
    cur_.insertImage(f);
}

// Settles the last paragraph. A closing \par formats it but opens no block: \"a\\par b\\par\"
// gives two paragraphs, not three.
void Reader::finish() {
    flush();
    if (whole_) {
        if (pending_)
            applyBlock(pendingPara_, pendingMark_);
        else
            applyBlock(g().para, markFormat());
    } else if (pending_ && (createdBlocks_ || !hostTextBefore_) && !hostTextAfter_) {
        // Reached only if the last paragraph belongs to the inserted text alone. A word with a
        // trailing \par, put into the middle of a line, must not change the format of the
        // paragraph around it.
        applyBlock(pendingPara_, pendingMark_);
    }
}

} // namespace

void loadRtf(QTextDocument& document, QStringView rtf) {
    QTextCursor cursor(&document);
    // The edit block joins the many small changes into one undo step; it must be closed after the
    // run.
    cursor.beginEditBlock();
    Reader(cursor, true).run(rtf);
    cursor.endEditBlock();
}

void loadRtf(QTextDocument& document, QByteArrayView rtf) {
    // The decoded text lives until the end of the statement, so the view stays valid for the whole
    // load.
    loadRtf(document, QStringView(codepage::decode(rtf)));
}

void insertRtf(QTextCursor& cursor, QStringView rtf) {
    cursor.beginEditBlock();
    Reader(cursor, false).run(rtf);
    cursor.endEditBlock();
}

// A light scan that follows only brace depth and a few words. Floating shapes have to be read here
// because Reader skips \shpinst, the group that holds their place and picture. Page values that
// are not named keep the defaults of RtfPage.
RtfPage readRtfPage(QStringView rtf) {
    RtfPage page;
    int depth = 0;
    // The brace depth of the shape and of the picture being read, -1 outside one. The closing
    // brace at that same depth ends it.
    int shapeDepth = -1, pictDepth = -1;
    RtfShape shape;
    ImageKind kind = ImageKind::None;
    QByteArray hex;
    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = rtf[i];
        if (c == u'{') {
            ++depth;
            continue;
        }
        if (c == u'}') {
            // The picture is tested before the shape, since its image must be in place when the
            // shape is added.
            if (depth == pictDepth) {
                shape.image = decodeImage(kind, QByteArray::fromHex(hex));
                pictDepth = -1;
            }
            if (depth == shapeDepth) {
                // Only shapes with a decoded image are kept; text boxes and drawn lines have none.
                if (!shape.image.isNull())
                    page.shapes.append(shape);
                shapeDepth = -1;
            }
            --depth;
            continue;
        }
        if (c != u'\\') {
            // Only digits directly in the picture's group count, not those of groups nested in it.
            if (pictDepth >= 0 && depth == pictDepth && hexValue(c) >= 0)
                hex.append(char(c.unicode()));
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && isAsciiLetter(rtf[j]))
            ++j;
        const QStringView name = rtf.sliced(i + 1, j - i - 1);
        if (name.isEmpty()) {
            // The symbol after the backslash is stepped over, so an escaped brace does not change
            // the depth.
            i = j; // a control symbol
            continue;
        }
        qsizetype k = j;
        if (k < n && rtf[k] == u'-')
            ++k;
        while (k < n && isDigit(rtf[k]))
            ++k;
        const int param = k > j ? rtf.sliced(j, k - j).toInt() : 0;
        // Leaves the index on the last character used, as the loop adds one; a single space after
        // the word is used up with it.
        i = (k < n && rtf[k] == u' ') ? k : k - 1;
        // Width and height are worked out from the left and top read so far, so those must come
        // first: \shpleft1000\shpright4000 gives a width of 3000. All words within a shape end
        // here and cannot change the page.
        if (shapeDepth >= 0) {
            if (name == u"shpleft")
                shape.left = param;
            else if (name == u"shptop")
                shape.top = param;
            else if (name == u"shpright")
                shape.width = param - shape.left;
            else if (name == u"shpbottom")
                shape.height = param - shape.top;
            else if (name == u"shpwr")
                shape.wrap = param;
            else if (name == u"shpfblwtxt")
                shape.behindText = param != 0;
            else if (name == u"pict") {
                pictDepth = depth;
                hex.clear();
                kind = ImageKind::None;
            } else if (name == u"pngblip")
                kind = ImageKind::Png;
            else if (name == u"jpegblip")
                kind = ImageKind::Jpeg;
            continue;
        }
        if (name == u"shp") {
            shapeDepth = depth;
            shape = RtfShape{};
        } else if (name == u"paperw") {
            page.paperWidth = param;
            // Only a paper width or height marks the page as present; margins alone do not.
            page.present = true;
        } else if (name == u"paperh") {
            page.paperHeight = param;
            page.present = true;
        } else if (name == u"margl") {
            page.marginLeft = param;
        } else if (name == u"margr") {
            page.marginRight = param;
        } else if (name == u"margt") {
            page.marginTop = param;
        } else if (name == u"margb") {
            page.marginBottom = param;
        } else if (name == u"landscape") {
            page.landscape = true;
        }
    }
    return page;
}

} // namespace veltra::richtext
