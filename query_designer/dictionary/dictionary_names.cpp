/*
 * Collects the dictionary's names by table and answers whether a name is known, by exact text. The
 * table of the last added line is remembered, so a run of lines for one table needs one map
 * lookup.
 */
#include "dictionary/dictionary_names.h"

namespace veltra::qry {

void DictionaryNames::clear() {
    tables_.clear();
    // Clearing the map destroyed the entry this pointed to; left set, it would make the next add
    // write to freed memory.
    current_ = nullptr;
    currentName_.clear();
}

void DictionaryNames::add(const QString& table, const QString& field, const QString& alias) {
    if (table.isEmpty())
        return;
    if (!current_ || table != currentName_) {
        current_ = &tables_[table];
        currentName_ = table;
    }
    if (!field.isEmpty())
        current_->fields.insert(field);
    if (!alias.isEmpty())
        current_->aliases.insert(alias);
}

const DictionaryNames::Table* DictionaryNames::find(const QString& table) const {
    const auto it = tables_.find(table);
    return it == tables_.end() ? nullptr : &it->second;
}

bool DictionaryNames::hasTable(const QString& table) const { return !table.isEmpty() && find(table); }

bool DictionaryNames::hasField(const QString& table, const QString& field) const {
    const Table* t = find(table);
    return t && !field.isEmpty() && t->fields.contains(field);
}

bool DictionaryNames::hasAlias(const QString& table, const QString& alias) const {
    const Table* t = find(table);
    return t && t->aliases.contains(alias);
}

} // namespace veltra::qry
