/*
 * Drives a small word processor over QTextDocument. An Application keeps guarded pointers to its
 * documents and marks one as active; a Selection looks that one up on each call and types or
 * formats at the end of its text. Layout works in pixels, while callers give and receive points,
 * so values are converted on the way in and out, and to twips when saving. Saving, showing,
 * mailing and faxing all go through SaveAs, the last three by way of a numbered work file. Closing
 * a document passes the active role to the last one still listed.
 */
#include "richtext/word_processor.h"

#include "folders/folders.h"
#include "geometry/twips.h"
#include "object_factory/object_factory.h"
#include "office/desktop_opener.h"
#include "richtext/rtf_writer.h"
#include "vb/vb_values.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace veltra::word {
namespace {

// A4 in points; a pixel of the layout is 15 twips, three quarters of a point.
constexpr double kA4WidthPoints = 595.3;
constexpr double kA4HeightPoints = 841.9;
constexpr double kPointsPerPixel = 0.75;

double toPixels(double points) { return points / kPointsPerPixel; }
double toPoints(double pixels) { return pixels * kPointsPerPixel; }
// A twip is a twentieth of a point, rounded to the nearest: a 72 point margin gives 1440, the A4
// width of 595.3 gives 11906.
int pointsToTwips(double points) { return int(std::lround(points * 20)); }

// Returns a reference to one function held for the whole process, so the setter can assign through
// it and every Application shares it. An empty function means that no hand-off is set.
Application::Handoff& mailHandoff() {
    static Application::Handoff h;
    return h;
}
Application::Handoff& faxHandoff() {
    static Application::Handoff h;
    return h;
}

// The lowest byte is red: 0x000000FF gives QColor(255, 0, 0), 0x00FF0000 gives blue.
QColor colourOf(long bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Name wins over NameBi, which serves as the fallback. An empty family or a size of zero or less
// is left out of the format instead of being set to an invalid value. Spacing is absolute and in
// pixels: 1.5 points become 2.
QTextCharFormat formatOf(const SelectionFont& font) {
    QTextCharFormat f;
    const QString family = font.Name.isEmpty() ? font.NameBi : font.Name;
    if (!family.isEmpty())
        f.setFontFamilies(QStringList{family});
    if (font.Size > 0)
        f.setFontPointSize(font.Size);
    f.setFontWeight(font.Bold ? QFont::Bold : QFont::Normal);
    f.setFontUnderline(font.Underline != 0);
    f.setForeground(colourOf(font.Color));
    if (font.Spacing != 0) {
        f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        f.setFontLetterSpacing(toPixels(font.Spacing));
    }
    return f;
}

// Selects the one character after position, because a cursor's charFormat describes the character
// before it. The position must be that of an existing character. The cast is there because
// QTextCursor takes a non-const document; nothing is changed through it.
bool isImageAt(const QTextDocument& doc, int position) {
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.setPosition(position);
    c.setPosition(position + 1, QTextCursor::KeepAnchor);
    return c.selectedText() == QString(QChar::ObjectReplacementCharacter) && c.charFormat().isImageFormat();
}

// A picture floating at its own size; its index.
int addFloating(QList<FloatingShape>& shapes, const QImage& image) {
    FloatingShape shape;
    shape.image = image;
    shape.width = toPoints(image.width());
    shape.height = toPoints(image.height());
    shapes.append(shape);
    return int(shapes.size()) - 1;
}

// An unreadable file gives a null image, which the callers test for before using it.
QImage loadPicture(const QString& file) {
    QImage image(folders::toNativePath(file));
    return image;
}

} // namespace

// Any orientation other than 1 counts as portrait. Landscape swaps the two sides, but the margins
// stay with the sides they are named for.
double PageSetup::pageWidth() const { return orientation == 1 ? kA4HeightPoints : kA4WidthPoints; }
double PageSetup::pageHeight() const { return orientation == 1 ? kA4WidthPoints : kA4HeightPoints; }

// --- Document ---------------------------------------------------------------

Document::Document(Application* app) : app_(app), text_(std::make_unique<QTextDocument>()) {
    // The page margins come from PageSetup and are added in Information; Qt's own document margin
    // would shift every position on top of them.
    text_->setDocumentMargin(0);
    text_->setUndoRedoEnabled(false);
}

// Defined here because the header only forward-declares QTextDocument, and unique_ptr needs the
// complete type to delete it.
Document::~Document() = default;

QTextDocument& Document::text() { return *text_; }
const QTextDocument& Document::text() const { return *text_; }

void Document::Select() {
    if (app_)
        app_->active_ = this;
}

void Document::SaveAs(const QString& name, int format) {
    Q_UNUSED(format); // the document format and RTF are written alike
    // Colon, slash and backslash are not in the set, so full paths pass, while "a?.rtf" raises
    // kErrBadFileName before any file is touched.
    static const QString invalid = QStringLiteral("*?\"<>|");
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) { return invalid.contains(c); }))
        throw vb::VbError(kErrBadFileName, QStringLiteral("This is not a valid file name. (") + name + u')');
    richtext::RtfPage page;
    page.present = true;
    page.landscape = PageSetup.orientation == 1;
    page.paperWidth = pointsToTwips(PageSetup.pageWidth());
    page.paperHeight = pointsToTwips(PageSetup.pageHeight());
    page.marginLeft = pointsToTwips(PageSetup.leftMargin);
    page.marginRight = pointsToTwips(PageSetup.rightMargin);
    page.marginTop = pointsToTwips(PageSetup.topMargin);
    page.marginBottom = pointsToTwips(PageSetup.bottomMargin);
    for (const FloatingShape& s : Shapes)
        page.shapes.append(richtext::RtfShape{s.image, pointsToTwips(s.left), pointsToTwips(s.top),
                                              pointsToTwips(s.width), pointsToTwips(s.height), s.wrapType,
                                              s.zOrder == 5});
    // The RTF text is plain ASCII.
    const QByteArray bytes = richtext::writeRtf(*text_, page).toLatin1();
    QFile file(folders::toNativePath(trimmed));
    // The flush belongs to the test: QFile buffers its writes, so a failure may show only when the
    // buffer goes out.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush())
        throw vb::VbError(kErrCannotSave, QStringLiteral("The document cannot be saved as ") + trimmed + u' ' +
                                              u'(' + file.errorString() + u')');
    // Set only after the write has succeeded, so a failed save leaves the earlier name in place.
    fullName_ = trimmed;
}

