/*
 * Checks the message box at two levels: MsgBox as callers use it, and the FMessage form behind it.
 * Some tests show a real box and work it from a zero-delay timer, which fires inside the box's own
 * event loop; others install an answer hook that records the request and replies without a press.
 * The form tests set captions, closing flags and icon, then call ShowMessage, after which the
 * measurements can be read. Reading direction and language come from the shared foundation state,
 * so a test sets them before it opens a box.
 */
#include "FMessage.h"
#include "MsgBoxModule.h"
#include "VeltraButton.h"
#include "foundation_test_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace veltra {
namespace {

using testing::FoundationTest;

// Returns the first visible FMessage among the top-level windows, or null when none is up. Hidden
// forms are passed over, so the result is the box waiting for an answer as long as one is open at
// a time.
FMessage* shownForm() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<FMessage*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// What a shown box offered, and the answer after pressing buttons.
struct Seen {
    QStringList captions;
    QList<double> lefts;
    // Stays -1 when the focus is in none of the buttons, a value that no expected index matches.
    int firstFocus = -1;
    bool iconShown = false;
    Qt::Alignment alignment;
};

class MessageBoxTest : public FoundationTest {
protected:
    // Shows the box for real (no answer hook) and presses the given buttons
    // in turn once it is up.
    int ask(const QString& prompt, int style, const QList<int>& presses, Seen* seen = nullptr,
            const QVariant& title = QVariant()) {
        msgbox::setAnswerer({});
        // MsgBox does not return until the box is answered, so the presses are queued first and
        // run once its event loop turns. The captures are copies; the seen pointer stays good
        // because the caller's object outlives this call.
        QTimer::singleShot(0, [=] {
            FMessage* form = shownForm();
            if (!form) {
                ADD_FAILURE() << "no box shown";
                return;
            }
            if (seen) {
                for (int i = 0; i < form->shownButtons(); ++i) {
                    seen->captions.append(form->cmdButton(i)->Caption());
                    seen->lefts.append(form->buttonLeft(i));
                }
                // A button's focus is in its caption box.
                QWidget* focus = form->focusWidget();
                for (int i = 0; i < form->shownButtons(); ++i)
                    if (focus && form->cmdButton(i)->isAncestorOf(focus))
                        seen->firstFocus = i;
                seen->iconShown = form->iconShown();
                seen->alignment = form->lblMessage()->alignment();
                EXPECT_TRUE(foundationState().sw_msgbox_open);
            }
            // The last index must be a button that closes the box, or MsgBox keeps waiting;
            // earlier ones can be Help, which leaves it up.
            for (int index : presses)
                form->cmdButton(index)->click();
        });
        return MsgBox(prompt, style, title);
    }
};

// Opens a fresh box for each button of each style, since a press ends the box. Captions, answers
// and press numbers share one left-to-right index.
TEST_F(MessageBoxTest, ButtonSetsOrderDefaultsAndAnswers) {
    struct Case {
        int style;
        bool rtl;
        QStringList captions; // left to right
        // Right to left mirrors the row, so the default moves to count - 1 - default. Style 3
        // starts on its first button: 3 - 1 - 0 = 2. Style 292 starts on its second: 2 - 1 - 1 =
        // 0.
        int firstFocus;
        QList<int> answers; // of each button, left to right
    };
    // The low three bits pick the button set and the rest is added to it: 292 is 4 + 32 + 256, and
    // 1572900 is 4 + 32 + 524288 + 1048576. Sets 6 and 7 get the single button of set 0.
    const QList<Case> cases{
        {0, false, {"אישור"}, 0, {1}},
        {6, false, {"אישור"}, 0, {1}},
        {7, true, {"אישור"}, 0, {1}},
        {1, false, {"אישור", "ביטול"}, 0, {1, 2}},
        {1, true, {"ביטול", "אישור"}, 1, {2, 1}},
        {2, false, {"בטל פעולה", "נסה שנית", "התעלם"}, 0, {3, 4, 5}},
        {3, true, {"ביטול", "לא", "כן"}, 2, {2, 7, 6}},
        {3 + 512, false, {"כן", "לא", "ביטול"}, 2, {6, 7, 2}},
        {5, false, {"נסה שנית", "ביטול"}, 0, {4, 2}},
        // Yes/No, question, right alignment and right-to-left reading.
        {1572900, true, {"לא", "כן"}, 1, {7, 6}},
        // Yes/No with the second button default: No, in both directions.
        {292, false, {"כן", "לא"}, 1, {6, 7}},
        {292, true, {"לא", "כן"}, 0, {7, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.style) + (c.rtl ? " rtl" : " ltr"));
        foundationState().sw_rtl = c.rtl;
        for (int press = 0; press < c.captions.size(); ++press) {
            Seen seen;
            const int result = ask(QStringLiteral("שאלה"), c.style, {press}, &seen);
            EXPECT_EQ(result, c.answers[press]);
            EXPECT_EQ(seen.captions, c.captions);
            EXPECT_EQ(seen.firstFocus, c.firstFocus);
            EXPECT_TRUE(std::is_sorted(seen.lefts.begin(), seen.lefts.end()));
        }
        EXPECT_FALSE(foundationState().sw_msgbox_open);
    }
}

// What the user sees: on the screen the buttons read as the interface does
// ("כן" right of "לא" in Hebrew, whatever way the prompt reads), and Escape
// answers with the cancelling button: Cancel, or No where there is none.
TEST_F(MessageBoxTest, ButtonsReadInTheInterfacesDirectionAndEscapeCancels) {
    const struct {
        int style;
        bool rtl;
        const char* prompt;
        QStringList fromTheRight; // the captions on the screen, right to left
        int escape;
    } cases[] = {
        {4 + 32, true, "לנסות שנית ?", {"כן", "לא"}, 7},
        {4 + 32, true, "Try again?", {"כן", "לא"}, 7},
        {4 + 32, false, "Try again?", {"לא", "כן"}, 7},
        {1, true, "לשמור ?", {"אישור", "ביטול"}, 2},
        {3, true, "לשמור ?", {"כן", "לא", "ביטול"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.prompt) + (c.rtl ? " rtl" : " ltr"));
        foundationState().sw_rtl = c.rtl;
        msgbox::setAnswerer({});
        QStringList seen;
        QTimer::singleShot(0, [&] {
            FMessage* form = shownForm();
            if (!form) {
                ADD_FAILURE() << "no box shown";
                return;
            }
            // Positions come from the widgets mapped into the form and not from buttonLeft, so a
            // mirrored placement shows up here even where the index order does not change.
            QList<std::pair<int, QString>> onScreen;
            for (int i = 0; i < form->shownButtons(); ++i)
                onScreen.append({form->cmdButton(i)->mapTo(form, QPoint(0, 0)).x(), form->cmdButton(i)->Caption()});
            std::sort(onScreen.begin(), onScreen.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
            for (const auto& [x, caption] : onScreen)
                seen.append(caption);
            // Without an active window the application has no focus widget; the key then goes to
            // the form itself.
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : form;
            QTest::keyClick(focus, Qt::Key_Escape);
            // A box that Escape left standing is closed so the test goes on.
            QTimer::singleShot(200, form, [form] {
                // The form is the timer's context object, so a box destroyed within the 200 ms
                // cancels this check. If it is still up, the press on button 0 lets the blocked
                // MsgBox return, and the test reports a failure instead of hanging.
                if (form->isVisible()) {
                    ADD_FAILURE() << "Escape did not answer the box";
                    form->cmdButton(0)->click();
                }
            });
        });
        const int result = MsgBox(QString::fromUtf8(c.prompt), c.style);
        EXPECT_EQ(seen, c.fromTheRight);
        EXPECT_EQ(result, c.escape);
    }
}

TEST_F(MessageBoxTest, TheHelpButtonNeverClosesAndSendsF1) {
    foundationState().sw_rtl = true;
    int f1 = 0;
    struct F1Counter : QObject {
        int* count;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1)
                ++*count;
            return false;
        }
    } counter;
    counter.count = &f1;
    qApp->installEventFilter(&counter);

