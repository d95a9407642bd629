/*
 * Scans a document into a file of the user's choice by running an external scanner program. A run
 * finds the program, asks for the name, derives the format from its ending, waits for the program
 * to end and keeps the path only when a file with content is there. The chosen program is shared
 * by all scansave objects, while the resulting path belongs to the one object.
 */
#include "scansave.h"

#include "common_dialog/common_dialog.h"
#include "message_box/message_box.h"
#include "object_factory/object_factory.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace veltra {

void register_ImageIntake() {
    ObjectFactory::registerClass(QStringLiteral("ImageIntake.scansave"), [] { return new image_intake::scansave; });
}

namespace image_intake {
namespace {

QString& chosenProgram() {
    static QString program;
    return program;
}

void tell(const QString& text) { msgbox::show(nullptr, text, 64, QStringLiteral("ImageIntake")); }

// The scanner's format by the file's ending; a name without a known ending
// is saved as a picture of portable network graphics.
QString formatFor(QString& path) {
    // Lower case makes the check blind to case: "invoice.TIF" gives tiff and its path stays as
    // typed.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return QStringLiteral("jpeg");
    if (suffix == QLatin1String("tif") || suffix == QLatin1String("tiff"))
        return QStringLiteral("tiff");
    // The caller's path itself is extended, so the scanner and the answer use the same name:
    // "note" becomes "note.png", "page.bmp" becomes "page.bmp.png".
    if (suffix != QLatin1String("png"))
        path += QStringLiteral(".png");
    return QStringLiteral("png");
}

} // namespace

void scansave::setScannerProgram(const QString& program) { chosenProgram() = program; }

QString scansave::scannerProgram() {
    return chosenProgram().isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("scanimage")) : chosenProgram();
}

void scansave::ImageIntake_run() {
    // Cleared first, so that a run that ends early does not leave the file of the run before as
    // its answer.
    file_.clear();
    const QString program = scannerProgram();
    if (program.isEmpty()) {
        tell(QStringLiteral("No scanner program is installed (scanimage)."));
        return;
    }
    commondialog::Request request;
    request.kind = commondialog::Kind::Save;
    request.title = QStringLiteral("Veltra-Plus --> Save the scanned document");
    request.filter = QStringLiteral("PNG (*.png)|*.png|JPEG (*.jpg)|*.jpg|TIFF (*.tif)|*.tif");
    const commondialog::Answer answer = commondialog::ask(nullptr, request);
    if (!answer.accepted || answer.fileName.trimmed().isEmpty())
        return;
    QString path = answer.fileName.trimmed();
    const QString format = formatFor(path);

    // The scan may take a while; the windows are served meanwhile.
    QProcess scanner;
    QEventLoop wait;
    QObject::connect(&scanner, &QProcess::finished, &wait, &QEventLoop::quit);
    QObject::connect(&scanner, &QProcess::errorOccurred, &wait, [&wait](QProcess::ProcessError error) {
        // Other errors do not end the wait here; a crash is also reported by finished, which does.
        if (error == QProcess::FailedToStart)
            wait.quit();
    });
    scanner.start(program, {QStringLiteral("--format=") + format, QStringLiteral("--output-file=") + path});
    // A start that fails at once has already sent its signal, and a quit before exec has no
    // effect, so entering the loop then would wait without end.
    if (scanner.state() != QProcess::NotRunning)
        wait.exec();
    // An exit code of 0 is not enough: the named file must also exist and hold at least one byte.
    const bool saved = scanner.error() != QProcess::FailedToStart && scanner.exitStatus() == QProcess::NormalExit &&
                       scanner.exitCode() == 0 && QFileInfo(path).isFile() && QFileInfo(path).size() > 0;
    if (!saved) {
        const QString reason = QString::fromLocal8Bit(scanner.readAllStandardError()).trimmed();
        tell(QStringLiteral("The document was not scanned.") + (reason.isEmpty() ? QString() : u'\n' + reason));
        return;
    }
    file_ = path;
}

} // namespace image_intake
} // namespace veltra