// A document without a saved name is closed unwritten even when save is true. Saving comes first,
// so an error from SaveAs leaves the document open and still listed with its application.
void Document::Close(bool save) {
    if (save && !fullName_.isEmpty())
        SaveAs(fullName_, 0);
    closed_ = true;
    if (app_) {
        app_->documents_.removeAll(QPointer<Document>(this));
        if (app_->active_ == this)
            app_->active_ = app_->documents_.isEmpty() ? nullptr : app_->documents_.constLast().data();
    }
}

bool Document::AddInlinePicture(const QString& file) {
    const QImage image = loadPicture(file);
    if (image.isNull())
        return false;
    // The counter is shared by all documents, so each picture gets its own resource name. The text
    // holds just that name and the size; the pixels live in the document's resources, where
    // ConvertFirstInlineShape finds them again.
    static int pictures = 0;
    const QString name = QStringLiteral("word-picture-%1").arg(++pictures);
    text_->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(image.width());
    f.setHeight(image.height());
    QTextCursor c(text_.get());
    c.movePosition(QTextCursor::End);
    c.insertImage(f);
    return true;
}

int Document::InlineShapeCount() const {
    int count = 0;
    // Plain text has one character for each document position, so an index into it can serve as a
    // cursor position. The character is compared first, which spares building a cursor for
    // ordinary text.
    const QString all = text_->toPlainText();
    for (int i = 0; i < all.size(); ++i)
        if (all[i] == QChar::ObjectReplacementCharacter && isImageAt(*text_, i))
            ++count;
    return count;
}

int Document::ConvertFirstInlineShape() {
    const QString all = text_->toPlainText();
    for (int i = 0; i < all.size(); ++i) {
        if (all[i] != QChar::ObjectReplacementCharacter || !isImageAt(*text_, i))
            continue;
        QTextCursor c(text_.get());
        c.setPosition(i);
        c.setPosition(i + 1, QTextCursor::KeepAnchor);
        // Format and image must be fetched before the removal, since the picture's name goes away
        // with its character.
        const QTextImageFormat f = c.charFormat().toImageFormat();
        const QImage image = text_->resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
        c.removeSelectedText();
        return addFloating(Shapes, image);
    }
    return -1;
}

int Document::AddShapePicture(const QString& file) {
    const QImage image = loadPicture(file);
    if (image.isNull())
        return -1;
    return addFloating(Shapes, image);
}

// Each call writes a new file, numbered by the application's counter. SaveAs records the path it
// wrote as the document's name, so the old name is put back; otherwise a later Close with save
// would write to the work file instead of the user's file. If SaveAs throws, the name has not
// changed yet.
QString Document::writeWorkFile() {
    const int number = app_ ? ++app_->workFiles_ : 1;
    const QString path = folders::withTrailingSeparator(folders::privateTempFolder()) +
                         QStringLiteral("Veltra_word_%1.rtf").arg(number);
    const QString kept = fullName_;
    SaveAs(path, 6);
    fullName_ = kept;
    return path;
}

