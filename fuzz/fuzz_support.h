#pragma once
// What every harness shares: a Qt application on the offscreen platform,
// made once, every message box answered with OK, and the input written to a
// file of its own when a reader takes a file.

#include "message_box/message_box.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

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
