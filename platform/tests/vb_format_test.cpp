/*
 * Checks how numbers, dates and texts are shown through a picture, and how colour numbers turn
 * into QColor and back. The formatting tests are tables of independent cases run in a loop, with
 * the picture printed on a mismatch. Numbers are also formatted through a NumberPicture used again
 * and again, which must agree with vb::Format. The colour test takes one expected value from the
 * application's palette and not from a constant.
 */
#include "vb/vb_color.h"
#include "vb/vb_format.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

using namespace veltra;

TEST(VbFormat, NumberPictures) {
    struct Case {
        double value;
        const char* picture;
        const char* expected;
    };
    // With a single section, a negative value gets its minus before the whole picture, as in
    // -(12.50). A second section replaces the minus, giving (12.50). With "0,," 1500000 is divided
    // twice to 1.5, then rounded to 2.
    const Case cases[] = {
        {1234.5, "###,##0.00", "1,234.50"},
        {-12.5, "###,##0.00", "-12.50"},
        {-12.5, "##0.00", "-12.50"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {0, "###,##0.00", "0.00"},
        {0.5, "#.##", ".5"},
        {5, "#.##", "5."},
        {2.5, "0", "3"},        // half away from zero
        {-2.5, "0", "-3"},
        {1.005, "0.00", "1.01"}, // on the decimal digits, not the binary ones
        {0.004, "0.00", "0.00"},
        {-0.004, "0.00", "0.00"}, // no minus on a value that shows as zero
        {7, "000", "007"},
        {0.125, "0.0%", "12.5%"},
        {12.5, "(###,##0.00)", "(12.50)"},
        {-12.5, "(###,##0.00)", "-(12.50)"},
        {-12.5, "0.00;(0.00)", "(12.50)"},
        {0, "0.00;(0.00);\"none\"", "none"},
        {1234, "#,##0", "1,234"},
        {999.996, "0.00", "1000.00"},
        {1500000, "0,,", "2"},  // commas before the point divide by 1000
        {3, "\"No. \"0", "No. 3"},
        {1.5, "", "1.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::Format(c.value, QString::fromUtf8(c.picture)), QString::fromUtf8(c.expected))
            << c.value << " " << c.picture;
    // A picture read once shows every value as the picture read each time
    // does, the zero and negative sections included.
    for (const char* picture : {"###,##0.00", "0.00;(0.00);\"none\"", "0.0%", "0,,", ""}) {
        // Built once outside the value loop, so anything one format() call left behind would show
        // in the next.
        const vb::NumberPicture once{QString::fromUtf8(picture)};
        for (double value : {1234.5, -12.5, 0.0, 0.125, 1500000.0})
            EXPECT_EQ(once.format(value), vb::Format(value, QString::fromUtf8(picture))) << value << " " << picture;
    }
}

TEST(VbFormat, DateAndTimePictures) {
    const QDateTime dt(QDate(2026, 3, 7), QTime(9, 5, 4));
    struct Case {
        const char* picture;
        const char* expected;
    };
    // The same letters mean month or minute by their neighbours: MM gives 03 beside a day or year,
    // but 05 after hours or before seconds.
    const Case cases[] = {
        {"DD/MM/YYYY", "07/03/2026"}, {"d/m/yy", "7/3/26"},     {"HH:MM:SS", "09:05:04"},
        {"hh:mm", "09:05"},           {"HH:NN", "09:05"},       {"mm:ss", "05:04"},
        {"MM/YYYY", "03/2026"},       {"yyyy-mm-dd hh:nn", "2026-03-07 09:05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::Format(dt, QString::fromUtf8(c.picture)), QString::fromUtf8(c.expected)) << c.picture;
}

TEST(VbFormat, TextsTakeThePictureOfWhatTheyHold) {
    struct Case {
        const char* value;
        const char* picture;
        const char* expected;
    };
    // A text is first read as a number or a date: "1,234.5" loses its comma and "14/12/26" gains a
    // full year.
    const Case cases[] = {
        {"1234.5", "###,##0.00", "1,234.50"},
        {"1,234.5", "0.0", "1234.5"},
        {"abc", "###,##0.00", "abc"},
        {"", "0.00", ""},
        {"14/12/26", "DD/MM/YYYY", "14/12/2026"},
        {"9:30", "HH:MM:SS", "09:30:00"},
        {"14/12/2026 09:30:00", "dd/mm/yyyy hh:mm", "14/12/2026 09:30"},
        {"31/02/2026", "DD/MM/YYYY", "31/02/2026"}, // not a date: unchanged
        {"12", "", "12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::Format(QString::fromUtf8(c.value), QString::fromUtf8(c.picture)), QString::fromUtf8(c.expected))
            << c.value << " " << c.picture;
}

TEST(VbColor, NumbersAndSystemColours) {
    EXPECT_EQ(vb::colorFromNumber(255), QColor(255, 0, 0));
    EXPECT_EQ(vb::colorFromNumber(16777215), QColor(255, 255, 255));
    // Red is the lowest byte: 14737632 is 224 + 256 * 224 + 65536 * 224.
    EXPECT_EQ(vb::colorFromNumber(14737632), QColor(224, 224, 224));
    EXPECT_EQ(vb::colorNumber(QColor(255, 255, 192)), 255 + 256 * 255 + 65536 * 192);
    // The top bit marks a system colour, here index 5, the window background.
    EXPECT_EQ(vb::colorFromNumber(0x80000005LL), QGuiApplication::palette().color(QPalette::Base));
}
