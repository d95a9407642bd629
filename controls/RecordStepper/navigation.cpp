#include "navigation.h"

#include "object_factory/object_factory.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace veltra {

void register_RecordStepper() {
    ObjectFactory::registerClass(QStringLiteral("recordStepper.navigation"), [] { return new navigation; });
}

} // namespace veltra

namespace {

QToolButton* stepButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setAutoRaise(true);
    return b;
}

} // namespace

navigation::navigation(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("navigation"));
    first_ = stepButton(this, "cmd_first", QStringLiteral("|<"));
    previous_ = stepButton(this, "cmd_previous", QStringLiteral("<"));
    next_ = stepButton(this, "cmd_next", QStringLiteral(">"));
    last_ = stepButton(this, "cmd_last", QStringLiteral(">|"));
    newRecord_ = stepButton(this, "cmd_new", QStringLiteral("*"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (QToolButton* b : {first_, previous_, next_, last_, newRecord_})
        row->addWidget(b);
}

bool navigation::EnableNewRec() const { return enableNewRec_; }

void navigation::setEnableNewRec(bool on) {
    enableNewRec_ = on;
    newRecord_->setEnabled(on);
}
