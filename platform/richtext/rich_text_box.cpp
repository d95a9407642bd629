#include "richtext/rich_text_box.h"

#include "codepage/codepage.h"
#include "geometry/twips.h"
#include "keyboard/virtual_keys.h"
#include "richtext/rtf_images.h"
#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"
#include "vb/vb_values.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QTextDocumentFragment>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPrinter>
#include <QScrollBar>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QUrl>

namespace veltra::richtext {

using keyboard::keyAsciiOf;
using keyboard::mouseButtonOf;
using keyboard::shiftStateOf;
using keyboard::virtualKeyOf;

namespace {

constexpr int kInvalidPropertyValue = 380;
constexpr int kFileAccessError = 75;
constexpr int kInvalidFileFormat = 321;

// The first name is preferred when pasted data offers both, and is the one written on copy.
const QString kRtfMime = QStringLiteral("text/rtf");
const QString kRtfMimeAlt = QStringLiteral("application/rtf");

// The visual alignment of a paragraph: 0 left, 1 right, 2 centre.
int visualAlignment(const QTextBlock& block) {
    // Without AlignAbsolute Qt mirrors left and right in a right-to-left paragraph: there a plain
    // AlignRight shows at the left and gives 0, while AlignRight with AlignAbsolute gives 1.
    const Qt::Alignment a = block.blockFormat().alignment();
    const bool rtl = block.textDirection() == Qt::RightToLeft;
    const bool absolute = a & Qt::AlignAbsolute;
    if (a & Qt::AlignHCenter)
        return 2;
    if (a & Qt::AlignRight)
        return (absolute || !rtl) ? 1 : 0;
    if (a & Qt::AlignLeft)
        return (absolute || !rtl) ? 0 : 1;
    return rtl ? 1 : 0; // no alignment or justified: the paragraph's start
}

} // namespace

// CR LF, a lone CR and a lone LF each become one paragraph break, and a vertical tab becomes a
// line break inside the paragraph. So "a\r\nb\nc" makes three paragraphs; text() does the reverse,
// with CR LF for every break.
QString toDocumentText(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += QChar(QChar::ParagraphSeparator);
        } else if (c == u'\n') {
            out += QChar(QChar::ParagraphSeparator);
        } else if (c == u'\v') {
            out += QChar(QChar::LineSeparator);
        } else {
            out += c;
        }
    }
    return out;
}

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    // The box keeps no undo history of its own: its owners keep theirs, and
    // a history of every edit of a large document costs memory for nothing.
    setUndoRedoEnabled(false);
    // Qt then leaves the context-menu event to the parent widget.
    setContextMenuPolicy(Qt::NoContextMenu);
    // While heldNotices_ is set, a change is noted as the letter c in place of a signal;
    // fillEmptyWithRtf replays the letters in the order they came.
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (heldNotices_)
            *heldNotices_ += u'c';
        else
            emit contentChanged();
    });
    // Both signals are needed: a selection can change while the caret's position stays. One move
    // may raise both, and noticeSelection drops the repeat.
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::noticeSelection);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::noticeSelection);
    applyHighlightPalette();
}

// Raises selChange when the anchor or the caret differs from the last reported pair. While notices
// are held the pair is left alone, so several held selection notices replayed together compare
// with the final selection and give one signal.
void RichTextBox::noticeSelection() {
    if (heldNotices_) {
        *heldNotices_ += u's';
        return;
    }
    const QTextCursor c = textCursor();
    if (c.anchor() == lastAnchor_ && c.position() == lastPosition_)
        return;
    // Stored before the signal, so a handler that leads back here finds the pair up to date and
    // does not raise it again.
    lastAnchor_ = c.anchor();
    lastPosition_ = c.position();
    emit selChange();
}

QString RichTextBox::textRtf() const { return writeRtf(*document()); }

// Replaces the whole document; a string that is not RTF is taken as plain text.
void RichTextBox::setTextRtf(const QString& rtf) {
    if (!isRtf(QStringView(rtf))) {
        setText(rtf);
        return;
    }
    loadRtf(*document(), QStringView(rtf));
    // The caret returns to the start. The explicit notice afterwards covers a load that leaves the
    // base class nothing to signal, and is dropped if the change was already reported.
    QTextCursor c(document());
    setTextCursor(c);
    noticeSelection();
}

