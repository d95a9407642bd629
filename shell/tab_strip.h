#pragma once
// The tab strip of open windows: tabs by position from 0, each with a name,
// a caption and its own visible and enabled state; the selected position
// (Value, -1 when no tab is selected); a one-slot Tag memo; and its mouse
// and key notices in the system's terms (the tab under the pointer or -1,
// mouse button 1 left, 2 right, shift mask, Windows virtual-key codes and
// character codes that a handler may change).

#include <QString>
#include <QTabBar>

namespace veltra {

class TabStrip : public QTabBar {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);

    // The selected position, -1 when none; a position outside the tabs
    // leaves no tab selected.
    int Value() const { return value_; }
    void setValue(int position);

    QString Tag;

    // Inserts a tab with a name and a caption at a position.
    void addTab(const QString& name, const QString& caption, int position);
    QString tabName(int position) const;

signals:
    void MouseDown(int index, int button, int shift, int x, int y);
    void MouseUp(int index, int button, int shift, int x, int y);
    void KeyDown(int& keyCode, int shift);
    void KeyPress(int& keyAscii);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int value_ = -1;
};

} // namespace veltra
