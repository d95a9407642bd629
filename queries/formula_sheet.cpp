/*
 * Evaluates one formula at a time in an ixion model with a single sheet. The text is parsed to
 * tokens, the tokens go into the sheet's first cell, the cell is interpreted, and its result is
 * sorted into a number, a text, an error value or a rejection. Exceptions from the library end as
 * a rejection too, so callers look at the kind before reading the value.
 */
#include "formula_sheet.h"

#include <ixion/cell.hpp>
#include <ixion/exceptions.hpp>
#include <ixion/formula.hpp>
#include <ixion/formula_name_resolver.hpp>
#include <ixion/formula_result.hpp>
#include <ixion/model_context.hpp>

namespace veltra {

struct FormulaSheet::Engine {
    ixion::model_context context;
    // The resolver is built on the address of context, so it is declared after it and is destroyed
    // before it.
    std::unique_ptr<ixion::formula_name_resolver> resolver;
    ixion::abs_address_t first{0, 0, 0};

    Engine() {
        context.append_sheet("calc");
        resolver = ixion::formula_name_resolver::get(ixion::formula_name_resolver_t::excel_a1, &context);
    }
};

FormulaSheet::FormulaSheet() : engine_(std::make_unique<Engine>()) {}

FormulaSheet::~FormulaSheet() = default;

FormulaSheet::Value FormulaSheet::evaluate(const QString& formula) {
    Value value;
    Engine& e = *engine_;
    try {
        const QByteArray utf8 = formula.toUtf8();
        ixion::formula_tokens_t tokens =
            ixion::parse_formula_string(e.context, e.first, *e.resolver, std::string_view(utf8.data(), utf8.size()));
        // No cell has been set yet, so this return needs no clearing, and kind still has its
        // initial Rejected.
        if (tokens.empty() || tokens.front()->get_opcode() == ixion::fop_error)
            return value; // rejected
        ixion::formula_cell* cell = e.context.set_formula_cell(e.first, std::move(tokens));
        cell->interpret(e.context, e.first);
        const ixion::formula_result result =
            cell->get_result_cache(ixion::formula_result_wait_policy_t::throw_exception);
        switch (result.get_type()) {
        case ixion::formula_result::result_type::value:
            value.kind = Value::Number;
            value.number = result.get_value();
            break;
        case ixion::formula_result::result_type::string:
            value.kind = Value::Text;
            value.text = QString::fromStdString(result.get_string());
            break;
        case ixion::formula_result::result_type::error:
            {
                // A formula the parser could not read comes back as an
                // error without a spreadsheet error value: the sheet did not
                // take it.
                const ixion::formula_error_t error = result.get_error();
                // A formula such as 1/0 carries a real spreadsheet error and gives ErrorValue; the
                // four codes here mean that no usable evaluation took place.
                value.kind = error == ixion::formula_error_t::no_error ||
                                     error == ixion::formula_error_t::no_result_error ||
                                     error == ixion::formula_error_t::general_error ||
                                     error == ixion::formula_error_t::stack_error
                                 ? Value::Rejected
                                 : Value::ErrorValue;
            }
            break;
        default:
            value.kind = Value::ErrorValue;
            break;
        }
    } catch (const std::exception&) {
        value.kind = Value::Rejected;
    }
    // Reached after a caught exception as well, so a failed formula leaves no cell behind. The
    // result was copied out before this.
    e.context.empty_cell(e.first);
    return value;
}

} // namespace veltra
