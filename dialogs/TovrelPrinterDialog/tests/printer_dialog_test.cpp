// The printer dialog as the client drives it: created by its identifier,
// preset (printer, highest page, range), shown, worked through its printer
// list, range options and boxes and its Print and Cancel buttons, and read
// back. File printers of the printer registry stand for the machine's.

#include "PrinterDialogClass.h"
#include "PrinterModule.h"
#include "frmPrintDialog.h"

#include "object_factory/object_factory.h"
#include "print/printer_registry.h"
#include "testing/interface_language.h"
#include "message_box/message_box.h"
#include "testing/test_support.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace veltra::tovrel_printer_dialog {
namespace {

// Runs each test with three file printers, "Label" being the default. The choice and the window
// are shared by the whole process, so a test has to create its own dialog object to get the
// defaults back, and has to end a window it has loaded.
class PrinterDialog : public ::testing::Test {
protected:
    // The registry lists these as HP Office, Label and pdf, so pdf has the key "Printer3" in the
    // window.
    testing::FilePrinters printers{{"pdf", "HP Office", "Label"}};

    void SetUp() override {
        // The printers above are built before SetUp runs, so "Label" already exists when it is
        // made the default.
        ASSERT_TRUE(print::setDefaultPrinter(QStringLiteral("Label")));
        // Runs before each test, so the factory meets the same name repeatedly.
        register_TovrelPrinterDialog();
    }
    void TearDown() override { print::setDefaultPrinter(QString()); }

    // The caller owns the object and sees it only as a QObject, so the tests reach its members by
    // name through Qt's meta-object system, as a client does.
    static std::unique_ptr<QObject> made() {
        return std::unique_ptr<QObject>(ObjectFactory::create(QStringLiteral("TovrelPrinterDialog.PrinterDialogClass")));
    }

    // The client's preset: Max, FromPage, ToPage in that order.
    static std::unique_ptr<QObject> preset(int max, int from, int to) {
        std::unique_ptr<QObject> dialog = made();
        // Set first because ToPage is cut to it: with Max still 1, a ToPage of 4 would be stored
        // as 1.
        dialog->setProperty("Max", max);
        dialog->setProperty("FromPage", from);
        dialog->setProperty("ToPage", to);
        return dialog;
    }

    // ShowPrinter's answer; work runs in the shown window and ends it.
    static bool show(QObject* dialog, const std::function<void(frmPrintDialog*)>& work) {
        bool shown = false;
        // Has to be set up before ShowPrinter is called, because that call does not return until
        // the window has ended; the work runs while it is open.
        testing::onNextModalDialog([&](QDialog* shownDialog) {
            auto* window = qobject_cast<frmPrintDialog*>(shownDialog);
            if (!window) {
                // A dialog of another type is closed at once and shown stays false, so the check
                // below reports it and the run does not hang.
                shownDialog->close();
                return;
            }
            shown = true;
            work(window);
            // Work that leaves the window open, or returns early from a failed ASSERT, would keep
            // ShowPrinter waiting forever. The failure is recorded and the window ended by force.
            if (window->isVisible()) {
                ADD_FAILURE() << "the window stayed open";
                window->done(0);
            }
        });
        // Starts as true, so a test that expects False also notices an answer that was never
        // written.
        bool answer = true;
        // Calling by name works only while ShowPrinter stays invokable through the meta-object.
        EXPECT_TRUE(QMetaObject::invokeMethod(dialog, "ShowPrinter", Q_RETURN_ARG(bool, answer)));
        EXPECT_TRUE(shown);
        // The next show then builds a new window, which reads its preset in its constructor.
        EXPECT_EQ(PrinterModule::form().loaded(), nullptr) << "closed is unloaded";
        return answer;
    }

    // A misspelt member name gives 0 here and no error, since an invalid QVariant converts to 0.
    static int number(QObject* dialog, const char* member) { return dialog->property(member).toInt(); }
};

// Aims 4 pixels from the left edge at half height, a point that works for the narrow radio buttons
// without text as well as for the push buttons.
void click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, control->height() / 2)); }

