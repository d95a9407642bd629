// The field pop-up's and the edit menu's commands: the clipboard items on
// the active control's whole text, attaching a document or folder to the
// field, opening the field's document, the find window, the dialler with
// the field's number, and the opening of a top menu clearing the message
// line.

#include "shell_test_support.h"

#include "frm_find.h"
#include "mdl_system.h"
#include "scansave.h"

#include "common_dialog/common_dialog.h"
#include "object_factory/object_factory.h"
#include "office/desktop_opener.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

namespace veltra::testing {
namespace {

// A screen with one plain text box as its field; the calls the commands
// make on it recorded.
class FieldScreen : public kelet {
public:
    // The screen is the box's Qt parent, so the box goes when the screen goes and needs no delete.
    QLineEdit* box = new QLineEdit(this);
    QStringList attached;
    QString number = QStringLiteral("03-5551234");
    // The override only notes the path and does not call the base class, so a test reads here
    // exactly what the command handed over and how often.
    void shaich_file(QString& path) override { attached << path; }
    QString get_phon_number() override { return number; }
};

// Stands in for the dialler component. Its fields are Qt properties and its method is invokable,
// so code that knows only a QObject can set and call them by name. It is used once a test
// registers it with the object factory under the dialler's class name.
class RecordingDialler : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString ModamNumber MEMBER ModamNumber)
    Q_PROPERTY(QString Text MEMBER Text)
public:
    QString ModamNumber;
    QString Text;
    // Shared by all instances, because the factory makes a new dialler for a request and the test
    // never holds that object. It also outlives a test, so a test clears it before reading it.
    static inline QStringList shown;
    // Joins both properties at the moment of the call, as in "COM2|03-5551234", so one string
    // shows that the port and the number were set before the window was asked for.
    Q_INVOKABLE void show_frm_dailer() { shown << ModamNumber + QLatin1Char('|') + Text; }
};

// Every test starts from the same state: one screen whose box has the focus and holds "typed
// text", a different text on the clipboard, and the paste item off. The commands take no target of
// their own and work on the active control, so the set-up stops at once if the box is not it.
class EditCommandsTest : public ShellTest {
protected:
    FieldScreen* screen = nullptr;
    QClipboard* clipboard = QApplication::clipboard();

    void SetUp() override {
        ShellTest::SetUp();
        main->show();
        screen = openScreen<FieldScreen>(yesRecord(1));
        screen->box->setText(QStringLiteral("typed text"));
        screen->box->setFocus();
        ASSERT_EQ(screen->ActiveControl(), screen->box);
        clipboard->setText(QStringLiteral("on the clipboard"));
        // Paste starts off so that a test which later finds it on knows a cut or copy switched it
        // on.
        item("f_paste")->setEnabled(false);
    }
    // The answerer, the opener and the factory entry are shared by the whole process, and the
    // tests' lambdas hold references to locals of a test body that has already returned. They are
    // dropped here so that the next test cannot call them. The dialler is unregistered even after
    // tests that never registered it.
    void TearDown() override {
        commondialog::setAnswerer({});
        desktop::setOpener({});
        ObjectFactory::unregisterClass(QStringLiteral("ModemCall.tipul_dailer"));
        ShellTest::TearDown();
    }
};

