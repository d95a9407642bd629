#include "frm_dailer.h"

#include "geometry/twips.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>

namespace veltra::modem_call {

frm_dailer::frm_dailer() {
    setWindowTitle(QStringLiteral("חייג אל..."));
    // A fixed single frame without minimise and maximise boxes.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(twips::toPixels(QSize(4200, 1500)));

    lbl_dialto = new QLabel(QStringLiteral("חייג אל:"), this);
    QFont labelFont(QStringLiteral("MS Sans Serif"));
    labelFont.setPointSizeF(9.75);
    labelFont.setBold(true);
    lbl_dialto->setFont(labelFont);
    // Right-aligned in a right-to-left window is its leading side.
    lbl_dialto->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    lbl_dialto->setGeometry(twips::toPixels(2760, 240, 1200, 345));

    txt_number = new QLineEdit(this);
    txt_number->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    txt_number->setGeometry(twips::toPixels(240, 240, 2400, 345));
}

} // namespace veltra::modem_call