    // OK/Cancel with Help under right to left reads Help, Cancel, OK.
    Seen seen;
    // Two presses on Help (0) leave the box open, and the press on Cancel (1) gives the answer 2.
    // The second box ends with OK (2), which answers 1.
    EXPECT_EQ(ask(QStringLiteral("?"), 1 + 16384, {0, 0, 1}, &seen), 2);
    EXPECT_EQ(seen.captions, (QStringList{"עזרה", "ביטול", "אישור"}));
    EXPECT_EQ(seen.firstFocus, 2);
    EXPECT_EQ(ask(QStringLiteral("?"), 1 + 16384, {0, 2}), 1);
    qApp->removeEventFilter(&counter);
    // Two Help presses in the first box and one in the second make three.
    EXPECT_EQ(f1, 3);
}

TEST_F(MessageBoxTest, IconsAlignmentAndTitles) {
    struct Case {
        int style;
        bool icon;
        bool right;
    };
    // Style 20 is 16 + 4, an icon joined to the Yes/No set, and still shows the icon. 80, 96 and
    // 112 are sums of the icon values 16, 32 and 64 but show none.
    for (const Case& c : {Case{16, true, false}, Case{20, true, false}, Case{48, true, false}, Case{64, true, false},
                          Case{80, false, false}, Case{96, false, false}, Case{112, false, false},
                          Case{524288, false, true}}) {
        SCOPED_TRACE(c.style);
        Seen seen;
        ask(QStringLiteral("x"), c.style, {0}, &seen);
        EXPECT_EQ(seen.iconShown, c.icon);
        EXPECT_EQ(bool(seen.alignment & Qt::AlignRight), c.right);
    }

    answer = [](const msgbox::Request&) { return int(msgbox::Ok); };
    // ask cleared the hook in the loop above, so it is installed again here; it keeps each request
    // and leaves the reply to answer.
    msgbox::setAnswerer([this](const msgbox::Request& r) {
        boxes.append(r);
        return answer(r);
    });
    // The title is left out, then passed as a null string, then given. The first two must end in
    // the same default title.
    MsgBox(QStringLiteral("a"), 0);
    MsgBox(QStringLiteral("b"), 0, QString());
    MsgBox(QStringLiteral("c"), 0, QStringLiteral("כותרת"));
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[0].title, QStringLiteral("VeltraPlus"));
    EXPECT_EQ(boxes[1].title, QStringLiteral("VeltraPlus"));
    EXPECT_EQ(boxes[2].title, QStringLiteral("כותרת"));
}