TEST_F(EditCommandsTest, ADisabledFieldTakesNoPasteOrCutCopyStillWorks) {
    screen->box->setEnabled(false);
    // The item is on, so it is the disabled box that refuses the paste and not the menu item's own
    // state.
    item("f_paste")->setEnabled(true);
    main->runCommand(QStringLiteral("f_paste"));
    EXPECT_EQ(screen->box->text(), QStringLiteral("typed text"));
    // Off again, so the checks below can tell the refused cut, which leaves it off, from the copy,
    // which turns it on.
    item("f_paste")->setEnabled(false);
    main->runCommand(QStringLiteral("f_cut"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("on the clipboard")) << "a disabled field gives nothing";
    EXPECT_EQ(screen->box->text(), QStringLiteral("typed text"));
    EXPECT_FALSE(item("f_paste")->isEnabled());

    // Copying changes nothing in the field, so a disabled one allows it. The whole text is taken
    // although nothing is selected.
    main->runCommand(QStringLiteral("f_copy"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("typed text"));
    EXPECT_TRUE(item("f_paste")->isEnabled());
}

TEST_F(EditCommandsTest, AnEnabledFieldsWholeTextIsCutPastedAndCleared) {
    // With the caret after the third letter an insertion would give "typon the clipboarded text".
    // The expected result is the clipboard's text alone.
    screen->box->setCursorPosition(3);
    item("f_paste")->setEnabled(true);
    item("f_paste")->trigger();
    EXPECT_EQ(screen->box->text(), QStringLiteral("on the clipboard")) << "replaced, not inserted at the caret";

    item("f_paste")->setEnabled(false);
    item("f_cut")->trigger();
    EXPECT_EQ(clipboard->text(), QStringLiteral("on the clipboard"));
    EXPECT_TRUE(screen->box->text().isEmpty());
    EXPECT_TRUE(item("f_paste")->isEnabled());

    screen->box->setText(QStringLiteral("more"));
    item("f_clear")->trigger();
    EXPECT_TRUE(screen->box->text().isEmpty());
}

TEST_F(EditCommandsTest, AnAttachedDocumentIsKeptRelativeToTheBaseFolder) {
    const QString base = folders.program() + QStringLiteral("docs/");
    stationSettings().g_belonging_path = base;
    // The answerers below hold this variable by reference, so a later change to it changes their
    // answer. An empty value makes the answer a cancelled dialog.
    QString chosen = base + QStringLiteral("orders/letter.pdf");
    commondialog::setAnswerer([&](const commondialog::Request& r) {
        commondialog::Answer a;
        a.accepted = !chosen.isEmpty();
        a.fileName = chosen;
        EXPECT_EQ(r.kind, commondialog::Kind::Open);
        return a;
    });
    item("f_shaich_file")->trigger();
    // The base folder, with its closing slash, is replaced by one backslash:
    // ".../docs/orders/letter.pdf" becomes "\orders/letter.pdf". The slash further in is left as
    // it is.
    EXPECT_EQ(screen->box->text(), QStringLiteral("\\orders/letter.pdf"));
    EXPECT_EQ(screen->attached, QStringList{QStringLiteral("\\orders/letter.pdf")});

    // A folder outside the base folder is kept whole.
    chosen = folders.temp() + QStringLiteral("scans");
    // The folder command has to ask with the folder kind of dialog and its own title, so it gets
    // an answerer with other checks.
    commondialog::setAnswerer([&](const commondialog::Request& r) {
        EXPECT_EQ(r.kind, commondialog::Kind::Folder);
        EXPECT_EQ(r.title, QStringLiteral("Veltra-Plus --> Tovrel HyperLink Folder"));
        commondialog::Answer a;
        a.accepted = !chosen.isEmpty();
        a.fileName = chosen;
        return a;
    });
    item("f_shaich_folder")->trigger();
    // The first entry is the document attached above. value(1) gives an empty string if the second
    // is missing, so a failure is reported rather than ending the run.
    EXPECT_EQ(screen->attached.value(1), chosen);

    // Cancelled: nothing changes.
    chosen.clear();
    screen->box->setText(QStringLiteral("kept"));
    item("f_shaich_folder")->trigger();
    EXPECT_EQ(screen->box->text(), QStringLiteral("kept"));
    // Still the two from before: a cancelled dialog must not reach the screen's shaich_file
    // either.
    EXPECT_EQ(screen->attached.size(), 2);
}

TEST_F(EditCommandsTest, TheFieldsDocumentOpensFromTheBaseFolder) {
    const QString base = folders.program() + QStringLiteral("docs/");
    stationSettings().g_belonging_path = base;
    QDir().mkpath(base);
    QFile file(base + QStringLiteral("letter.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QList<QUrl> opened;
    desktop::setOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    // The form in which attaching keeps a path. The leading backslash stands for the base folder,
    // so "\letter.pdf" has to open as the base folder followed by "letter.pdf".
    screen->box->setText(QStringLiteral("\\letter.pdf"));
    item("f_open_file")->trigger();
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(base + QStringLiteral("letter.pdf"))});
}

TEST_F(EditCommandsTest, AScannedDocumentGoesIntoTheFieldAsTheScannerNamesIt) {
    // A scanner program that saves a page into the file it is given.
    const QString program = folders.temp() + QStringLiteral("scanner");
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script walks through its arguments, and for one that begins with --output-file= it
    // strips that prefix and writes a line into the file named by the rest. Other arguments are
    // ignored, so the test does not depend on them.
    script.write("#!/bin/sh\nfor a in \"$@\"; do case \"$a\" in --output-file=*) echo page > \"${a#--output-file=}\";; "
                 "esac; done\n");
    script.close();
    // Without the owner's execute right the system would not start the script.
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    image_intake::scansave::setScannerProgram(program);
    // The scan is saved inside the base folder on purpose. The attach command would shorten such a
    // path to "\scan1.png", so the full path expected below shows that scanning does not.
    stationSettings().g_belonging_path = folders.temp();
    const QString saved = folders.temp() + QStringLiteral("scan1.png");
    commondialog::setAnswerer([&](const commondialog::Request&) {
        commondialog::Answer a;
        a.accepted = true;
        a.fileName = saved;
        return a;
    });
    item("f_scan")->trigger();
    // The scanner program is a setting of the whole process that TearDown does not touch, so it is
    // taken back here, before any check.
    image_intake::scansave::setScannerProgram(QString());
    EXPECT_EQ(screen->box->text(), saved) << "the full path, not made relative";
    EXPECT_EQ(screen->attached, QStringList{saved});
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(EditCommandsTest, WithoutTheScannerComponentTheUserIsToldInTheScanBox) {
    ObjectFactory::unregisterClass(QStringLiteral("ImageIntake.scansave"));
    item("f_scan")->trigger();
    // Registered again before the checks, because the ASSERT below can leave the test early and
    // later tests need the component.
    register_ImageIntake();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Scan Error..."));
    EXPECT_EQ(boxes[0].style, 64);
    EXPECT_TRUE(screen->attached.isEmpty());
}

TEST_F(EditCommandsTest, FindNextBeforeAnySearchOpensTheFindWindow) {
    bool shownModal = false;
    // The find window is modal, so trigger() does not return until it closes. The timer fires
    // inside the window's own event loop, looks at it there and rejects it; without the reject the
    // test would hang.
    QTimer::singleShot(0, [&] {
        frm_find* find = frm_find::loaded();
        shownModal = find && find->isVisible() && find->isModal();
        EXPECT_TRUE(sessionState().sw_frm_find_loaded);
        if (find)
            find->reject();
    });
    item("f_find_next")->trigger();
    EXPECT_TRUE(shownModal);
    // The window is unloaded by a deferred delete, which Qt does not carry out merely because the
    // modal loop ended. Sending those events now lets the flag be checked at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(sessionState().sw_frm_find_loaded) << "closing unloads it";
}

TEST_F(EditCommandsTest, TheDiallerGetsTheFieldsNumber) {
    RecordingDialler::shown.clear();
    ObjectFactory::registerClass(QStringLiteral("ModemCall.tipul_dailer"), [] { return new RecordingDialler; });
    stationSettings().g_com_num = QStringLiteral("COM2");
    item("f_dial")->trigger();
    EXPECT_EQ(RecordingDialler::shown, QStringList{QStringLiteral("COM2|03-5551234")});

    // Without a port the user is told and no dialler is called, so the list still holds the one
    // call made above. The single box also shows that the first dial raised none.
    stationSettings().g_com_num = QString();
    item("f_dial")->trigger();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("לא הוגדרה יציאת COM למודם "));
    EXPECT_EQ(RecordingDialler::shown.size(), 1);
}

TEST_F(EditCommandsTest, TheWindowItemsArrangeTheChildWindows) {
    kelet* second = openScreen(yesRecord(2));
    // The window area moves the frame around a screen, not the screen inside it, so the parent's
    // geometry is compared.
    const auto place = [](QWidget* w) { return w->parentWidget()->geometry(); };
    item("f_vertically")->trigger();
    EXPECT_EQ(place(screen).top(), place(second).top()) << "side by side";
    EXPECT_NE(place(screen).left(), place(second).left());
    item("f_horizontally")->trigger();
    EXPECT_EQ(place(screen).left(), place(second).left()) << "one above the other";
    EXPECT_NE(place(screen).top(), place(second).top());
    item("f_cascades")->trigger();
    EXPECT_NE(place(screen).topLeft(), place(second).topLeft());
    EXPECT_NE(place(screen).left(), place(second).left());

    // The arrange item asks how, in the general window.
    bool asked = false;
    // Runs while the arrange command is still waiting for its window. Hiding the window lets the
    // command, and so trigger(), return.
    QTimer::singleShot(0, [&] {
        QWidget* general = loadedForm(QStringLiteral("frm_general_window"));
        asked = general && general->isVisible();
        if (general)
            general->hide();
    });
    item("f_arrange")->trigger();
    EXPECT_TRUE(asked);
}

TEST_F(EditCommandsTest, OpeningATopMenuClearsTheMessageLine) {
    for (const char* menu : {"f_file", "f_data", "f_window", "f_help", "f_edit", "f_sadot"}) {
        // The line is filled anew for each menu, and the ASSERT makes sure it is, so that every
        // menu has to clear it by itself.
        display_hodaa(QStringLiteral("pleas_wait"), QStringLiteral("אקסל"));
        ASSERT_FALSE(main->Status_Msg_text->text().isEmpty());
        // Emitting the signal by hand runs what hangs on the opening of the menu without a pop-up
        // that would have to be closed.
        emit item(menu)->menu()->aboutToShow();
        EXPECT_TRUE(main->Status_Msg_text->text().isEmpty()) << menu;
    }
}

} // namespace
} // namespace veltra::testing

#include "edit_file_window_commands_test.moc"
