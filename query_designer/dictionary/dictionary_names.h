#pragma once
// The names the loaded dictionary holds: its tables, each table's fields
// and (in a generator dictionary) each table's alias letters. The statement
// builder writes a table or a column only when this lookup knows it.

#include <QSet>
#include <QString>

namespace veltra::qry {

class DictionaryNames {
public:
    void clear();
    // One field line of the dictionary (names trimmed); an empty alias for
    // the general dictionary.
    void add(const QString& table, const QString& field, const QString& alias = QString());

    bool hasTable(const QString& table) const;
    bool hasField(const QString& table, const QString& field) const;
    bool hasAlias(const QString& table, const QString& alias) const;
    bool isEmpty() const { return tables_.isEmpty(); }

private:
    QSet<QString> tables_;
    QSet<QString> fields_;  // table, a separator, field
    QSet<QString> aliases_; // table, a separator, alias letter
};

} // namespace veltra::qry
