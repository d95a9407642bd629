#pragma once
// Shared by the helper library's tests: texts given as code-page bytes, a
// helper object with the library's texts reset, and a recorder of the boxes
// it shows.

#include "codepage/codepage.h"
#include "message_box/message_box.h"
#include "testing/test_support.h"
#include "z2u_func/c_general.h"

#include <gtest/gtest.h>

namespace veltra::z2u::testing {

// A text from its code-page 1255 bytes ("\xE0\xE1" is alef, bet).
inline QString cp(const char* bytes) { return codepage::decode(QByteArray(bytes)); }

// A helper object whose library-wide texts start as the client finds them
// before it sets any, and whose boxes are recorded and answered with OK.
class HelperTest : public ::testing::Test {
protected:
    c_general general;
    QList<msgbox::Request> boxes;

    void SetUp() override {
        general.VeltraZ2uFuncErrString(QString());
        general.LeapYearErrString(QString());
        general.DayErrString(QString());
        general.DateErrString(QString());
        general.ErrorStrString(QString());
        general.RightToLeftValue(false);
        msgbox::setAnswerer([this](const msgbox::Request& r) {
            boxes.append(r);
            return int(msgbox::Ok);
        });
    }
};

} // namespace veltra::z2u::testing
