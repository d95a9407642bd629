/*
 * Reads and changes INI-style settings files the way the Windows profile functions do. A call
 * loads the whole file into lines, finds the section and then the key by scanning them, and a
 * change writes all the lines back. Writers hold the file's lock from before the load until after
 * the save, so two processes cannot lose each other's entries. Readers take no lock: the save
 * replaces the file in one step, so they meet either the old content or the new. ProfileSnapshot
 * loads once and answers many reads from an index of sections.
 */
#include "profile/profile_file.h"

#include "codepage/codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace veltra::profile {
namespace {

// A file held as its lines, with the line ending it uses.
struct Lines {
    QStringList lines;
    QString eol = QStringLiteral("\r\n");
    bool finalEol = true;
};

// False when the file is missing or cannot be read; *fault then says why,
// empty for a file that is not there.
bool load(const QString& path, Lines* out, QString* fault = nullptr) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        // A missing file leaves the fault empty. Writers rely on this to tell a file they may
        // create from one whose content they would destroy.
        if (fault && f.exists())
            *fault = f.errorString().isEmpty() ? QStringLiteral("cannot be read") : f.errorString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (fault)
            *fault = f.errorString();
        return false;
    }
    const QString text = codepage::decode(bytes);
    // One CRLF anywhere makes the whole file CRLF on the next save; a file with no line break
    // keeps the CRLF default.
    if (!text.contains(QLatin1String("\r\n")) && text.contains(QLatin1Char('\n')))
        out->eol = QStringLiteral("\n");
    QString body = text;
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Remembered so that a save does not add a line end to a last line that had none. The break is
    // then chopped, as the split would otherwise yield an extra empty line.
    out->finalEol = body.isEmpty() || body.endsWith(QLatin1Char('\n'));
    if (body.endsWith(QLatin1Char('\n')))
        body.chop(1);
    out->lines = body.isEmpty() ? QStringList() : body.split(QLatin1Char('\n'));
    return true;
}

bool save(const QString& path, const Lines& l) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString text = l.lines.join(l.eol);
    if (!l.lines.isEmpty() && l.finalEol)
        text += l.eol;
    // QSaveFile writes to a temporary file and renames it on commit, so a failed save leaves the
    // old file whole. An error in the write also makes commit return false.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(codepage::encode(text));
    return f.commit();
}

// A line that begins with "[" (after blanks) heads a section; its name runs to
// the first "]" and anything after that is ignored, as the Windows reader
// does ("[Printers] ; by report" is the section "Printers").
bool isSectionLine(const QString& line) { return line.trimmed().startsWith(QLatin1Char('[')); }

