#pragma once
// The edit field's parts that pass the user's actions on: the inner text
// box, whose clicks, keys and mouse presses become the field's events (the
// host may change or cancel a key through the by-reference arguments), the
// image box the picture button sits in, and the dotted line that marks a
// required field.

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

class VlpTextBox;

namespace veltra::vlp {

class InnerTextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit InnerTextBox(VlpTextBox* field);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    VlpTextBox* field_;
    bool pressed_ = false;
};

class ImageBox : public QLabel {
    Q_OBJECT
public:
    explicit ImageBox(QWidget* parent);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

class RequiredLine : public QWidget {
public:
    explicit RequiredLine(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace veltra::vlp
