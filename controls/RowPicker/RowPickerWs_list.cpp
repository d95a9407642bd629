// The list of the web-service list: the fillers, the row keys and the
// selection. The row counter is 32-bit, so a fill of more than 32,767 rows
// works.

#include "RowPickerWs.h"

#include "recordset/sql_text.h"
#include "vb/vb_values.h"

#include <QListWidget>

namespace veltra {

namespace {

const QString kNoData = QStringLiteral("No Data Found ...");
const QString kMayHaveMore = QStringLiteral(" ...");

QString trimmedText(const QVariant& value) { return value.isNull() ? QString() : vb::Trim(value.toString()); }

// The list draws nothing while a fill adds its rows.
class FillScope {
public:
    explicit FillScope(QListWidget* list) : list_(list) { list_->setUpdatesEnabled(false); }
    // Drawing resumes on every way out of a fill, early returns and exceptions included.
    ~FillScope() { list_->setUpdatesEnabled(true); }

private:
    QListWidget* list_;
};

} // namespace

void RowPickerWs::resetList() {
    list_->clear();
    // The one empty entry gives a message shown in row 0 an empty key.
    keys_ = QStringList{QString()};
}

void RowPickerWs::addLine(qint32 position, const QString& text) {
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, position);
    // The list takes ownership of the item.
    list_->insertItem(position, item);
}

void RowPickerWs::FillListFromSql(const QString& SqlCmd, qint16 SelIdx2List, qint16 SelIdx2Bkround,
                                  qint16& ConcatFeildIdx, QString& SpaceString, QString& DbaseName, QString& UserName,
                                  QString& Pwd, QString& SeconedSql) {
    const FillScope scope(list_);
    // Cleared before connecting, so that a connection error stands alone in the list.
    resetList();
    qint32 count = 0;
    if (!UserName.isEmpty() && !SetConnect(DbaseName, UserName, Pwd))
        return;
    QString current = SqlCmd;
    // Runs at most twice: once for SqlCmd and once for SeconedSql, whose rows continue the
    // numbering of the first.
    for (;;) {
        RecordsetPtr rs = fetch(current);
        if (rs->RecordCount() > 0) {
            // One entry more than the rows, for a closing message. With 3 rows and then 2, the
            // table grows to 4 and then 6 entries, the last one empty.
            const qint32 needed = count + rs->RecordCount() + 1;
            while (keys_.size() < needed)
                keys_.append(QString());
            rs->MoveFirst();
            while (!rs->Eof()) {
                // A null still adds a blank line, which keeps row numbers and key positions equal.
                // Without a second field the text stays untrimmed; with one, both parts are
                // trimmed, so "12 " and "Main" joined by " - " give "12 - Main".
                const QVariant shown = rs->Value(int(SelIdx2List));
                if (shown.isNull())
                    addLine(count, QString());
                else if (ConcatFeildIdx < 0)
                    addLine(count, shown.toString());
                else
                    addLine(count, vb::Trim(shown.toString()) + SpaceString +
                                       trimmedText(rs->Value(int(ConcatFeildIdx))));
                keys_[count] = trimmedText(rs->Value(int(SelIdx2Bkround)));
                rs->MoveNext();
                ++count;
            }
        }
        rs.reset();
        current = SeconedSql;
        // SeconedSql is a reference, so the caller's string is emptied too; that is what ends the
        // loop after the second pass.
        SeconedSql.clear();
        // With a limit of 500 and 500 rows from the first statement, the second is not run and the
        // " ..." line goes in as row 500, with an empty key.
        if (current.isEmpty() || count >= row_limit_)
            break;
    }
    if (count == 0)
        addLine(0, kNoData);
    else if (count >= row_limit_)
        addLine(count, kMayHaveMore);
}

void RowPickerWs::FillListFromSql(const QString& SqlCmd, qint16 SelIdx2List, qint16 SelIdx2Bkround) {
    qint16 concat = -1;
    QString space = QStringLiteral(" ");
    QString none, dbase, user, pwd;
    FillListFromSql(SqlCmd, SelIdx2List, SelIdx2Bkround, concat, space, dbase, user, pwd, none);
}

void RowPickerWs::FillListWteurFromGlobalAdo(const QString& Filter) { FillListFromGlobalAdo(1, Filter); }

void RowPickerWs::FillListWEteurFromGlobalAdo(const QString& Filter) { FillListFromGlobalAdo(2, Filter); }

void RowPickerWs::FillListFromGlobalAdo(int field, const QString& Filter) {
    const FillScope scope(list_);
    list_->clear();
    if (!global_rs_)
        throw vb::VbError(vb::ObjectNotSet);
    Recordset& rs = *global_rs_;
    // The caller's text may carry the filter's wildcards; the filter stays,
    // so the fields read afterwards are those of the rows shown.
    rs.setFilter(rs.fieldName(field) + QStringLiteral(" LIKE '") + sql_text::quoted(Filter) + QStringLiteral("'"));
    if (rs.RecordCount() == 0) {
        keys_ = QStringList{QString()};
        addLine(0, kNoData);
        return;
    }
    // Sized before the loop because keys_[n] needs an existing entry. RecordCount is taken after
    // the filter is set.
    keys_ = QStringList(rs.RecordCount() + 1, QString());
    rs.MoveFirst();
    for (qint32 n = 0; !rs.Eof(); ++n) {
        const QVariant shown = rs.Value(field);
        addLine(n, shown.isNull() ? QString() : shown.toString());
        const QVariant key = rs.Value(0);
        // A null key stops the fill with an error, while a null text only gives a blank line.
        if (key.isNull())
            throw vb::VbError(vb::InvalidUseOfNull);
        keys_[n] = vb::Trim(key.toString());
        rs.MoveNext();
    }
}

QString RowPickerWs::GetSelected() const {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->text();
}

QString RowPickerWs::GetSelectedKey() const {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    // Row number and key position are the same. value() returns an empty string for a row beyond
    // the table, such as an appended message.
    return selected.isEmpty() ? QString() : keys_.value(list_->row(selected.front()));
}

void RowPickerWs::SetCols(qint16 Cols) {
    if (columns_ > 0 && Cols < 1)
        columns_ = Cols;
}

qint32 RowPickerWs::Count() const { return qint32(list_->count()); }

} // namespace veltra