// Adds at the end in the default format, whatever the format of the text before it, and moves the
// caret to the start of the document. The returned text is Qt's plain form with LF for each break:
// appending "a\r\nb" returns "a\nb", one character shorter than the same part of text().
QString RichTextBox::appendText(const QString& text) {
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    const int from = c.position();
    c.insertText(toDocumentText(text), QTextCharFormat());
    c.setPosition(from, QTextCursor::KeepAnchor);
    const QString added = c.selection().toPlainText();
    setTextCursor(QTextCursor(document()));
    noticeSelection();
    return added;
}

QString RichTextBox::text() const {
    QString s;
    // characterCount has one separator for each paragraph; the second term makes room for the LF
    // that joins each CR.
    s.reserve(document()->characterCount() + document()->blockCount());
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        if (b != document()->begin())
            s += QLatin1String("\r\n");
        const qsizetype at = s.size();
        s += b.text();
        for (qsizetype i = at; i < s.size(); ++i)
            if (s[i] == QChar::LineSeparator)
                s[i] = u'\v';
    }
    return s;
}

// The edit block joins removal and insertion into one content change. Clearing the block's
// character format keeps the old text's formatting from living on in the empty paragraph that the
// removal leaves.
void RichTextBox::setText(const QString& text) {
    QTextCursor c(document());
    c.beginEditBlock();
    c.select(QTextCursor::Document);
    c.removeSelectedText();
    c.setBlockCharFormat(QTextCharFormat());
    c.insertText(toDocumentText(text), QTextCharFormat());
    c.endEditBlock();
    setTextCursor(QTextCursor(document()));
    noticeSelection();
}

// characterCount includes a final separator that is not text, hence the first minus one; each
// break between paragraphs then adds one for its LF. For "ab" and "c": 5 - 1 + 2 - 1 = 5, the
// length of "ab\r\nc".
int RichTextBox::textLength() const {
    return document()->characterCount() - 1 + document()->blockCount() - 1;
}

// Every paragraph break before the position adds one character, so the block's number is the
// difference. With "ab" and "c", the c stands at 3 in the document and at 3 + 1 = 4 in the text.
// Positions out of range are clamped to the document.
int RichTextBox::toTextPosition(int documentPosition) const {
    const int last = document()->characterCount() - 1;
    documentPosition = std::clamp(documentPosition, 0, std::max(0, last));
    return documentPosition + document()->findBlock(documentPosition).blockNumber();
}

