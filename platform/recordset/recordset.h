#pragma once
// The client's own recordset, in place of the data-objects recordset the
// lookup controls read: rows of named fields (a null field is a null
// QVariant), a cursor, and a filter.
//
// A recordset made empty is unopened: it has no fields, and asking it for
// rows or a cursor fails as a closed object does (error 3704). A fetched one
// is open, with or without rows.
//
// Filter rule: "field LIKE 'pattern'", the field named as it stands or in
// brackets, the word LIKE in any letter case, a single quote inside the
// pattern written twice. The pattern may start and/or end with a wildcard
// ("*" or "%"), which matches any text (also none); a wildcard anywhere else
// is an ordinary character. Texts compare without letter case; a number
// compares as its text. A pattern of wildcards only passes every row; any
// other pattern never passes a null field. An empty filter text shows every
// row. Setting a filter moves the cursor to the first row that passes it;
// RecordCount, the cursor moves and EOF then see only those rows.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace veltra {

class Recordset {
public:
    // Errors of the recordset, with the numbers the platform gives them.
    enum ErrorNumber : int {
        ArgumentsWrong = 3001,
        NoCurrentRecord = 3021,
        ItemNotFound = 3265,
        ObjectClosed = 3704,
    };

    // An unopened recordset.
    Recordset() = default;
    // An open recordset of the rows (each as long as fields).
    Recordset(QStringList fields, QList<QVariantList> rows);

    bool isOpen() const { return open_; }

    int fieldCount() const;
    QString fieldName(int index) const;
    // The position of the named field (letter case ignored); -1 when none.
    int fieldIndex(const QString& name) const;

    // The rows that pass the filter.
    qint32 RecordCount() const;
    // The cursor is past the last row (or there is none).
    bool Eof() const;
    void MoveFirst();
    void MoveNext();
    // Moves the cursor by count rows from where it stands; past either end
    // it fails with NoCurrentRecord.
    void Move(qint32 count);

    // The current row's field; NoCurrentRecord at EOF, ItemNotFound for an
    // unknown position or name.
    QVariant Value(int index) const;
    QVariant Value(const QString& name) const;

    QString Filter() const { return filter_; }
    // ArgumentsWrong for a text that is not of the rule above, ItemNotFound
    // for an unknown field.
    void setFilter(const QString& filter);

private:
    void requireOpen() const;
    const QVariantList& currentRow() const;

    bool open_ = false;
    QStringList fields_;
    QList<QVariantList> rows_;
    // The rows passing the filter, as positions in rows_.
    QList<qint32> visible_;
    qint32 cursor_ = 0;
    QString filter_;
};

using RecordsetPtr = std::shared_ptr<Recordset>;

} // namespace veltra
