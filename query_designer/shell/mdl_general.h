#pragma once
// The designer's module services that every part of the control calls: the
// one error box, the keyboard-language switch and the colour split. Kept in
// a namespace of their own: the client has services of the same names.

#include "vb/vb_values.h"

#include <QString>

#include <cstdint>
#include <new>
#include <stdexcept>
#include <utility>

class QWidget;

namespace veltra::qry {

// The number a failure of the library itself (not a run-time error) shows.
inline constexpr qint32 kDesignerInternalError = 51;

// The error box's title.
QString errorBoxTitle();

// The three lines of the error box: number (the full 32-bit value), the
// description (the out-of-resources text for 7) and the label as given.
QString errorBoxText(qint32 number, const QString& description, const QString& label);

// Shows the error box, modal, critical icon, right-to-left; returns once the
// user pressed OK.
void display_error(QWidget* owner, qint32 number, const QString& description, const QString& label);

// " Ocx_formula_editor --- " followed by the procedure's name.
QString designerLabel(const QString& procedure);

// Runs body as a procedure of the control does: a run-time error escaping
// it goes to the error box with the procedure's label and the call returns
// fallback (what it had changed stays changed).
template <class R, class Body>
R trap_designer(QWidget* owner, const QString& label, R fallback, Body&& body) {
    try {
        return std::forward<Body>(body)();
    } catch (const vb::VbError& e) {
        display_error(owner, e.number(), e.description(), label);
    } catch (const std::bad_alloc&) {
        display_error(owner, vb::OutOfMemory, vb::errorDescription(vb::OutOfMemory), label);
    } catch (const std::exception& e) {
        display_error(owner, kDesignerInternalError, QString::fromLocal8Bit(e.what()), label);
    }
    return fallback;
}

template <class Body>
void trap_designer(QWidget* owner, const QString& label, Body&& body) {
    trap_designer(owner, label, true, [&] {
        std::forward<Body>(body)();
        return true;
    });
}

// "heb" activates the Hebrew layout, "eng" the English one (both exact,
// lower case); anything else does nothing.
void press_alt_shift(const QString& language);

// A colour number's low, middle and high byte.
void ConvertLongToRGBString(qint32 color, qint32& red, qint32& green, qint32& blue);

// ---- Hebrew names in placeholders (mdl_general_placeholders.cpp) ----
// The criteria grid holds a Hebrew name inside a placeholder ("?PARM.name?",
// "?screen.field?", each also quoted as "'?...?'") reversed, as the grid
// shows it; the statement and the criteria editor hold it in reading order.
// Each routine reports its own faults in the error box and then returns its
// empty value.

// True when the text holds a letter "א" to "ת" (final forms included).
bool heb(const QString& text);
// One placeholder, markers included, with its name reversed when that holds
// a Hebrew letter: a parameter's name, or a screen's name (never the field
// after the dot).
QString reverse_parm(const QString& placeholder);
// Every placeholder of the criterion put through reverse_parm where it
// stands; text is updated too. Twice gives back the text it started from.
QString tipul_heb_where(QString& text);
// A criterion's value in apostrophes, each of its alternatives (AND, OR and
// " , " separated) too; runs of two blanks become one.
QString add_inverted_commas(const QString& value);
// How often ch occurs in text from the 1-based position pos on (0: none);
// pos comes back 0.
int16_t get_no_occurs_ch(const QString& text, const QString& ch, int& pos);

} // namespace veltra::qry
