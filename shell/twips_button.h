#pragma once
// A push button placed by its left, top, width and height in twips, kept
// exactly as set so positions built from one another do not drift; it
// tells which mouse button went down on it.

#include <QPushButton>

namespace veltra {

class TwipsButton : public QPushButton {
    Q_OBJECT
public:
    explicit TwipsButton(QWidget* parent = nullptr);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);

signals:
    // 1 left, 2 right, 4 middle; shift mask 1 Shift, 2 Ctrl, 4 Alt.
    void MouseDown(int button, int shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void place();

    int left_ = 0;
    int top_ = 0;
    int width_ = 615;
    int height_ = 255;
};

} // namespace veltra