// The inverse of toTextPosition, found by binary search over the paragraphs because the shift
// depends on the paragraph sought. Positions out of range are clamped to the text.
int RichTextBox::toDocumentPosition(int position) const {
    const QTextDocument* doc = document();
    position = std::clamp(position, 0, textLength());
    // The block whose text start (position + number) is the last one at or
    // before the position.
    int lo = 0, hi = doc->blockCount() - 1;
    while (lo < hi) {
        // Rounded up, so that lo = mid makes progress when two blocks are left; rounded down, the
        // loop would not end.
        const int mid = (lo + hi + 1) / 2;
        const QTextBlock b = doc->findBlockByNumber(mid);
        if (b.position() + mid <= position)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock b = doc->findBlockByNumber(lo);
    const int offset = position - (b.position() + lo);
    // The block's length without its separator.
    const int length = b.length() - 1;
    if (offset <= length)
        return b.position() + offset;
    // In "ab\r\nc" position 3 lies in block 0 at offset 3, past its length of 2, and gives 0 + 2 +
    // 1 = 3, the start of c. Position 4 gives the same place.
    return b.position() + length + 1; // between CR and LF: after the break
}

int RichTextBox::selStart() const { return toTextPosition(textCursor().selectionStart()); }

// Both ends are converted before subtracting, so each paragraph break in the selection counts as
// two characters.
int RichTextBox::selLength() const {
    const QTextCursor c = textCursor();
    return toTextPosition(c.selectionEnd()) - toTextPosition(c.selectionStart());
}

// Collapses the selection to the new caret, so a caller sets the start first and the length after
// it. A position past the end is clamped; a negative one is an error.
void RichTextBox::setSelStart(int position) {
    if (position < 0)
        throw vb::VbError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
    QTextCursor c = textCursor();
    c.setPosition(toDocumentPosition(position));
    setTextCursor(c);
}

void RichTextBox::setSelLength(int length) {
    if (length < 0)
        throw vb::VbError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
    select(selStart(), length);
}

// Start and length are text positions, so each end is converted by itself. The anchor is put at
// the start and the caret at the end; a negative length selects nothing.
void RichTextBox::select(int start, int length) {
    QTextCursor c = textCursor();
    c.setPosition(toDocumentPosition(start));
    c.setPosition(toDocumentPosition(start + std::max(0, length)), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

// Cut out of text() and not taken from the cursor, so that breaks come as CR LF and the length
// equals selLength().
QString RichTextBox::selText() const {
    const QTextCursor c = textCursor();
    const int from = toTextPosition(c.selectionStart());
    return text().mid(from, toTextPosition(c.selectionEnd()) - from);
}

// The insertion replaces the selection in the format at the cursor; the box's caret then goes to
// its end with nothing selected.
void RichTextBox::setSelText(const QString& text) {
    QTextCursor c = textCursor();
    c.insertText(toDocumentText(text));
    setTextCursor(c);
}

QString RichTextBox::selRtf() const {
    const QTextCursor c = textCursor();
    return writeRtf(*document(), c.selectionStart(), c.selectionEnd());
}

void RichTextBox::setSelRtf(const QString& rtf) {
    QTextCursor c = textCursor();
    if (isRtf(QStringView(rtf))) {
        // An empty document takes the path that holds the layout. It returns before the
        // setTextCursor below, which would lay out and scroll at once and lose the gain;
        // fillEmptyWithRtf settles the caret itself.
        if (document()->isEmpty()) {
            fillEmptyWithRtf(QStringView(rtf));
            return;
        }
        insertRtf(c, QStringView(rtf));
    } else {
        c.insertText(toDocumentText(rtf));
    }
    setTextCursor(c);
}

void RichTextBox::fillEmptyWithRtf(QStringView rtf) {
    // An insertion into the shown document is laid out at once, whole, and
    // laid out again when the page narrows for the scroll bar it brings.
    // The run goes in as the same insertion at the caret, but with the
    // document's layout held (a null page, as the box itself holds it until
    // it is first shown); the page given back, the box lays the document out
    // the way it lays out a whole new document: the first screen at once,
    // the rest in steps from its timer, so the text shows promptly and the
    // box stays live. The box's caret, which stood at the insertion point,
    // moves on with the insertion as it does for any edit there.
    QTextDocument* doc = document();
    QTextCursor c = textCursor();
    const QSizeF page = doc->pageSize();
    doc->setPageSize(QSizeF(0, 0));
    // From here until release, content and selection signals are recorded, not raised.
    heldNotices_.emplace();
    // Runs after success and after failure alike, so neither the null page nor the held notices
    // outlast this call.
    auto release = [&] {
        // A document of more paragraphs than the page is pixels high is
        // taller than the page whatever its type: the scroll bar it needs is
        // shown first, and the box gives the page back itself, at the width
        // that leaves, so that it lays the first screen out once.
        if (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && !verticalScrollBar()->isVisibleTo(this) &&
            isVisible() && doc->blockCount() > viewport()->height()) {
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        }
        // The box may have set the page itself by now, at the width beside the scroll bar; putting
        // the saved page back over it would cause a second layout.
        if (doc->pageSize().isNull())
            doc->setPageSize(page);
        // The box shows the scroll bar a document needs only when its events
        // run, and then lays the page out again at the narrower width: settle
        // it now, while only the first screen is laid out.
        if (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && !verticalScrollBar()->isVisibleTo(this) &&
            verticalScrollBar()->maximum() > verticalScrollBar()->minimum())
            setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The notices of the insertion, held while the page was null, so
        // that whoever answers them finds the document laid out as it asks.
        const QString held = *heldNotices_;
        // Cleared before the replay, so that noticeSelection raises its signal and changes made by
        // a handler are reported directly. A held "css" gives contentChanged and then at most one
        // selChange for the selection as it stands.
        heldNotices_.reset();
        for (QChar notice : held) {
            if (notice == u'c')
                emit contentChanged();
            else
                noticeSelection();
        }
    };
    try {
        insertRtf(c, rtf);
    } catch (...) {
        // The page and the notices are given back before the error goes on to the caller.
        release();
        throw;
    }
    release();
    // Usually the box's caret has moved along with the insertion and nothing need be set. It is
    // set when position, anchor or character format differ, at the price of an immediate layout.
    const QTextCursor caret = textCursor();
    if (caret.position() != c.position() || caret.anchor() != c.anchor() || caret.charFormat() != c.charFormat()) {
        setTextCursor(c); // lays out and scrolls at once, as an insertion does
        return;
    }
    showCaretOnceLaidOut();
}

// Scrolls to the caret at once if its paragraph has lines, and otherwise waits for the stepwise
// layout to reach it.
void RichTextBox::showCaretOnceLaidOut() {
    // An earlier wait is dropped, so at most one is pending.
    QObject::disconnect(caretWait_);
    const QTextCursor caret = textCursor();
    if (caretLaidOut(caret)) {
        ensureCursorVisible();
        return;
    }
    // The layout reports each time its steps change the document's size,
    // and when it is done. The caret is brought into view then, unless the
    // user has moved it, scrolled or edited meanwhile (an edit lays the
    // document out and shows its caret by itself).
    const QPointer<QTextDocument> doc = document();
    // Taken now and compared at each report; a difference in any of them means that the view has
    // moved on and the wait is over.
    const int position = caret.position();
    const int anchor = caret.anchor();
    const int characters = doc->characterCount();
    const int scrolled = verticalScrollBar()->value();
    caretWait_ = connect(
        doc->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
        [this, doc, position, anchor, characters, scrolled] {
            const QTextCursor now = textCursor();
            // The document is compared first: if it was deleted, the pointer is null, differs from
            // the box's document, and is not followed for the character count.
            if (doc != document() || now.position() != position || now.anchor() != anchor ||
                doc->characterCount() != characters || verticalScrollBar()->value() != scrolled) {
                QObject::disconnect(caretWait_);
                return;
            }
            // The steps have not reached the caret's paragraph yet; the connection stays for the
            // next report.
            if (!caretLaidOut(now))
                return;
            // Ended before scrolling, so that the scrolling cannot set off another round of this
            // wait.
            QObject::disconnect(caretWait_);
            ensureCursorVisible();
        },
        // After the box has fitted its scroll bars to the new size.
        Qt::QueuedConnection);
}

// A block has no lines until the layout has reached it, which makes the line count the sign of
// progress.
bool RichTextBox::caretLaidOut(const QTextCursor& caret) const {
    const QTextBlock block = caret.block();
    return block.isValid() && block.layout() && block.layout()->lineCount() > 0;
}

// Asks get for each text run the selection touches and returns the shared value, or nullopt as
// soon as two differ: sizes 10, 10 and 12 give nullopt. Without a selection the format at the
// caret answers. The same format answers when the selection holds no text run, such as pictures or
// paragraph breaks alone.
template <class T, class Get>
std::optional<T> RichTextBox::uniform(Get get) const {
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return get(c.charFormat());
    const int from = c.selectionStart();
    const int to = c.selectionEnd();
    std::optional<T> value;
    bool seen = false;
    for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Runs that merely touch the selection's edge are left out: a run covering 0 to 5 does
            // not count for a selection that starts at 5. Pictures have no say in the text's
            // format.
            if (f.position() + f.length() <= from || f.position() >= to || f.charFormat().isImageFormat())
                continue;
            const T v = get(f.charFormat());
            if (!seen) {
                value = v;
                seen = true;
            } else if (!(v == *value)) {
                return std::nullopt;
            }
        }
    }
    if (!seen)
        return get(c.charFormat());
    return value;
}

std::optional<bool> RichTextBox::selBold() const {
    // Weights from DemiBold up count as bold, though setSelBold writes Bold.
    return uniform<bool>([](const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; });
}

std::optional<bool> RichTextBox::selItalic() const {
    return uniform<bool>([](const QTextCharFormat& f) { return f.fontItalic(); });
}

std::optional<bool> RichTextBox::selUnderline() const {
    return uniform<bool>([](const QTextCharFormat& f) { return f.fontUnderline(); });
}

std::optional<double> RichTextBox::selFontSize() const {
    // Stands in for runs that carry no size of their own and so show in the document's default
    // font.
    const double base = baseFontSize();
    return uniform<double>([base](const QTextCharFormat& f) {
        return f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : base;
    });
}

std::optional<QString> RichTextBox::selFontName() const {
    const QString base = baseFontName();
    return uniform<QString>([base](const QTextCharFormat& f) {
        // The list of families is asked first, then the single-family property, and last the
        // document's default font.
        const QStringList families = f.fontFamilies().toStringList();
        if (!families.isEmpty())
            return families.constFirst();
        return f.hasProperty(QTextFormat::FontFamily) ? f.property(QTextFormat::FontFamily).toString() : base;
    });
}

std::optional<QColor> RichTextBox::selColor() const {
    const QColor text = palette().color(QPalette::Text);
    return uniform<QColor>([text](const QTextCharFormat& f) {
        const QBrush b = f.foreground();
        // A run without a foreground brush shows in the palette's text colour, so that colour is
        // reported.
        return f.hasProperty(QTextFormat::ForegroundBrush) && b.style() != Qt::NoBrush ? b.color() : text;
    });
}

// Compares what the user sees, not the stored flags, so paragraphs of opposite direction agree
// when both show at the left. The paragraph holding the selection's end counts even if the
// selection stops at its very start.
std::optional<int> RichTextBox::selAlignment() const {
    const QTextCursor c = textCursor();
    QTextBlock b = document()->findBlock(c.selectionStart());
    const QTextBlock last = document()->findBlock(c.selectionEnd());
    const int value = visualAlignment(b);
    while (b.isValid() && b != last) {
        // Stepping on before comparing brings the last paragraph into the check.
        b = b.next();
        if (b.isValid() && visualAlignment(b) != value)
            return std::nullopt;
    }
    return value;
}

// Merging changes just the properties set in the format and leaves the rest of each run alone.
// With no selection it applies to what is typed next.
void RichTextBox::mergeFormat(const QTextCharFormat& format) { mergeCurrentCharFormat(format); }

void RichTextBox::setSelBold(bool on) {
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeFormat(f);
}

void RichTextBox::setSelItalic(bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeFormat(f);
}

void RichTextBox::setSelUnderline(bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeFormat(f);
}

void RichTextBox::setSelFontSize(double points) {
    // Written as a negated range so that a NaN, which fails every comparison, is refused too.
    if (!(points > 0 && points <= 1638))
        throw vb::VbError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeFormat(f);
}

// A shared size, or a caret alone, goes through setSelFontSize. Mixed sizes keep their
// differences: runs of 10 and 14 stepped by 2 become 12 and 16.
void RichTextBox::stepSelFontSize(double points) {
    const QTextCursor sel = textCursor();
    if (const std::optional<double> size = selFontSize(); size || !sel.hasSelection()) {
        setSelFontSize(size.value_or(baseFontSize()) + points);
        return;
    }
    // Mixed sizes: every run grows or shrinks by the step.
    struct Run {
        int from, to;
        double size;
    };
    QList<Run> runs;
    const int from = sel.selectionStart(), to = sel.selectionEnd();
    const double base = baseFontSize();
    for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Clipped to the selection, so a run that is partly selected changes in that part
            // alone.
            const int s = std::max(from, f.position()), e = std::min(to, f.position() + f.length());
            if (s >= e)
                continue;
            const double size =
                (f.charFormat().hasProperty(QTextFormat::FontPointSize) ? f.charFormat().fontPointSize() : base) + points;
            // All new sizes are checked before the first is applied; one out of range leaves the
            // document as it was.
            if (!(size > 0 && size <= 1638))
                throw vb::VbError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
            runs.append(Run{s, e, size});
        }
    }
    // Applied after the walk, because merging a format can split or join the runs being iterated.
    // The stored positions stay valid since no text moves, and a separate cursor leaves the box's
    // selection in place.
    QTextCursor c(document());
    c.beginEditBlock();
    for (const Run& r : runs) {
        c.setPosition(r.from);
        c.setPosition(r.to, QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setFontPointSize(r.size);
        c.mergeCharFormat(f);
    }
    c.endEditBlock();
}

