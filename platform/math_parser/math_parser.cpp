#include "math_parser/math_parser.h"

#include "object_factory/object_factory.h"

#include <muParser.h>

#include <cmath>
#include <numbers>

namespace veltra {
namespace {

// The angle unit the trigonometric functions of the parser being evaluated
// read; set around each evaluation (one thread, no re-entry).
bool degrees = false;

double toRadians(double a) { return degrees ? a * std::numbers::pi / 180.0 : a; }
double fromRadians(double a) { return degrees ? a * 180.0 / std::numbers::pi : a; }

double angleSin(double a) { return std::sin(toRadians(a)); }
double angleCos(double a) { return std::cos(toRadians(a)); }
double angleTan(double a) { return std::tan(toRadians(a)); }
double angleAsin(double v) { return fromRadians(std::asin(v)); }
double angleAcos(double v) { return fromRadians(std::acos(v)); }
double angleAtan(double v) { return fromRadians(std::atan(v)); }

QString describe(const mu::Parser::exception_type& e) { return QString::fromStdString(e.GetMsg()); }

} // namespace

struct clsMathParser::Engine {
    mu::Parser parser;
};

clsMathParser::clsMathParser() : engine_(std::make_unique<Engine>()) {
    mu::Parser& p = engine_->parser;
    // Not folded into constants when parsed: their value depends on the
    // angle unit at evaluation.
    p.DefineFun("sin", angleSin, false);
    p.DefineFun("cos", angleCos, false);
    p.DefineFun("tan", angleTan, false);
    p.DefineFun("asin", angleAsin, false);
    p.DefineFun("acos", angleAcos, false);
    p.DefineFun("atan", angleAtan, false);
}

clsMathParser::~clsMathParser() = default;

void clsMathParser::setAngleUnit(const QString& unit) {
    const QString u = unit.trimmed().toUpper();
    if (u == QLatin1String("DEG") || u == QLatin1String("RAD"))
        angleUnit_ = u;
}

bool clsMathParser::StoreExpression(const QString& expression) {
    stored_ = false;
    error_.clear();
    const QString text = expression.trimmed();
    if (text.isEmpty()) {
        error_ = QStringLiteral("Empty expression");
        return false;
    }
    try {
        engine_->parser.SetExpr(text.toStdString());
        // Reading the names it uses checks the syntax now, so that a refused
        // expression is told at once and not at its evaluation.
        const mu::varmap_type names = engine_->parser.GetUsedVar();
        if (!names.empty()) {
            error_ = QStringLiteral("Unknown name: ") + QString::fromStdString(names.begin()->first);
            return false;
        }
        stored_ = true;
    } catch (const mu::Parser::exception_type& e) {
        error_ = describe(e);
    }
    return stored_;
}

QVariant clsMathParser::Eval() {
    error_.clear();
    if (!stored_) {
        error_ = QStringLiteral("No expression stored");
        return QVariant();
    }
    degrees = angleUnit_ == QLatin1String("DEG");
    try {
        const double value = engine_->parser.Eval();
        if (!std::isfinite(value)) {
            error_ = QStringLiteral("The expression has no value");
            return QVariant();
        }
        return value;
    } catch (const mu::Parser::exception_type& e) {
        error_ = describe(e);
        return QVariant();
    }
}

void register_MathParser() {
    ObjectFactory::registerClass(QStringLiteral("MathParser.clsMathParser"), [] { return new clsMathParser; });
}

} // namespace veltra
