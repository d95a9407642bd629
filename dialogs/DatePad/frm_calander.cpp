#include "frm_calander.h"

#include "mdl_calander.h"

#include "dialog_library/dialog_captions.h"
#include "vb/vb_clock.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>

namespace veltra::date_pad {

frm_calander::frm_calander() {
    setObjectName(QStringLiteral("frm_calander"));
    setWindowTitle(dialog_library::caption("frmCalanderCaption", "לוח שנה"));
    // The month's arrows and its days run the interface's way.
    setLayoutDirection(dialog_library::interfaceDirection());
    auto* grid = new QGridLayout(this);
    Calendar1 = new QCalendarWidget(this);
    // Its month and day names in the interface's language.
    Calendar1->setLocale(layoutDirection() == Qt::RightToLeft ? QLocale(QLocale::Hebrew, QLocale::Israel)
                                                               : QLocale(QLocale::English, QLocale::UnitedStates));
    // The Hebrew dates are worked out for these years only.
    Calendar1->setDateRange(mdl_calander::firstCalendarDay(), mdl_calander::lastCalendarDay());
    grid->addWidget(Calendar1, 0, 0, 1, 2);
    QLabel** captions[] = {&Label1, &Label2, &Label3, &Label4};
    QLabel** values[] = {&lbl_day, &lbl_month, &lbl_year, &lbl_holiday};
    const char* keys[] = {"frmCalanderLabel1Caption", "frmCalanderLabel2Caption", "frmCalanderLabel3Caption",
                          "frmCalanderLabel4Caption"};
    const char* texts[] = {"יום", "חודש", "שנה", "חג"};
    const char* captionNames[] = {"Label1", "Label2", "Label3", "Label4"};
    const char* valueNames[] = {"lbl_day", "lbl_month", "lbl_year", "lbl_holiday"};
    for (int i = 0; i < 4; ++i) {
        *captions[i] = new QLabel(dialog_library::caption(keys[i], texts[i]), this);
        (*captions[i])->setObjectName(QString::fromLatin1(captionNames[i]));
        *values[i] = new QLabel(this);
        (*values[i])->setObjectName(QString::fromLatin1(valueNames[i]));
        grid->addWidget(*captions[i], i + 1, 0);
        grid->addWidget(*values[i], i + 1, 1);
    }
    grid->setColumnStretch(1, 1);
    Form_Load();
    // The month arrows and the month and year of the navigation bar move the
    // selected day with the page, to the same day of the month shown (or its
    // last), so that the day picked is always on the page.
    connect(Calendar1, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        const QDate selected = Calendar1->selectedDate();
        if (selected.year() == year && selected.month() == month)
            return;
        const QDate first(year, month, 1);
        Calendar1->setSelectedDate(first.addDays(qMin(selected.day(), first.daysInMonth()) - 1));
    });
    connect(Calendar1, &QCalendarWidget::selectionChanged, this, &frm_calander::Calendar1_Click);
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const auto inCalendar = [this](QWidget* w) { return w && (w == Calendar1 || Calendar1->isAncestorOf(w)); };
        if (inCalendar(now) && !inCalendar(old))
            Calendar1_GotFocus();
    });
}

// The focus leaves the calendar's parts while they are destroyed, when the
// calendar is no longer there to ask.
frm_calander::~frm_calander() { disconnect(focusWatch_); }

void frm_calander::Form_Load() {
    mdl_calander::library().trapped(mdl_calander::procedureLabel(QStringLiteral("Form_Load")) + windowTitle(),
                                    [this] { Calendar1->setSelectedDate(vb::Date()); });
}

void frm_calander::Calendar1_Click() {
    mdl_calander::library().trapped(mdl_calander::procedureLabel(QStringLiteral("Calendar1_Click")),
                                    [this] { tipul_heb_date(); });
}

void frm_calander::Calendar1_GotFocus() {
    mdl_calander::library().trapped(mdl_calander::procedureLabel(QStringLiteral("Calendar1_GotFocus")),
                                    [this] { tipul_heb_date(); });
}

void frm_calander::tipul_heb_date() {
    mdl_calander::library().trapped(mdl_calander::procedureLabel(QStringLiteral("tipul_heb_date")), [this] {
        QString day, month, year, holiday;
        mdl_calander::get_heb_date(Calendar1->selectedDate(), day, month, year, holiday);
        const QString indent = QStringLiteral("  ");
        lbl_day->setText(indent + day);
        lbl_month->setText(indent + month);
        lbl_year->setText(indent + year);
        lbl_holiday->setText(indent + holiday);
    });
}

} // namespace veltra::date_pad
