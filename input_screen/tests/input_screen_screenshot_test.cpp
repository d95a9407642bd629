// One input screen as the host opens it, in the grid view and in the form
// view, in the Hebrew right-to-left interface and the English left-to-right
// one; each picture is saved under the build folder's artefacts.

#include "kelet_test_support.h"

#include "VlpTextBox.h"
#include "control_place.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "geometry/twips.h"
#include "inner_parts.h"
#include "session_state.h"

#include <QDir>
#include <QSet>
#include <QTest>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>

namespace veltra {
namespace {

using testing::FieldDef;
using testing::FixedLine;

class InputScreenScreenshotTest : public testing::ShellTest {
protected:
    kelet* screen = nullptr;

    void open(bool rtl) {
        foundationState().sw_rtl = rtl;
        foundationState().g_screen_width = 800;
        foundationState().g_screen_height = 600;
        main->setRightToLeft(rtl);
        main->resize(1000, 600);
        main->show();
        const QString line = FixedLine(700)
                                 .at(1, " 5000")
                                 .at(16, "12000")
                                 .at(26, "both ")
                                 .at(31, "2")
                                 .at(79, rtl ? QStringLiteral("הזמנות") : QStringLiteral("Orders"))
                                 .text();
        session->tipul_open_win(QStringLiteral("W_ORDERS"), line);
        screen = qobject_cast<kelet*>(main->ActiveForm());
        ASSERT_NE(screen, nullptr);
        auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
        frame->setGeometry(0, 0, twips::toPixels(12000), twips::toPixels(5000));

        const QStringList captions = rtl ? QStringList{"לקוח", "שם לקוח", "עיר", "תאריך הזמנה"}
                                         : QStringList{"Customer", "Customer name", "City", "Order date"};
        make(QStringLiteral("BOF"), QStringLiteral("2"));
        int n = 0;
        for (const QString& c : captions) {
            FieldDef f;
            f.teur = c;
            f.len = QStringLiteral("   20");
            f.rahav = QStringLiteral("   15"); // characters
            ++n;
            // The name and the city are Hebrew text fields: they read from
            // the right by their type.
            if (rtl && (n == 2 || n == 3))
                f.type = QStringLiteral("384");
            make(QStringLiteral("fld_%1").arg(n), f.line());
        }
        make(QStringLiteral("EOF"), QString());
        const QStringList row = rtl ? QStringList{"1001", "משה כהן", "חיפה", "14/12/2026"}
                                    : QStringList{"1001", "Moshe Cohen", "Haifa", "14/12/2026"};
        screen->flex->setRows(3);
        for (int c = 1; c <= row.size(); ++c) {
            screen->flex->setTextMatrix(1, c, row[c - 1]);
            screen->flex->setTextMatrix(2, c, row[c - 1]);
        }
        QApplication::processEvents();
    }
    void make(const QString& obj, const QString& data) {
        QString op = QStringLiteral("MAKE_FLD"), o = obj, num, d = data;
        screen->nihul_masach(op, o, num, d);
    }

    // Saves the main window's picture; true when it shows more than one
    // colour.
    bool save(const char* name) {
        // The row the screen opened waits for the host's answer with the
        // main window frozen; the host answers before the picture.
        hostAnswers();
        EXPECT_TRUE(main->updatesEnabled());
        const QString folder = QString::fromLocal8Bit(qgetenv("VELTRA_BUILD_DIR")) + QStringLiteral("/artifacts");
        QDir().mkpath(folder);
        const QImage picture = main->grab().toImage();
        EXPECT_TRUE(picture.save(folder + QLatin1Char('/') + QString::fromLatin1(name)));
        // The grid's own picture shows its texts, not one blank colour.
        if (screen->flex->isVisible()) {
            const QImage grid = screen->flex->grab().toImage();
            QSet<QRgb> colours;
            for (int y = 0; y < grid.height(); y += 3)
                for (int x = 0; x < grid.width(); x += 3)
                    colours.insert(grid.pixel(x, y));
            EXPECT_GT(colours.size(), 2) << name;
        }
        const QRgb first = picture.pixel(0, 0);
        for (int y = 0; y < picture.height(); y += 7)
            for (int x = 0; x < picture.width(); x += 7)
                if (picture.pixel(x, y) != first)
                    return true;
        return false;
    }

