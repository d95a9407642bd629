/*
 * Converts codes through four lookup tables kept in one shared KeyTables object. FillKeyTables
 * must run for a table before it is read, since its entries are 0 until then. ConvertKeyByTable
 * looks up single codes by table name, while ConvertTxt walks a text and picks the Heb or H2E
 * table for each character.
 */
#include "KeyTablesModule.h"

#include "codepage/codepage.h"
#include "mdl_system.h"
#include "vb/vb_values.h"

#include <array>
#include <utility>

namespace veltra {
namespace {

constexpr int kFirstCode = 32;
// Codes 32 to 255 make 224 entries; a code's index is the code less 32, so 'A' (65) is at index
// 33.
constexpr int kEntries = 224;

using Table = std::array<int16_t, kEntries>;

struct KeyTables {
    Table heb{};
    Table eng{};
    Table shiftOn{};
    Table h2e{};
};

KeyTables& tables() {
    static KeyTables t;
    return t;
}

// Every code its own entry, then the exceptions.
void fill(Table& table, std::initializer_list<std::pair<int, int>> exceptions) {
    // Every entry is rewritten, so filling a table again gives the same result.
    for (int i = 0; i < kEntries; ++i)
        table[size_t(i)] = int16_t(kFirstCode + i);
    for (const auto& [code, entry] : exceptions)
        table[size_t(code - kFirstCode)] = int16_t(entry);
}

void fillHeb(Table& t) {
    // The letter keys A..Z, then the sign keys and the characters they
    // stand for. The 0 key types 0 on the Hebrew layout as on any other.
    fill(t, {{'A', 249}, {'B', 240}, {'C', 225}, {'D', 226}, {'E', 247}, {'F', 235}, {'G', 242}, {'H', 233},
             {'I', 239}, {'J', 231}, {'K', 236}, {'L', 234}, {'M', 246}, {'N', 238}, {'O', 237}, {'P', 244},
             {'Q', '/'}, {'R', 248}, {'S', 227}, {'T', 224}, {'U', 229}, {'V', 228}, {'W', '\''}, {'X', 241},
             {'Y', 232}, {'Z', 230}, {44, 250},  {46, 245},  {59, 243},  {186, 243}, {188, 250}, {190, 245},
             {222, ','}, {91, 93},   {93, 91},   {110, 190}});
}

void fillEng(Table& t) {
    fill(t, {{96, '0'}, {97, '1'}, {98, '2'}, {99, '3'}, {100, '4'}, {101, '5'}, {102, '6'}, {103, '7'},
             {104, '8'}, {105, '9'}, {106, '*'}, {107, '+'}, {109, '-'}, {110, 190}, {111, '/'}, {219, '['},
             {220, '\\'}, {221, ']'}, {222, '\''}});
}

void fillShiftOn(Table& t) {
    // Indexed by key code, not by character: key 49 ('1') gives '!' and key 189 gives '_'.
    fill(t, {{'0', ')'}, {'1', '!'}, {'2', '@'}, {'3', '#'}, {'4', '$'}, {'5', '%'}, {'6', '^'}, {'7', '&'},
             {'8', '*'}, {'9', '('}, {186, ':'}, {187, '+'}, {188, '<'}, {189, '_'}, {190, '>'}, {191, '?'},
             {192, '~'}, {219, '{'}, {220, '|'}, {221, '}'}, {222, '"'}});
}

// Goes the other way from Heb and answers in lower case: Heb turns 'A' into 249, and here 249
// gives 'a'.
void fillH2E(Table& t) {
    // Final pe, final tsadi and tav give the signs of their keys, as the
    // other letters give their letters.
    fill(t, {{224, 't'}, {225, 'c'}, {226, 'd'}, {227, 's'}, {228, 'v'}, {229, 'u'}, {230, 'z'}, {231, 'j'},
             {232, 'y'}, {233, 'h'}, {234, 'l'}, {235, 'f'}, {236, 'k'}, {237, 'o'}, {238, 'n'}, {239, 'i'},
             {240, 'b'}, {241, 'x'}, {242, 'g'}, {243, ';'}, {244, 'p'}, {245, '.'}, {246, 'm'}, {247, 'e'},
             {248, 'r'}, {249, 'a'}, {250, ','}, {'\'', 'w'}, {'/', 'q'}, {91, 93},  {93, 91}});
}

int16_t entry(const Table& table, int code) {
    // The check comes before the subtraction is used as an index, so a code outside 32 to 255
    // raises an error instead of reading past the array.
    if (code < kFirstCode || code >= kFirstCode + kEntries)
        throw vb::VbError(vb::SubscriptOutOfRange);
    return table[size_t(code - kFirstCode)];
}

} // namespace

void FillKeyTables(QString& table) {
    KeyTables& t = tables();
    if (table == QLatin1String("Heb"))
        fillHeb(t.heb);
    else if (table == QLatin1String("Eng"))
        fillEng(t.eng);
    else if (table == QLatin1String("ShiftOn"))
        fillShiftOn(t.shiftOn);
    else if (table == QLatin1String("H2E"))
        fillH2E(t.h2e);
}

void FillKeyTables(const QString& table) {
    // The non-const copy selects the overload above; passing the parameter itself would call this
    // function again.
    QString own = table;
    FillKeyTables(own);
}

int16_t ConvertKeyByTable(int16_t& code, QString& table) {
    // Tested before the table name, so a low code comes back unchanged even with an unknown name.
    if (code < kFirstCode)
        return code;
    const KeyTables& t = tables();
    if (table == QLatin1String("Heb"))
        return entry(t.heb, code);
    if (table == QLatin1String("Eng"))
        return entry(t.eng, code);
    if (table == QLatin1String("ShiftOn"))
        return entry(t.shiftOn, code);
    return 0;
}

int16_t ConvertKeyByTable(int16_t code, const QString& table) {
    QString own = table;
    return ConvertKeyByTable(code, own);
}

QString ConvertTxt(const QString& text, int16_t field_type) {
    try {
        if (field_type != 128)
            return text;
        const KeyTables& t = tables();
        QString result = text;
        for (QChar& c : result) {
            // Each character is judged once by its original code, so a converted one is not turned
            // back in the same pass.
            const int code = codepage::code(c);
            int converted = code;
            // Heb is indexed by the upper-case key code: 'a' (97) becomes 65, whose entry is 249.
            // Letters typed in upper case match no branch and stay.
            if (code >= 'a' && code <= 'z')
                converted = entry(t.heb, code - 32);
            else if (code == 44 || code == 59 || code == 46 || code == 222)
                converted = entry(t.heb, code);
            else if ((code >= 224 && code <= 250) || code == 39 || code == 47 || code == 91 || code == 93)
                converted = entry(t.h2e, code);
            // An unchanged character is not written back, so one that matched no branch keeps its
            // exact value.
            if (converted != code)
                c = codepage::fromCode(converted);
        }
        return result;
    } catch (const vb::VbError& e) {
        write_to_err_doc(e.number(), e.description() + QStringLiteral(" at ConvertTxt function"));
        return QString();
    }
}

} // namespace veltra
