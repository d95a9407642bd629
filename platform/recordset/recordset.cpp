/*
 * Walks a fixed set of rows through visible_, a list of row positions. The constructor lists every
 * row, setFilter builds the list anew, and the cursor counts in that list rather than in rows_.
 * Reading a value turns the cursor into a row by way of the list. Failures are thrown as
 * vb::VbError with the numbers of the header's enum.
 */
#include "recordset.h"

#include "vb/vb_values.h"

#include <QRegularExpression>

namespace veltra {

namespace {

const QString kSource = QStringLiteral("Recordset");

[[noreturn]] void fail(int number, const QString& text) { throw vb::VbError(number, text, kSource); }

[[noreturn]] void noCurrentRecord() {
    fail(Recordset::NoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                                    "deleted. Requested operation requires a current record."));
}

[[noreturn]] void itemNotFound() {
    fail(Recordset::ItemNotFound,
         QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
}

bool isWildcard(QChar c) { return c == QLatin1Char('*') || c == QLatin1Char('%'); }

// One LIKE pattern cut into its wildcards at either end and the text between.
struct LikePattern {
    bool anyBefore = false;
    bool anyAfter = false;
    QString text;

    bool matches(const QVariant& value) const {
        // Comes before the null test, so a bare wildcard passes null fields too; an empty text
        // without a wildcard goes on and matches only an empty value that is not null.
        if ((anyBefore || anyAfter) && text.isEmpty())
            return true;
        if (value.isNull())
            return false;
        const QString v = value.toString();
        if (anyBefore && anyAfter)
            return v.contains(text, Qt::CaseInsensitive);
        if (anyBefore)
            return v.endsWith(text, Qt::CaseInsensitive);
        if (anyAfter)
            return v.startsWith(text, Qt::CaseInsensitive);
        return v.compare(text, Qt::CaseInsensitive) == 0;
    }
};

// Takes at most one wildcard off each end: "*ab%" leaves "ab" open at both ends, while "**a"
// leaves "*a", its second star now ordinary text. A lone "*" is used up by the first test, so the
// second must check for an empty text again.
LikePattern likePattern(QString pattern) {
    LikePattern p;
    if (!pattern.isEmpty() && isWildcard(pattern.front())) {
        p.anyBefore = true;
        pattern.remove(0, 1);
    }
    if (!pattern.isEmpty() && isWildcard(pattern.back())) {
        p.anyAfter = true;
        pattern.chop(1);
    }
    p.text = pattern;
    return p;
}

} // namespace

Recordset::Recordset(QStringList fields, QList<QVariantList> rows)
    : open_(true), fields_(std::move(fields)), rows_(std::move(rows)) {
    // Counts the member, as the parameter has been moved from by now.
    visible_.reserve(rows_.size());
    for (qint32 i = 0; i < rows_.size(); ++i)
        visible_.append(i);
}

void Recordset::requireOpen() const {
    if (!open_)
        fail(ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
}

int Recordset::fieldCount() const { return int(fields_.size()); }

QString Recordset::fieldName(int index) const {
    requireOpen();
    if (index < 0 || index >= fields_.size())
        itemNotFound();
    return fields_[index];
}

// When two names differ only in letter case, the first wins. An unopened recordset has no fields
// and so answers -1 instead of failing.
int Recordset::fieldIndex(const QString& name) const {
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

qint32 Recordset::RecordCount() const {
    requireOpen();
    return qint32(visible_.size());
}

bool Recordset::Eof() const {
    requireOpen();
    return cursor_ >= visible_.size();
}

void Recordset::MoveFirst() {
    requireOpen();
    cursor_ = 0;
}

void Recordset::MoveNext() {
    requireOpen();
    if (cursor_ >= visible_.size())
        noCurrentRecord();
    ++cursor_;
}

void Recordset::Move(qint32 count) {
    requireOpen();
    // Added in 64 bits so that a large count cannot overflow before the range test. The end is a
    // legal target: with 3 rows and the cursor at 1, a count of 2 lands on EOF, and 3 fails with
    // the cursor unmoved.
    const qint64 to = qint64(cursor_) + count;
    if (to < 0 || to > visible_.size())
        noCurrentRecord();
    cursor_ = qint32(to);
}

const QVariantList& Recordset::currentRow() const {
    requireOpen();
    if (cursor_ >= visible_.size())
        noCurrentRecord();
    return rows_[visible_[cursor_]];
}

QVariant Recordset::Value(int index) const {
    const QVariantList& row = currentRow();
    if (index < 0 || index >= row.size())
        itemNotFound();
    return row[index];
}

QVariant Recordset::Value(const QString& name) const {
    const QVariantList& row = currentRow();
    const int index = fieldIndex(name);
    if (index < 0 || index >= row.size())
        itemNotFound();
    return row[index];
}

void Recordset::setFilter(const QString& filter) {
    requireOpen();
    // Built aside and moved in at the end, so a refused filter text leaves the old rows, filter
    // and cursor as they were.
    QList<qint32> visible;
    if (vb::Trim(filter).isEmpty()) {
        for (qint32 i = 0; i < rows_.size(); ++i)
            visible.append(i);
    } else {
        static const QRegularExpression rule(
            QStringLiteral("^\\s*(?:\\[([^\\]]+)\\]|([A-Za-z_][A-Za-z0-9_]*))\\s+LIKE\\s+'((?:[^']|'')*)'\\s*$"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = rule.match(filter);
        if (!m.hasMatch())
            fail(ArgumentsWrong, QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are "
                                                "in conflict with one another."));
        // Group 1 is a bracketed name, group 2 a plain one. "[Last Name] LIKE 'O''B*'" gives the
        // field Last Name and the pattern O'B*, which passes values starting with O'B.
        const QString name = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        const int field = fieldIndex(name);
        if (field < 0)
            itemNotFound();
        const LikePattern pattern = likePattern(m.captured(3).replace(QStringLiteral("''"), QStringLiteral("'")));
        for (qint32 i = 0; i < rows_.size(); ++i)
            if (field < rows_[i].size() && pattern.matches(rows_[i][field]))
                visible.append(i);
    }
    visible_ = std::move(visible);
    filter_ = filter;
    // The old position counted in the old list and means nothing in the new one.
    cursor_ = 0;
}

} // namespace veltra
