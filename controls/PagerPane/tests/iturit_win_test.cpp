/*
 * Checks the on-screen keyboard through its accessors, its slots and simulated mouse presses.
 * Expected places and heights are written in twips, and widget sizes are compared after the same
 * conversion to pixels that the control uses, so no pixel numbers are fixed here. Signal spies
 * count what is emitted, and taking an entry out of a spy readies it for the next check.
 */
#include "Iturit_win.h"
#include "geometry/twips.h"
#include "object_factory/object_factory.h"
#include "register_pagerpane.h"
#include "testing/test_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using veltra::Iturit_win;
namespace twips = veltra::twips;

namespace {

QSize pixels(int w, int h) { return twips::toPixels(QSize(w, h)); }

// A missing caption fails the test without stopping it, and 0 is returned so that the caller still
// has a usable index.
int keyOf(const Iturit_win& k, const QString& caption) {
    for (int i = 0; i < k.cmd_letter_count(); ++i)
        if (k.cmd_letter(i)->text() == caption)
            return i;
    ADD_FAILURE() << "no key " << caption.toStdString();
    return 0;
}

// The rows hold 27, 26 and 10 keys under one running index, so Latin starts at 27 and the digits
// at 53; the row tops are 500, 875 and 1250 twips.
TEST(Iturit_win, IsCreatedByItsIdentifierWithItsThreeRowsOfKeys) {
    register_PagerPane();
    std::unique_ptr<Iturit_win> k(veltra::ObjectFactory::createAs<Iturit_win>("PagerPane.Iturit_win"));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->height_level(), 1);
    EXPECT_EQ(k->levelHeight(), 875);
    EXPECT_EQ(k->size(), pixels(7200, 875));
    EXPECT_FALSE(k->cmd_sub()->isEnabled());
    EXPECT_TRUE(k->cmd_add()->isEnabled());
    EXPECT_EQ(k->cmd_clr()->text(), QString::fromUtf8("ניקוי"));
    EXPECT_EQ(k->cmd_ok()->text(), QString::fromUtf8("אישור"));

    ASSERT_EQ(k->cmd_letter_count(), 27 + 26 + 10);
    // Tav at the left of the first row, alef at its right, finals between.
    // (each final form stands just before its letter in the code page)
    const QString hebrew = QString::fromUtf8("תשרקצץפףעסנןמםלכךיטחזוהדגבא");
    for (int i = 0; i < 27; ++i) {
        EXPECT_EQ(k->cmd_letter(i)->text(), QString(hebrew[i])) << i;
        EXPECT_EQ(k->cmd_letter_twips(i), QRect(i * 255, 500, 255, 375)) << i;
    }
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(k->cmd_letter(27 + i)->text(), QString(QChar('A' + i)));
        EXPECT_EQ(k->cmd_letter_twips(27 + i), QRect(i * 255, 875, 255, 375));
    }
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(k->cmd_letter(53 + i)->text(), QString(QChar('0' + i)));
        EXPECT_EQ(k->cmd_letter_twips(53 + i), QRect(i * 255, 1250, 255, 375));
    }
    // Only the Hebrew row lies inside the control at the first level.
    EXPECT_LE(k->cmd_letter(0)->geometry().bottom(), k->height());
    EXPECT_GE(k->cmd_letter(27)->y(), k->height());
}

