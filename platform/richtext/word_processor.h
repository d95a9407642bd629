#pragma once
// "Word.Application": the client's own word processor, with the members the
// report's document output uses: the application with its documents and
// its selection, text typed through the selection in the selection's font,
// paragraphs with alignment, tab stops and line spacing, the page setup,
// inline and floating pictures, and saving as RTF. A document is a
// QTextDocument laid out on its page; positions it answers come from that
// layout. No office suite takes part.
//
// Lengths are in points, as the word processor's members take them.
// Failures raise vb::VbError with the word processor's own numbers.

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QTextDocument;

namespace veltra::word {

// The word processor's error numbers.
constexpr int kErrBadFileName = 5152;
constexpr int kErrCannotSave = 5153;
constexpr int kErrFileInUse = 5356;
constexpr int kErrNoDocument = 4248;

// Information of the selection.
constexpr int kHorizontalPositionRelativeToPage = 5;
constexpr int kVerticalPositionRelativeToPage = 6;
constexpr int kFirstCharacterColumnNumber = 9;

// Paragraph alignment and tab alignment.
constexpr int kAlignLeft = 0;
constexpr int kAlignCenter = 1;
constexpr int kAlignRight = 2;

// A picture that floats over the text at a place on its page.
struct FloatingShape {
    QImage image;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    int wrapType = 0;
    int zOrder = 0;
    bool lockAnchor = false;
};

struct PageSetup {
    int orientation = 0; // 0 portrait, 1 landscape
    double leftMargin = 72;
    double rightMargin = 72;
    double topMargin = 72;
    double bottomMargin = 72;
    double pageWidth() const;
    double pageHeight() const;
};

// The font the selection types in.
struct SelectionFont {
    QString Name;
    QString NameBi;
    QString NameAscii;
    double Size = 12;
    double SizeBi = 12;
    bool Bold = false;
    bool BoldBi = false;
    long Color = 0; // 0x00BBGGRR
    int Underline = 0;
    double Spacing = 0;
};

class Application;

class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(Application* app);
    ~Document() override;

    QTextDocument& text();
    const QTextDocument& text() const;
    word::PageSetup PageSetup;
    QList<FloatingShape> Shapes;

    // Makes the document the active one; the selection types into it.
    void Select();
    // Writes the document as RTF (formats 0 and 6 alike) under the name.
    void SaveAs(const QString& name, int format);
    // Closes the document; with save, saved again under its saved name.
    void Close(bool save);
    // The name last saved under; empty before.
    QString FullName() const { return fullName_; }

    // A picture inline at the selection (not linked, kept in the document);
    // false when the file is no picture.
    bool AddInlinePicture(const QString& file);
    int InlineShapeCount() const;
    // The first inline picture taken out of the text as a floating shape;
    // its index in Shapes, -1 when there is none.
    int ConvertFirstInlineShape();
    // A floating picture; its index in Shapes, -1 when the file is no
    // picture.
    int AddShapePicture(const QString& file);

    // The document shown with the desktop's program for it: written to a
    // work file in the private temporary folder and opened.
    void Activate();
    // The document's work file handed to the mail client.
    void SendMail();

    // The work file the document was last written to.
    QString writeWorkFile();

    bool closed() const { return closed_; }

private:
    QPointer<Application> app_;
    std::unique_ptr<QTextDocument> text_;
    QString fullName_;
    bool closed_ = false;
};

class Selection : public QObject {
    Q_OBJECT
public:
    explicit Selection(Application* app) : app_(app) {}

    SelectionFont Font;
    // Types the text at the end of the active document: a carriage return
    // (with or without its line feed) starts a paragraph, which keeps the
    // paragraph's alignment, tab stops and spacing.
    void TypeText(const QString& text);

    // The current paragraph's format.
    int alignment() const;
    void setAlignment(int alignment);
    void clearTabStops();
    void addTabStop(double position, int alignment, int leader);
    double lineSpacing() const;
    void setLineSpacing(double points);
    // Page setup of the active document.
    word::PageSetup& PageSetup();

    // What the selection's place answers, by the Information numbers above.
    double Information(int what) const;

private:
    // The active document; error 4248 when there is none.
    Document& document() const;
    QPointer<Application> app_;
};

class Application : public QObject {
    Q_OBJECT
public:
    Application();
    ~Application() override;

    // A new empty document, made the active one; the caller owns it.
    std::unique_ptr<Document> AddDocument();
    Document* ActiveDocument() const { return active_; }
    // The selection of the active document; the caller owns it.
    std::unique_ptr<Selection> selection();
    bool Visible = false;
    bool SendMailAttach = false;

    double CentimetersToPoints(double cm) const { return cm * 72.0 / 2.54; }

    // Closes every document with the save choice and ends.
    Q_INVOKABLE void Quit(bool save);
    void Activate();
    // The active document's work file handed to the fax spool.
    void SendFax();

    // How a work file reaches the mail client and the fax spool; tests and
    // the mail layer put their own here. Without a fax spool a fax fails.
    using Handoff = std::function<bool(const QString& path)>;
    static void setMailHandoff(Handoff handoff);
    static void setFaxHandoff(Handoff handoff);

private:
    friend class Document;
    QList<QPointer<Document>> documents_;
    QPointer<Document> active_;
    int workFiles_ = 0;
};

// Puts the application into the object factory under "Word.Application".
void register_WordProcessor();

} // namespace veltra::word
