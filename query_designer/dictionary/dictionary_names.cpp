#include "dictionary/dictionary_names.h"

namespace veltra::qry {
namespace {

// No name of the host database holds this character.
QString qryNamePair(const QString& first, const QString& second) { return first + QChar(0x1F) + second; }

} // namespace

void DictionaryNames::clear() {
    tables_.clear();
    fields_.clear();
    aliases_.clear();
}

void DictionaryNames::add(const QString& table, const QString& field, const QString& alias) {
    if (table.isEmpty())
        return;
    tables_.insert(table);
    if (!field.isEmpty())
        fields_.insert(qryNamePair(table, field));
    aliases_.insert(qryNamePair(table, alias));
}

bool DictionaryNames::hasTable(const QString& table) const { return !table.isEmpty() && tables_.contains(table); }

bool DictionaryNames::hasField(const QString& table, const QString& field) const {
    return !field.isEmpty() && fields_.contains(qryNamePair(table, field));
}

bool DictionaryNames::hasAlias(const QString& table, const QString& alias) const {
    return aliases_.contains(qryNamePair(table, alias));
}

} // namespace veltra::qry
