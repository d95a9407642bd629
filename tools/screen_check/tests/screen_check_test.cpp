#include "name_ink.h"
#include "picture_match.h"
#include "screen_probe_file.h"
#include "window_looks.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace veltra::screen_check {
namespace {

// A grid-like picture: white, with a dark bar for each "text" of each row.
QImage rows(int first, int count, QSize size = QSize(300, 200)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int r = 0; r < count; ++r) {
        const int value = first + r;
        // Each row's "text" is as long as its number says.
        p.fillRect(10, 4 + r * 20, 20 + (value * 37) % 200, 10, Qt::black);
    }
    return image;
}

TEST(PictureMatch, TheSamePictureWithACaretMatchesAndAnotherDoesNot) {
    const QImage drawn = rows(1, 9);
    QImage shown = drawn;
    // A text cursor's blink: one column of a row's height.
    for (int y = 40; y < 58; ++y)
        shown.setPixel(150, y, qRgb(0, 0, 0));
    EXPECT_TRUE(comparePictures(shown, drawn).matches());
    EXPECT_TRUE(comparePictures(drawn, drawn).matches());

    // Rows 21 to 29 where 183 to 191 are drawn; an empty grey area; another size.
    EXPECT_FALSE(comparePictures(rows(21, 9), rows(183, 9)).matches());
    QImage grey(drawn.size(), QImage::Format_RGB32);
    grey.fill(qRgb(160, 160, 160));
    EXPECT_FALSE(comparePictures(grey, drawn).matches());
    EXPECT_FALSE(comparePictures(rows(1, 9, QSize(300, 199)), drawn).matches());
    EXPECT_FALSE(comparePictures(QImage(), QImage()).matches());
}

TEST(PictureMatch, TheShareOfAColourCountsItsPixelsOnly) {
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(0, 0, 10, 4, QColor(0x20, 0x9f, 0xdf));
    EXPECT_DOUBLE_EQ(shareOfColour(picture, qRgb(0x20, 0x9f, 0xdf)), 0.4);
    EXPECT_DOUBLE_EQ(shareOfColour(picture, qRgb(0x30, 0x90, 0xe0)), 0.4) << "within the tolerance";
    EXPECT_DOUBLE_EQ(shareOfColour(picture, qRgb(0xff, 0xff, 0xff)), 0.6);
    EXPECT_DOUBLE_EQ(shareOfColour(picture, qRgb(0x99, 0x33, 0x33)), 0.0);
    EXPECT_DOUBLE_EQ(shareOfColour(QImage(), qRgb(0, 0, 0)), 0.0);
}

TEST(ScreenProbeFile, ReadsEveryLineTheClientWritesAndRefusesAnUnreadableOne) {
    ScreenProbe probe;
    QString error;
    ASSERT_TRUE(readProbe(QStringLiteral("grid 45 120 560 330\n"
                                         "grid_whole 45 120 580 330\n"
                                         "frame 20 80 640 400\n"
                                         "area 0 60 816 560\n"
                                         "grid_row 201\n"
                                         "grid_top 186\n"
                                         "grid_bottom 204\n"
                                         "window VORIREV 4194310\n"
                                         "window frm_animation 4194333\n"
                                         // The demo check's own lines are passed over.
                                         "grid_hidden\n"
                                         "cell 0 4 300 120 80 20\n"
                                         "action f_descending 10 20 100 18 1\n"
                                         "preview_text 1 1500 4800 1/2\n"
                                         "preview_bar picBtn9 210 4 35 14\n"
                                         "child_window veltra::kelet kelet\n"
                                         "main_toolbar 0 20 1024 40\n"),
                          probe, error))
        << error.toStdString();
    EXPECT_EQ(probe.grid, QRect(45, 120, 560, 330));
    EXPECT_EQ(probe.gridWhole, QRect(45, 120, 580, 330));
    EXPECT_EQ(probe.frame, QRect(20, 80, 640, 400));
    EXPECT_EQ(probe.area, QRect(0, 60, 816, 560));
    EXPECT_EQ(probe.gridRow, 201);
    EXPECT_EQ(probe.gridTop, 186);
    EXPECT_EQ(probe.gridBottom, 204);
    EXPECT_EQ(probe.windows.value(QStringLiteral("VORIREV")), 4194310u);
    EXPECT_EQ(probe.windows.value(QStringLiteral("frm_animation")), 4194333u);

    for (const char* bad : {"grid 45 120 560\n", "frame 1 2 3\n", "grid_columns 520\n", "window frm_animation x\n", "busy yes\n"}) {
        EXPECT_FALSE(readProbe(QString::fromLatin1(bad), probe, error)) << bad;
        EXPECT_TRUE(error.startsWith(QStringLiteral("unreadable probe line: "))) << error.toStdString();
    }
}

