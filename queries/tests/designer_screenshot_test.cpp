// The open designer as the user sees it, right to left: its picture taken
// from the screen of the offscreen platform (saved among the build's
// artefacts) holds the tab captions, the definition grids' row captions and
// the dictionary tree's words drawn in reading order (and not their mirror,
// the host's visual order drawn as it stands), with the first tab, the tool
// bar's first button, the trees and the header's first box at the right.

#include "designer_dictionary_fixture.h"
#include "designer_host_support.h"

#include "foundation_state.h"
#include "frm_formula_editor.h"
#include "shell/FormulaEditor.h"

#include "geometry/twips.h"
#include "grid/flex_grid.h"
#include "picture_match.h"
#include "testing/interface_language.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <optional>

namespace veltra {
namespace {

using testing::DesignerHostTest;

int colourDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// How much ink each pixel of the region carries, black on white: its
// distance from the region's most common colour (the background) measured
// against the pixel farthest from it. Text so drawn on any background
// compares with text drawn black on white.
QImage inkOf(const QImage& picture, const QRect& region) {
    const QImage part = picture.copy(region).convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            ++counts[part.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    int farthest = 1;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            farthest = std::max(farthest, colourDistance(part.pixel(x, y), background));
    QImage ink(part.size(), QImage::Format_RGB32);
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x) {
            const int g = 255 - 255 * colourDistance(part.pixel(x, y), background) / farthest;
            ink.setPixel(x, y, qRgb(g, g, g));
        }
    return ink;
}

// The ink of a canvas of the text drawn black on white.
QImage inkCut(const QImage& canvas) {
    QRect box;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (qGray(canvas.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return canvas.copy(box);
}

// The text drawn black on white in the font as a widget places it: from a
// point a part of a pixel along, or aligned in a box (a centred text
// starts where the box's width puts it, so both of its parities are
// tried); each cut to its ink.
QList<QImage> drawnText(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text) + 20, height = metrics.height() + 10;
    QList<QImage> drawn;
    const auto draw = [&](const QSize& size, const std::function<void(QPainter&)>& how) {
        QImage canvas(size, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        {
            QPainter painter(&canvas);
            painter.setFont(font);
            painter.setLayoutDirection(Qt::RightToLeft);
            painter.setPen(Qt::black);
            how(painter);
        }
        drawn << inkCut(canvas);
    };
    for (qreal shift : {0.0, 0.25, 0.5, 0.75})
        draw(QSize(width, height),
             [&](QPainter& p) { p.drawText(QPointF(10 + shift, 5 + metrics.ascent()), text); });
    for (int extra : {0, 1})
        draw(QSize(width + extra, height), [&](QPainter& p) {
            p.drawText(QRect(0, 0, width + extra, height), Qt::AlignCenter | Qt::TextShowMnemonic, text);
        });
    draw(QSize(width, height), [&](QPainter& p) {
        p.drawText(QRect(0, 0, width - 10, height), Qt::AlignRight | Qt::AlignVCenter, text);
    });
    return drawn;
}

// Where in the region of the picture the text stands as drawn in the font
// (the window's coordinates of its ink's corner), if it does.
std::optional<QPoint> findText(const QImage& picture, const QRect& region, const QString& text, const QFont& font) {
    const QImage ink = inkOf(picture, region);
    for (const QImage& wanted : drawnText(text, font)) {
        if (wanted.isNull())
            continue;
        for (int y = 0; y + wanted.height() <= ink.height(); ++y)
            for (int x = 0; x + wanted.width() <= ink.width(); ++x)
                if (screen_check::comparePictures(ink.copy(x, y, wanted.width(), wanted.height()), wanted).matches())
                    return region.topLeft() + QPoint(x, y);
    }
    return std::nullopt;
}

QString reversed(QString text) {
    std::reverse(text.begin(), text.end());
    return text;
}

class DesignerScreenshot : public DesignerHostTest {
protected:
    frm_formula_editor* window = nullptr;
    qry::FormulaEditor* editor = nullptr;

    void SetUp() override {
        DesignerHostTest::SetUp();
        testing::layDesignerCatalogueFiles(folders::programFolder() + QStringLiteral("duv_files/"));
        foundationState().g_screen_width = 800;
        foundationState().g_screen_height = 600;
        // The Hebrew station's interface.
        foundationState().sw_rtl = true;
        main->setRightToLeft(true);
        main->show();
        editor = openDesignerWindow();
        window = frm_formula_editor::loaded();
    }

    // The window's picture as the screen holds it, kept among the artefacts.
    QImage picture(const QString& name) {
        QApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        // The screen holds what the window draws once its painting is done.
        QImage shot;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                shot = QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
                return screen_check::comparePictures(shot, window->grab().toImage()).matches();
            },
            5000))
            << name.toStdString();
        EXPECT_FALSE(shot.isNull());
        EXPECT_EQ(shot.size(), window->size() * window->devicePixelRatio());
        const QString folder = QString::fromLocal8Bit(qgetenv("VELTRA_BUILD_DIR")) + QStringLiteral("/artifacts");
        QDir().mkpath(folder);
        EXPECT_TRUE(shot.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
        return shot;
    }
    QRect inWindow(const QWidget* widget, const QRect& rect) const {
        return QRect(widget->mapTo(window, rect.topLeft()), rect.size());
    }
    QRect inWindow(const QWidget* widget) const { return inWindow(widget, widget->rect()); }
    // A cell of a grid, in the window.
    QRect cellInWindow(grid::FlexGrid* grid, int row, int col) const {
        const QRect r = grid->CellRect(row, col);
        return inWindow(grid, QRect(twips::toPixels(r.x()), twips::toPixels(r.y()), twips::toPixels(r.width()),
                                    twips::toPixels(r.height())));
    }
    // The text stands there in reading order; its mirror does not.
    static void expectReadingOrder(const QImage& shot, const QRect& region, const QString& text, const QFont& font) {
        EXPECT_TRUE(findText(shot, region, text, font)) << text.toStdString() << " is not drawn";
        EXPECT_FALSE(findText(shot, region, reversed(text), font)) << text.toStdString() << " is drawn mirrored";
    }
};

TEST_F(DesignerScreenshot, TabsGridsAndListsReadInReadingOrderFromTheRight) {
    ASSERT_NE(window, nullptr);
    window->show();
    const QImage shot = picture(QStringLiteral("designer_rtl"));

    // The tab captions, each in its tab; the first tab's at the right.
    QTabBar* bar = editor->SSTab1->tabBar();
    const QStringList captions = {QStringLiteral("תוצאות השאילתה"), QStringLiteral("חיתוך"), QStringLiteral("מיון")};
    QList<int> at;
    for (int i = 0; i < captions.size(); ++i) {
        SCOPED_TRACE(captions[i].toStdString());
        EXPECT_EQ(bar->tabText(i), captions[i]);
        expectReadingOrder(shot, inWindow(bar, bar->tabRect(i)), captions[i], bar->font());
        const std::optional<QPoint> found = findText(shot, inWindow(bar), captions[i], bar->font());
        ASSERT_TRUE(found);
        at << found->x();
    }
    EXPECT_GT(at[0], at[1]) << "the first tab reads first, at the right";
    EXPECT_GT(at[1], at[2]);

    // The output grid's row captions, in its caption column at the right.
    grid::FlexGrid* sadot = editor->flex_sadot;
    const QStringList rows = {QStringLiteral("כותרת"), QStringLiteral("סוג"), QStringLiteral("פורמט"),
                              QStringLiteral("טבלה"), QStringLiteral("שדה")};
    for (int r = 1; r <= rows.size(); ++r) {
        SCOPED_TRACE(rows[r - 1].toStdString());
        expectReadingOrder(shot, cellInWindow(sadot, r, 0), rows[r - 1], sadot->font());
    }
    EXPECT_GT(cellInWindow(sadot, 1, 0).left(), cellInWindow(sadot, 1, 1).right()) << "the captions at the right";

    // The dictionary's group, held in visual order in its file.
    expectReadingOrder(shot, cellInWindow(editor->flex_db, 0, 0), QStringLiteral("מכירות"), editor->flex_db->font());
    // The query types and the trees' labels.
    EXPECT_EQ(editor->combo_type_sh->currentText(), QStringLiteral("רגילה"));
    EXPECT_EQ(editor->lbl_duv->text(), QStringLiteral("כללי"));
    EXPECT_EQ(editor->lbl_screen->text(), QStringLiteral("ערכים להשוואה"));

    // Right to left: the tool bar from its first button, the trees right of
    // the statement box, the query number's box right of the name's.
    const QList<QAction*> tools = editor->Toolbar1->actions();
    ASSERT_GE(tools.size(), 2);
    EXPECT_GT(inWindow(editor->Toolbar1->widgetForAction(tools[0])).left(),
              inWindow(editor->Toolbar1->widgetForAction(tools[1])).left());
    EXPECT_GT(inWindow(editor->flex_db).left(), inWindow(editor->txt_formula).right());
    EXPECT_GT(inWindow(editor->combo_NoSheilta).left(), inWindow(editor->combo_NameSheilta).right());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
}

// The criteria and sort grids' captions, each on its own tab.
TEST_F(DesignerScreenshot, TheCriteriaAndSortCaptionsReadInReadingOrder) {
    ASSERT_NE(window, nullptr);
    window->show();
    struct Tab {
        int index;
        grid::FlexGrid* grid;
        QStringList captions;
    };
    for (const Tab& tab : {Tab{1, editor->flex_criteria, {"טבלה", "שדה", "סוג"}},
                           Tab{2, editor->flex_sort, {"טבלה", "שדה"}}}) {
        SCOPED_TRACE(tab.index);
        QTabBar* bar = editor->SSTab1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab.index).center());
        ASSERT_EQ(editor->SSTab1->currentIndex(), tab.index);
        const QImage shot = picture(QStringLiteral("designer_rtl_tab_%1").arg(tab.index));
        for (int r = 1; r <= tab.captions.size(); ++r) {
            SCOPED_TRACE(tab.captions[r - 1].toStdString());
            expectReadingOrder(shot, cellInWindow(tab.grid, r, 0), tab.captions[r - 1], tab.grid->font());
        }
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
}

} // namespace
} // namespace veltra

