// What the dialog libraries share: the error box's text and title, the trap
// that shows a member's failure there and lets the caller go on, and the
// one default form that the set-up members load and the show unloads.

#include "dialog_library/dialog_library.h"
#include "message_box/message_box.h"
#include "testing/test_support.h"
#include "vb/vb_values.h"

#include <QDialog>
#include <gtest/gtest.h>

#include <new>

namespace veltra::dialog_library {
namespace {

// Records every message box and answers it with OK, so that code showing an error returns at once.
// SetUp runs after the test program's listener has installed its failing answerer and so replaces
// it; the listener's next test start replaces this one in turn, before its captured pointer could
// be used again.
class DialogLibraryTest : public ::testing::Test {
protected:
    QList<msgbox::Request> boxes;
    void SetUp() override {
        msgbox::setAnswerer([this](const msgbox::Request& r) {
            boxes.append(r);
            return int(msgbox::Ok);
        });
    }
};

TEST_F(DialogLibraryTest, TheErrorBoxTellsNumberDescriptionAndProcedure) {
    const Library library(QStringLiteral("ModemCall"), QStringLiteral(" Dll_frm_dailer --- "));
    // The member's label is the library's prefix followed by the name, so the prefix's leading
    // space shows after the colon in the last line.
    library.show_vb_error(380, QStringLiteral("Invalid property value"), library.memberLabel(QStringLiteral("Text")));
    // An assertion, not an expectation: with no box recorded, boxes[0] below would be out of
    // range.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("VB שגיאה בתכנת\r\n"
                                            "מספר השגיאה  :380\r\n"
                                            "תאור השגיאה  :Invalid property value\r\n"
                                            "השגיאה ארעה בפרוצדורה  : Dll_frm_dailer --- Text\r\n"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("ModemCall"));
    EXPECT_EQ(boxes[0].style, msgbox::OkOnly) << "OK only, no icon";
    // Out of memory tells the user what to do, not the system's words.
    EXPECT_EQ(errorText(7, QStringLiteral("Out of memory"), QStringLiteral("cmdOK_Click")),
              QStringLiteral("VB שגיאה בתכנת\r\nמספר השגיאה  :7\r\n"
                             "תאור השגיאה  :אין די משאבים במערכת, יש לסגור יישום אחד לפחות .....\r\n"
                             "השגיאה ארעה בפרוצדורה  :cmdOK_Click\r\n"));
}

TEST_F(DialogLibraryTest, AFailureInATrappedBodyIsShownAndTheCallerGoesOn) {
    const Library library(QStringLiteral("InfoSheet"), QStringLiteral(" Dll_frm_about --- "));
    // One case for each kind of failure: a VbError shows its number, an exhausted memory shows the
    // same advice as error 7, and another standard exception shows its own what() text.
    const struct {
        std::function<void()> fail;
        const char* line;
    } cases[] = {
        {[] { throw vb::VbError(vb::InvalidPropertyValue); }, "מספר השגיאה  :380"},
        {[] { throw std::bad_alloc(); }, "תאור השגיאה  :אין די משאבים במערכת, יש לסגור יישום אחד לפחות ....."},
        {[] { throw std::runtime_error("broken"); }, "תאור השגיאה  :broken"},
    };
    for (const auto& c : cases) {
        boxes.clear();
        // Stays false because the throw abandons the rest of the body, while reaching the checks
        // below shows that the exception did not leave trappedMember.
        bool after = false;
        library.trappedMember(QStringLiteral("num_version"), [&] {
            c.fail();
            after = true;
        });
        EXPECT_FALSE(after);
        ASSERT_EQ(boxes.size(), 1) << c.line;
        EXPECT_TRUE(boxes[0].text.contains(QString::fromUtf8(c.line))) << boxes[0].text.toStdString();
        EXPECT_TRUE(boxes[0].text.contains(QStringLiteral(": Dll_frm_about --- num_version\r\n")));
        EXPECT_EQ(boxes[0].title, QStringLiteral("InfoSheet"));
    }
    boxes.clear();
    bool ran = false;
    // A body that does not throw runs to its end and shows no box.
    library.trapped(QStringLiteral("cmdOK_Click"), [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(boxes.isEmpty());
}

// A form that counts its loads.
class CountedForm : public QDialog {
public:
    // Shared by all instances and never lowered, so a test sets it to 0 before it counts.
    static inline int loads = 0;
    QString text;
    CountedForm() { ++loads; }
};

TEST_F(DialogLibraryTest, TheFormIsLoadedOnceShownAndUnloadedWhenClosed) {
    DefaultForm<CountedForm> form;
    CountedForm::loads = 0;
    // Creating the holder loads nothing; the first get() does.
    EXPECT_EQ(form.loaded(), nullptr);
    form.get().text = QStringLiteral("set up");
    // A second get() has to return the form already loaded, or the text set above would be lost
    // and the count would be 2.
    form.get();
    EXPECT_EQ(CountedForm::loads, 1) << "set-up members share the one loaded form";

    QString shownText;
    bool ownerless = false;
    // This runs inside showModal, so what it sees is kept in locals and checked after the call
    // returns.
    testing::onNextModalDialog([&](QDialog* shown) {
        auto* counted = dynamic_cast<CountedForm*>(shown);
        // A dialog of another type gives an empty text, so the test fails on the comparison
        // instead of on a null pointer.
        shownText = counted ? counted->text : QString();
        ownerless = shown->parentWidget() == nullptr;
        // Ends the dialog's loop; without it showModal would not return.
        shown->close();
    });
    form.showModal();
    EXPECT_EQ(shownText, QStringLiteral("set up")) << "the show shows the form the set-up loaded";
    EXPECT_TRUE(ownerless);
    EXPECT_EQ(form.loaded(), nullptr) << "closed is unloaded";

    testing::onNextModalDialog([&](QDialog* shown) {
        shownText = static_cast<CountedForm*>(shown)->text;
        shown->close();
    });
    // No get() comes before this show, so it has to load the form itself: one load from the first
    // round and one here make 2.
    form.showModal();
    EXPECT_EQ(CountedForm::loads, 2);
    EXPECT_TRUE(shownText.isEmpty()) << "a fresh form";
}

} // namespace
} // namespace veltra::dialog_library