TEST(NameInk, ANameShowsWholeWhenItsInkSpansItsWidth) {
    // A tree cell of the tree's colour with a "name" of seven letters, each
    // a bar with a gap after it, drawn from the reading side (the right):
    // as long as it is, shortened to two letters and an ellipsis's dots, or
    // cut by the cell's edge.
    const int name = 7 * 9;
    const auto cell = [](int width, int letters, bool dots) {
        QImage image(width, 18, QImage::Format_RGB32);
        image.fill(qRgb(100, 238, 249));
        QPainter p(&image);
        int x = width - 3;
        for (int i = 0; i < letters; ++i, x -= 9)
            p.fillRect(x - 6, 4, 6, 10, Qt::black);
        for (int i = 0; dots && i < 3; ++i, x -= 3)
            p.fillRect(x - 1, 12, 1, 2, Qt::black);
        return image;
    };
    EXPECT_EQ(inkWidth(cell(name + 20, 7, false)), name - 3);
    EXPECT_TRUE(showsWhole(cell(name + 20, 7, false), name));
    EXPECT_FALSE(showsWhole(cell(30, 2, true), name)) << "elided to a letter or two";
    EXPECT_FALSE(showsWhole(cell(name + 20, 7, false).copy(name / 2, 0, name / 2 + 20, 18), name))
        << "cut at the cell's edge";
    QImage empty(40, 18, QImage::Format_RGB32);
    empty.fill(Qt::white);
    EXPECT_EQ(inkWidth(empty), 0);
    EXPECT_FALSE(showsWhole(empty, name));
}

// The windows' texts as the probe writes them: a text wider than its room
// is a fault, wherever it is; in the English interface so is a caption with
// a Hebrew word the host did not send, while a list's items (the host's
// data) and the host's own words pass.
TEST(WindowLooks, CutTextsAndHebrewCaptions) {
    const QString probe = QStringLiteral(
        "grid 0 0 10 10\n"
        "look_window 1 veltra::VORIREV VORIREV 0 0 800 600 1 2097158\n"
        "look_window 2 veltra::frm_sort - 100 100 300 200 0 2097545\n"
        "look_text 1 title 0 0 0 0 0 0 Veltra Plus  User:  demo\n"
        "look_text 1 label 107 94 8 660 96 20 M: 1230 B: 23172\n"
        "look_text 2 button 79 73 110 110 73 25 Calculate\n"
        "look_text 2 button 40 80 200 110 80 25 אישור\n"
        "look_text 2 tooltip 0 0 1 2 3 4 הזמנות לקוח\n"
        "look_text 2 list_item 60 200 1 2 200 18 ירושלים\n"
        "look_text 2 frame 50 300 1 2 300 50 Sort by \"שם לקוח\"\n");
    const Looks looks = readLooks(probe);
    ASSERT_EQ(looks.windows.size(), 2);
    EXPECT_EQ(looks.windows[1].xWindow, 2097545u);
    EXPECT_TRUE(looks.windows[0].active);
    EXPECT_EQ(looks.windows[0].place, QRect(0, 0, 800, 600));
    ASSERT_EQ(looks.texts.size(), 7);
    EXPECT_EQ(looks.texts[0].text, QStringLiteral("Veltra Plus  User:  demo"));

    EXPECT_EQ(cutTexts(looks),
              (QStringList{"veltra::VORIREV VORIREV: label \"M: 1230 B: 23172\" needs 107 px and has 94",
                           "veltra::frm_sort -: button \"Calculate\" needs 79 px and has 73"}));

    const QSet<QString> host{QStringLiteral("הזמנות"), QStringLiteral("לקוח"), QStringLiteral("שם")};
    EXPECT_EQ(hebrewCaptions(looks, host), (QStringList{"veltra::frm_sort -: button \"אישור\" is Hebrew (אישור)"}));
    EXPECT_EQ(hebrewWords(QStringLiteral("Sort by \"שם לקוח\", דו\"ח")),
              (QStringList{"שם", "לקוח", "דו\"ח"}));
}

} // namespace
} // namespace veltra::screen_check
