#include "mdl_calander.h"

#include <array>

namespace veltra::date_pad::mdl_calander {
namespace {

// Numbered as the Gregorian date tells its day of the week.
enum Weekday { Monday = 1, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday };

// A memorial day whose official date falls on the weekday is kept that many
// days later (earlier when negative).
struct HolidayMove {
    int on = 0;
    int days = 0;
};
using HolidayMoves = std::array<HolidayMove, 3>;

enum class HolidayMatch {
    HebrewDays, // the days first to last of the month
    November29, // the Gregorian 29 November, whatever the Hebrew day
    Hanukkah,   // the eight days from 25 Kislev, numbered in the text
    Memorial,   // the official day of the month, moved by the weekday; it
                // replaces what a rule before it gave
};

struct HolidayRule {
    HolidayMatch match;
    float month = 0;
    int first = 0;
    int last = 0;
    const char16_t* text = u"";
    HolidayMoves moves{};
    int dayBefore = 0; // kept the day before the moved official day
};

// Independence Day (5 Iyar) and Remembrance Day the day before it are kept
// clear of the Sabbath: from Friday or Saturday to the Thursday before, from
// Monday to Tuesday. Holocaust Remembrance Day (27 Nisan) goes from Friday
// to Thursday and from Sunday to Monday.
constexpr HolidayMoves kIndependenceDayMoves = {{{Friday, -1}, {Saturday, -2}, {Monday, +1}}};

// The first rule that holds gives the text; a memorial day that holds
// replaces it, the last one winning.
const HolidayRule kHolidayRules[] = {
    {HolidayMatch::HebrewDays, heb_month::Tishrei, 1, 1, u"ראש השנה א"},
    {HolidayMatch::HebrewDays, heb_month::Tishrei, 2, 2, u"ראש השנה ב"},
    {HolidayMatch::HebrewDays, heb_month::Tishrei, 10, 10, u"יום כיפור"},
    {HolidayMatch::HebrewDays, heb_month::Tishrei, 15, 15, u"סוכות א"},
    {HolidayMatch::HebrewDays, heb_month::Tishrei, 16, 21, u"חהמ\"ס"},
    {HolidayMatch::HebrewDays, heb_month::Tishrei, 22, 22, u"סוכות ב"},
    {HolidayMatch::November29, 0, 0, 0, u"כט בנובמבר"},
    {HolidayMatch::Hanukkah, heb_month::Kislev},
    {HolidayMatch::Hanukkah, heb_month::Tevet},
    {HolidayMatch::HebrewDays, heb_month::Shevat, 15, 15, u"טו בשבט"},
    {HolidayMatch::HebrewDays, heb_month::Adar, 14, 14, u"פורים"},
    {HolidayMatch::HebrewDays, heb_month::AdarII, 14, 14, u"פורים"},
    {HolidayMatch::HebrewDays, heb_month::Adar, 15, 15, u"שושן פורים"},
    {HolidayMatch::HebrewDays, heb_month::AdarII, 15, 15, u"שושן פורים"},
    {HolidayMatch::HebrewDays, heb_month::Nisan, 15, 15, u"פסח"},
    {HolidayMatch::HebrewDays, heb_month::Nisan, 16, 20, u"חהמ\"פ"},
    {HolidayMatch::HebrewDays, heb_month::Nisan, 21, 21, u"שביעי של פסח"},
    {HolidayMatch::HebrewDays, heb_month::Sivan, 6, 6, u"שבועות"},
    {HolidayMatch::HebrewDays, heb_month::Av, 9, 9, u"ט' באב"},
    {HolidayMatch::Memorial, heb_month::Nisan, 27, 27, u"יום השואה", {{{Friday, -1}, {Sunday, +1}}}},
    {HolidayMatch::Memorial, heb_month::Iyar, 5, 5, u"יום העצמאות", kIndependenceDayMoves},
    {HolidayMatch::Memorial, heb_month::Iyar, 5, 5, u"יום הזיכרון", kIndependenceDayMoves, 1},
};

int movedDays(const HolidayMoves& moves, int weekday) {
    for (const HolidayMove& move : moves)
        if (move.on == weekday)
            return move.days;
    return 0;
}

// The day of Hanukkah, 1 to 8, counted over Kislev into Tevet; 0 outside it.
int hanukkahDay(const heb_date_rec& date, int kislevDays) {
    const int day = date.day - 24 + (date.month == heb_month::Tevet ? kislevDays : 0);
    return day >= 1 && day <= 8 ? day : 0;
}

bool holidayRuleHolds(const HolidayRule& rule, const heb_date_rec& date, QDate gregorian, int kislevDays) {
    switch (rule.match) {
    case HolidayMatch::November29:
        return gregorian.month() == 11 && gregorian.day() == 29;
    case HolidayMatch::Hanukkah:
        return date.month == rule.month && hanukkahDay(date, kislevDays) > 0;
    case HolidayMatch::HebrewDays:
        return date.month == rule.month && date.day >= rule.first && date.day <= rule.last;
    case HolidayMatch::Memorial: {
        if (date.month != rule.month)
            return false;
        // The day is kept here when the official day, this many days away,
        // falls on a weekday that moves it here.
        const int fromOfficial = date.day - rule.first;
        const int officialWeekday = gregorian.addDays(-fromOfficial).dayOfWeek();
        return movedDays(rule.moves, officialWeekday) - rule.dayBefore == fromOfficial;
    }
    }
    return false;
}

} // namespace

QString heb_holiday_name(const heb_date_rec& date, QDate gregorian, int kislev_days) {
    QString text;
    bool found = false;
    for (const HolidayRule& rule : kHolidayRules) {
        if ((found && rule.match != HolidayMatch::Memorial) || !holidayRuleHolds(rule, date, gregorian, kislev_days))
            continue;
        found = true;
        text = QString::fromUtf16(rule.text);
        if (rule.match == HolidayMatch::Hanukkah)
            text = QStringLiteral("חנוכה (") + QChar(char16_t(u'א' + hanukkahDay(date, kislev_days) - 1)) + u')';
    }
    return text;
}

} // namespace veltra::date_pad::mdl_calander
