#pragma once
// The font dialog of the common dialogs: a font of those installed, a size
// from the list the request allows (nothing outside it can be chosen), and
// bold, italic and underline.

#include "common_dialog/common_dialog.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QPushButton;

namespace veltra::commondialog {

class FontDialog : public QDialog {
    Q_OBJECT
public:
    FontDialog(QWidget* owner, const Request& request);

    // The font as the dialog stands.
    QFont chosen() const;
    // The font colour as the dialog stands (invalid without effects).
    QColor chosenColor() const { return color_; }
    void setChosenColor(const QColor& color);

    QFontComboBox* name;
    // The sizes offered; not editable, so a size off the list cannot be typed.
    QComboBox* size;
    QCheckBox* bold;
    QCheckBox* italic;
    QCheckBox* underline;
    // The font colour's button; none without effects.
    QPushButton* color = nullptr;

private:
    QColor color_;
};

} // namespace veltra::commondialog