// Without a closing bracket the name is the rest of the line: "[Printers" is also the section
// "Printers".
QString sectionOf(const QString& line) {
    const QString t = line.trimmed();
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

// A name or value goes on one line: a line break inside would split the entry
// and leave a stray line (or a forged section) in the file.
QString oneLine(QString text) {
    // The pair goes first so that it becomes one blank, not two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

bool sameName(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The key of a "key=value" line, null when the line has no '='.
QString keyOf(const QString& line, QString* value = nullptr) {
    // Only the first '=' divides the line: "a=b=c" has the key "a" and the value "b=c". The value
    // is handed back raw, for cleanValue to treat. A leading ';' has no special meaning and
    // becomes part of the key.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return QString();
    if (value)
        *value = line.mid(eq + 1);
    return line.left(eq).trimmed();
}

// Blanks and tabs around dropped, then one pair of matching quotes.
QString cleanValue(QString v) {
    // Blanks inside the quotes survive, since trimming comes first: a quoted " x " keeps both of
    // its blanks. The size test keeps a lone quote from being taken as its own partner.
    v = v.trimmed();
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
        v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

// [first, end) line range of the first section with the name; first = -1 when absent.
std::pair<qsizetype, qsizetype> findSection(const Lines& l, const QString& section) {
    // When a name occurs twice, the first section wins and the later one is not searched.
    for (qsizetype i = 0; i < l.lines.size(); ++i) {
        if (isSectionLine(l.lines[i]) && sameName(sectionOf(l.lines[i]), section)) {
            qsizetype end = i + 1;
            while (end < l.lines.size() && !isSectionLine(l.lines[end]))
                ++end;
            return {i, end};
        }
    }
    return {-1, -1};
}

qsizetype findKey(const Lines& l, std::pair<qsizetype, qsizetype> range, const QString& key,
                  QString* value = nullptr) {
    // Starts below the header, so a header holding '=' is not taken for an entry.
    for (qsizetype i = range.first + 1; i < range.second; ++i) {
        QString v;
        const QString k = keyOf(l.lines[i], &v);
        if (!k.isNull() && sameName(k, key)) {
            if (value)
                *value = v;
            return i;
        }
    }
    return -1;
}

} // namespace

namespace {

// The default as the Windows reader gives it back: without its trailing
// blanks, cut to the buffer.
QString readerFallback(const QString& defaultValue, int limit) {
    qsizetype defaultSize = defaultValue.size();
    while (defaultSize > 0 && defaultValue[defaultSize - 1] == QLatin1Char(' '))
        --defaultSize;
    return defaultValue.left(std::min<qsizetype>(defaultSize, limit));
}

} // namespace

QString readString(const QString& section, const QString& key, const QString& defaultValue,
                   const QString& path, int bufferSize) {
    // One place of the buffer is held back, as for the ending null of a C string: a size of 255
    // gives at most 254 characters. A size of 0 or less gives an empty text.
    const int limit = std::max(0, bufferSize - 1);
    Lines l;
    QString value;
    if (!load(path, &l))
        return readerFallback(defaultValue, limit);
    const auto range = findSection(l, section);
    if (range.first < 0 || findKey(l, range, key, &value) < 0)
        return readerFallback(defaultValue, limit);
    // A key that is present but has no value gives an empty text, not the default.
    return cleanValue(value).left(limit);
}

ProfileSnapshot::ProfileSnapshot(const QString& path) {
    Lines l;
    loaded_ = load(path, &l);
    lines_ = std::move(l.lines);
    QString open;
    qsizetype openAt = -1;
    // Records the section opened last as ending before the given line. A name already indexed is
    // kept, so the first section wins here as it does in findSection.
    const auto close = [&](qsizetype end) {
        if (openAt >= 0 && !sections_.contains(open))
            sections_.insert(open, {openAt, end});
    };
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        if (!isSectionLine(lines_[i]))
            continue;
        close(i);
        open = sectionOf(lines_[i]).toLower();
        openAt = i;
    }
    // No header follows the last section, so it is closed by the end of the file.
    close(lines_.size());
}

QString ProfileSnapshot::readString(const QString& section, const QString& key, const QString& defaultValue,
                                    int bufferSize) const {
    const int limit = std::max(0, bufferSize - 1);
    if (!loaded_)
        return readerFallback(defaultValue, limit);
    // The index holds trimmed, lower-case names, so the lookup must fold its name in the same way.
    const auto range = sections_.constFind(section.trimmed().toLower());
    if (range == sections_.cend())
        return readerFallback(defaultValue, limit);
    for (qsizetype i = range->first + 1; i < range->second; ++i) {
        QString v;
        const QString k = keyOf(lines_[i], &v);
        if (!k.isNull() && sameName(k, key))
            return cleanValue(v).left(limit);
    }
    return readerFallback(defaultValue, limit);
}

// Tells a key with an empty value from a missing one, which readString with an empty default
// cannot.
bool hasKey(const QString& section, const QString& key, const QString& path) {
    Lines l;
    if (!load(path, &l))
        return false;
    const auto range = findSection(l, section);
    return range.first >= 0 && findKey(l, range, key) >= 0;
}

namespace {

// Puts key=value into the held lines as the Windows writer does.
void putEntry(Lines& l, const QString& section, const QString& key, const QString& value) {
    const QString line = oneLine(key.trimmed()) + QLatin1Char('=') + oneLine(value);
    auto range = findSection(l, section);
    if (range.first < 0) {
        l.lines.append(QLatin1Char('[') + oneLine(section.trimmed()) + QLatin1Char(']'));
        l.lines.append(line);
        // The added entry is now the last line and gets a line end even if the old last line had
        // none.
        l.finalEol = true;
        return;
    }
    const qsizetype at = findKey(l, range, key);
    if (at >= 0) {
        l.lines[at] = line;
        return;
    }
    // After the section's last non-empty line, as the Windows writer does.
    qsizetype insertAt = range.second;
    // Blank lines that set off the next section stay below the new entry: for "[A]", "x=1", "",
    // "[B]" the range ends at 3 and the entry goes in at 2.
    while (insertAt > range.first + 1 && l.lines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    l.lines.insert(insertAt, line);
}

} // namespace

bool writeString(const QString& section, const QString& key, const QString& value,
                 const QString& path) {
    return writeStrings({Entry{section, key, value}}, path) == WriteOutcome::Written;
}

WriteOutcome writeStrings(const std::vector<Entry>& entries, const QString& path, int lockWaitMs) {
    // Must come before the load and lasts until the return; otherwise another writer could save in
    // between and its change would be overwritten.
    const FileLock lock(path, lockWaitMs);
    if (!lock.locked())
        return lock.busy() ? WriteOutcome::Locked : WriteOutcome::Failed;
    Lines l;
    QString fault;
    // Going on here would save the new entries over content that could not be read. A missing file
    // passes and starts with no lines.
    if (!load(path, &l, &fault) && !fault.isEmpty())
        return WriteOutcome::Unreadable;
    // All entries go out in one save, so readers never see part of them; of two entries for the
    // same key, the later one stands.
    for (const Entry& e : entries)
        putEntry(l, e.section, e.key, e.value);
    return save(path, l) ? WriteOutcome::Written : WriteOutcome::Failed;
}

QString readFault(const QString& path) {
    Lines l;
    QString fault;
    load(path, &l, &fault);
    return fault;
}

bool deleteKey(const QString& section, const QString& key, const QString& path) {
    // With no file there is nothing to delete, and returning here keeps the lock from creating the
    // folder and a lock file.
    if (!QFileInfo::exists(path))
        return true;
    const FileLock lock(path);
    if (!lock.locked())
        return false;
    Lines l;
    QString fault;
    // The file may have vanished since the check above; the fault is then empty and the deletion
    // counts as done.
    if (!load(path, &l, &fault))
        return fault.isEmpty();
    const auto range = findSection(l, section);
    if (range.first < 0)
        return true;
    const qsizetype at = findKey(l, range, key);
    if (at < 0)
        return true;
    l.lines.removeAt(at);
    return save(path, l);
}

bool deleteSection(const QString& section, const QString& path) {
    if (!QFileInfo::exists(path))
        return true;
    const FileLock lock(path);
    if (!lock.locked())
        return false;
    Lines l;
    QString fault;
    if (!load(path, &l, &fault))
        return fault.isEmpty();
    const auto range = findSection(l, section);
    if (range.first < 0)
        return true;
    // Takes the header and everything up to the next one, blank lines included.
    l.lines.remove(range.first, range.second - range.first);
    return save(path, l);
}

// Names come in file order, one for each header, so a repeated section is listed again.
QStringList sectionNames(const QString& path) {
    Lines l;
    QStringList names;
    if (!load(path, &l))
        return names;
    for (const QString& line : l.lines) {
        if (isSectionLine(line))
            names.append(sectionOf(line));
    }
    return names;
}

std::vector<std::pair<QString, QString>> sectionEntries(const QString& section,
                                                        const QString& path) {
    std::vector<std::pair<QString, QString>> out;
    Lines l;
    if (!load(path, &l))
        return out;
    const auto range = findSection(l, section);
    if (range.first < 0)
        return out;
    for (qsizetype i = range.first + 1; i < range.second; ++i) {
        QString v;
        const QString k = keyOf(l.lines[i], &v);
        // Lines without '=' are skipped; repeated keys are all kept, in file order, and values are
        // not cut to a buffer size.
        if (!k.isNull())
            out.emplace_back(k, cleanValue(v));
    }
    return out;
}

} // namespace veltra::profile
