// The font dialog: only the sizes the request allows can be chosen, and
// the font chosen comes back whole.

#include "common_dialog/common_dialog.h"
#include "common_dialog/font_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace veltra::commondialog {
namespace {

// Checks the dialog in two ways. Some tests build a FontDialog straight from a Request and read
// its widgets and chosen values. The others go through ask, which shows the dialog modally, so a
// zero timer queued beforehand finds the active modal widget, works its controls and closes it;
// the test then compares the returned Answer. The requests come from one helper with sizes 8 to
// 14, which tests alter as they need.
Request limited(int size) {
    Request r;
    r.kind = Kind::Font;
    r.flags = 74753;
    r.minSize = 8;
    r.maxSize = 14;
    r.font = QFont(QStringLiteral("DejaVu Serif"), size);
    return r;
}

// Reads the number stored with each entry rather than its label, so the lists compare as integers
// in the order shown.
QList<int> sizesOffered(const FontDialog& dialog) {
    QList<int> sizes;
    for (int i = 0; i < dialog.size->count(); ++i)
        sizes << dialog.size->itemData(i).toInt();
    return sizes;
}

TEST(FontDialog, OnlyTheAllowedSizesCanBeChosen) {
    FontDialog dialog(nullptr, limited(10));
    EXPECT_EQ(sizesOffered(dialog), (QList<int>{8, 9, 10, 11, 12, 13, 14}));
    EXPECT_FALSE(dialog.size->isEditable()) << "no size can be typed";
    for (const char* outside : {"7", "15"}) {
        // On a combo box that is not editable, setCurrentText picks a matching entry and otherwise
        // changes nothing, so "7" leaves the choice at 10.
        dialog.size->setCurrentText(QString::fromLatin1(outside));
        EXPECT_NE(dialog.chosen().pointSize(), QString::fromLatin1(outside).toInt());
        EXPECT_EQ(dialog.size->findText(QString::fromLatin1(outside)), -1) << outside;
    }
    // A starting size outside the range starts on the nearest allowed.
    EXPECT_EQ(FontDialog(nullptr, limited(20)).chosen().pointSize(), 14);
    EXPECT_EQ(FontDialog(nullptr, limited(6)).chosen().pointSize(), 8);
    // Without the size flag the usual list.
    Request open = limited(10);
    // The limits 8 and 14 are still in the request, yet 72 is offered: they count only when the
    // flags say so.
    open.flags = 0;
    EXPECT_TRUE(offeredFontSizes(open).contains(72));
}

TEST(FontDialog, TheChoiceComesBackWhole) {
    setAnswerer({}); // the real dialog, answered below
    Request r = limited(10);
    r.font.setBold(true);
    Answer answer;
    // Must be queued before ask, which returns only once the dialog is closed; the timer fires
    // inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<FontDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->size->setCurrentIndex(dialog->size->findText(QStringLiteral("12")));
        dialog->italic->setChecked(true);
        dialog->underline->setChecked(true);
        dialog->accept();
    });
    answer = ask(nullptr, r);
    ASSERT_TRUE(answer.accepted);
    EXPECT_EQ(answer.font.pointSize(), 12);
    // Bold was set in the request and not touched in the dialog, so this shows that starting
    // attributes survive.
    EXPECT_TRUE(answer.font.bold());
    EXPECT_TRUE(answer.font.italic());
    EXPECT_TRUE(answer.font.underline());
    EXPECT_EQ(answer.font.family(), QStringLiteral("DejaVu Serif"));

    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(ask(nullptr, r).accepted) << "cancelled";
}


TEST(FontDialog, WithEffectsTheColourStartsOnTheRequestsAndComesBack) {
    setAnswerer({});
    Request r = limited(10);
    r.flags = 0x12103; // effects and a fixed size, as the designer asks
    r.minSize = r.maxSize = 10;
    r.color = QColor(10, 20, 30);
    QColor started;
    QList<int> sizes;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<FontDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->color, nullptr);
        // Read before setChosenColor below, or the request's starting colour would be lost.
        started = dialog->chosenColor();
        sizes = sizesOffered(*dialog);
        dialog->setChosenColor(QColor(200, 0, 0));
        dialog->bold->setChecked(true);
        dialog->accept();
    });
    const Answer answer = ask(nullptr, r);
    EXPECT_EQ(started, QColor(10, 20, 30));
    EXPECT_EQ(sizes, QList<int>{10}) << "the size cannot change";
    ASSERT_TRUE(answer.accepted);
    EXPECT_EQ(answer.color, QColor(200, 0, 0));
    EXPECT_TRUE(answer.font.bold());
    // Without effects there is no colour to choose.
    EXPECT_EQ(FontDialog(nullptr, limited(10)).color, nullptr);
}

} // namespace
} // namespace veltra::commondialog
