#include "kelet.h"

#include "VORIREV.h"
#include "field_types.h"
#include "mdl_Maintenance_dates.h"
#include "vb/vb_format.h"
#include "vb/vb_values.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace veltra {

kelet::kelet(QWidget* parent) : QWidget(parent), txtMax(new QLineEdit(this)) {
    setObjectName(QStringLiteral("kelet"));
    txtMax->setObjectName(QStringLiteral("txtMax"));
    // Out of sight, yet able to hold the focus.
    txtMax->setGeometry(-100, -100, 10, 10);
}

kelet::~kelet() = default;

kelet& kelet::active() {
    // The run-time error of a member the object does not have.
    constexpr int kNoSuchMember = 438;
    VORIREV* main = VORIREV::loaded();
    if (!main)
        throw vb::VbError(vb::ObjectNotSet);
    auto* screen = qobject_cast<kelet*>(main->ActiveForm());
    if (!screen)
        throw vb::VbError(kNoSuchMember, QStringLiteral("Object doesn't support this property or method"));
    return *screen;
}

QWidget* kelet::ActiveControl() const {
    QWidget* focus = focusWidget();
    return focus && isAncestorOf(focus) ? focus : nullptr;
}

void kelet::after_iturit_win(const QString& w_text) {
    auto* field = qobject_cast<QLineEdit*>(ActiveControl());
    if (!field || field == txtMax)
        return;
    field->setText(w_text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &press);
    QApplication::sendEvent(field, &release);
}

void kelet::get_details_to_send(QString& key, QString& mode) const {
    key = key.leftJustified(8, QLatin1Char(' '), true);
    mode = mode.leftJustified(10, QLatin1Char(' '), true);
}

void kelet::tipul_format(const QString& w_type, const QString& w_format, QString& value, const QString& w_came_from) {
    if (!isDateFieldType(w_type))
        return;
    QString format = w_format;
    if (!tipul_date(value, format))
        // A value the date check refused stays as it is: a date picture
        // would read its digits as a day count and show some far date.
        return;
    if (vb::Trim(format).isEmpty())
        format = QStringLiteral("DD/MM/YYYY");
    // A criterion on a month field names a whole date (the criteria check
    // asks only while the screen takes criteria).
    if (w_came_from == QLatin1String("check_criteria_values") && vb::Trim(format).toUpper() == QLatin1String("MM/YYYY"))
        format = QStringLiteral("DD/MM/YYYY");
    value = vb::RTrim(vb::Format(QStringView(value), QStringView(format)));
}

} // namespace veltra