void Document::Activate() {
    const QString path = writeWorkFile();
    if (desktop::openDocument(path) <= 32)
        throw vb::VbError(vb::FileNotFound, QStringLiteral("No program opens ") + path);
}

void Document::SendMail() {
    const QString path = writeWorkFile();
    // A hand-off, when set, replaces the desktop route entirely, and its false result counts as
    // failure. On the desktop route a result of 32 or less is the failure, as in
    // Document::Activate.
    const bool sent = mailHandoff() ? mailHandoff()(path)
                                    : desktop::openDocument(QStringLiteral("mailto:?attach=") +
                                                            QUrl::fromLocalFile(path).toString()) > 32;
    if (!sent)
        throw vb::VbError(vb::InvalidProcedureCall, QStringLiteral("The mail client took no message"));
}

// --- Selection --------------------------------------------------------------

Document& Selection::document() const {
    // Looked up afresh on every call, so an existing Selection follows a change of active
    // document. An application that is already gone gives the same error as having no document.
    Document* doc = app_ ? app_->ActiveDocument() : nullptr;
    if (!doc)
        throw vb::VbError(kErrNoDocument, QStringLiteral("This command is not available because no document is open."));
    return *doc;
}

void Selection::TypeText(const QString& text) {
    QTextDocument& doc = document().text();
    QTextCursor c(&doc);
    c.movePosition(QTextCursor::End);
    const QTextCharFormat f = formatOf(Font);
    qsizetype start = 0;
    // Runs one step past the end so that the last run is written too. With "a\r\nb", the break at
    // 1 writes "a", skips the line feed, opens a paragraph and sets start to 3; the step at 4
    // writes "b". Two breaks in a row leave an empty paragraph, and a trailing break leaves an
    // empty last one.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (!end && text[i] != u'\r' && text[i] != u'\n')
            continue;
        if (i > start)
            c.insertText(text.mid(start, i - start), f);
        if (end)
            break;
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        c.insertBlock(c.blockFormat(), f);
        start = i + 1;
    }
}

namespace {
QTextBlock lastBlock(QTextDocument& doc) { return doc.lastBlock(); }
// setBlockFormat replaces the whole format, so the change is made on a copy of the current one;
// this keeps the other paragraph properties.
void changeLastBlock(QTextDocument& doc, const std::function<void(QTextBlockFormat&)>& change) {
    QTextCursor c(&doc);
    c.movePosition(QTextCursor::End);
    QTextBlockFormat bf = c.blockFormat();
    change(bf);
    c.setBlockFormat(bf);
}
} // namespace

int Selection::alignment() const {
    const Qt::Alignment a = lastBlock(document().text()).blockFormat().alignment();
    // Centre is tested first, and whatever is neither centred nor right answers as left.
    return a & Qt::AlignHCenter ? kAlignCenter : a & Qt::AlignRight ? kAlignRight : kAlignLeft;
}

void Selection::setAlignment(int alignment) {
    changeLastBlock(document().text(), [alignment](QTextBlockFormat& bf) {
        // AlignAbsolute keeps left and right physical; without it Qt mirrors them in right-to-left
        // paragraphs.
        bf.setAlignment(alignment == kAlignRight    ? Qt::AlignRight | Qt::AlignAbsolute
                        : alignment == kAlignCenter ? Qt::AlignHCenter
                                                    : Qt::AlignLeft | Qt::AlignAbsolute);
    });
}

void Selection::clearTabStops() {
    changeLastBlock(document().text(), [](QTextBlockFormat& bf) { bf.setTabPositions({}); });
}

void Selection::addTabStop(double position, int alignment, int leader) {
    Q_UNUSED(leader); // stops are written without leaders
    changeLastBlock(document().text(), [&](QTextBlockFormat& bf) {
        QList<QTextOption::Tab> tabs = bf.tabPositions();
        const QTextOption::TabType type = alignment == kAlignRight    ? QTextOption::RightTab
                                          : alignment == kAlignCenter ? QTextOption::CenterTab
                                                                      : QTextOption::LeftTab;
        const double px = toPixels(position);
        // A stop already at this place is replaced, not doubled. The tolerance of 0.01 pixel
        // absorbs rounding from the conversion, for example 36 points to 48 pixels. Sorting
        // afterwards keeps the stops in order of position, whatever order they are added in.
        tabs.erase(std::remove_if(tabs.begin(), tabs.end(),
                                  [px](const QTextOption::Tab& t) { return std::abs(t.position - px) < 0.01; }),
                   tabs.end());
        tabs.append(QTextOption::Tab(px, type));
        std::sort(tabs.begin(), tabs.end(),
                  [](const QTextOption::Tab& a, const QTextOption::Tab& b) { return a.position < b.position; });
        bf.setTabPositions(tabs);
    });
}

