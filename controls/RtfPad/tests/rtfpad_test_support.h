#pragma once
// Helpers of the control's tests: boxes and dialogs answered by the test.

#include "common_dialog.h"
#include "message_box/message_box.h"

#include <QList>
#include <gtest/gtest.h>

#include <functional>

namespace rtfpad_test {

// Answers every message box with OK and keeps what it was asked.
class Boxes {
public:
    Boxes() {
        veltra::msgbox::setAnswerer([this](const veltra::msgbox::Request& r) {
            asked.append(r);
            return int(veltra::msgbox::Ok);
        });
    }
    ~Boxes() {
        veltra::msgbox::setAnswerer([](const veltra::msgbox::Request& r) {
            ADD_FAILURE() << "message box nobody answered: " << r.text.toStdString();
            return int(veltra::msgbox::Cancel);
        });
    }
    QStringList texts() const {
        QStringList t;
        for (const auto& r : asked)
            t << r.text;
        return t;
    }
    QList<veltra::msgbox::Request> asked;
};

using veltra::rtfpad::CommonDialog;

// Answers the control's common dialogs through a function of the test and
// keeps the requests; a dialog the test did not expect fails it.
class Dialogs {
public:
    using Script = std::function<CommonDialog::Answer(const CommonDialog::Request&)>;
    explicit Dialogs(Script script = {}) { answer(std::move(script)); }
    ~Dialogs() {
        CommonDialog::setAnswerer([](const CommonDialog::Request& r) {
            ADD_FAILURE() << "dialog nobody answered: " << r.title.toStdString();
            return CommonDialog::Answer{};
        });
    }
    void answer(Script script) {
        CommonDialog::setAnswerer([this, script](const CommonDialog::Request& r) {
            asked.append(r);
            if (!script) {
                ADD_FAILURE() << "unexpected dialog: " << r.title.toStdString();
                return CommonDialog::Answer{};
            }
            return script(r);
        });
    }
    static CommonDialog::Answer file(const QString& name) { return {true, name, QColor()}; }
    static CommonDialog::Answer cancel() { return {}; }
    QList<CommonDialog::Request> asked;
};

} // namespace rtfpad_test
