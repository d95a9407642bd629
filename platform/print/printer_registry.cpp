/*
 * Names the printers and finds the one a job goes to. A folder for file printers, set by the
 * program or by the environment, switches the whole registry: each subfolder is then a printer,
 * and without such a folder the system's printers are listed instead. Lookups, port values, job
 * paths and defaults all rest on that choice.
 */
#include "print/printer_registry.h"

#include <QDir>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace veltra::print {
namespace {

// One state for the whole process, shared by every caller through state().
struct RegistryState {
    QString folder;
    // The client's own default; none while it is the system's.
    std::optional<QString> clientDefault;
};

RegistryState& state() {
    static RegistryState s;
    return s;
}

QStringList filePrinterNames(const QString& folder) {
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

QString filePrintersFolder() {
    // The folder set by the program wins; setting an empty one falls back to the environment,
    // which is read at each call.
    if (!state().folder.isEmpty())
        return state().folder;
    return QString::fromLocal8Bit(qgetenv("VELTRA_FILE_PRINTERS"));
}

void setFilePrintersFolder(const QString& folder) { state().folder = folder; }

QStringList printerNames() {
    const QString folder = filePrintersFolder();
    if (!folder.isEmpty())
        return filePrinterNames(folder);
    return QPrinterInfo::availablePrinterNames();
}

std::optional<Printer> findPrinter(const QString& name) {
    if (name.isEmpty())
        return std::nullopt;
    const QString folder = filePrintersFolder();
    for (const QString& known : printerNames()) {
        if (known.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // The two kinds are never mixed, so having a folder at all makes the printer a file
        // printer. It carries the listed spelling, not the caller's.
        Printer printer{known, !folder.isEmpty(), QString()};
        if (printer.file)
            printer.folder = QDir(folder).filePath(known);
        return printer;
    }
    return std::nullopt;
}

QString printerPortsValue(const QString& name) {
    const std::optional<Printer> printer = findPrinter(name);
    if (!printer)
        return QString();
    return printer->file ? QStringLiteral("Veltra PDF,FILE:,15,45") : QStringLiteral("CUPS,cups:,15,45");
}

QString nextJobPath(const QString& name) {
    const std::optional<Printer> printer = findPrinter(name);
    if (!printer || !printer->file)
        return QString();
    static const QRegularExpression job(QStringLiteral("^(\\d+)\\.pdf$"));
    int last = 0;
    const QDir dir(printer->folder);
    for (const QString& file : dir.entryList(QDir::Files)) {
        const QRegularExpressionMatch m = job.match(file);
        // Counts on from the highest number, leaving gaps unfilled: 0001.pdf and 0007.pdf give
        // 0008.pdf, an empty folder 0001.pdf. Files with other names are passed over.
        if (m.hasMatch())
            last = std::max(last, m.captured(1).toInt());
    }
    return dir.filePath(QStringLiteral("%1.pdf").arg(last + 1, 4, 10, QLatin1Char('0')));
}

QString systemDefaultPrinter() {
    const QString folder = filePrintersFolder();
    if (folder.isEmpty())
        return QPrinterInfo::defaultPrinterName();
    const QStringList names = filePrinterNames(folder);
    // The names come sorted, so the default is the first by name, or empty when the folder has no
    // subfolders.
    return names.isEmpty() ? QString() : names.first();
}

QString defaultPrinter() {
    return state().clientDefault ? *state().clientDefault : systemDefaultPrinter();
}

bool setDefaultPrinter(const QString& name) {
    if (name.isEmpty()) {
        state().clientDefault.reset();
        return true;
    }
    const std::optional<Printer> printer = findPrinter(name);
    // An unknown name leaves the earlier default in place; an empty one, above, returns to the
    // system's.
    if (!printer)
        return false;
    state().clientDefault = printer->name;
    return true;
}

} // namespace veltra::print