// The table gives the state after each step. The third and sixth steps press on at a limit: level
// and height stay, but the signal count still goes up.
TEST(Iturit_win, GrowAndShrinkStepThroughTheLevels) {
    Iturit_win k;
    QSignalSpy more(&k, &Iturit_win::more);
    QSignalSpy less(&k, &Iturit_win::less);
    struct Step {
        bool grow;
        int level;
        int height;
        bool subEnabled;
        bool addEnabled;
    } steps[] = {
        {true, 2, 1250, true, true},   {true, 3, 1625, true, false}, {true, 3, 1625, true, false},
        {false, 2, 1250, true, true},  {false, 1, 875, false, true}, {false, 1, 875, false, true},
        {true, 2, 1250, true, true},
    };
    int grows = 0, shrinks = 0;
    for (const Step& s : steps) {
        if (s.grow) {
            k.cmd_add_Click();
            ++grows;
        } else {
            k.cmd_sub_Click();
            ++shrinks;
        }
        EXPECT_EQ(k.height_level(), s.level);
        EXPECT_EQ(k.levelHeight(), s.height);
        EXPECT_EQ(k.size(), pixels(7200, s.height));
        EXPECT_EQ(k.cmd_sub()->isEnabled(), s.subEnabled) << s.level;
        EXPECT_EQ(k.cmd_add()->isEnabled(), s.addEnabled) << s.level;
        EXPECT_EQ(more.count(), grows);
        EXPECT_EQ(less.count(), shrinks);
    }
}

// Asks for a size slightly too small and then for 3000 by 3000 twips; the level's own height must
// stand, 875 and then 1250.
TEST(Iturit_win, KeepsTheLevelsSize) {
    Iturit_win k;
    k.resize(pixels(7200, 870));
    EXPECT_EQ(k.size(), pixels(7200, 875));
    k.cmd_add_Click();
    k.resize(pixels(3000, 3000));
    EXPECT_EQ(k.size(), pixels(7200, 1250));
}

// The text starts with one letter to show that presses append. Only Latin capitals have a second
// form, so the right button on ם or 7 adds the caption unchanged.
TEST(Iturit_win, MouseKeysAppendLettersAndReportTheirCaption) {
    Iturit_win k;
    k.show();
    QSignalSpy clicks(&k, &Iturit_win::click);
    k.setText(QString::fromUtf8("ש"));
    struct Press {
        const char* key;
        Qt::MouseButton button;
        const char* text;
    } presses[] = {
        {"A", Qt::RightButton, "שa"},
        {"A", Qt::LeftButton, "שaA"},
        {"ם", Qt::RightButton, "שaAם"},
        {"7", Qt::RightButton, "שaAם7"},
        {"Z", Qt::RightButton, "שaAם7z"},
    };
    for (const Press& p : presses) {
        const QString caption = QString::fromUtf8(p.key);
        // The press already adds the letter; the release must add nothing, which the check for a
        // single event below confirms.
        QTest::mousePress(k.cmd_letter(keyOf(k, caption)), p.button);
        QTest::mouseRelease(k.cmd_letter(keyOf(k, caption)), p.button);
        EXPECT_EQ(k.Text(), QString::fromUtf8(p.text));
        ASSERT_FALSE(clicks.isEmpty());
        EXPECT_EQ(clicks.takeFirst().at(0).toString(), caption) << "the key as written on it";
        EXPECT_TRUE(clicks.isEmpty()) << "one event a press";
    }
}

// Confirming an empty box still raises the event, with an empty text. Since takeFirst empties the
// spy, the second count of 1 belongs to the second confirmation, and the last check sees only what
// clearing raised.
TEST(Iturit_win, ClearAndConfirm) {
    Iturit_win k;
    QSignalSpy confirmed(&k, &Iturit_win::Ishur);
    k.cmd_ok_Click();
    ASSERT_EQ(confirmed.count(), 1);
    EXPECT_EQ(confirmed.takeFirst().at(0).toString(), "");

    k.setText(QString::fromUtf8("חיפה"));
    QTest::mouseClick(k.cmd_ok(), Qt::LeftButton);
    ASSERT_EQ(confirmed.count(), 1);
    EXPECT_EQ(confirmed.takeFirst().at(0).toString(), QString::fromUtf8("חיפה"));

    QTest::mouseClick(k.cmd_clr(), Qt::LeftButton);
    EXPECT_EQ(k.Text(), "");
    EXPECT_EQ(k.txt_selected()->text(), "");
    EXPECT_TRUE(confirmed.isEmpty()) << "clearing raises nothing";
}

} // namespace