// Language and catalogue file are set before the box opens. The file has an entry for Yes alone,
// so No keeps its Hebrew caption.
TEST_F(MessageBoxTest, CaptionsComeFromTheCaptionCatalogue) {
    foundationState().g_language = QStringLiteral("english");
    writeText(foundationState().g_caption_ini_path, QStringLiteral("[MsgboxYesCaption]\r\nenglish=Yes\r\n"));
    Seen seen;
    ask(QStringLiteral("?"), 4, {0}, &seen);
    EXPECT_EQ(seen.captions, (QStringList{"Yes", "לא"}));
}

TEST_F(MessageBoxTest, ABracketedCodeCaptionsTheCancelOfAYesNoCancelQuestion) {
    struct Case {
        int style;
        bool rtl;
        QString prompt;
        QString shown;
        int details; // the button captioned "details", -1 for none
    };
    // The cut takes the code and the blanks at the end but leaves the blank behind the bracket,
    // hence the leading space in the first two results. The "]" of [AB12] is the sixth character
    // and is accepted; that of [ABCDEFGH] is the tenth and is not. Cancel sits at 2 left to right,
    // at 0 mirrored, and at 1 when Help stands before it.
    const QList<Case> cases{
        {3, false, QStringLiteral("[AB12] המשך?  "), QStringLiteral(" המשך?"), 2},
        {3, true, QStringLiteral("[AB12] המשך?"), QStringLiteral(" המשך?"), 0},
        {3 + 16384, true, QStringLiteral("[K]x"), QStringLiteral("x"), 1},
        // Other sets keep their prompt and captions, and so does a "]" past
        // the eighth character.
        {2, false, QStringLiteral("[AB12] המשך?"), QStringLiteral("[AB12] המשך?"), -1},
        {4, false, QStringLiteral("[AB12] המשך?"), QStringLiteral("[AB12] המשך?"), -1},
        {3, false, QStringLiteral("[ABCDEFGH] x"), QStringLiteral("[ABCDEFGH] x"), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt.toStdString() + " " + ::testing::PrintToString(c.style));
        foundationState().sw_rtl = c.rtl;
        boxes.clear();
        QStringList captions;
        // The form already has its captions when the hook is called, so they can be read here
        // without a press.
        msgbox::setAnswerer([&](const msgbox::Request& r) {
            boxes.append(r);
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<FMessage*>(w))
                    for (int i = 0; i < f->shownButtons(); ++i)
                        captions.append(f->cmdButton(i)->Caption());
            return int(msgbox::Cancel);
        });
        // Sets without a Cancel answer with their first button.
        const int set = c.style & 7;
        EXPECT_EQ(MsgBox(c.prompt, c.style), set == 2 ? 3 : set == 4 ? 6 : 2);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, c.shown);
        for (int i = 0; i < captions.size(); ++i)
            EXPECT_EQ(captions[i] == QStringLiteral("פרטים"), i == c.details) << i;
    }
}

