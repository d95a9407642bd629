#pragma once
// The background window: it lies behind the main window's child windows
// and fills the main window's inner area with the program's picture. The
// main window fits it again whenever its own size or its tool bars change;
// the resolution scaling divides its height into bands. Being a loaded form
// it holds a place in the loaded-forms list, so its unload moves the system
// number of every registered window one place forward.

#include <QWidget>
#include <cstdint>

class QLabel;

namespace veltra {

class FrmBkrnd : public QWidget {
    Q_OBJECT
public:
    ~FrmBkrnd() override;

    // The loaded background window, or nullptr.
    static FrmBkrnd* loaded();
    // The background window, loaded behind the main window's child windows
    // when it is not loaded yet (sized to nothing until SetSize).
    static FrmBkrnd& get();

    QLabel* BkrndImg;

    // Takes the main window's inner size and lays the window out.
    void SetSize();
    // Moves the window to the inner area's corner with the stored size and
    // stretches the picture over it.
    void Form_Resize();

    // Size in twips.
    int32_t Width() const;
    int32_t Height() const;

private:
    explicit FrmBkrnd(QWidget* parent);

    // The stored size, twips.
    int32_t stored_width_ = 0;
    float stored_height_ = 0;
};

// The program's background picture, 1024 x 675 pixels.
QPixmap backgroundPicture();

} // namespace veltra
