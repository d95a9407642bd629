/*
 * Shows one picture in a right-to-left dialog with a check box and a button. The constructor only
 * builds the controls, so Form_Load has to be called before a picture appears. The picture file
 * itself holds the user's choice, as no setting is written here.
 */
#include "frmOpenFlash.h"

#include "event_guard.h"
#include "program_info.h"
#include "session_state.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltra {

frmOpenFlash::frmOpenFlash(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOpenFlash"));
    setWindowTitle(programProductName() + QStringLiteral(" - שיפורים בממשק המשתמש"));
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Label1 = new QLabel(QStringLiteral("אל תציג הודעה זו פעם נוספת"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Command1 = new QPushButton(QStringLiteral("המשך"), this);
    Command1->setObjectName(QStringLiteral("Command1"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Check1);
    bottom->addWidget(Label1);
    bottom->addStretch();
    bottom->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture1);
    layout->addLayout(bottom);
    setLayoutDirection(Qt::RightToLeft);

    connect(Command1, &QPushButton::clicked, this, [this] {
        guarded(QStringLiteral("Command1_Click--- frmOpenFlash"), [this] { Command1_Click(); });
    });
}

// A missing or unreadable file gives a null pixmap, which leaves the label empty and raises no
// error.
void frmOpenFlash::Form_Load() { Picture1->setPixmap(QPixmap(sessionState().g_splash_picture_path)); }

void frmOpenFlash::Command1_Click() {
    // The label holds the loaded pixmap, so the picture on the screen does not need the file any
    // more.
    if (Check1->isChecked())
        QFile::remove(sessionState().g_splash_picture_path);
    close();
}

} // namespace veltra