class MessageFormTest : public FoundationTest {
protected:
    // Lays a form out for the prompt; the answer hook takes the first button.
    static void lay(FMessage& form, QString prompt, int buttons, int icon = 0) {
        QStringList captions;
        QList<bool> closing;
        for (int i = 0; i < buttons; ++i) {
            captions.append(QStringLiteral("b%1").arg(i));
            closing.append(true);
        }
        // ShowMessage does the layout, so title, captions, closing flags and icon have to be set
        // before it.
        form.MessageTitle(QString());
        form.ButtonText(captions);
        form.ButtonsUnload(closing);
        form.MessageIcon(icon);
        form.ShowMessage(prompt);
    }
};

TEST_F(MessageFormTest, TheWidthFollowsThePromptWithinItsLimits) {
    FMessage oneWord;
    lay(oneWord, QStringLiteral("אישור"), 1);
    EXPECT_DOUBLE_EQ(oneWord.windowWidth(), 2875);
    EXPECT_DOUBLE_EQ(oneWord.labelLeft(), 120);
    EXPECT_DOUBLE_EQ(oneWord.labelWidth(), 2635);
    // The one button centred: (2875 - 1095 - 180) rounded, halved.
    EXPECT_DOUBLE_EQ(oneWord.buttonLeft(0), 800);
    EXPECT_EQ(oneWord.windowTitle(), QStringLiteral("VeltraPlus"));

    FMessage longLine;
    // Turns 400 letters into 80 groups of four with a blank after each, so the line has places to
    // wrap once the window reaches its greatest width.
    lay(longLine, QString(400, QLatin1Char('w')).replace(QStringLiteral("wwwww"), QStringLiteral("wwww ")), 1);
    EXPECT_DOUBLE_EQ(longLine.windowWidth(), 10893.75);
    EXPECT_GT(longLine.labelHeight(), 285) << "the prompt wraps in the label";
    // The base height is 1890 * 1.05 = 1984.5; the label adds what it needs beyond 285.
    EXPECT_DOUBLE_EQ(longLine.windowHeight(), 1890 * 1.05 + longLine.labelHeight() - 285);
}

TEST_F(MessageFormTest, BesideAnIconAWideButtonRowSetsTheWidth) {
    FMessage form;
    lay(form, QStringLiteral("x"), 4, 32);
    EXPECT_TRUE(form.iconShown());
    // Four buttons of 1095 with 180 each: 5100, beyond the short text line.
    EXPECT_DOUBLE_EQ(form.windowWidth(), 5100 * 1.25);
    EXPECT_DOUBLE_EQ(form.labelLeft(), 360 + 570 + 180);
    EXPECT_DOUBLE_EQ(form.labelWidth(), 5100 * 1.25 - 360 - 360 - 570);
    // Here h is (6375 - 105 - 180) / 2 = 3045, and the first button starts at 3045 - 1095 - 1215 -
    // 105 = 630. The cast to long makes the halving drop a remainder, so the expected positions
    // are whole numbers.
    const double h = (long(std::nearbyint(form.windowWidth() - 105 - 180))) / 2;
    EXPECT_DOUBLE_EQ(form.buttonLeft(0), h - 1095 - 1215 - 105);
    for (int i = 1; i < 4; ++i)
        EXPECT_DOUBLE_EQ(form.buttonLeft(i), form.buttonLeft(i - 1) + form.buttonWidth(i - 1) + 105);

    for (int icon : {0, 80}) {
        FMessage plain;
        lay(plain, QStringLiteral("x"), 1, icon);
        EXPECT_FALSE(plain.iconShown());
        EXPECT_DOUBLE_EQ(plain.labelLeft(), 120);
    }
}

