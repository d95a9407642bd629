#pragma once
// The rich text box of the system's rich-text fields and panes: a QTextEdit
// that reads and writes its document as RTF and offers the members such a
// box is driven by (whole text and RTF, the selection and its format,
// read-only state, the wrap margin, line of a position, file load and save,
// printing) and its notices (change, selection change, key down and key
// press with codes the handler may change, mouse down, click).
//
// Positions and lengths count a paragraph break as two characters, CR LF,
// as in text(): what a caller reads from text() it can select by position.
//
// Members that cannot do what they are asked raise veltra::vb::VbError
// with the error number the system's controls give (380 for a property
// value out of range, 75 for a file that cannot be read or written, 321 for
// a file that is not RTF).

#include <QColor>
#include <QString>
#include <QTextEdit>

#include <optional>

class QPrinter;

namespace veltra::richtext {

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // The whole document as RTF; a text that is not RTF is set as plain text.
    QString textRtf() const;
    void setTextRtf(const QString& rtf);

    // The document as plain text, paragraphs joined by CR LF, line breaks
    // inside a paragraph as vertical tabs.
    QString text() const;
    void setText(const QString& text);
    // The text added at the document's end, as setText(text() + text) would
    // leave it, without setting the whole again; the document's plain text
    // of what was added is returned.
    QString appendText(const QString& text);
    int textLength() const;

    int selStart() const;
    void setSelStart(int position); // the caret, nothing selected
    int selLength() const;
    void setSelLength(int length); // from selStart()
    void select(int start, int length);
    QString selText() const;
    void setSelText(const QString& text); // the caret ends after it
    QString selRtf() const;
    void setSelRtf(const QString& rtf); // a text that is not RTF goes in as plain text

    // The selection's format: empty when the selection mixes values. With no
    // selection, the format typing would give.
    std::optional<bool> selBold() const;
    std::optional<bool> selItalic() const;
    std::optional<bool> selUnderline() const;
    std::optional<double> selFontSize() const;
    std::optional<QString> selFontName() const;
    std::optional<QColor> selColor() const;
    // 0 left, 1 right, 2 centre (a justified paragraph counts as aligned to
    // its start).
    std::optional<int> selAlignment() const;
    void setSelBold(bool on);
    void setSelItalic(bool on);
    void setSelUnderline(bool on);
    void setSelFontSize(double points);
    // Adds to the size of every run of the selection.
    void stepSelFontSize(double points);
    void setSelFontName(const QString& family);
    void setSelColor(const QColor& color);
    void setSelAlignment(int alignment);

    bool locked() const { return isReadOnly(); }
    void setLocked(bool locked);

    // Whether the selection stays highlighted while the box has no focus.
    bool selectionShownWithoutFocus() const { return shownWithoutFocus_; }
    void setSelectionShownWithoutFocus(bool shown);

    // Twips from the left edge at which lines wrap; 0 wraps at the box's width.
    int rightMargin() const { return rightMargin_; }
    void setRightMargin(int twips);

    // The zero-based line (as laid out, wrapped lines counted) that holds a
    // position.
    int lineFromChar(int position) const;

    QString baseFontName() const;
    double baseFontSize() const;
    void setBaseFontSize(double points);

    void loadFile(const QString& path);
    void saveFile(const QString& path) const;

    // Inserts a picture at the caret, replacing the selection.
    void insertPicture(const QImage& image);

    // Prints the whole document, or only the selection.
    void printDocument(QPrinter* printer, bool selectionOnly) const;

    // Conversions between positions of text() and of the QTextDocument.
    int toDocumentPosition(int position) const;
    int toTextPosition(int documentPosition) const;

signals:
    void contentChanged();
    void selChange();
    void keyDown(short& keyCode, short& shift);
    void keyPress(short& keyAscii);
    void mouseDown(int button, int shift, int x, int y);
    void clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    template <class T, class Get>
    std::optional<T> uniform(Get get) const;
    void mergeFormat(const QTextCharFormat& format);
    void noticeSelection();
    void fillEmptyWithRtf(QStringView rtf);
    // Brings the caret into view as soon as the layout has reached it.
    void showCaretOnceLaidOut();
    bool caretLaidOut(const QTextCursor& caret) const;
    void applyHighlightPalette();

    int rightMargin_ = 0;
    bool shownWithoutFocus_ = true;
    int lastAnchor_ = 0;
    int lastPosition_ = 0;
    // While set, the change ('c') and selection ('s') notices, in order,
    // held back to be given when the document can be laid out again.
    std::optional<QString> heldNotices_;
    QMetaObject::Connection caretWait_;
};

// Plain text of the CR LF form as document text: paragraph separators for
// CR LF, CR or LF, line separators for vertical tabs.
QString toDocumentText(QStringView text);

} // namespace veltra::richtext