namespace veltra {
namespace {

// The designer's window takes the screen's size in either interface, and
// every part of the control (the header, the trees, the statement box, the
// tabs, the tool bar with all its buttons) lies within it: the control
// scales itself to the screen whichever way it reads.
TEST_F(DesignerHostTest, TheDesignerFillsTheScreenWithEveryPartInsideInEitherInterface) {
    const struct {
        const char* language;
        int width, height;
    } cases[] = {
        {"hebrew", 800, 600},  {"english", 800, 600},   {"hebrew", 1024, 768},
        {"english", 1024, 768}, {"hebrew", 1280, 1024}, {"english", 1280, 1024},
    };
    main->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        const testing::InterfaceLanguage language(QString::fromLatin1(c.language));
        foundationState().sw_rtl = QLatin1String(c.language) == QLatin1String("hebrew");
        foundationState().g_screen_width = int16_t(c.width);
        foundationState().g_screen_height = int16_t(c.height);
        qry::FormulaEditor* editor = openDesignerWindow();
        frm_formula_editor* window = frm_formula_editor::loaded();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(0, 0));
        EXPECT_EQ(window->size(), QSize(c.width, c.height));
        EXPECT_EQ(editor->size(), window->size());
        int parts = 0;
        for (const QWidget* part : editor->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!part->isVisible())
                continue;
            ++parts;
            EXPECT_TRUE(editor->rect().contains(part->geometry()))
                << part->objectName().toStdString() << " at " << part->x() << "," << part->y() << " "
                << part->width() << "x" << part->height();
        }
        EXPECT_GT(parts, 15);
        for (QAction* action : editor->Toolbar1->actions())
            if (!action->objectName().isEmpty())
                EXPECT_TRUE(editor->Toolbar1->widgetForAction(action)->isVisible()) << action->objectName().toStdString();
        delete window;
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
}

} // namespace
} // namespace veltra
