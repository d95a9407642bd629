#pragma once
// A program fault is shown in the modal fault window, which would wait for
// the user: while a closer lives, each one that comes up is noted and put
// away.

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTimer>

namespace veltra::testing {

class FaultWindowCloser {
public:
    QStringList seen;

    FaultWindowCloser() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                seen << modal->objectName();
                modal->done(QDialog::Rejected);
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

} // namespace veltra::testing
