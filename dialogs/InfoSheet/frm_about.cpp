#include "frm_about.h"

#include "mdl_frm_about.h"

#include "geometry/twips.h"
#include "vb/vb_color.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace veltra::info_sheet {
namespace {

QLabel* labelAt(QWidget* form, const QString& text, const QRect& twipsRect) {
    auto* label = new QLabel(text, form);
    label->setGeometry(twips::toPixels(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height()));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A line one pixel high from (left, top) to (right, top).
QFrame* lineAt(QWidget* form, int left, int right, int top, const QColor& colour) {
    auto* line = new QFrame(form);
    line->setGeometry(twips::toPixels(left), twips::toPixels(top), twips::toPixels(right - left), 1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    return line;
}

} // namespace

frm_about::frm_about() {
    setWindowTitle(QStringLiteral("About veltra Plus"));
    // A fixed dialog frame without minimise and maximise boxes.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips::toPixels(QSize(5610, 3975)));

    lblTitle = labelAt(this, QStringLiteral("Application Title"), QRect(1050, 240, 4245, 480));
    QFont titleFont = lblTitle->font();
    titleFont.setPointSizeF(14);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblVersion = labelAt(this, QStringLiteral("Version"), QRect(1050, 780, 4245, 225));
    lblDescription = labelAt(this, QStringLiteral("App Description"), QRect(1050, 1125, 4245, 1170));
    Line1[0] = lineAt(this, 240, 5295, 2415, Qt::white);
    Line1[1] = lineAt(this, 240, 5295, 2400, QColor(0x80, 0x80, 0x80));
    lblDisclaimer = labelAt(this, QStringLiteral("Warning: ..."), QRect(255, 2625, 3870, 825));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setGeometry(twips::toPixels(4125, 2625, 1260, 345));
    QFont buttonFont(QStringLiteral("MS Sans Serif"));
    buttonFont.setPointSizeF(8.25);
    buttonFont.setBold(true);
    cmdOK->setFont(buttonFont);
    cmdOK->setStyleSheet(QStringLiteral("background-color: %1;").arg(vb::colorFromNumber(0x00E3B48C).name()));
    // The default button: Enter presses it; Escape closes the box as well.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frm_about::cmdOK_Click);
}

void frm_about::cmdOK_Click() {
    mdl_frm_about::library().trapped(QStringLiteral("cmdOK_Click"), [this] { accept(); });
}

} // namespace veltra::info_sheet
