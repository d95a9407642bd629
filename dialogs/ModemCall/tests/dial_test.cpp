// The dialler dialling: a pseudo-terminal pair stands for the modem's
// serial line, the registry store names its slave side as COM3, and the
// test, on the master side, plays the modem: it hears what the dialler
// sends and answers. The window is worked by its number box and its Dial
// and Cancel buttons, the boxes it shows are answered by the message-box
// hook and the beep is heard by the sound listener.

#include "caption_pixels.h"
#include "frm_dailer.h"
#include "mdl_dailer.h"
#include "tipul_dailer.h"

#include "codepage/codepage.h"
#include "message_box/message_beep.h"
#include "message_box/message_box.h"
#include "object_factory/object_factory.h"
#include "registry/registry_store.h"
#include "testing/test_support.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace veltra::modem_call {
namespace {

// The modem's end of a pseudo-terminal pair. The test keeps the slave side
// open in raw mode as well, so what it says before the dialler opens the
// port waits there as a modem's earlier output would.
class PseudoModem {
public:
    // A failed step leaves the descriptors it did not reach at -1, which ready() reports and SetUp
    // turns into a failed test.
    PseudoModem() {
        // Non-blocking, so that collect() gets an error instead of hanging when the dialler has
        // said nothing.
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            return;
        slavePath_ = QString::fromLocal8Bit(ptsname(master_));
        // Held open for the life of the pair, so the line stays up between one opening of the port
        // by the dialler and the next.
        slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
        termios raw{};
        tcgetattr(slave_, &raw);
        // Raw mode switches off echo and the translation of "\r": the modem's "OK" does not come
        // back as if the dialler had sent it, and a command's "\r" arrives unchanged.
        cfmakeraw(&raw);
        tcsetattr(slave_, TCSANOW, &raw);
    }
    ~PseudoModem() {
        if (slave_ >= 0)
            ::close(slave_);
        if (master_ >= 0)
            ::close(master_);
    }
    bool ready() const { return master_ >= 0 && slave_ >= 0; }
    QString slavePath() const { return slavePath_; }

    // Everything heard so far and not taken yet.
    QByteArray take() {
        collect();
        return std::exchange(heard_, {});
    }
    // Waits on the event loop until what was heard ends with ending.
    QByteArray takeThrough(const QByteArray& ending) {
        (void)QTest::qWaitFor(
            [&] {
                // Reads on each turn of the wait, which also runs the event loop and so lets the
                // dialler write, read and time.
                collect();
                return heard_.endsWith(ending);
            },
            5000);
        // A timeout is not reported here; the caller's comparison then fails on whatever was
        // heard.
        return take();
    }
    void say(const QByteArray& text) { EXPECT_EQ(::write(master_, text.constData(), text.size()), text.size()); }

private:
    void collect() {
        char buffer[256];
        // Reads until nothing is left: 600 waiting bytes need three reads or more, and the read
        // that finds nothing gives -1 and ends the loop.
        for (ssize_t n; (n = ::read(master_, buffer, sizeof buffer)) > 0;)
            heard_.append(buffer, n);
    }

    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
    QByteArray heard_;
};

// A message box as the answerer saw it, with the state of the line at that moment, which tells
// what the dialler did before the box and what after it.
struct Box {
    QString text;
    int style = 0;
    // What the modem had heard when the box came up, and whether the port
    // was open then.
    QByteArray heardBefore;
    bool portOpen = false;
};

class Dialler : public ::testing::Test {
protected:
    testing::ScratchFolders folders;
    PseudoModem modem;
    QList<Box> boxes;
    int beeps = 0;

    void SetUp() override {
        ASSERT_TRUE(modem.ready());
        const QString store = folders.path(QStringLiteral("registry.ini"));
        registry::setStorePath(store);
        // COM3 leads to the pseudo-modem. COM7 is named too, but its path is never created, so
        // opening it fails.
        testing::writeFileBytes(store, codepage::encode(QStringLiteral("[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\r\n"
                                                                       "COM3=%1\r\n"
                                                                       "COM7=%2\r\n")
                                                            .arg(modem.slavePath(), folders.path(QStringLiteral("gone")))));
        msgbox::setAnswerer([this](const msgbox::Request& r) {
            const frm_dailer* window = mdl_dailer::form().loaded();
            // take() empties what was heard, so a later takeThrough() returns only what the
            // dialler sent after the box.
            boxes << Box{r.text, r.style, modem.take(), window && window->MSComm1->isOpen()};
            return int(msgbox::Ok);
        });
        msgbox::setBeepListener([this](int type) {
            EXPECT_EQ(type, msgbox::SimpleBeep);
            ++beeps;
        });
        register_ModemCall();
    }
    void TearDown() override {
        msgbox::setBeepListener({});
        // The reader lives in a static of mdl_dailer, so one set by a test would carry over into
        // the next.
        mdl_dailer::setModemLinesReader({});
        registry::setStorePath(QString());
    }

