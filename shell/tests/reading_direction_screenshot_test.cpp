// What a user of either interface meets, read in its direction: the main
// window with a menu open and the tree's pop-up, the find list, the
// program's message box and the fault window, in Hebrew and in English,
// each saved as a picture among the build's artefacts.

#include "tree_test_support.h"

#include "FMessage.h"
#include "frm_buffer.h"
#include "status_panel.h"

#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace veltra::testing {
namespace {

struct Direction {
    bool rtl;
    const char* name;
};

class ReadingDirection : public TreeTest, public ::testing::WithParamInterface<Direction> {
protected:
    void SetUp() override {
        TreeTest::SetUp();
        foundationState().sw_rtl = GetParam().rtl;
        foundationState().g_language = GetParam().rtl ? QStringLiteral("hebrew") : QStringLiteral("english");
        main->setRightToLeft(GetParam().rtl);
    }

    Qt::LayoutDirection direction() const { return GetParam().rtl ? Qt::RightToLeft : Qt::LeftToRight; }
    // Where a text starts, as the user sees it.
    Qt::Alignment readingSide() const { return GetParam().rtl ? Qt::AlignRight : Qt::AlignLeft; }

    static void save(QWidget* widget, const QString& what) {
        const QString folder = QString::fromLocal8Bit(qgetenv("VELTRA_BUILD_DIR")) + QStringLiteral("/artifacts");
        QDir().mkpath(folder);
        EXPECT_TRUE(widget->grab().save(folder + QLatin1Char('/') + what + QStringLiteral(".png")));
    }
    QString named(const char* what) const { return QString::fromLatin1(what) + QLatin1Char('_') + GetParam().name; }
};

TEST_P(ReadingDirection, MenusAndThePopUpOpenTowardTheReadingDirection) {
    main->show();
    QMenu* file = item("f_file")->menu();
    ASSERT_NE(file, nullptr);
    file->popup(main->mapToGlobal(QPoint(main->width() / 2, 40)));
    QApplication::processEvents();
    EXPECT_EQ(file->layoutDirection(), direction()) << "items start at the reading side, shortcuts at the other";
    save(main.get(), named("main_window"));
    save(file, named("file_menu"));
    file->hide();

    // A pop-up made after the window chose its direction follows it too.
    QMenu later;
    later.addAction(QStringLiteral("פריט"));
    // Opened where the pointer is, as a right click opens it.
    const QPoint pointer = main->mapToGlobal(QPoint(main->width() / 2, 200));
    QCursor::setPos(pointer);
    later.popup(pointer);
    QApplication::processEvents();
    EXPECT_EQ(later.layoutDirection(), direction());
    if (GetParam().rtl) {
        EXPECT_LE(later.geometry().right(), pointer.x()) << "it opens to the left of the pointer";
    } else {
        EXPECT_GE(later.geometry().left(), pointer.x());
    }
}

// The status bar's panels start at the reading side: right to left they
// stand against the right edge (each panel ordered for it by who fills it).
TEST_P(ReadingDirection, TheStatusPanelsStandAtTheReadingSide) {
    main->show();
    QApplication::processEvents();
    const QRect bar = main->StatusBar1->rect();
    if (GetParam().rtl) {
        EXPECT_GE(main->StatusBar1_Panels(7)->geometry().right(), bar.right() - 8);
    } else {
        EXPECT_LE(main->StatusBar1_Panels(1)->geometry().left(), bar.left() + 8);
    }
}

TEST_P(ReadingDirection, TheFindListAndTheBoxesStartAtTheReadingSide) {
    loadTree();
    tree->FindEntery->setText(QStringLiteral("1"));
    QApplication::processEvents();
    for (QLineEdit* box : {tree->FindEntery, tree->combo_knisot->lineEdit()})
        EXPECT_EQ(QStyle::visualAlignment(box->layoutDirection(), box->alignment()) & (Qt::AlignLeft | Qt::AlignRight),
                  readingSide())
            << box->objectName().toStdString();
    EXPECT_FALSE(tree->EntreyFound->isHidden());
    save(main.get(), named("find_list"));
}

TEST_P(ReadingDirection, TheMessageBoxFitsItsTextWithAMarginOnEachSide) {
    const QString prompts[] = {QStringLiteral("סיסמה שגויה, יש להקיש את הסיסמה שנית"),
                               QStringLiteral("The password is wrong, type it again")};
    for (const QString& text : prompts) {
        SCOPED_TRACE(text.toStdString());
        FMessage box;
        box.MessageTitle(QStringLiteral("סיסמה שגויה - כניסה למערכת"));
        box.ButtonText({QStringLiteral("אישור")});
        box.ButtonsUnload({true});
        box.MessageIcon(16);
        box.setPromptRightToLeft(GetParam().rtl);
        QString prompt = text;
        msgbox::setAnswerer([](const msgbox::Request&) { return int(msgbox::Ok); });
        box.ShowMessage(prompt);
        box.show();
        QApplication::processEvents();
        QLabel* label = box.lblMessage();
        const QRect r = label->geometry();
        EXPECT_GE(r.left(), 8);
        EXPECT_LE(r.right(), box.width() - 8) << "the text stays off the frame";
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(text), r.width()) << "the line does not wrap";
        EXPECT_GE(box.width(), QFontMetrics(QApplication::font()).horizontalAdvance(box.windowTitle()))
            << "the title is not cut";
        // A Hebrew prompt reads from the right whatever the interface.
        const bool rtlText = text.isRightToLeft() || GetParam().rtl;
        EXPECT_EQ(QStyle::visualAlignment(label->layoutDirection(), label->alignment()) & (Qt::AlignLeft | Qt::AlignRight),
                  rtlText ? Qt::AlignRight : Qt::AlignLeft);
        save(&box, named(text.isRightToLeft() ? "message_box_hebrew" : "message_box_english"));
    }
}

TEST_P(ReadingDirection, TheFaultWindowReadsEveryLineInTheInterfacesDirection) {
    frm_buffer window;
    window.r_buffer->setPlainText(QStringLiteral("VB-VeltraPlus שגיאה בתכנת\r\nVersion->1-0-0\r\nמספר השגיאה  :429"));
    window.show();
    QApplication::processEvents();
    for (QTextBlock block = window.r_buffer->document()->begin(); block.isValid(); block = block.next())
        EXPECT_EQ(block.textDirection(), direction()) << block.text().toStdString();
    EXPECT_EQ(window.layoutDirection(), direction());
    save(&window, named("fault_window"));
}

INSTANTIATE_TEST_SUITE_P(Interfaces, ReadingDirection,
                         ::testing::Values(Direction{true, "hebrew"}, Direction{false, "english"}),
                         [](const ::testing::TestParamInfo<Direction>& info) { return std::string(info.param.name); });

} // namespace
} // namespace veltra::testing
