#pragma once
// Shared by the settings program's tests: fresh program and settings
// folders, the window started as the program starts it, and every message
// box, input box and common dialog answered and recorded.

#include "menu.h"
#include "Module1.h"
#include "option_group.h"

#include "codepage/codepage.h"
#include "common_dialog/common_dialog.h"
#include "message_box/input_box.h"
#include "message_box/message_box.h"
#include "testing/test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <deque>
#include <gtest/gtest.h>
#include <memory>

namespace veltra::testing {

// A file or folder this process may not change while the guard lives: its
// write permissions taken away and, for the super-user whom permissions do
// not stop, the file system's immutable flag set.
class Unchangeable {
public:
    explicit Unchangeable(const QString& path) : path_(path), before_(QFile::permissions(path)) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        if (::geteuid() != 0) {
            held_ = true;
            return;
        }
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
        int flags = 0;
        if (fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            held_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    ~Unchangeable() {
        if (fd_ >= 0) {
            int flags = 0;
            if (::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
            }
            ::close(fd_);
        }
        QFile::setPermissions(path_, before_);
    }
    // False where the system lets this process change it all the same.
    bool held() const { return held_; }

private:
    QString path_;
    QFile::Permissions before_;
    int fd_ = -1;
    bool held_ = false;
};

// Types a text key by key, letters outside ASCII as the keyboard of their
// script sends them (a key event carrying the letter).
inline void keyClicksText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(widget, char(c.unicode()));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

class SettingsProgramTest : public ::testing::Test {
protected:
    ScratchFolders folders;
    QList<msgbox::Request> boxes;
    // How the boxes are answered, the first first; Ok when none is left.
    std::deque<int> answers;
    QList<msgbox::InputRequest> inputs;
    std::deque<std::optional<QString>> input_answers;
    QList<commondialog::Request> dialogs;
    std::deque<commondialog::Answer> dialog_answers;
    std::unique_ptr<station::menu> window;

    void SetUp() override {
        msgbox::setAnswerer([this](const msgbox::Request& r) {
            boxes.append(r);
            if (answers.empty())
                return int(msgbox::Ok);
            const int a = answers.front();
            answers.pop_front();
            return a;
        });
        msgbox::setInputAnswerer([this](const msgbox::InputRequest& r) -> std::optional<QString> {
            inputs.append(r);
            if (input_answers.empty())
                return std::nullopt;
            auto a = input_answers.front();
            input_answers.pop_front();
            return a;
        });
        commondialog::setAnswerer([this](const commondialog::Request& r) {
            dialogs.append(r);
            if (dialog_answers.empty())
                return commondialog::Answer{};
            auto a = dialog_answers.front();
            dialog_answers.pop_front();
            return a;
        });
    }

    void TearDown() override { window.reset(); }

    // The window as the program makes it from its arguments.
    station::menu* start(const QStringList& arguments = {}) {
        window = std::make_unique<station::menu>(arguments);
        window->show();
        return window.get();
    }

    QString settingsFolder() const { return folders.program() + QStringLiteral("veltra_ws"); }
    QString settingsFile(const QString& name) const {
        return settingsFolder() + QLatin1Char('/') + name + QStringLiteral("_details.ini");
    }
    // A settings file of the lines, CR LF, in code page 1255.
    void writeSettings(const QString& name, const QStringList& lines) const {
        writeFileBytes(settingsFile(name), codepage::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
    QString fileText(const QString& path) const { return codepage::decode(readFileBytes(path)); }

    // Types into a box as a user does: the box takes the focus, its text is
    // selected and replaced key by key.
    void type(QLineEdit* box, const QString& text) {
        showTabOf(box);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        keyClicksText(box, text);
    }
    // Clicks a button as a user does, its tab brought to the front first.
    void click(QAbstractButton* button) {
        showTabOf(button);
        button->click();
    }
    void showTabOf(QWidget* w) {
        for (QWidget* p = w; p; p = p->parentWidget()) {
            const int tab = window->SSTab1->indexOf(p);
            if (tab >= 0) {
                window->SSTab1->setCurrentIndex(tab);
                break;
            }
        }
        QApplication::processEvents();
    }
    // Chooses a list's item as a user does.
    static void choose(QComboBox* list, const QString& item) {
        const int at = list->findText(item);
        ASSERT_GE(at, 0) << item.toStdString();
        list->setCurrentIndex(at);
        emit list->activated(at);
    }
    static commondialog::Answer chosen(const QString& file) {
        commondialog::Answer a;
        a.accepted = true;
        a.fileName = file;
        return a;
    }
    QStringList boxTexts() const {
        QStringList texts;
        for (const msgbox::Request& r : boxes)
            texts.append(r.text);
        return texts;
    }
};

} // namespace veltra::testing
