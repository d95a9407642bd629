/*
 * Maps short keys to factory program ids and tries an optional component out before an action
 * depends on it. The check makes the object, drops it and answers yes or no; a caller who wants
 * the object gets a second one, made after the check said yes. The formula parser takes its own
 * path into the shared foundation state and fails silently.
 */
#include "mdl_system_components.h"

#include "event_guard.h"
#include "foundation_state.h"
#include "mdl_system.h"
#include "object_factory/object_factory.h"
#include "vb/vb_values.h"

#include <QMetaObject>
#include <memory>

namespace veltra {
namespace {

struct Component {
    const char* key;
    const char* progId;
};

constexpr Component kComponents[] = {
    {"FAX", "WinFax.SDKSend"},
    {"EXCEL", "excel.application"},
    {"WORD", "Word.Application"},
    {"INFOCARD", "InfoSheet.tipul_open_frm"},
    {"STMTPEEK", "StatementPeek.tipul_show_sql"},
    {"SPOOLCOPY", "SpoolCopier.tipul_copy"},
    {"ORDERPICK", "OrderPicker.sort"},
    {"EXPRFIELD", "ExprField.tipul_calc_col"},
    {"CHARTPANE", "ChartPane.tipul_graph"},
    {"MODEMCALL", "ModemCall.tipul_dailer"},
    {"DATEPAD", "DatePad.tipul_calander"},
};

// The match is exact and case-sensitive, and an unknown key gives nullptr, which both callers test
// before they read the row.
const Component* componentOf(const QString& key) {
    for (const Component& c : kComponents)
        if (key == QLatin1String(c.key))
            return &c;
    return nullptr;
}

} // namespace

bool sw_create_object(const QString& key) {
    bool result = true;
    try {
        const Component* component = componentOf(key);
        if (!component)
            return true;
        std::unique_ptr<QObject> object(ObjectFactory::create(QString::fromLatin1(component->progId)));
        if (!object)
            throw vb::VbError(vb::CannotCreateObject);
        // The word processor was started only to see that it starts.
        if (key == QLatin1String("WORD") && object->metaObject()->indexOfMethod("Quit(bool)") >= 0)
            QMetaObject::invokeMethod(object.get(), "Quit", Q_ARG(bool, false));
    } catch (const vb::VbError& e) {
        result = false;
        // A null from the factory was thrown above under this same number, so both end in the
        // message and false; other errors go to the fatal handler.
        if (e.number() == vb::CannotCreateObject) {
            display_hodaa(QStringLiteral("no_app"), key);
            return false;
        }
        tipul_vb_err(e.number(), e.description(), QStringLiteral("sw_create_object---mdl_system"), true);
    } catch (const std::exception& e) {
        result = false;
        tipul_vb_err(kInternalError, QString::fromLocal8Bit(e.what()), QStringLiteral("sw_create_object---mdl_system"),
                     true);
    }
    return result;
}

std::unique_ptr<QObject> create_checked_object(const QString& key) {
    // sw_create_object answers true for an unknown key, so the row is tested first; otherwise its
    // null pointer would be read below.
    const Component* component = componentOf(key);
    if (!component || !sw_create_object(key))
        return nullptr;
    return std::unique_ptr<QObject>(ObjectFactory::create(QString::fromLatin1(component->progId)));
}

void CreateMathParser() {
    FoundationState& s = foundationState();
    try {
        std::unique_ptr<QObject> parser(ObjectFactory::create(QStringLiteral("MathParser.clsMathParser")));
        if (!parser)
            return;
        parser->setProperty("AngleUnit", QStringLiteral("DEG"));
        // Stored only after the angle unit is set, with the flag last, so a throw on the way
        // leaves both as they were.
        s.g_math_parser = std::move(parser);
        s.sw_math_parser_ok = true;
    } catch (...) {
        // Formula fields then work without the parser; nothing is told.
    }
}

} // namespace veltra
