/*
 * Turns a string in the SendKeys syntax into key records and sends them together. SendKeysInput
 * takes the active layout and the Caps Lock state, and BuildKeyStrokes runs a StrokeBuilder over
 * the string with them. The builder reads once from left to right: item() takes a character and
 * hands it to prefix, group, named or plain, which append to records_ through stroke, modifier and
 * unicode. held_ tells stroke which modifiers a prefix is already holding down.
 */
#include "SendInputModule.h"

#include "codepage/codepage.h"
#include "keyboard/keyboard_layout.h"
#include "keyboard/virtual_keys.h"
#include "station_settings.h"
#include "vb/vb_values.h"

#include <QHash>

namespace veltra {
namespace {

using keyboard::KeyboardInput;

struct SpecialKey {
    int code;
    bool extended;
};

// The named keys of the braces, by their upper-case names.
const QHash<QString, SpecialKey>& specialKeys() {
    static const QHash<QString, SpecialKey> keys = [] {
        QHash<QString, SpecialKey> k;
        auto add = [&k](std::initializer_list<const char*> names, int code, bool extended) {
            for (const char* name : names)
                k.insert(QString::fromLatin1(name), SpecialKey{code, extended});
        };
        add({"BACKSPACE", "BS", "BKSP"}, 8, false);
        // BREAK and PAUSE are the same key 19 and differ only in the extended flag.
        add({"BREAK"}, 19, true);
        add({"PAUSE"}, 19, false);
        add({"CAPSLOCK"}, 20, false);
        add({"DELETE", "DEL"}, 46, true);
        add({"DOWN"}, 40, true);
        add({"UP"}, 38, true);
        add({"LEFT"}, 37, true);
        add({"RIGHT"}, 39, true);
        add({"END"}, 35, true);
        add({"HOME"}, 36, true);
        add({"PGDN"}, 34, true);
        add({"PGUP"}, 33, true);
        add({"INS", "INSERT"}, 45, true);
        add({"ENTER"}, 13, false);
        add({"ESC"}, 27, false);
        add({"TAB"}, 9, false);
        add({"HELP"}, 47, false);
        add({"NUMLOCK"}, 144, true);
        add({"SCROLLLOCK"}, 145, false);
        add({"SELECT"}, 41, false);
        add({"PRINT"}, 42, true);
        add({"PRTSC", "PRTSCN", "PRINTSCRN", "PRINTSCREEN"}, 44, true);
        // F1 is 112 and F16 is 127.
        for (int f = 1; f <= 16; ++f)
            k.insert(QStringLiteral("F%1").arg(f), SpecialKey{111 + f, false});
        return k;
    }();
    return keys;
}

// Bits of held_, one for each prefix character.
constexpr int kShiftBit = 1;
constexpr int kCtrlBit = 2;
constexpr int kAltBit = 4;

class StrokeBuilder {
public:
    StrokeBuilder(const QString& keys, const KeyboardContext& context) : keys_(keys), context_(context) {
        // Room for 256 strokes without modifiers before the vector has to grow.
        records_.reserve(512);
    }

    std::vector<KeyboardInput> build() {
        while (pos_ < keys_.size())
            item();
        // Moves the records out, so a builder serves for one build only.
        return std::move(records_);
    }

private:
    // One item at the read position.
    void item() {
        // The position moves on before the dispatch, so every item uses up at least one character
        // and the loop in build() ends.
        const QChar c = keys_[pos_++];
        switch (c.unicode()) {
        case '+': prefix(keyboard::vk::Shift, kShiftBit); return;
        case '^': prefix(keyboard::vk::Control, kCtrlBit); return;
        case '%': prefix(keyboard::vk::Menu, kAltBit); return;
        case '(': group(); return;
        case '{': named(); return;
        default: plain(c); return;
        }
    }

    // Holds the modifier over exactly one following item, which may be another prefix or a group.
    // "+^a" gives Shift down, Control down, the stroke of a, Control up, Shift up.
    void prefix(int key, int bit) {
        modifier(key, false);
        held_ |= bit;
        // A prefix at the end of the string holds its key over nothing.
        if (pos_ < keys_.size())
            item();
        modifier(key, true);
        held_ &= ~bit;
    }

    void group() {
        const qsizetype close = keys_.indexOf(QLatin1Char(')'), pos_);
        // Without a closing parenthesis, or with one right after, the
        // characters that follow are items of their own.
        if (close < 0 || close == pos_)
            return;
        // Inside a group the characters + ^ % { have no special meaning and are typed as they are.
        // A prefix before the group stays down over all of it, as in "+(ab)".
        for (qsizetype i = pos_; i < close; ++i)
            plain(keys_[i]);
        pos_ = close + 1;
    }

