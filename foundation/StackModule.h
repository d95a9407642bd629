#pragma once
// The call-trace log: for a run started with the trace switch, the entry and
// exit of the traced procedures with their times, in StackFile.txt of the
// program folder, as indented text (mode 0) or XML (modes 1 and 2); at the
// end of the run the XML forms are copied to StackFile.xml.

#include <QString>

namespace veltra {

void InitStackLog();
void StartLog();
void EndLog();
void StartFunction(const QString& name);
void EndFunction(const QString& name);
// Appends one line (code page 1255, CR LF); every error is ignored.
void AppendStackLine(const QString& path, const QString& line);
// "HH:MM:SS", with ":" and the milliseconds (no leading zeros) when asked.
QString GetTimeStamp(bool with_ms);

// A traced procedure writes its entry and exit in one line:
//     const StackScope trace(QStringLiteral("tipul_open_process"));
class StackScope {
public:
    explicit StackScope(QString name);
    ~StackScope();
    StackScope(const StackScope&) = delete;
    StackScope& operator=(const StackScope&) = delete;

private:
    QString name_;
};

} // namespace veltra