    // The client's calls: the number, the port, the show; work runs in the
    // shown window and must close it.
    void dial(const QString& number, const QString& port, const std::function<void(frm_dailer*)>& work) {
        const std::unique_ptr<QObject> dialler(ObjectFactory::create(QStringLiteral("ModemCall.tipul_dailer")));
        ASSERT_NE(dialler, nullptr);
        dialler->setProperty("Text", number);
        dialler->setProperty("ModamNumber", port);
        bool shown = false;
        // Has to be in place before the show, which does not return until the window is closed.
        testing::onNextModalDialog([&](QDialog* dialog) {
            auto* window = qobject_cast<frm_dailer*>(dialog);
            if (!window) {
                dialog->close();
                return;
            }
            shown = true;
            work(window);
            // Left open, the window would keep the show from returning and hang the run.
            if (window->isVisible()) {
                ADD_FAILURE() << "the dialler stayed open";
                window->done(0);
            }
        });
        QMetaObject::invokeMethod(dialler.get(), "show_frm_dailer");
        // Without this, checks inside a work that never ran would pass unnoticed.
        EXPECT_TRUE(shown);
    }
};

void click(QPushButton* button) {
    // A click on a disabled button does nothing, so this names the real cause; the assertion
    // leaves only this helper, and the caller goes on.
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST_F(Dialler, TheModemsOkAsksForTheHandsetThenItHangsUp) {
    dial(QStringLiteral("050-1234567"), QStringLiteral("3"), [&](frm_dailer* window) {
        EXPECT_FALSE(window->CancelButton->isEnabled());
        EXPECT_TRUE(window->lbl_status->isHidden());
        click(window->DialButton);
        // Taken here, so that the box's heardBefore further down can be empty.
        EXPECT_EQ(modem.takeThrough("\r"), QByteArray("ATDT050-1234567;\r"));
        EXPECT_TRUE(window->MSComm1->isOpen());
        EXPECT_FALSE(window->DialButton->isEnabled());
        EXPECT_TRUE(window->CancelButton->isEnabled());
        EXPECT_TRUE(window->lbl_status->isVisible());
        EXPECT_EQ(window->lbl_status->text(), QStringLiteral(" - מחייג - "));

        // Half an answer is no answer.
        modem.say("O");
        // Three times the 100 ms poll of the lines: neither the lone "O" nor the pseudo-terminal's
        // missing lines may end the wait.
        QTest::qWait(300);
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_EQ(beeps, 0);
        // Joined with the "O" before it the reply reads "OK\r\n", which contains the "OK" looked
        // for.
        modem.say("K\r\n");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.isEmpty(); }, 5000));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, QStringLiteral("הרם את השפורפרת ובחר אישור"));
        EXPECT_EQ(boxes[0].style, msgbox::OkOnly);
        EXPECT_EQ(boxes[0].heardBefore, QByteArray()) << "off-hook until the user presses OK";
        EXPECT_TRUE(boxes[0].portOpen);
        EXPECT_EQ(beeps, 1);

        EXPECT_EQ(modem.takeThrough("\r"), QByteArray("ATH\r"));
        EXPECT_FALSE(window->MSComm1->isOpen());
        EXPECT_TRUE(window->DialButton->isEnabled());
        EXPECT_FALSE(window->CancelButton->isEnabled());
        EXPECT_TRUE(window->lbl_status->isHidden());
        window->close();
    });
}