// What the user types over the box's whole text.
void typeOver(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    // Delete empties the box first, so typing an empty text still leaves it blank.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// A paste over the box's whole text.
void pasteOver(QLineEdit* box, const QString& text) {
    box->selectAll();
    // Replaces the selection in one change, which the copies box needs. Typed over, "00" would end
    // as "100": the Delete leaves a blank, the handler fills in "1", and the two keys follow it.
    box->insert(text);
}

TEST_F(PrinterDialog, ThePageRangeIsSetUpFromThePreset) {
    // Each row gives the preset, then the option's index, the text in the box and the two locks. 6
    // to 4 of 10 runs backwards and so expects All with "1-10"; 3 to 3 shows as "3" and not "3-3".
    const struct {
        int max, from, to;
        int option;
        const char* range;
        bool pagesAvailable, boxLocked;
    } cases[] = {
        {1, 1, 1, 0, "1", false, true},      {5, 1, 1, 0, "1-5", true, true},   {10, 2, 4, 1, "2-4", true, false},
        {10, 3, 3, 1, "3", true, false},     {10, 6, 4, 0, "1-10", true, true},
    };
    // A new object for each row resets the shared choice, so no row sees the pages of the one
    // before.
    for (const auto& c : cases) {
        const std::unique_ptr<QObject> dialog = preset(c.max, c.from, c.to);
        const bool printed = show(dialog.get(), [&](frmPrintDialog* window) {
            const QString label = QStringLiteral("%1,%2,%3").arg(c.max).arg(c.from).arg(c.to);
            EXPECT_TRUE(window->optPageRanges[c.option]->isChecked()) << label.toStdString();
            // With two buttons, 1 minus the index is the other one.
            EXPECT_FALSE(window->optPageRanges[1 - c.option]->isChecked()) << label.toStdString();
            EXPECT_EQ(window->txtPages->text(), QString::fromLatin1(c.range)) << label.toStdString();
            EXPECT_EQ(window->optPageRanges[1]->isEnabled(), c.pagesAvailable) << label.toStdString();
            EXPECT_EQ(window->txtPages->isEnabled(), !c.boxLocked) << label.toStdString();
            EXPECT_EQ(window->txtPages->isReadOnly(), c.boxLocked) << label.toStdString();
            EXPECT_EQ(window->lblAll->text(), QStringLiteral("All"));
            EXPECT_EQ(window->lblPages->text(), QStringLiteral("Pages:"));
            click(window->CancelButton);
        });
        EXPECT_FALSE(printed);
    }
}

TEST_F(PrinterDialog, TheWindowsTexts) {
    const std::unique_ptr<QObject> dialog = made();
    show(dialog.get(), [](frmPrintDialog* window) {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Print"));
        EXPECT_EQ(window->FrmPrinters->title(), QStringLiteral("Select Printer"));
        EXPECT_EQ(window->frPageRange->title(), QStringLiteral("Page Range"));
        EXPECT_EQ(window->lblPageRangeText->text(),
                  QStringLiteral("Enter either a single page number or a single page range. For Example, 5-12"));
        EXPECT_TRUE(window->lblPageRangeText->wordWrap());
        // The capital O is the constructor's own wording. The English catalogue in the next test
        // spells it with a small o, so the two tests tell the sources of the text apart.
        EXPECT_EQ(window->lblNumCopies->text(), QStringLiteral("Number Of copies:"));
        EXPECT_EQ(window->txtNumCopies->text(), QStringLiteral("1"));
        EXPECT_EQ(window->OKButton->text(), QStringLiteral("Print"));
        EXPECT_EQ(window->CancelButton->text(), QStringLiteral("Cancel"));
        window->close();
    });
}

// In the Hebrew interface every label and button comes from the catalogue
// in Hebrew; in the English one they are the catalogue's English.
TEST_F(PrinterDialog, TheTextsInTheInterfaceLanguage) {
    // The texts stand in the order in which the window's are gathered below, from the title to the
    // Cancel button.
    const struct {
        const char* language;
        QStringList texts;
    } cases[] = {
        {"hebrew", {"הדפסה", "בחירת מדפסת", "טווח דפים", "הכל", "דפים:", "מספר עותקים:", "הדפסה", "ביטול"}},
        {"english", {"Print", "Select Printer", "Page Range", "All", "Pages:", "Number of copies:", "Print", "Cancel"}},
    };
    for (const auto& c : cases) {
        // Has to be in force while the window is shown, because the captions are read in its
        // constructor, which runs inside that call.
        const veltra::testing::InterfaceLanguage language(QString::fromLatin1(c.language));
        const std::unique_ptr<QObject> dialog = made();
        show(dialog.get(), [&](frmPrintDialog* window) {
            EXPECT_EQ((QStringList{window->windowTitle(), window->FrmPrinters->title(), window->frPageRange->title(),
                                   window->lblAll->text(), window->lblPages->text(), window->lblNumCopies->text(),
                                   window->OKButton->text(), window->CancelButton->text()}),
                      c.texts)
                << c.language;
            // The whole window is handed over here, not just the eight texts compared above; an
            // empty list means that no caption of the other language was found.
            const QStringList wrong = QLatin1String(c.language) == QLatin1String("hebrew")
                                          ? veltra::testing::latinCaptions(*window)
                                          : veltra::testing::hebrewCaptions(*window);
            EXPECT_EQ(wrong, QStringList()) << c.language;
            window->close();
        });
    }
}

TEST_F(PrinterDialog, TheTypedRangeIsReadIntoPagesAfterPrintAndAfterCancel) {
    // The preset of 2 to 5 makes pages that were left alone visible: "1-2-3" keeps 2 and 5. "2-40"
    // ends beyond page 10 and "a-b" holds no numbers, so both give 1 to 10, while "5" of 3 pages
    // gives 1 to 3.
    const struct {
        int max;
        const char* typed;
        int from, to;
    } cases[] = {
        {3, "5", 1, 3},     {10, "2-4", 2, 4}, {10, "2-40", 1, 10},  {10, "a-b", 1, 10}, {10, "", 1, 10},
        {10, "7", 7, 7},    {10, "1-2-3", 2, 5},
    };
    // Both endings expect the same pages, because the range is read after either button; only the
    // answer differs.
    for (const bool print : {true, false}) {
        for (const auto& c : cases) {
            const std::unique_ptr<QObject> dialog = preset(c.max, 2, 5);
            const bool printed = show(dialog.get(), [&](frmPrintDialog* window) {
                // The preset already opens on Pages, also with Max 3, where ToPage is cut to 3.
                if (!window->optPageRanges[1]->isChecked())
                    click(window->optPageRanges[1]);
                // A failure here leaves only this function; show then ends the window that is
                // still open.
                ASSERT_TRUE(window->optPageRanges[1]->isChecked());
                typeOver(window->txtPages, QString::fromLatin1(c.typed));
                // The box keeps the raw text, "2-40" included, since the pages are corrected only
                // after the window has ended.
                EXPECT_EQ(window->txtPages->text(), QString::fromLatin1(c.typed));
                click(print ? window->OKButton : window->CancelButton);
            });
            const std::string label = std::to_string(c.max) + " \"" + c.typed + (print ? "\" printed" : "\" cancelled");
            EXPECT_EQ(printed, print) << label;
            EXPECT_EQ(number(dialog.get(), "FromPage"), c.from) << label;
            EXPECT_EQ(number(dialog.get(), "ToPage"), c.to) << label;
        }
    }
}

TEST_F(PrinterDialog, ARangeOrCountThatPrintsNothingIsRefusedAndTheWindowStays) {
    QStringList boxes;
    // Answers each message box at once and keeps its text, so no second modal window waits for a
    // click inside the first.
    msgbox::setAnswerer([&](const msgbox::Request& r) {
        boxes << r.text;
        return int(msgbox::Ok);
    });
    const QString rangeForm = QStringLiteral("Enter either a single page number or a single page range. For Example, 5-12");
    // Reading after Cancel does not repeat the window's check, so "8-3" comes back as 8 and 3, and
    // "0" as 0 and 0. Where no pages are typed, All stays chosen and gives 1 to 10, and only the
    // copies are refused.
    const struct {
        const char* pages;  // typed with Pages: chosen; none: All
        const char* copies;
        const char* told;
        int from, to; // read after the Cancel that follows
    } cases[] = {
        {"8-3", "1", "range", 8, 3},
        {"0", "1", "range", 0, 0},
        {"0-2", "1", "range", 0, 2},
        {nullptr, "00", "copies", 1, 10},
        {"2-4", "-3", "copies", 2, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pages ? c.pages : c.copies);
        boxes.clear();
        const std::unique_ptr<QObject> dialog = preset(10, 1, 1);
        const bool printed = show(dialog.get(), [&](frmPrintDialog* window) {
            if (c.pages) {
                // The preset of 1 to 1 opens on All with the box disabled, so Pages has to be
                // chosen before anything can be typed.
                click(window->optPageRanges[1]);
                typeOver(window->txtPages, QString::fromLatin1(c.pages));
            }
            // Pasted and not typed, so that "00" and "-3" reach the handler whole.
            pasteOver(window->txtNumCopies, QString::fromLatin1(c.copies));
            click(window->OKButton);
            EXPECT_TRUE(window->isVisible()) << "the window stays open";
            // Stops before boxes[0] is read from an empty list.
            ASSERT_EQ(boxes.size(), 1);
            if (QByteArray(c.told) == "range")
                EXPECT_EQ(boxes[0], rangeForm);
            else
                EXPECT_EQ(boxes[0], QStringLiteral("Enter a number of copies from 1 to 999."));
            // A refused Print does not end the window, so this click is what lets ShowPrinter
            // return.
            click(window->CancelButton);
        });
        EXPECT_FALSE(printed);
        EXPECT_EQ(number(dialog.get(), "FromPage"), c.from);
        EXPECT_EQ(number(dialog.get(), "ToPage"), c.to);
    }
    // Mended, the same window prints.
    boxes.clear();
    const std::unique_ptr<QObject> dialog = preset(10, 1, 1);
    EXPECT_TRUE(show(dialog.get(), [&](frmPrintDialog* window) {
        click(window->optPageRanges[1]);
        // The first Print is refused with one message and the second goes through, so exactly one
        // box is expected after the window has ended.
        typeOver(window->txtPages, QStringLiteral("8-3"));
        click(window->OKButton);
        typeOver(window->txtPages, QStringLiteral("3-8"));
        click(window->OKButton);
    }));
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(number(dialog.get(), "FromPage"), 3);
    EXPECT_EQ(number(dialog.get(), "ToPage"), 8);
    // The answerer refers to the local list of texts, so it is taken away before that list goes
    // out of scope.
    msgbox::setAnswerer({});
}

TEST_F(PrinterDialog, AllPutsEveryPageBackAndLocksTheBox) {
    // Opens on Pages with "2-5", so the box takes typing without a click on the option first.
    const std::unique_ptr<QObject> dialog = preset(10, 2, 5);
    EXPECT_TRUE(show(dialog.get(), [](frmPrintDialog* window) {
        typeOver(window->txtPages, QStringLiteral("4"));
        click(window->optPageRanges[0]);
        // The typed 4 is gone: All replaces the text with the whole range and does not merely lock
        // the box.
        EXPECT_EQ(window->txtPages->text(), QStringLiteral("1-10"));
        EXPECT_FALSE(window->txtPages->isEnabled());
        // A blank box gets every page when Pages: is chosen again.
        click(window->optPageRanges[1]);
        EXPECT_TRUE(window->txtPages->isEnabled());
        typeOver(window->txtPages, QStringLiteral(" "));
        // This click already turns the blank into "1-10", and choosing Pages afterwards keeps that
        // text.
        click(window->optPageRanges[0]);
        click(window->optPageRanges[1]);
        EXPECT_EQ(window->txtPages->text(), QStringLiteral("1-10"));
        click(window->OKButton);
    }));
    EXPECT_EQ(number(dialog.get(), "FromPage"), 1);
    EXPECT_EQ(number(dialog.get(), "ToPage"), 10);
}

TEST_F(PrinterDialog, TheCopiesBoxTakesWholeNumbersOnly) {
    // "abc" holds no number and "40000" is more than CInt takes, so both end as 999; a blank and
    // "0" end as 1.
    const struct {
        const char* pasted;
        const char* shown;
        int copies;
    } cases[] = {
        {"abc", "999", 999}, {"", "1", 1}, {"0", "1", 1}, {"40000", "999", 999}, {"3", "3", 3},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<QObject> dialog = made();
        EXPECT_TRUE(show(dialog.get(), [&](frmPrintDialog* window) {
            // A 7 goes in first, so that each paste after it is a real change and a value that was
            // not stored would come back as 7.
            pasteOver(window->txtNumCopies, QStringLiteral("7"));
            pasteOver(window->txtNumCopies, QString::fromLatin1(c.pasted));
            EXPECT_EQ(window->txtNumCopies->text(), QString::fromLatin1(c.shown)) << c.pasted;
            click(window->OKButton);
        }));
        EXPECT_EQ(number(dialog.get(), "Copies"), c.copies) << c.pasted;
    }

    // The up-down steps from the box's number.
    const std::unique_ptr<QObject> dialog = made();
    // This loads the window and writes 4 into its box; the show below uses that same window.
    dialog->setProperty("Copies", 4);
    show(dialog.get(), [](frmPrintDialog* window) {
        EXPECT_EQ(window->txtNumCopies->text(), QStringLiteral("4"));
        // Up, up and down go from 4 through 5 and 6 back to 5, each step starting from the number
        // the one before has stored.
        click(window->udUp);
        click(window->udUp);
        click(window->udDown);
        EXPECT_EQ(window->txtNumCopies->text(), QStringLiteral("5"));
        click(window->OKButton);
    });
    EXPECT_EQ(number(dialog.get(), "Copies"), 5);
}

TEST_F(PrinterDialog, TheMembersStoreTheirValues) {
    const std::unique_ptr<QObject> dialog = made();
    dialog->setProperty("Max", 0);
    EXPECT_EQ(number(dialog.get(), "Max"), 1);
    dialog->setProperty("ToPage", 10);
    EXPECT_EQ(number(dialog.get(), "ToPage"), 1) << "cut to the highest page, still 1";
    // Raising Max does not bring back the 10 that was cut, so ToPage is set again.
    dialog->setProperty("Max", 5);
    dialog->setProperty("ToPage", 10);
    EXPECT_EQ(number(dialog.get(), "ToPage"), 5);
    dialog->setProperty("ToPage", 0);
    EXPECT_EQ(number(dialog.get(), "ToPage"), 1);
    dialog->setProperty("FromPage", 0);
    EXPECT_EQ(number(dialog.get(), "FromPage"), 1);

    // Proves that Max, ToPage and FromPage were set without loading the window, so the load
    // checked next comes from Copies alone.
    EXPECT_EQ(PrinterModule::form().loaded(), nullptr);
    dialog->setProperty("Copies", 0);
    EXPECT_EQ(number(dialog.get(), "Copies"), 1);
    ASSERT_NE(PrinterModule::form().loaded(), nullptr) << "the copies load the window";
    EXPECT_EQ(PrinterModule::form().loaded()->txtNumCopies->text(), QStringLiteral("1"));
    // Showing and cancelling unloads the window that Copies has loaded; left loaded, it would
    // carry this test's state into the next one.
    show(dialog.get(), [](frmPrintDialog* window) { click(window->CancelButton); });
}

TEST_F(PrinterDialog, TheRegistrysPrintersWithTheDefaultMarked) {
    {
        const std::unique_ptr<QObject> dialog = made();
        EXPECT_EQ(dialog->property("PrinterName").toString(), QStringLiteral("Label")) << "the default printer";
        // Differs from the printer's name only in case and must still select it.
        dialog->setProperty("PrinterName", QStringLiteral("LABEL"));
        EXPECT_FALSE(show(dialog.get(), [](frmPrintDialog* window) {
            QStringList keys, names, images;
            for (int row = 0; row < window->lstPrinters->count(); ++row) {
                const QListWidgetItem* item = window->lstPrinters->item(row);
                keys << item->data(frmPrintDialog::KeyRole).toString();
                names << item->text();
                images << item->data(frmPrintDialog::ImageRole).toString();
            }
            // Keys are numbered from 1 in the registry's order, so row 0 is "Printer1".
            EXPECT_EQ(keys, (QStringList{"Printer1", "Printer2", "Printer3"}));
            EXPECT_EQ(names, (QStringList{"HP Office", "Label", "pdf"}));
            EXPECT_EQ(images, (QStringList{"NormalPrinter", "DefaultPrinter", "NormalPrinter"}));
            ASSERT_NE(window->lstPrinters->currentItem(), nullptr);
            EXPECT_EQ(window->lstPrinters->currentItem()->text(), QStringLiteral("Label"));
            EXPECT_TRUE(window->lstPrinters->currentItem()->isSelected());
            // Ends the window without either button; the flag cleared at load is what gives False.
            window->close();
        })) << "the close box";
    }
    {
        // A preset that is no printer here shows the default chosen.
        const std::unique_ptr<QObject> dialog = made();
        dialog->setProperty("PrinterName", QStringLiteral("Missing"));
        EXPECT_TRUE(show(dialog.get(), [](frmPrintDialog* window) {
            ASSERT_NE(window->lstPrinters->currentItem(), nullptr);
            EXPECT_EQ(window->lstPrinters->currentItem()->text(), QStringLiteral("Label"));
            click(window->OKButton);
        }));
        // The default was not only selected but also written into the choice, replacing "Missing".
        EXPECT_EQ(dialog->property("PrinterName").toString(), QStringLiteral("Label"));
    }
    {
        // A printer clicked is the printer, also when cancelled.
        const std::unique_ptr<QObject> dialog = made();
        EXPECT_FALSE(show(dialog.get(), [](frmPrintDialog* window) {
            QListWidgetItem* pdf = window->itemOfKey(QStringLiteral("Printer3"));
            ASSERT_NE(pdf, nullptr);
            // An item view takes its mouse events on the viewport, and visualItemRect is given in
            // the viewport's coordinates.
            QTest::mouseClick(window->lstPrinters->viewport(), Qt::LeftButton, {},
                              window->lstPrinters->visualItemRect(pdf).center());
            EXPECT_EQ(window->lstPrinters->currentItem(), pdf);
            click(window->CancelButton);
        }));
        EXPECT_EQ(dialog->property("PrinterName").toString(), QStringLiteral("pdf"));
    }
    // A new object starts from the defaults again.
    const std::unique_ptr<QObject> dialog = made();
    // The object before this one left "pdf" in the shared choice, so these defaults show that
    // construction resets it.
    EXPECT_EQ(number(dialog.get(), "Copies"), 1);
    EXPECT_EQ(number(dialog.get(), "FromPage"), 1);
    EXPECT_EQ(number(dialog.get(), "ToPage"), 1);
    EXPECT_EQ(number(dialog.get(), "Max"), 1);
    EXPECT_EQ(dialog->property("PrinterName").toString(), QStringLiteral("Label"));
}

TEST_F(PrinterDialog, WithNoDefaultPrinterAPresetThatIsNoPrinterSelectsNothing) {
    print::setDefaultPrinter(QString());
    const testing::FilePrinters none{{}};
    // The test rests on this: with a default among the printers, that one would be selected
    // instead of nothing.
    ASSERT_EQ(print::defaultPrinter(), QString());
    const std::unique_ptr<QObject> dialog = made();
    dialog->setProperty("PrinterName", QStringLiteral("Missing"));
    EXPECT_TRUE(show(dialog.get(), [](frmPrintDialog* window) {
        EXPECT_EQ(window->lstPrinters->currentItem(), nullptr);
        // Print goes through with no printer selected, since the window checks only the pages and
        // the copies.
        click(window->OKButton);
    }));
    // With no default to fall back on, the filling of the list leaves the preset name as it was.
    EXPECT_EQ(dialog->property("PrinterName").toString(), QStringLiteral("Missing"));
}

} // namespace
} // namespace veltra::tovrel_printer_dialog