    // The host answers the row the screen opened, as before a picture.
    void hostAnswers() {
        QString op = QStringLiteral("CONTINUE"), obj, num, data;
        session->nihul_windows(op, obj, num, data);
        QApplication::processEvents();
    }
    // Tab pressed where the focus is, as the user presses it.
    QWidget* tab() {
        QWidget* focus = QApplication::focusWidget();
        if (focus)
            QTest::keyClick(focus, Qt::Key_Tab);
        QApplication::processEvents();
        return QApplication::focusWidget();
    }

    // Pixel places of form element i, inside the window.
    QRect captionRect(int i) { return screen->kot[i]->geometry(); }
    QRect fieldRect(int i) { return screen->sadot[i]->geometry(); }
};

TEST_F(InputScreenScreenshotTest, HebrewGridAndFormReadFromTheRight) {
    open(true);
    ASSERT_EQ(screen->state.sw_show, QStringLiteral("zar"));
    EXPECT_TRUE(screen->flex->isVisible());
    EXPECT_TRUE(save("input_screen_grid_rtl.png"));
    const QString header = screen->flex->TextMatrix(0, 1);
    EXPECT_EQ(header, QStringLiteral("לקוח"));

    screen->zar_rahav();
    ASSERT_EQ(screen->state.sw_show, QStringLiteral("rahav"));
    EXPECT_TRUE(save("input_screen_form_rtl.png"));
    // The first caption stands at the right, its field to its left; the
    // second column is left of the first.
    EXPECT_GT(captionRect(1).right(), fieldRect(1).right());
    EXPECT_GT(captionRect(1).left(), screen->picClient->width() / 2);
    EXPECT_GT(fieldRect(1).left(), captionRect(2).right());
    EXPECT_EQ(screen->kot[1]->text(), QLatin1Char(' ') + header) << "the caption reads as the grid's header";
    EXPECT_EQ(screen->sadot[2]->Text(), QStringLiteral("משה כהן"));
    EXPECT_EQ(screen->sadot[2]->txt->layoutDirection(), Qt::RightToLeft) << "the text reads from the right";
    EXPECT_GT(fieldRect(1).width(), twips::toPixels(1500));
    EXPECT_TRUE(errorRecords().isEmpty()) << errorRecords().join("\n").toStdString();
}

TEST_F(InputScreenScreenshotTest, EnglishGridAndFormReadFromTheLeft) {
    open(false);
    EXPECT_TRUE(save("input_screen_grid_ltr.png"));

    screen->zar_rahav();
    ASSERT_EQ(screen->state.sw_show, QStringLiteral("rahav"));
    EXPECT_TRUE(save("input_screen_form_ltr.png"));
    EXPECT_LT(captionRect(1).right(), fieldRect(1).left());
    EXPECT_LT(captionRect(1).left(), screen->picClient->width() / 2);
    EXPECT_LT(fieldRect(1).right(), captionRect(2).left());
    EXPECT_EQ(screen->sadot[2]->Text(), QStringLiteral("Moshe Cohen"));
    EXPECT_EQ(screen->sadot[2]->txt->layoutDirection(), Qt::LeftToRight);
    EXPECT_TRUE(errorRecords().isEmpty()) << errorRecords().join("\n").toStdString();
}

// Tab in the grid is one of the grid's keys: the focus stays on the grid
// and its current cell; in the form view Tab never takes the focus to a
// control out of sight.
TEST_F(InputScreenScreenshotTest, TabKeepsTheFocusOnAControlTheUserSees) {
    open(true);
    hostAnswers();
    QApplication::setActiveWindow(main.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    screen->flex->setFocus();
    const int row = screen->flex->Row(), col = screen->flex->Col();
    for (int i = 0; i < 3; ++i) {
        QWidget* now = tab();
        ASSERT_NE(now, nullptr);
        EXPECT_TRUE(now == screen->flex || screen->flex->isAncestorOf(now)) << now->objectName().toStdString();
    }
    EXPECT_EQ(screen->flex->Row(), row);
    EXPECT_EQ(screen->flex->Col(), col);

    screen->zar_rahav();
    hostAnswers();
    ASSERT_EQ(screen->state.sw_show, QStringLiteral("rahav"));
    for (int i = 0; i < 8; ++i) {
        QWidget* now = tab();
        if (!now)
            continue;
        EXPECT_NE(now, screen->txtMax);
        EXPECT_FALSE(now->visibleRegion().isEmpty()) << now->objectName().toStdString() << " is out of sight";
        if (sessionState().sw_wait_continue)
            hostAnswers();
    }
}

} // namespace
} // namespace veltra
