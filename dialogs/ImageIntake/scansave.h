#pragma once
// The scanning component ("ImageIntake.scansave"): ImageIntake_run lets the
// user name the file and scans a document into it through the desktop's
// scanner program (SANE's scanimage, started with an argument list);
// ImageIntake_GetFile answers the saved file, empty when nothing was saved.
// A scanner program that is missing or fails is told in the component's own
// box.

#include <QObject>
#include <QString>

namespace veltra {

// Registers the library's class with the object factory.
void register_ImageIntake();

namespace image_intake {

class scansave : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void ImageIntake_run();
    Q_INVOKABLE QString ImageIntake_GetFile() const { return file_; }

    // The scanner program: scanimage from the search path unless another
    // is set (an empty text restores the default).
    static void setScannerProgram(const QString& program);
    static QString scannerProgram();

private:
    QString file_;
};

} // namespace image_intake
} // namespace veltra
