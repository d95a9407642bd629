#include "mdl_enters_file.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "foundation_state.h"
#include "mdl_system.h"
#include "session_state.h"
#include "station_settings.h"

#include "codepage/codepage.h"
#include "message_box/message_box.h"
#include "profile/file_lock.h"
#include "vb/vb_values.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace veltra {
namespace {

constexpr int kRecord = 5;

bool keptHere() { return stationSettings().g_platform == QLatin1String("0"); }

QString blankRecord() { return QString(kRecord, QLatin1Char(' ')); }

// curr_knisa in 5 columns; the menu when it is blank.
QString entryRecord() {
    QString code = sessionState().curr_knisa.left(kRecord).leftJustified(kRecord);
    if (vb::Trim(code).isEmpty())
        code = QStringLiteral("000").leftJustified(kRecord);
    return code;
}

// Holds the lock beside the file for one reading, changing and writing.
class FileLock {
public:
    explicit FileLock(const QString& path) : lock_(path) {
        if (!lock_.locked())
            throw vb::VbError(vb::PermissionDenied);
    }

private:
    profile::FileLock lock_;
};

// The file's records, record 1 first; a short last record is blank-padded.
QStringList readRecords(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = codepage::decode(file.readAll());
    QStringList records;
    for (qsizetype at = 0; at < text.size(); at += kRecord)
        records.append(text.mid(at, kRecord).leftJustified(kRecord));
    return records;
}

void writeRecords(const QString& path, const QStringList& records) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw vb::VbError(vb::PermissionDenied);
    if (file.write(codepage::encode(records.join(QString()))) < 0)
        throw vb::VbError(vb::PermissionDenied);
}

int countOf(const QStringList& records) { return records.isEmpty() ? 0 : int(vb::Val(records[0])); }

// The count in record 1 is trusted only as a whole number of the records the
// file really holds (blank: none). Any other file is damaged: it is written
// down and rebuilt from the records it holds, every other part of it left.
QStringList readCheckedRecords(const QString& path) {
    QStringList records = readRecords(path);
    if (records.isEmpty())
        return records;
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,5}$"));
    const QString count = vb::Trim(records[0]);
    if (count.isEmpty() || (whole.match(count).hasMatch() && count.toInt() <= records.size() - 1))
        return records;
    write_to_err_doc(0, QStringLiteral("open-entries file %1 damaged (count \"%2\"), rebuilt at mdl_enters_file")
                            .arg(path, records[0]));
    QStringList held;
    for (qsizetype i = 1; i < records.size(); ++i) {
        if (!vb::Trim(records[i]).isEmpty())
            held.append(records[i]);
    }
    if (held.isEmpty()) {
        QFile::remove(path);
        return {};
    }
    held.prepend(QString::number(held.size()).leftJustified(kRecord));
    writeRecords(path, held);
    return held;
}

// The position of the first record of the code among records 2 to count + 1.
qsizetype findEntry(const QStringList& records, const QString& code) {
    const qsizetype last = std::min<qsizetype>(countOf(records), records.size() - 1);
    for (qsizetype i = 1; i <= last; ++i) {
        if (records[i] == code)
            return i;
    }
    return -1;
}

// The records as one reader sees them: nothing for an empty file or a
// blank record 1.
bool listed(const QString& code) {
    const QString path = sessionState().path_enter_file;
    const FileLock lock(path);
    if (!QFile::exists(path)) {
        QFile created(path);
        created.open(QIODevice::WriteOnly);
        return false;
    }
    const QStringList records = readCheckedRecords(path);
    if (records.isEmpty() || vb::Trim(records[0]).isEmpty())
        return false;
    return findEntry(records, code) >= 0;
}

} // namespace

bool check_exist_enter() {
    if (!keptHere())
        return true;
    const QString code = entryRecord();
    if (!listed(code))
        return true;
    // The question waits for the user without holding the file.
    if (vb::Trim(code) != QLatin1String("000")) {
        int style = msgbox::YesNo | msgbox::Question;
        if (foundationState().sw_rtl)
            style |= msgbox::RightToLeft;
        const int answer =
            MsgBox(GetMessage(QStringLiteral("23"), QStringLiteral("האם להפעיל כניסה זו בשנית ?  ")), style);
        if (answer == msgbox::No)
            return false;
    }
    del_enter_from_file();
    return true;
}

void add_enter_to_file() {
    if (!keptHere())
        return;
    const QString path = sessionState().path_enter_file;
    const FileLock lock(path);
    QStringList records = readCheckedRecords(path);
    int count = 1;
    if (records.isEmpty()) {
        records.append(QStringLiteral("1").leftJustified(kRecord));
    } else {
        count = countOf(records) + 1;
        records[0] = (QLatin1Char(' ') + QString::number(count)).leftJustified(kRecord, QLatin1Char(' '), true);
    }
    while (records.size() <= count)
        records.append(blankRecord());
    records[count] = entryRecord();
    writeRecords(path, records);
}

void del_enter_from_file() {
    if (!keptHere())
        return;
    const QString path = sessionState().path_enter_file;
    const QString code = entryRecord();
    if (vb::Trim(code) == QLatin1String("-1"))
        return;
    const FileLock lock(path);
    QStringList records = readCheckedRecords(path);
    if (records.isEmpty())
        return;
    const qsizetype at = findEntry(records, code);
    if (at < 0)
        return;
    const int count = countOf(records);
    while (records.size() <= count)
        records.append(blankRecord());
    for (qsizetype i = at; i < count; ++i)
        records[i] = records[i + 1];
    records[count] = blankRecord();
    if (count - 1 == 0) {
        QFile::remove(path);
        return;
    }
    records[0] = QString::number(count - 1).leftJustified(kRecord);
    writeRecords(path, records);
}

} // namespace veltra
