#pragma once
// The push button of the client's own forms (programmatic identifier
// "VeltraButtonProject.VeltraButton"): a caption with an access key, a face
// colour, a font, the Default switch that takes the focus, the Click event
// with its reason, and notices when the button gains or loses the focus.

#include <QColor>
#include <QFont>
#include <QPushButton>
#include <QString>

namespace veltra {

// Registers the library's classes with the object factory.
void register_VeltraButton();

} // namespace veltra

class VeltraButton : public QPushButton {
    Q_OBJECT
public:
    enum b2kClickReason { b2kReasonMouse = 0, b2kReasonAccessKey = 1, b2kReasonKeyboard = 2 };

    explicit VeltraButton(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);

    bool Default() const { return default_; }
    void setDefault(bool value);

    QFont Font() const { return font(); }
    void setFont(const QFont& font);

    QColor BackColor() const { return backColor_; }
    void setBackColor(const QColor& color);

signals:
    void Click(int ClickReason);
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString caption_;
    bool default_ = false;
    QColor backColor_;
};