void RichTextBox::setSelFontName(const QString& family) {
    QTextCharFormat f;
    f.setFontFamilies(QStringList{family});
    mergeFormat(f);
}

void RichTextBox::setSelColor(const QColor& color) {
    QTextCharFormat f;
    f.setForeground(color);
    mergeFormat(f);
}

// Left and right are stored as absolute, so they mean the visible side in a right-to-left
// paragraph too and selAlignment reads back the number that was set. An unknown number throws
// before anything changes.
void RichTextBox::setSelAlignment(int alignment) {
    QTextBlockFormat f;
    switch (alignment) {
    case 0: f.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); break;
    case 1: f.setAlignment(Qt::AlignRight | Qt::AlignAbsolute); break;
    case 2: f.setAlignment(Qt::AlignHCenter); break;
    default: throw vb::VbError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
    }
    QTextCursor c = textCursor();
    c.mergeBlockFormat(f);
}

void RichTextBox::setLocked(bool locked) {
    // This resets the interaction flags, so it has to come before they are widened below.
    // Unlocking needs no more than this, as it brings the editing flags back.
    setReadOnly(locked);
    if (locked) // a locked box still lets the user select and move with the keys
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void RichTextBox::setSelectionShownWithoutFocus(bool shown) {
    shownWithoutFocus_ = shown;
    applyHighlightPalette();
}

// Hides the selection of an unfocused box by painting it in the inactive background and text
// colours. The active colours are not changed, so they remain the source for showing it again.
void RichTextBox::applyHighlightPalette() {
    QPalette p = palette();
    if (shownWithoutFocus_) {
        p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   p.color(QPalette::Active, QPalette::HighlightedText));
    } else {
        p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Inactive, QPalette::Base));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Inactive, QPalette::Text));
    }
    setPalette(p);
}

