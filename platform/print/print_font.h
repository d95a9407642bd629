#pragma once
// A report font as the report drawing sets it, and the one substitution
// table every report font goes through.

#include <QString>

namespace veltra::print {

struct PrintFont {
    QString name = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int charset = 0;
};

// The family drawn for a report font name: Arial, Times New Roman and
// Courier New as Liberation Sans, Serif and Mono, the Hebrew faces ("David",
// "Miriam", "Veltra_Z2U" ...) as Culmus's; any other name goes to fontconfig
// as it is.
QString substituteFamily(const QString& name);

} // namespace veltra::print
