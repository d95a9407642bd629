#include "frm_calander.h"

#include "mdl_calander.h"

#include "vb/vb_clock.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QLabel>

namespace veltra::date_pad {

frm_calander::frm_calander() {
    setWindowTitle(QStringLiteral("לוח שנה"));
    setLayoutDirection(Qt::RightToLeft);
    auto* grid = new QGridLayout(this);
    Calendar1 = new QCalendarWidget(this);
    grid->addWidget(Calendar1, 0, 0, 1, 2);
    QLabel** captions[] = {&Label1, &Label2, &Label3, &Label4};
    QLabel** values[] = {&lbl_day, &lbl_month, &lbl_year, &lbl_holiday};
    const char* texts[] = {"יום", "חודש", "שנה", "חג"};
    for (int i = 0; i < 4; ++i) {
        *captions[i] = new QLabel(QString::fromUtf8(texts[i]), this);
        *values[i] = new QLabel(this);
        grid->addWidget(*captions[i], i + 1, 0);
        grid->addWidget(*values[i], i + 1, 1);
    }
    grid->setColumnStretch(1, 1);
    Form_Load();
}

void frm_calander::Form_Load() {
    mdl_calander::library().trapped(mdl_calander::procedureLabel(QStringLiteral("Form_Load")) + windowTitle(),
                                    [this] { Calendar1->setSelectedDate(vb::Date()); });
}

} // namespace veltra::date_pad
