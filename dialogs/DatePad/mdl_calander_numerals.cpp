#include "mdl_calander.h"

namespace veltra::date_pad::mdl_calander {

QString heb_number_letters(int n) {
    // There is no numeral for nothing or less.
    if (n <= 0)
        return {};
    QString text;
    if (n >= 1000) {
        text = heb_number_letters(n / 1000);
        n %= 1000;
    }
    if (n >= 900)
        text += QStringLiteral("תתק");
    // From "ק" to "ת" the hundreds' letters follow one another; 500 to 800
    // are "ת" and one of them.
    const int hundreds = n / 100;
    if (hundreds >= 5 && hundreds <= 8) {
        text += QChar(u'ת');
        text += QChar(char16_t(u'ק' + hundreds - 5));
    } else if (hundreds >= 1 && hundreds <= 4)
        text += QChar(char16_t(u'ק' + hundreds - 1));
    // The tens' letters have final forms between them.
    static constexpr char16_t kTens[] = u"יכלמנסעפצ";
    if (const int tens = n % 100 / 10; tens > 0)
        text += QChar(kTens[tens - 1]);
    if (const int units = n % 10; units > 0)
        text += QChar(char16_t(u'א' + units - 1));
    // Fifteen and sixteen are never written with the letters of the Name.
    if (text.endsWith(u"יה"))
        text.replace(text.size() - 2, 2, QStringLiteral("טו"));
    else if (text.endsWith(u"יו"))
        text.replace(text.size() - 2, 2, QStringLiteral("טז"));
    return text;
}

} // namespace veltra::date_pad::mdl_calander
