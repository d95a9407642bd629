#pragma once
// What every harness shares: a Qt application on the offscreen platform,
// made once, every message box answered with OK, every program fault window
// put away as it comes up, and the input written to a file of its own when a
// reader takes a file.

#include "message_box/message_box.h"

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <cstddef>
#include <cstdint>

namespace veltra::fuzz {

inline QApplication& application() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* a = new QApplication(argc, argv);
        msgbox::setAnswerer([](const msgbox::Request&) { return int(msgbox::Ok); });
        // A fault the input makes opens the modal fault window, which would
        // wait for the user; it is closed as the user would close it.
        auto* closer = new QTimer(a);
        closer->setInterval(5);
        QObject::connect(closer, &QTimer::timeout, [] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                modal->done(QDialog::Rejected);
        });
        closer->start();
        return a;
    }();
    return *app;
}

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A scratch folder for the run, and the input as a file in it.
inline QTemporaryDir& scratch() {
    static QTemporaryDir dir;
    return dir;
}

inline QString inputFile(const QString& name, const QByteArray& bytes) {
    const QString path = scratch().filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

} // namespace veltra::fuzz
