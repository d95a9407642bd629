// Enter answers the program's boxes as a user expects: a host question over
// the real link is answered by the box's default button when the user
// presses Enter, and Enter on the login dialog's login button logs in.

#include "session_start_test_support.h"

#include "FMessage.h"
#include "VeltraButton.h"

#include "host_sim.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace veltra;
using veltra::testing::SessionStartTest;

namespace {

FMessage* shownBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<FMessage*>(w); box && box->isVisible())
            return box;
    return nullptr;
}

// Presses Enter, as the keyboard does, where the focus is in the first box
// that comes up. A box still up at the next look was not answered by it:
// that is noted and the box is answered by a click so the run can go on.
class EnterOnTheBox {
public:
    EnterOnTheBox() {
        timer_.setInterval(50);
        timer_.callOnTimeout([this] { look(); });
        timer_.start();
    }
    void stop() { timer_.stop(); }
    int presses() const { return presses_; }
    bool leftOpen() const { return leftOpen_; }

private:
    void look() {
        FMessage* box = shownBox();
        if (!box)
            return;
        if (presses_ == 0) {
            QWidget* target = QApplication::focusWidget();
            if (!target || target->window() != box)
                target = box->focusWidget() ? box->focusWidget() : box;
            ++presses_;
            QTest::keyClick(target, Qt::Key_Return);
            return;
        }
        leftOpen_ = true;
        box->cmdButton(0)->click();
    }

    QTimer timer_;
    int presses_ = 0;
    bool leftOpen_ = false;
};

class EnterAnswersBox : public SessionStartTest {};

// A host question's style and the answer its default button sends.
struct Question {
    const char* style;
    const char* answer;
};

class EnterAnswersQuestion : public SessionStartTest, public ::testing::WithParamInterface<Question> {
protected:
    host_sim::HostSim sim;
};

TEST_P(EnterAnswersQuestion, EnterOnAHostQuestionSendsTheAnswerOfItsDefaultButton) {
    const Question q = GetParam();
    ASSERT_TRUE(sim.loadScript(QStringLiteral("timeout 5000\n"
                                              "record USER|1.0.0\nsend\nexpect kos048|clerk7|כ\n"
                                              "record MSG|%1||להמשיך?\nsend\nexpect %2\n")
                                   .arg(QString::fromLatin1(q.style), QString::fromUtf8(q.answer))))
        << sim.scriptError().toStdString();
    ASSERT_TRUE(sim.start());
    writeStation(QStringLiteral("clerk7"), {"[UserDefine]", "Host=127.0.0.1", "Port=" + QString::number(sim.port()),
                                            "[Printers]", "Name=Office Laser"});
    // The box is shown for real and answered from the keyboard only.
    msgbox::setAnswerer({});
    EnterOnTheBox enter;
    form->Form_Load(QStringLiteral("/U clerk7 /P abc123"));
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    enter.stop();
    EXPECT_EQ(enter.presses(), 1);
    EXPECT_FALSE(enter.leftOpen()) << "Enter did not answer the question";
}

INSTANTIATE_TEST_SUITE_P(DefaultButtons, EnterAnswersQuestion,
                         ::testing::Values(Question{"4", "כ"},    // Yes and No, Yes the default
                                           Question{"260", "ל"})); // Yes and No, No the default

TEST_F(EnterAnswersBox, EnterOnTheLoginButtonLogsIn) {
    auto* dialog = new frm_password;
    dialog->Form_Load(false);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    dialog->txt_user_name->setText(QString());
    dialog->CmdLogin->setFocus();
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : dialog->focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_Return);
    // The login ran: it refused the empty user name.
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Must Enter User name and password")});
    delete dialog;
}

} // namespace