    void named() {
        // The search starts one character after the opening brace, so that
        // a closing brace in braces is a name of its own.
        const qsizetype close = keys_.indexOf(QLatin1Char('}'), pos_ + 1);
        // Without a closing brace only the opening one is dropped; the rest is read as ordinary
        // items.
        if (close < 0)
            return;
        // "{LEFT 3}" splits into the name LEFT and the count 3.
        const QStringList words = keys_.mid(pos_, close - pos_).split(QLatin1Char(' '));
        pos_ = close + 1;
        const QString& name = words[0];
        int32_t count = words.size() > 1 ? vb::CLng(vb::Val(words[1])) : 1;
        // A count of zero or less, or one that is not a number, still presses the key once.
        if (count < 1)
            count = 1;
        // Happens when a space follows the brace, as in "{ 5}".
        if (name.isEmpty())
            return; // no key to press
        int key = 0;
        bool shift = false, extended = false, altGr = false;
        // Names are found in any case. For a name not in the table only its first character
        // counts, so "{+}" types a plus sign.
        if (const auto special = specialKeys().constFind(name.toUpper()); special != specialKeys().constEnd()) {
            key = special->code;
            extended = special->extended;
        } else {
            const int code = codepage::code(name[0]);
            // A character no key types is sent as the key 255 with all its
            // shift bits, as the layout's answer reads.
            const int scan = code < 0 ? -1 : keyboard::keyOfCharacter(code, context_.layout);
            // The low byte of the answer is the key and the bits above it are the shift state. The
            // value -1 has every bit set, which gives key 255 with both flags true.
            key = scan & 0xFF;
            shift = (scan >> 8) & keyboard::kNeedsShift;
            altGr = (scan >> 8) & (keyboard::kNeedsCtrl | keyboard::kNeedsAlt);
        }
        for (int32_t i = 0; i < count; ++i)
            stroke(key, shift, extended, altGr);
    }

    void plain(QChar c) {
        // Hebrew letters lie above 255 in Unicode, so they go out as characters and do not depend
        // on the active layout.
        if (c.unicode() > 255) {
            unicode(c);
            return;
        }
        // The tilde means Enter, also inside a group; "{~}" types the character itself.
        if (c == QLatin1Char('~')) {
            stroke(keyboard::vk::Return, false, false, false);
            return;
        }
        const int code = codepage::code(c);
        const int scan = code < 0 ? -1 : keyboard::keyOfCharacter(code, context_.layout);
        if (scan == -1) {
            unicode(c);
            return;
        }
        bool shift = (scan >> 8) & keyboard::kNeedsShift;
        const bool altGr = (scan >> 8) & (keyboard::kNeedsCtrl | keyboard::kNeedsAlt);
        const bool latinLetter = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                                 (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        // Caps Lock already reverses the case of Latin letters, so Shift is reversed to cancel it:
        // with Caps Lock on, 'a' is sent with Shift and 'A' without.
        if (context_.capsLock && latinLetter)
            shift = !shift;
        stroke(scan & 0xFF, shift, false, altGr);
    }

    void stroke(int key, bool shift, bool extended, bool altGr) {
        // Shift that a prefix holds is not pressed again, since releasing it here would lift it
        // too early: in "+(AB)" the B would lose the prefix's Shift.
        const bool pressShift = shift && !(held_ & kShiftBit);
        if (pressShift)
            modifier(keyboard::vk::Shift, false);
        // Control and Alt together stand for AltGr, which some layouts need for a character.
        if (altGr) {
            modifier(keyboard::vk::Control, false);
            modifier(keyboard::vk::Menu, false);
        }
        records_.push_back({.wVk = uint16_t(key), .dwFlags = extended ? keyboard::kExtendedKey : 0u});
        records_.push_back(
            {.wVk = uint16_t(key), .wScan = uint16_t(keyboard::scanCodeOf(key)), .dwFlags = keyboard::kKeyUp});
        if (altGr) {
            modifier(keyboard::vk::Control, true);
            modifier(keyboard::vk::Menu, true);
        }
        if (pressShift)
            modifier(keyboard::vk::Shift, true);
    }

    void modifier(int key, bool up) {
        // Leaves held_ alone; only prefix() changes it, so modifiers pressed for a single stroke
        // are not taken for held ones.
        records_.push_back({.wVk = uint16_t(key), .dwFlags = up ? keyboard::kKeyUp : 0u});
    }

    void unicode(QChar c) {
        // The UTF-16 unit travels in the scan code and the key stays 0. A character outside the
        // basic plane arrives as two units, each with its own press and release.
        records_.push_back({.wScan = c.unicode(), .dwFlags = keyboard::kUnicode});
        records_.push_back({.wScan = c.unicode(), .dwFlags = keyboard::kUnicode | keyboard::kKeyUp});
    }

    // A reference, so the string must outlive the builder; BuildKeyStrokes uses both within one
    // expression.
    const QString& keys_;
    const KeyboardContext context_;
    qsizetype pos_ = 0;
    int held_ = 0;
    std::vector<KeyboardInput> records_;
};

} // namespace

std::vector<keyboard::KeyboardInput> BuildKeyStrokes(const QString& keys, const KeyboardContext& context) {
    return StrokeBuilder(keys, context).build();
}

void SendKeysInput(QString& keys, bool& wait) {
    const StationSettings& settings = stationSettings();
    // Only this exact lower-case string is held back by the setting; "{LEFT}" or a longer string
    // goes on.
    if (keys == QLatin1String("{left}") && !settings.sw_send_left_key_option)
        return;
    // Read once, so the whole string is worked out against the same layout and Caps Lock state.
    const KeyboardContext context{keyboard::activeLayout(), keyboard::isToggled(keyboard::kCapsLock)};
    const std::vector<keyboard::KeyboardInput> records = BuildKeyStrokes(keys, context);
    // A string can hold no key at all, such as a lone "(" or an empty one.
    if (records.empty())
        return;
    if (settings.sw_send_key_option) {
        // The other way of typing keys: the same syntax, and with wait the
        // keys are processed before the call returns.
        if (wait)
            keyboard::typeNow(records);
        else
            keyboard::sendInput(records);
        return;
    }
    // All records of the string go out in one call; its answer is not
    // examined.
    keyboard::sendInput(records);
}

void SendKeysInput(const QString& keys, bool wait) {
    // Named copies select the reference overload above; passing the parameters on would call this
    // function again.
    QString k = keys;
    bool w = wait;
    SendKeysInput(k, w);
}

} // namespace veltra
