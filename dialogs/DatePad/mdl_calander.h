#pragma once
// The calendar library's module: its name and error box, its one window, and
// the Hebrew date of a Gregorian day with its holiday or memorial day, worked
// out from Gauss's date of Passover by counting days from it.

#include "dialog_library/dialog_library.h"

#include <QDate>
#include <QString>

namespace veltra::date_pad {

class frm_calander;

namespace mdl_calander {

const dialog_library::Library& library();
dialog_library::DefaultForm<frm_calander>& form();

// The label a procedure of the window reports its errors under.
QString procedureLabel(const QString& procedure);

// The month codes of a Hebrew date; Adar of a common year is 6, Adar I and
// Adar II of a leap year 6.1 and 6.2.
namespace heb_month {
constexpr float Tishrei = 1;
constexpr float Cheshvan = 2;
constexpr float Kislev = 3;
constexpr float Tevet = 4;
constexpr float Shevat = 5;
constexpr float Adar = 6;
constexpr float AdarI = 6.1f;
constexpr float AdarII = 6.2f;
constexpr float Nisan = 7;
constexpr float Iyar = 8;
constexpr float Sivan = 9;
constexpr float Tammuz = 10;
constexpr float Av = 11;
constexpr float Elul = 12;
} // namespace heb_month

// A Hebrew date as the window shows it.
struct heb_date_rec {
    int year = 0;
    QString year_text; // 5 characters, padded with blanks or cut
    int day = 0;       // 1 to 30
    QString day_text;  // 2 characters, padded with blanks
    float month = 0;   // month code: 1 Tishrei ... 6 Adar, 6.1 Adar I, 6.2 Adar II ... 12 Elul
    QString month_name;
    QString holiday; // empty when none
};

// The first and last day the calendar offers and converts.
QDate firstCalendarDay();
QDate lastCalendarDay();

// 15 Nisan of the Hebrew year as a Julian day number (Gauss's formula gives
// it as a date of the Julian calendar).
qint64 get_pesach_date(int year);

// The Hebrew date of the day, with its texts and its holiday; right for
// every day the calendar offers.
heb_date_rec greg_to_heb_date(QDate date);

// n in Hebrew letters, without final forms or geresh marks; 15 and 16 are
// written "טו" and "טז".
QString heb_number_letters(int n);

// The month's name; empty for a code that names no month.
QString heb_month_name(float month);

// The holiday or memorial day of the Hebrew date that falls on the Gregorian
// date, given the length of that year's Kislev (29 or 30); empty when none.
QString heb_holiday_name(const heb_date_rec& date, QDate gregorian, int kislev_days);

// The day text, month name, year text and holiday of the date; four empty
// texts for a day the calendar does not offer.
void get_heb_date(QDate date, QString& day_text, QString& month_name, QString& year_text, QString& holiday);

} // namespace mdl_calander
} // namespace veltra::date_pad
