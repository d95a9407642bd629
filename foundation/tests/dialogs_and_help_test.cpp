/*
 * Covers the file and folder choosers, the context help popup and the removal of an end marker
 * from rich text. In place of the dialogs an answerer is installed, which records the request in
 * asked and returns a fixed answer, so a test can compare both the result and what was requested.
 * The help test writes a topic file below the program folder, puts numbers on widgets and looks
 * for the popup among the top-level windows.
 */
#include "DialogModule.h"
#include "common_dialog/common_dialog.h"
#include "foundation_test_support.h"
#include "mdl_help.h"
#include "mdl_rtf_txt.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace veltra;
using veltra::testing::FoundationTest;

namespace {

class DialogsAndHelp : public FoundationTest {
protected:
    QList<commondialog::Request> asked;
    void answerDialogs(const commondialog::Answer& answer) {
        // The answer is captured by value because callers pass temporaries that are gone when a
        // dialog is requested. The lambda also holds this, so it may be called only while the
        // fixture lives.
        commondialog::setAnswerer([this, answer](const commondialog::Request& r) {
            asked.append(r);
            return answer;
        });
    }
    static QLabel* helpPopup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("help_context_popup") && w->isVisible())
                return qobject_cast<QLabel*>(w);
        return nullptr;
    }
    static void closeHelpPopups() {
        // Closing hides the popup, so the next search passes over it and the loop ends. Deletions
        // that were only queued are then carried out here, since no event loop is running to do
        // it.
        while (QLabel* p = helpPopup())
            p->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(DialogsAndHelp, FileToAttachIsChosenInTheOpenDialog) {
    QWidget owner;
    // The blanks around the path are deliberate: the result must come back trimmed.
    answerDialogs({true, QStringLiteral("  /home/user/plan.doc "), QColor()});
    EXPECT_EQ(getFileNameToAttach(&owner).toString(), QStringLiteral("/home/user/plan.doc"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].kind, commondialog::Kind::Open);
    EXPECT_EQ(asked[0].title, QStringLiteral("Veltra-Plus --> Tovrel HyperLink File"));
    EXPECT_EQ(asked[0].filter, QStringLiteral("All Files (*.*)|*.*"));
    EXPECT_EQ(asked[0].initialPath, QDir::homePath());

    answerDialogs({});
    EXPECT_EQ(getFileNameToAttach(&owner).toString(), QString());
}

TEST_F(DialogsAndHelp, FolderIsChosenInTheFolderDialog) {
    QWidget owner;
    answerDialogs({true, folders.temp(), QColor()});
    EXPECT_EQ(BrowseForFolder(&owner, QStringLiteral("Veltra-Plus --> Tovrel HyperLink Folder")), folders.temp());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].kind, commondialog::Kind::Folder);
    EXPECT_EQ(asked[0].title, QStringLiteral("Veltra-Plus --> Tovrel HyperLink Folder"));

    answerDialogs({});
    EXPECT_EQ(BrowseForFolder(&owner, QStringLiteral("x")), QString());
}

TEST_F(DialogsAndHelp, ContextHelpShowsTheTopicOfTheActiveControl) {
    QDir().mkpath(folders.program() + "help_duv/help");
    // A topic is a section headed by its number. Topic 910 has markup, so its popup is searched
    // for the words, while the plain topic 77 can be compared whole.
    writeText(folders.program() + "help_duv/help/RODEDUZ_E2Z.HLP",
              QStringLiteral("[910]\r\ntext=<b>מספר שאילתה</b> של הדוח\r\n[77]\r\ntext=Window help\r\n"));
    QWidget window;
    window.setObjectName(QStringLiteral("frm_formula_editor"));
    auto* layout = new QVBoxLayout(&window);
    auto* container = new QWidget;
    auto* box = new QLineEdit(container);
    auto* plain = new QLineEdit;
    layout->addWidget(container);
    layout->addWidget(plain);
    window.show();
    window.activateWindow();
    // A widget gets the application's focus only in an active window; without this wait
    // focusWidget could still be null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // The container carries the number, as the designer's events set it.
    container->setProperty(kHelpContextIdProperty, 910);
    box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_TRUE(show_help_context());
    QLabel* popup = helpPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->text().contains(QStringLiteral("מספר שאילתה")));
    closeHelpPopups();

    // No number on the control: the window's.
    window.setProperty(kHelpContextIdProperty, 77);
    plain->setFocus();
    EXPECT_TRUE(show_help_context());
    ASSERT_NE(helpPopup(), nullptr);
    EXPECT_EQ(helpPopup()->text(), QStringLiteral("Window help"));
    closeHelpPopups();

    // Numbers outside 1 to 32766, none at all, or a number without a topic.
    for (int id : {32767, 40000, -5, 0, 12}) {
        // Focus is still on plain, which has no number, so the window's property decides. 12 lies
        // within the range but has no section in the file.
        window.setProperty(kHelpContextIdProperty, id);
        EXPECT_FALSE(show_help_context()) << id;
        EXPECT_EQ(helpPopup(), nullptr) << id;
    }
}

TEST_F(DialogsAndHelp, RichTextEndMarkerIsRemovedOnce) {
    // The mapping is asserted first, so a different code page shows up here and not as a puzzling
    // mismatch below.
    const QChar marker = codepage::fromCode(0xC7);
    ASSERT_EQ(marker, QChar(0x05B7));
    const struct {
        QString in;
        bool found;
        QString out;
    } cases[] = {
        {QStringLiteral("{\\rtf1 x}") + marker, true, QStringLiteral("{\\rtf1 x}")},
        {QStringLiteral("ab") + marker + marker, true, QStringLiteral("ab") + marker},
        {marker + QStringLiteral("ab"), false, marker + QStringLiteral("ab")},
        {QString(), false, QString()},
    };
    for (const auto& c : cases) {
        QString text = c.in;
        EXPECT_EQ(sw_sof_rtf_str(text), c.found);
        EXPECT_EQ(text, c.out);
    }
}

} // namespace
