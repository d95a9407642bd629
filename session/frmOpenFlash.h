#pragma once
// The splash window of a new version: a picture of what changed, shown once
// per start until the user asks not to see it again.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace veltra {

class frmOpenFlash : public QDialog {
    Q_OBJECT
public:
    explicit frmOpenFlash(QWidget* parent = nullptr);

    // Puts the picture at g_splash_picture_path into Picture1.
    void Form_Load();
    // Closes the window; with Check1 ticked the picture file goes first, so
    // this version shows it no more.
    void Command1_Click();

    QLabel* Picture1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace veltra
