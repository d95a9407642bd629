#pragma once
// The parameters grid flex_parms: one row per run-time parameter from row 1,
// its columns below; the fixed words as the cells hold them (visual order).

#include <QString>

namespace veltra::qry {

enum ParmsCol : int {
    kParmName = 1,      // description, the parameter's name; blank: a free row
    kParmType = 2,
    kParmFormat = 3,
    kParmLength = 4,
    kParmRowFlag = 5,
    kParmDefault = 6,
    kParmLookup = 7,
    kParmLookupKind = 8,
    kParmLookupTable = 9,
    kParmLookupField = 10,
    kParmCondition = 11,
    kParmScreenRow = 12,
    kParmScreenCol = 13,
};

// The type words.
inline QString parmTypeHebrew() { return QString::fromUtf8("תירבע"); }
inline QString parmTypeEnglish() { return QString::fromUtf8("תילגנא"); }
inline QString parmTypeDate() { return QString::fromUtf8("ךיראת"); }
inline QString parmTypeNumber() { return QString::fromUtf8("רפסמ"); }
inline bool isTextParmType(const QString& type) { return type == parmTypeHebrew() || type == parmTypeEnglish(); }

// The lookup-kind words.
inline QString parmKindRegular() { return QString::fromUtf8("הליגר"); }

// Formats a new date or number parameter starts with.
inline QString parmDateFormat() { return QStringLiteral("DD/MM/YYYY"); }
inline QString parmNumberFormat() { return QStringLiteral("----,--&.&&"); }

// A parameter's place in the statement.
inline QString parmPlaceholder(const QString& name) { return QStringLiteral("?PARM.") + name + QLatin1Char('?'); }

} // namespace veltra::qry
