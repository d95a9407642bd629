#include "kelet.h"

#include "field_types.h"
#include "mdl_Maintenance_dates.h"
#include "vb/vb_format.h"
#include "vb/vb_values.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace veltra {

kelet::kelet(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("kelet")); }

kelet* kelet::active() {
    QWidget* window = QApplication::activeWindow();
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        if (auto* area = qobject_cast<QMdiArea*>(main->centralWidget()))
            if (QMdiSubWindow* child = area->activeSubWindow())
                return qobject_cast<kelet*>(child->widget());
        return nullptr;
    }
    return qobject_cast<kelet*>(window);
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
