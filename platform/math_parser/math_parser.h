#pragma once
// The formula parser the client creates as "MathParser.clsMathParser": an
// expression is stored, then evaluated. Numbers use the decimal point; the
// usual operators, brackets, "^" for powers and the common functions
// (sin, cos, tan, asin, acos, atan, sqrt, abs, ln, log, exp, min, max, sum,
// avg, rint) are known. Angles of the trigonometric functions are in degrees
// while AngleUnit is "DEG", in radians otherwise.

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

namespace veltra {

class clsMathParser : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString AngleUnit READ AngleUnit WRITE setAngleUnit)
    Q_PROPERTY(QString ErrorDescription READ ErrorDescription)
public:
    clsMathParser();
    ~clsMathParser() override;

    QString AngleUnit() const { return angleUnit_; }
    // "DEG" or "RAD" in any letter case; another text is refused and
    // leaves the unit as it was.
    void setAngleUnit(const QString& unit);

    // Keeps the expression when it is well formed; false (and the reason in
    // ErrorDescription) when it is not.
    Q_INVOKABLE bool StoreExpression(const QString& expression);
    // The value of the stored expression; empty (and the reason in
    // ErrorDescription) when it has none, such as a division by zero.
    Q_INVOKABLE QVariant Eval();
    // The text of the last error; empty after a call that succeeded.
    QString ErrorDescription() const { return error_; }

private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
    QString angleUnit_ = QStringLiteral("RAD");
    QString error_;
    bool stored_ = false;
};

// Puts the parser into the object factory.
void register_MathParser();

} // namespace veltra