double Selection::lineSpacing() const {
    const QTextBlockFormat bf = lastBlock(document().text()).blockFormat();
    // Without a fixed line height, 12 points is the answer, whatever the font size.
    return bf.lineHeightType() == QTextBlockFormat::FixedHeight ? toPoints(bf.lineHeight()) : 12.0;
}

void Selection::setLineSpacing(double points) {
    changeLastBlock(document().text(), [points](QTextBlockFormat& bf) {
        bf.setLineHeight(toPixels(points), QTextBlockFormat::FixedHeight);
    });
}

// The reference points into the document active at the time of the call, so it must not be kept
// beyond that document's life.
word::PageSetup& Selection::PageSetup() { return document().PageSetup; }

double Selection::Information(int what) const {
    Document& d = document();
    QTextDocument& doc = d.text();
    const word::PageSetup& page = d.PageSetup;
    // The line breaks depend on this width, so it is set from the current page before anything is
    // measured: A4 portrait with 72 point margins leaves 451.3 points. The width stays set on the
    // document afterwards.
    doc.setTextWidth(toPixels(page.pageWidth() - page.leftMargin - page.rightMargin));
    QTextCursor c(&doc);
    c.movePosition(QTextCursor::End);
    const QTextBlock block = c.block();
    // Asking for the rectangle makes Qt lay the text out as far as this block, so it has to come
    // before the block's lines are read.
    const QRectF rect = doc.documentLayout()->blockBoundingRect(block);
    const int inBlock = c.positionInBlock();
    QTextLayout* layout = block.layout();
    const QTextLine line = layout ? layout->lineForTextPosition(inBlock) : QTextLine();
    const double x = line.isValid() ? line.cursorToX(inBlock) : 0;
    const double y = rect.top() + (line.isValid() ? line.y() : 0);
    const double textHeight = toPixels(page.pageHeight() - page.topMargin - page.bottomMargin);
    switch (what) {
    case kHorizontalPositionRelativeToPage: return page.leftMargin + toPoints(rect.left() + x);
    case kVerticalPositionRelativeToPage: return page.topMargin + toPoints(std::fmod(y, textHeight));
    // Counts from 1 within the laid-out line, not the paragraph: position 45 in a line starting at
    // 40 is column 6.
    case kFirstCharacterColumnNumber: return (line.isValid() ? inBlock - line.textStart() : inBlock) + 1;
    default: return -1;
    }
}

// --- Application ------------------------------------------------------------

Application::Application() = default;
Application::~Application() = default;

// The application keeps only guarded pointers. If the caller destroys the active document without
// closing it, active_ turns null and the selection's commands raise kErrNoDocument.
std::unique_ptr<Document> Application::AddDocument() {
    auto doc = std::make_unique<Document>(this);
    documents_.append(doc.get());
    active_ = doc.get();
    return doc;
}

// Each call gives a new Selection with its own default Font, so font settings do not carry over
// from one to the next, though all type into the same active document.
std::unique_ptr<Selection> Application::selection() { return std::make_unique<Selection>(this); }

void Application::Quit(bool save) {
    // Iterates over a copy because Close removes entries from documents_. Entries whose document
    // has already been destroyed are null and skipped.
    const QList<QPointer<Document>> docs = documents_;
    for (const QPointer<Document>& d : docs)
        if (d)
            d->Close(save);
    documents_.clear();
    active_ = nullptr;
}

void Application::Activate() { Visible = true; }

void Application::SendFax() {
    Document* doc = ActiveDocument();
    if (!doc)
        throw vb::VbError(kErrNoDocument, QStringLiteral("No document is open."));
    // The work file is written before the spool is tried, so it exists even when the fax then
    // fails.
    const QString path = doc->writeWorkFile();
    if (!faxHandoff() || !faxHandoff()(path))
        throw vb::VbError(vb::InvalidProcedureCall, QStringLiteral("No fax spool took ") + path);
}

// Passing an empty function brings back the desktop route for mail; for fax it makes SendFax raise
// an error.
void Application::setMailHandoff(Handoff handoff) { mailHandoff() = std::move(handoff); }
void Application::setFaxHandoff(Handoff handoff) { faxHandoff() = std::move(handoff); }

void register_WordProcessor() {
    // Every creation gives a separate Application with its own documents and work file count; only
    // the hand-offs are shared.
    ObjectFactory::registerClass(QStringLiteral("Word.Application"), [] { return new Application; });
}

} // namespace veltra::word
