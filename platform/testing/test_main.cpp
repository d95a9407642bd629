// The main of every test program: the tests run under a QApplication on the
// offscreen platform, and a message box or common dialog that no test
// answered fails the test instead of waiting for a person. They are offered
// only the project's fonts (testing/fonts.conf), so that pages flow the same
// on every machine.

#include "common_dialog/common_dialog.h"
#include "message_box/input_box.h"
#include "message_box/message_box.h"
#include "testing/test_support.h"

#include <QApplication>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class UnansweredBoxes : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        veltra::msgbox::setAnswerer([](const veltra::msgbox::Request& r) {
            ADD_FAILURE() << "message box nobody answered: " << r.text.toStdString();
            return int(veltra::msgbox::Cancel);
        });
        veltra::commondialog::setAnswerer([](const veltra::commondialog::Request& r) {
            ADD_FAILURE() << "dialog nobody answered: " << r.title.toStdString();
            return veltra::commondialog::Answer{};
        });
        veltra::msgbox::setInputAnswerer([](const veltra::msgbox::InputRequest& r) -> std::optional<QString> {
            ADD_FAILURE() << "input box nobody answered: " << r.prompt.toStdString();
            return std::nullopt;
        });
    }
    void OnTestEnd(const ::testing::TestInfo&) override { veltra::testing::stopWatchingModalDialogs(); }
};

} // namespace

int main(int argc, char** argv) {
    // Only the project's fonts, before Qt reads the font configuration: the
    // programs the tests start inherit it.
    qputenv("FONTCONFIG_FILE", VELTRA_TEST_FONTCONFIG);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new UnansweredBoxes);
    return RUN_ALL_TESTS();
}