// Zero or less means no margin of its own: lines wrap at the widget's width.
void RichTextBox::setRightMargin(int twips) {
    rightMargin_ = std::max(0, twips);
    if (rightMargin_ > 0) {
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        // A tiny margin may round to no pixels; the wrap width is kept at one or more.
        setLineWrapColumnOrWidth(std::max(1, twips::toPixels(rightMargin_)));
    } else {
        setLineWrapMode(QTextEdit::WidgetWidth);
    }
}

// Counts lines as wrapped on screen, from zero. With paragraphs of 2 and 1 lines ahead, a position
// on the second line of the third paragraph gives 2 + 1 + 1 = 4.
int RichTextBox::lineFromChar(int position) const {
    const int docPos = toDocumentPosition(position);
    document()->documentLayout()->documentSize(); // lays the whole document out
    const QTextBlock target = document()->findBlock(docPos);
    int line = 0;
    // A paragraph without lines still counts as one.
    for (QTextBlock b = document()->begin(); b.isValid() && b != target; b = b.next())
        line += std::max(1, b.layout() ? b.layout()->lineCount() : 1);
    if (target.isValid() && target.layout() && target.layout()->lineCount() > 0) {
        const QTextLine l = target.layout()->lineForTextPosition(docPos - target.position());
        if (l.isValid())
            line += l.lineNumber();
        else
            line += target.layout()->lineCount() - 1;
    }
    return line;
}

