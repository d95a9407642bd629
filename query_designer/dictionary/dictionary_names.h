#pragma once
// The names the loaded dictionary holds: its tables, each table's fields
// and (in a generator dictionary) each table's alias letters. The statement
// builder writes a table or a column only when this lookup knows it.

#include <QSet>
#include <QString>

#include <unordered_map>

namespace veltra::qry {

class DictionaryNames {
public:
    void clear();
    // One field line of the dictionary (names and alias trimmed). A blank
    // alias is none: a generator's column needs its letter to be written. A file lists each table's fields together, so
    // the table is looked up only when it changes.
    void add(const QString& table, const QString& field, const QString& alias = QString());

    bool hasTable(const QString& table) const;
    bool hasField(const QString& table, const QString& field) const;
    bool hasAlias(const QString& table, const QString& alias) const;
    bool isEmpty() const { return tables_.empty(); }

private:
    struct Table {
        QSet<QString> fields;
        QSet<QString> aliases;
    };
    const Table* find(const QString& table) const;

    // Node-based: current_ stays valid while tables are added.
    std::unordered_map<QString, Table> tables_;
    Table* current_ = nullptr;
    QString currentName_;
};

} // namespace veltra::qry
