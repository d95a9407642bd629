#pragma once
// The flat push button (programmatic identifier
// "VeltraButtonProject.VeltraButton"). It looks flat until the pointer is
// over its face, when it shows a raised edge and its caption turns to the
// hover colour; pressed it shows a sunken edge and its caption moves by a
// pixel. Its caption sits in a caption box, the part that takes the keyboard
// focus; an ampersand in the caption chooses the access key. Click reports
// why it came: the mouse (also Enter in the caption box and the window's
// Enter when the button is the window's default) or the access key.
//
// The button draws on a surface it keeps (raised, sunken and focus marks
// stay until drawn over), in pixels, as the system's flat buttons do.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

namespace veltra {

// Registers the library's classes with the object factory.
void register_VeltraButton();

namespace controls {
class ControlSite;
class PropertyBag;
} // namespace controls

namespace veltra_button {
// The caption box: shows the caption and takes the button's focus.
class CaptionBox;
} // namespace veltra_button

} // namespace veltra

class VeltraButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(bool AlwaysHighlighted READ AlwaysHighlighted WRITE setAlwaysHighlighted)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(bool FocusRect READ FocusRect WRITE setFocusRect)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(QColor HoverColor READ HoverColor WRITE setHoverColor)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Default READ Default WRITE setDefault)
public:
    enum b2kClickReason { b2kReasonMouse = 0, b2kReasonAccessKey = 1, b2kReasonKeyboard = 2 };

    explicit VeltraButton(QWidget* parent = nullptr);
    ~VeltraButton() override;

    // Writable only while the container is in design mode: error 383 at run
    // time, the value unchanged.
    bool AlwaysHighlighted() const { return alwaysHighlighted_; }
    void setAlwaysHighlighted(bool on);
    bool FocusRect() const { return focusRect_; }
    void setFocusRect(bool on);

    QColor BackColor() const { return backColor_; }
    void setBackColor(const QColor& color);
    QFont Font() const { return font_; }
    void setFont(const QFont& font);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);
    QColor HoverColor() const { return hoverColor_; }
    void setHoverColor(const QColor& color);
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // Yes makes the button its window's default button, pressed by Enter, and
    // puts the focus on it; no only stores it.
    bool Default() const { return default_; }
    void setDefault(bool value);

    // The access key the caption chose; null for none.
    QChar accessKey() const { return accessKey_; }
    // Whether the raised look of the pointer over the face is shown.
    bool hovering() const { return hovering_; }
    QLineEdit* lblCaption() const;
    // What the surface holds (tests and pictures look at it).
    const QImage& surface() const { return surface_; }

    void ReadProperties(const veltra::controls::PropertyBag& bag);
    void WriteProperties(veltra::controls::PropertyBag& bag) const;
    veltra::controls::ControlSite* site() const { return site_; }

signals:
    void Click(int ClickReason);
    // Focus received and lost, as the container reports them.
    void GotFocus();
    void LostFocus();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class veltra::veltra_button::CaptionBox;

    enum RedrawPart { kFrame = 1, kBackColor = 2, kCaption = 4, kEnabled = 8, kFontAndLayout = 16, kFocus = 32 };
    void Redraw(int parts);
    void ensureSurface();
    void drawFrame();
    void eraseFrame();
    void layOutCaption();
    void setCaptionColour(const QColor& colour);
    void startHoverWatch();
    void stopHoverWatch();
    void watchPointer();
    bool pointerOnFace() const;
    void pressedLook();
    void releasedLook(bool pointerOnFace);
    void captionFocusIn();
    void captionFocusOut();
    void captionKeyReleased(int virtualKey);
    void afterProperties();

    veltra::controls::ControlSite* site_;
    veltra::veltra_button::CaptionBox* caption_box_;
    QImage surface_;

    bool alwaysHighlighted_ = true;
    QColor backColor_;
    QString caption_;
    bool enabled_ = true;
    bool focusRect_ = true;
    QFont font_;
    QColor hoverColor_;
    bool default_ = false;

    QChar accessKey_;
    bool hovering_ = false;
    bool hoverWatch_ = false;
    bool firstResize_ = true;
    QPoint captionRest_;
    QSize inner_;
};