QString RichTextBox::baseFontName() const { return document()->defaultFont().family(); }

double RichTextBox::baseFontSize() const { return document()->defaultFont().pointSizeF(); }

// Changes the default font, which affects the runs without a size of their own; runs with one keep
// it.
void RichTextBox::setBaseFontSize(double points) {
    if (!(points > 0 && points <= 1638))
        throw vb::VbError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
    QFont f = document()->defaultFont();
    f.setPointSizeF(points);
    document()->setDefaultFont(f);
}

// The file is read and checked in full before loadRtf touches the document, so an unreadable file
// or one that is not RTF leaves the present text in place.
void RichTextBox::loadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw vb::VbError(kFileAccessError, QStringLiteral("Path/File access error"));
    const QByteArray bytes = file.readAll();
    // readAll gives back what it could read without signalling a failure, so the error state has
    // to be asked.
    if (file.error() != QFileDevice::NoError)
        throw vb::VbError(kFileAccessError, QStringLiteral("Path/File access error"));
    if (!isRtf(QByteArrayView(bytes)))
        throw vb::VbError(kInvalidFileFormat, QStringLiteral("Invalid file format"));
    loadRtf(*document(), QByteArrayView(bytes));
    setTextCursor(QTextCursor(document()));
    noticeSelection();
}

void RichTextBox::saveFile(const QString& path) const {
    // Written aside and put in place whole, so a failed save keeps the old file.
    QSaveFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly))
        throw vb::VbError(kFileAccessError, QStringLiteral("Path/File access error"));
    // The result needs no test here: QSaveFile remembers a failed write, and commit then fails.
    file.write(codepage::encode(textRtf()));
    if (!file.commit())
        throw vb::VbError(kFileAccessError, QStringLiteral("Path/File access error"));
}

void RichTextBox::insertPicture(const QImage& image) {
    const QByteArray png = pngBytes(image);
    const QString name = imageResourceName(png);
    // The document holds the picture by name, so the resource is registered before the insertion
    // that refers to it. The name is made from the PNG bytes.
    document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(image.width());
    f.setHeight(image.height());
    QTextCursor c = textCursor();
    c.insertImage(f);
    setTextCursor(c);
}

