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

// The family drawn for a report font name: "Veltra_Z2U" and "Veltra_tbl" as
// Culmus "Miriam Mono CLM", "David" as "David CLM"; any other name goes to
// fontconfig as it is.
QString substituteFamily(const QString& name);

} // namespace veltra::print