TEST_F(Dialler, AnOkWaitingBeforeTheDialIsNoAnswerAndCancelHangsUp) {
    // Said before the dialler opens the port, so it waits on the slave side until Dial clears the
    // input.
    modem.say("OK\r\n");
    // The ";" is at 10 and the "\r" at 11; the cut is at the first of them, and "ATZ" is never
    // sent.
    dial(QStringLiteral("0501234567;\rATZ"), QStringLiteral("3"), [&](frm_dailer* window) {
        click(window->DialButton);
        EXPECT_EQ(modem.takeThrough("\r"), QByteArray("ATDT0501234567;\r")) << "the number ends at its \";\"";
        // Long enough for a leftover "OK" to have ended the dial, had it been read as the answer.
        QTest::qWait(300);
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_TRUE(window->dialling());

        click(window->CancelButton);
        EXPECT_EQ(modem.takeThrough("\r"), QByteArray("ATH\r"));
        EXPECT_FALSE(window->MSComm1->isOpen());
        EXPECT_TRUE(window->DialButton->isEnabled());
        EXPECT_FALSE(window->CancelButton->isEnabled());
        window->close();
    });
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(beeps, 0);
}

TEST_F(Dialler, NothingAfterALineEndOfTheNumberReachesTheModem) {
    // Each stop in turn comes first after the ten characters of the number, so all three give the
    // same command.
    for (const char* number : {"03-5551234\r\nATZ", "03-5551234\nATH", "03-5551234;ATZ"}) {
        dial(QString::fromLatin1(number), QStringLiteral("3"), [&](frm_dailer* window) {
            click(window->DialButton);
            EXPECT_EQ(modem.takeThrough("\r"), QByteArray("ATDT03-5551234;\r")) << number;
            window->close();
        });
        // Closing the window ended the dial, and the hang-up was flushed before the port closed,
        // so it can be taken without a wait.
        EXPECT_EQ(modem.take(), QByteArray("ATH\r")) << number;
    }
}

TEST_F(Dialler, PortsThatCannotDial) {
    const struct {
        const char* port;
        QString box;
        // 1572880 is 1572864 + 16 and 1572912 is 1572864 + 48: Critical and Exclamation, each
        // joined with the right-to-left flag.
        int style;
    } cases[] = {
        {"", QStringLiteral("לא הוגדרה יציאת COM למודם "), 1572880},
        {"  ", QStringLiteral("לא הוגדרה יציאת COM למודם "), 1572880},
        {"7", QStringLiteral("COM7 לא זמין, שנה את יציאת ה- COM ליציאה אחרת עבור המודם"), 1572912},
    };
    for (const auto& c : cases) {
        boxes.clear();
        dial(QStringLiteral("050-1234567"), QString::fromLatin1(c.port), [&](frm_dailer* window) {
            click(window->DialButton);
            // No waiting is needed: these failures show their box inside the click itself.
            ASSERT_EQ(boxes.size(), 1) << c.port;
            EXPECT_EQ(boxes[0].text, c.box);
            EXPECT_EQ(boxes[0].style, c.style);
            EXPECT_FALSE(boxes[0].portOpen);
            EXPECT_FALSE(window->MSComm1->isOpen());
            EXPECT_TRUE(window->DialButton->isEnabled()) << "the user may dial again";
            EXPECT_FALSE(window->CancelButton->isEnabled());
            window->close();
        });
        // Gives a byte sent by mistake time to arrive before the line is found silent.
        QTest::qWait(50);
        EXPECT_EQ(modem.take(), QByteArray()) << c.port << ": the modem heard nothing";
    }
}

TEST_F(Dialler, APortWithNeitherModemLineHasNoModem) {
    // Reports that the lines can be read and both are down, unlike an empty result, which would
    // let the dial go on waiting.
    mdl_dailer::setModemLinesReader([](QSerialPort&) { return QSerialPort::PinoutSignals(QSerialPort::NoSignal); });
    dial(QStringLiteral("050-1234567"), QStringLiteral("3"), [&](frm_dailer* window) {
        click(window->DialButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.isEmpty(); }, 5000));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, QStringLiteral("COM3 לא קיים, שנה את יציאת ה- COM ליציאה קיימת עבור המודם"));
        EXPECT_EQ(boxes[0].style, 1572912);
        // The command goes out before the lines are first looked at, so it was heard before the
        // box came.
        EXPECT_EQ(boxes[0].heardBefore, QByteArray("ATDT050-1234567;\r"));
        EXPECT_EQ(modem.takeThrough("\r"), QByteArray("ATH\r"));
        EXPECT_FALSE(window->MSComm1->isOpen());
        window->close();
    });

    // Either line is a modem there: the dial waits for its answer.
    mdl_dailer::setModemLinesReader([](QSerialPort&) { return QSerialPort::PinoutSignals(QSerialPort::DataSetReadySignal); });
    boxes.clear();
    dial(QStringLiteral("050-1234567"), QStringLiteral("3"), [&](frm_dailer* window) {
        click(window->DialButton);
        EXPECT_EQ(modem.takeThrough("\r"), QByteArray("ATDT050-1234567;\r"));
        QTest::qWait(300);
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_TRUE(window->dialling());
        window->close();
    });
    EXPECT_EQ(modem.take(), QByteArray("ATH\r"));
}