// Without a selection the whole document is printed even if selectionOnly is set.
void RichTextBox::printDocument(QPrinter* printer, bool selectionOnly) const {
    const QTextCursor sel = textCursor();
    if (!selectionOnly || !sel.hasSelection()) {
        document()->print(printer);
        return;
    }
    QTextDocument part;
    // Runs without a font of their own then print as they show in the box.
    part.setDefaultFont(document()->defaultFont());
    QTextCursor c(&part);
    c.insertFragment(sel.selection());
    // The pictures of the selection go with it.
    for (QTextBlock b = part.begin(); b.isValid(); b = b.next())
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                // The run's format carries the picture's name alone; the image itself is a
                // resource of the document and has to be copied under the same name.
                const QString name = it.fragment().charFormat().toImageFormat().name();
                part.addResource(QTextDocument::ImageResource, QUrl(name),
                                 document()->resource(QTextDocument::ImageResource, QUrl(name)));
            }
    part.print(printer);
}

// Offers the key to keyDown and then, if it gives a character, to keyPress, before the box acts on
// it. Handlers get the codes by reference, so they must run synchronously; setting a code to 0
// swallows the key. Another non-zero key code from keyDown has no effect, whereas another
// character from keyPress replaces the typed one.
void RichTextBox::keyPressEvent(QKeyEvent* event) {
    short keyCode = short(virtualKeyOf(*event));
    short shift = short(shiftStateOf(event->modifiers()));
    if (keyCode != 0) {
        emit keyDown(keyCode, shift);
        if (keyCode == 0) {
            event->accept();
            return;
        }
    }
    const int ascii = keyAsciiOf(*event);
    if (ascii > 0) {
        short keyAscii = short(ascii);
        emit keyPress(keyAscii);
        if (keyAscii == 0) {
            event->accept();
            return;
        }
        if (keyAscii != ascii) {
            // The handler gave another character: the box gets that one.
            const int code = keyAscii;
            // If a handler turns 97 into 65, the box gets an event with the text "A". Enter,
            // Backspace and Tab go as keys, because the box acts on the key for them; other codes
            // below 32 carry no text.
            QKeyEvent changed(QEvent::KeyPress,
                              code == 13 ? Qt::Key_Return : code == 8 ? Qt::Key_Backspace
                                                          : code == 9 ? Qt::Key_Tab : Qt::Key_unknown,
                              Qt::NoModifier,
                              code >= 32 && code < 256 ? QString(codepage::fromCode(code)) : QString());
            QTextEdit::keyPressEvent(&changed);
            event->accept();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void RichTextBox::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Raised before the base class moves the caret, so a handler still sees the selection from
    // before the press. Coordinates are handed over in twips.
    emit mouseDown(mouseButtonOf(event->button()), shiftStateOf(event->modifiers()), twips::fromPixels(p.x()),
                   twips::fromPixels(p.y()));
    QTextEdit::mousePressEvent(event);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* event) {
    // The base class finishes the selection first, so a handler of clicked finds it settled.
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasFormat(kRtfMime) || source->hasFormat(kRtfMimeAlt) || source->hasText() ||
           source->hasImage();
}

void RichTextBox::insertFromMimeData(const QMimeData* source) {
    // RTF comes in formatted, a picture as a picture, anything else as plain
    // text (never HTML: the document keeps to what RTF can carry).
    if (source->hasFormat(kRtfMime) || source->hasFormat(kRtfMimeAlt)) {
        const QByteArray bytes = source->data(source->hasFormat(kRtfMime) ? kRtfMime : kRtfMimeAlt);
        setSelRtf(codepage::decode(bytes));
    } else if (source->hasText()) {
        // Passing through setSelRtf means that plain text which is itself RTF source comes in
        // formatted.
        setSelRtf(source->text());
    } else if (source->hasImage()) {
        insertPicture(qvariant_cast<QImage>(source->imageData()));
    }
    ensureCursorVisible();
}

// Offers plain text for other programs and RTF beside it; insertFromMimeData takes the RTF first,
// so formatting survives a copy within the box. The caller takes ownership of the returned object.
QMimeData* RichTextBox::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(textCursor().selection().toPlainText());
    data->setData(kRtfMime, codepage::encode(selRtf()));
    return data;
}

} // namespace veltra::richtext
