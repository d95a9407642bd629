#pragma once
// The hidden sheet that evaluates the totals window's formula columns: a
// spreadsheet formula in, its value out. Each evaluation overwrites the
// sheet's first cell, so nothing of one formula stays for the next.

#include <QObject>
#include <QString>

#include <memory>

namespace veltra {

class FormulaSheet : public QObject {
    Q_OBJECT
public:
    FormulaSheet();
    ~FormulaSheet() override;

    struct Value {
        enum Kind {
            Number,     // number
            Text,       // text
            ErrorValue, // the formula ran into a spreadsheet error value
            Rejected,   // the sheet does not take the formula (syntax, unknown function)
        };
        Kind kind = Rejected;
        double number = 0;
        QString text;
    };
    // The value of the formula (without its "=").
    Value evaluate(const QString& formula);

private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
};

} // namespace veltra
