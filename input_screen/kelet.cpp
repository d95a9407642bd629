#include "kelet.h"

#include <QLineEdit>

namespace veltra {

kelet::kelet(QWidget* parent) : QWidget(parent), txtMax(new QLineEdit(this)) {
    setObjectName(QStringLiteral("kelet"));
    txtMax->setObjectName(QStringLiteral("txtMax"));
    // Out of sight, yet able to hold the focus.
    txtMax->setGeometry(-100, -100, 10, 10);
}

kelet::~kelet() = default;

} // namespace veltra
