/*
 * Writes a nested trace of procedure entries and exits, one appended line at a time. The switch,
 * mode, depth, indent text and path all live in foundationState(). StartFunction writes its
 * opening line and then deepens; EndFunction steps back before its closing line, so calls must
 * come in pairs, which StackScope ensures. InitStackLog comes first because it sets the path; it
 * leaves the switch off, and nothing is written until that is turned on.
 */
#include "StackModule.h"

#include "codepage/codepage.h"
#include "folders/folders.h"
#include "foundation_state.h"
#include "vb/vb_values.h"

#include <QFile>
#include <QTime>

namespace veltra {
namespace {

constexpr int kStep = 4;
const QString kRoot = QStringLiteral("StartLog");

QString xmlPath() {
    QString path = foundationState().g_stack_file_path;
    return path.replace(QStringLiteral(".txt"), QStringLiteral(".xml"), Qt::CaseSensitive);
}

QString indent() {
    const FoundationState& s = foundationState();
    return s.g_stack_indent_char.repeated(s.g_stack_level);
}

void writeLine(const QString& line) { AppendStackLine(foundationState().g_stack_file_path, line); }

// From 0 in steps of 4 the greatest depth is 32764: one more step would pass 32767, so it throws
// and leaves the depth unchanged.
void deeper() {
    int16_t& level = foundationState().g_stack_level;
    // The depth is a 16-bit number: running past it is the language's
    // overflow error in the traced procedure.
    if (level > INT16_MAX - kStep)
        throw vb::VbError(vb::Overflow);
    level = int16_t(level + kStep);
}

void shallower() {
    int16_t& level = foundationState().g_stack_level;
    level = int16_t(level - kStep);
}

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

} // namespace

QString GetTimeStamp(bool with_ms) {
    const QTime now = QTime::currentTime();
    QString stamp = now.toString(QStringLiteral("HH:mm:ss"));
    if (with_ms)
        stamp += QLatin1Char(':') + QString::number(now.msec());
    return stamp;
}

void AppendStackLine(const QString& path, const QString& line) {
    // Opened and closed for each line, so lines already traced are out of the program's hands if
    // it dies later.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(codepage::encode(line) + "\r\n");
}

void InitStackLog() {
    FoundationState& s = foundationState();
    s.g_stack_level = 0;
    s.g_stack_log_mode = 1;
    s.sw_stack_log = false;
    // Set before the removals, since xmlPath() derives its name from it.
    s.g_stack_file_path = folders::programFolder() + QStringLiteral("StackFile.txt");
    QFile::remove(s.g_stack_file_path);
    QFile::remove(xmlPath());
    StartLog();
}

void StartLog() {
    FoundationState& s = foundationState();
    if (!s.sw_stack_log)
        return;
    if (s.g_stack_log_mode == 0) {
        s.g_stack_indent_char = QStringLiteral("-");
        return;
    }
    s.g_stack_indent_char = QStringLiteral(" ");
    StartFunction(kRoot);
}

void StartFunction(const QString& name) {
    FoundationState& s = foundationState();
    if (!s.sw_stack_log)
        return;
    const QString stamp = GetTimeStamp(true);
    switch (s.g_stack_log_mode) {
    case 0:
        writeLine(indent() + QStringLiteral("Start Function ") + name + QStringLiteral(" ->") + stamp);
        deeper();
        break;
    case 1:
        writeLine(indent() + QLatin1Char('<') + name + QStringLiteral(" StartTime=") + quoted(stamp) +
                  QLatin1Char('>'));
        deeper();
        break;
    case 2:
        writeLine(indent() + QLatin1Char('<') + name + QLatin1Char('>'));
        // Deepened before the time is written, so that "Start=" lines up with the "End=" that
        // EndFunction writes before stepping back.
        deeper();
        writeLine(indent() + QStringLiteral("Start=") + stamp);
        break;
    default:
        break;
    }
}

// In the XML modes the open root leaves the depth at 4. A procedure inside raises it to 8, so its
// exit is written; a further exit at 4 is dropped.
void EndFunction(const QString& name) {
    FoundationState& s = foundationState();
    if (!s.sw_stack_log)
        return;
    // Exits of procedures entered while the log was still off, and any exit
    // that would close the root, are dropped.
    if (name != kRoot && s.g_stack_level <= kStep)
        return;
    const QString stamp = GetTimeStamp(true);
    switch (s.g_stack_log_mode) {
    case 0:
        shallower();
        writeLine(indent() + QStringLiteral("End Function ") + name + QStringLiteral(" ->") + stamp);
        break;
    case 1:
        shallower();
        writeLine(indent() + QStringLiteral("</") + name + QLatin1Char('>'));
        // A closing tag can carry no attribute, so the end time follows as an XML comment.
        writeLine(indent() + QStringLiteral("<!--") + quoted(stamp) + QStringLiteral("-->"));
        break;
    case 2:
        writeLine(indent() + QStringLiteral("End=") + stamp);
        shallower();
        writeLine(indent() + QStringLiteral("</") + name + QLatin1Char('>'));
        break;
    default:
        break;
    }
}

void EndLog() {
    FoundationState& s = foundationState();
    if (!s.sw_stack_log)
        return;
    if (s.g_stack_log_mode == 1 || s.g_stack_log_mode == 2) {
        // The root is closed while the switch is still on, because EndFunction does nothing once
        // it is off.
        EndFunction(kRoot);
        const QString xml = xmlPath();
        // QFile::copy does not overwrite, so an old XML file has to go first. The text file is
        // removed only after a successful copy.
        QFile::remove(xml);
        if (QFile::copy(s.g_stack_file_path, xml))
            QFile::remove(s.g_stack_file_path);
    }
    s.sw_stack_log = false;
}

// If StartFunction throws, the object was never constructed and its destructor does not run, so no
// unmatched exit is written.
StackScope::StackScope(QString name) : name_(std::move(name)) { StartFunction(name_); }

StackScope::~StackScope() { EndFunction(name_); }

} // namespace veltra