TEST_F(MessageFormTest, ButtonRowsAreCentredAroundTheGap) {
    FMessage two;
    lay(two, QStringLiteral("שתי אפשרויות לבחירה"), 2);
    const double h = long(std::nearbyint(two.windowWidth() - 105 - 180)) / 2;
    EXPECT_DOUBLE_EQ(two.buttonLeft(0) + two.buttonWidth(0), h);
    EXPECT_DOUBLE_EQ(two.buttonLeft(1), h + 105);

    FMessage three;
    lay(three, QStringLiteral("שלוש"), 3);
    // With three buttons the middle one is centred and the others are set off from it, by 1095 +
    // 105 to the left and 1215 + 105 to the right.
    EXPECT_DOUBLE_EQ(three.buttonLeft(1), long(std::nearbyint(three.windowWidth() - 1095 - 180)) / 2);
    EXPECT_DOUBLE_EQ(three.buttonLeft(0), three.buttonLeft(1) - 1095 - 105);
    EXPECT_DOUBLE_EQ(three.buttonLeft(2), three.buttonLeft(1) + 1215 + 105);
    // Three buttons: tab order middle, right, left, after the default.
    EXPECT_EQ(three.tabOrderButton(0), 0);
    EXPECT_EQ(three.tabOrderButton(1), 1);
    EXPECT_EQ(three.tabOrderButton(2), 2);
}

TEST_F(MessageFormTest, SeveralLinesGrowTheWindowByTheLabelsGrowth) {
    FMessage one;
    lay(one, QStringLiteral("שורה"), 1);
    FMessage five;
    lay(five, QStringLiteral("א\r\nב\r\nג\r\nד\r\nה"), 1);
    EXPECT_GT(five.labelHeight(), one.labelHeight());
    EXPECT_DOUBLE_EQ(five.windowHeight() - 1890 * 1.05, std::max(0.0, five.labelHeight() - 285));
}

TEST_F(MessageFormTest, AButtonThatDoesNotCloseRaisesButtonClicked) {
    msgbox::setAnswerer({});
    FMessage form;
    form.ButtonText({QStringLiteral("עזרה"), QStringLiteral("אישור")});
    form.ButtonsUnload({false, true});
    QList<int> clicked;
    QObject::connect(&form, &FMessage::ButtonClicked, [&](int i) { clicked.append(i); });
    bool stillOpenAfterFirst = false;
    int selectedAfterFirst = -1;
    QTimer::singleShot(0, [&] {
        form.cmdButton(0)->click();
        stillOpenAfterFirst = form.isVisible();
        selectedAfterFirst = form.SelectedButton();
        form.cmdButton(1)->click();
    });
    QString prompt = QStringLiteral("x");
    form.ShowMessage(prompt);
    // The closing press raises no ButtonClicked; it is known from SelectedButton after ShowMessage
    // returns.
    EXPECT_EQ(clicked, QList<int>{0});
    EXPECT_TRUE(stillOpenAfterFirst);
    EXPECT_EQ(selectedAfterFirst, 0);
    EXPECT_EQ(form.SelectedButton(), 1);
}

TEST_F(MessageFormTest, TheFocusedButtonIsBoldInItsColour) {
    msgbox::setAnswerer({});
    FMessage form;
    form.ButtonText({QStringLiteral("כן"), QStringLiteral("לא"), QStringLiteral("ביטול")});
    form.ButtonsUnload({true, true, true});
    form.DefualtButton(1);
    QColor focused;
    // The starting values are the opposite of what is expected, so the test fails if the callback
    // never runs.
    bool bold = false, otherBold = true;
    QTimer::singleShot(0, [&] {
        focused = form.cmdButton(1)->BackColor();
        bold = form.cmdButton(1)->Font().bold();
        otherBold = form.cmdButton(0)->Font().bold();
        form.cmdButton(1)->click();
    });
    QString prompt = QStringLiteral("?");
    form.ShowMessage(prompt);
    EXPECT_EQ(form.SelectedButton(), 1);
    EXPECT_EQ(focused, QColor(192, 192, 255)) << "the middle of three is light blue";
    EXPECT_TRUE(bold);
    EXPECT_FALSE(otherBold);
}

} // namespace
} // namespace veltra