TEST_F(Dialler, TheCloseBoxDuringADialHangsUp) {
    // Compared with null alone after the show, as the window is unloaded by then.
    frm_dailer* seen = nullptr;
    dial(QStringLiteral("050-1234567"), QStringLiteral("3"), [&](frm_dailer* window) {
        seen = window;
        click(window->DialButton);
        EXPECT_EQ(modem.takeThrough("\r"), QByteArray("ATDT050-1234567;\r"));
        // close() reaches done(), which hangs up before the window goes.
        window->close();
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(window->MSComm1->isOpen());
    });
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(modem.take(), QByteArray("ATH\r"));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(mdl_dailer::form().loaded(), nullptr);
}

TEST_F(Dialler, ABlankNumberKeepsDialDisabled) {
    dial(QStringLiteral("   "), QStringLiteral("3"), [&](frm_dailer* window) {
        EXPECT_FALSE(window->DialButton->isEnabled());
        window->txt_number->setFocus();
        // The text is now three spaces and a "5", which is not blank after trimming.
        QTest::keyClicks(window->txt_number, QStringLiteral("5"));
        EXPECT_TRUE(window->DialButton->isEnabled());
        window->txt_number->selectAll();
        QTest::keyClick(window->txt_number, Qt::Key_Delete);
        EXPECT_FALSE(window->DialButton->isEnabled());
        window->close();
    });
    EXPECT_EQ(modem.take(), QByteArray());
}

TEST_F(Dialler, ComNIsTheStoresDeviceElseTheNthSerialPort) {
    EXPECT_EQ(mdl_dailer::deviceOfPort(3), modem.slavePath());
    // The store's name is given as it stands, without a look at whether the device exists.
    EXPECT_EQ(mdl_dailer::deviceOfPort(7), folders.path(QStringLiteral("gone")));
    EXPECT_EQ(mdl_dailer::deviceOfPort(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(mdl_dailer::deviceOfPort(4), QStringLiteral("/dev/ttyS3"));
    EXPECT_EQ(mdl_dailer::deviceOfPort(0), QString());
    // Equal counts before and after show that the lookup closes the key it opens.
    const int keysOpen = registry::openKeyCount();
    mdl_dailer::deviceOfPort(3);
    EXPECT_EQ(registry::openKeyCount(), keysOpen);
}

// The caption of each button is drawn in black over the piece of the
// window's background picture under the button.
TEST_F(Dialler, TheButtonCaptionsAreDrawnOverTheBackground) {
    dial(QStringLiteral("050-1234567"), QStringLiteral("3"), [&](frm_dailer* window) {
        const QImage background = window->backgroundPicture().toImage();
        for (QPushButton* button : {window->DialButton, window->CancelButton}) {
            EXPECT_TRUE(button->text().isEmpty());
            const QImage drawn = button->icon().pixmap(button->size()).toImage();
            ASSERT_EQ(drawn.size(), button->size());
            const QPoint corner = button->pos();
            // The caption is centred and leaves the corners free, so they must match the window's
            // picture at the same place.
            EXPECT_EQ(drawn.pixelColor(0, 0), background.pixelColor(corner));
            EXPECT_EQ(drawn.pixelColor(drawn.width() - 1, drawn.height() - 1),
                      background.pixelColor(corner + QPoint(drawn.width() - 1, drawn.height() - 1)));
            EXPECT_GT(darkPixels(drawn), 10) << button->accessibleName().toStdString() << ": its caption";
        }
        // And an enabled button as it paints itself shows it.
        EXPECT_GT(darkPixels(window->DialButton->grab().toImage()), 10);
        // Dialling enables Cancel; a disabled button would paint its icon greyed, and the dark
        // pixels could be missing.
        click(window->DialButton);
        EXPECT_GT(darkPixels(window->CancelButton->grab().toImage()), 10);
        EXPECT_EQ(window->DialButton->accessibleName(), QStringLiteral("חייג"));
        EXPECT_EQ(window->CancelButton->accessibleName(), QStringLiteral("ביטול"));
        window->close();
    });
}

} // namespace
} // namespace veltra::modem_call
