// The web-service list's properties, their persistence, and the events it
// passes on from its list box.

#include "row_picker_test_support.h"

#include "keyboard/virtual_keys.h"
#include "message_box/message_box.h"

#include <QApplication>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

using namespace veltra;
using namespace veltra::testing;

// Without a client the list keeps the two checks itself, both off at first. Once SetWsUrl has made
// a client, they read as that client's flags.
TEST(RowPickerProperties, TheChecksReadBackAndFollowTheClientsFlags) {
    RowPickerWs list;
    EXPECT_FALSE(list.CheckSagur());
    EXPECT_FALSE(list.CheckHarshaot());
    list.setCheckSagur(true);
    list.setCheckHarshaot(true);
    EXPECT_TRUE(list.CheckSagur());
    EXPECT_TRUE(list.CheckHarshaot());

    auto service = startService();
    auto made = makeList(service->url()); // SetWsUrl's defaults: closed objects on, permissions off
    EXPECT_TRUE(made->CheckSagur());
    EXPECT_FALSE(made->CheckHarshaot());
}

// Each of the five setters announces a change, but only the reading order acts on the list box at
// once. The stored font reaches it when Font() is read. Both lists are children of host, which
// deletes them.
TEST(RowPickerProperties, StoredValuesRoundTripAndOnlyTheReadingOrderAndFaceReachTheList) {
    QWidget host;
    host.setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    auto* list = new RowPickerWs(&host);
    QSignalSpy changed(list, &RowPickerWs::PropertyChanged);
    list->setBackColor(15465982);
    list->setRightToLeft(false);
    list->setObjName(QStringLiteral("ListWs"));
    list->setCheckHarshaot(true);
    list->setStoredFont(QFont(QStringLiteral("DejaVu Serif"), 9));
    EXPECT_EQ(changed.size(), 5);
    EXPECT_EQ(list->listData()->layoutDirection(), Qt::LeftToRight);
    // Must stand before the Font() call below, because that read changes the list box's face.
    EXPECT_NE(list->listData()->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(list->Font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(list->listData()->font().family(), QStringLiteral("DejaVu Serif")); // the read gave the face

    QVariantMap bag;
    list->WriteProperties(bag);
    // Only the five values set above are written; CheckSagur and Enabled, left alone, have no
    // entry. QVariantMap returns its keys sorted, hence the alphabetical order.
    EXPECT_EQ(bag.keys(), (QStringList{"BackColor", "CheckHarshaot", "Font", "ObjName", "RightToLeft"}));
    auto* loaded = new RowPickerWs(&host);
    loaded->ReadProperties(bag);
    EXPECT_EQ(loaded->BackColor(), 15465982);
    EXPECT_FALSE(loaded->RightToLeft());
    EXPECT_EQ(loaded->listData()->layoutDirection(), Qt::RightToLeft); // reading applies nothing
    EXPECT_TRUE(loaded->CheckHarshaot());
    EXPECT_FALSE(loaded->CheckSagur());
    // An empty bag gives the defaults: the host's font, right to left, and not enabled.
    auto* fresh = new RowPickerWs(&host);
    fresh->ReadProperties({});
    EXPECT_EQ(fresh->Font(), host.font()); // the host's ambient font
    EXPECT_TRUE(fresh->RightToLeft());
    EXPECT_FALSE(fresh->Enabled());
}

// The signals pass key codes by reference, and the host's handler runs before the list box acts. A
// handler that sets the code to 0 keeps the key from the list.
TEST(RowPickerEvents, TheHostSeesKeysFirstAndFocusSelectsTheFirstRow) {
    auto service = startService();
    auto list = connectedList(service->url());
    list->FillListFromSql(QStringLiteral("select kod, teur, eteur From t10"), 1, 0);
    list->resize(200, 200);
    list->show();
    // The list box receives its focus event only in a shown, active window, and that event is what
    // selects row 0.
    QApplication::setActiveWindow(list.get());
    list->listData()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(list->listData()->currentRow(), 0);
    EXPECT_EQ(list->GetSelectedKey(), QStringLiteral("K01"));

    QList<int> downs, presses, ups;
    // On for the first Down key and off for the second, so the same key is seen once swallowed and
    // once acting.
    bool swallowDown = true;
    QObject::connect(list.get(), &RowPickerWs::KeyDown, [&](qint16& code, qint16&) {
        downs.append(code);
        if (swallowDown && code == keyboard::vk::Down)
            code = 0;
    });
    QObject::connect(list.get(), &RowPickerWs::KeyPress, [&](qint16& ascii) { presses.append(ascii); });
    QObject::connect(list.get(), &RowPickerWs::KeyUp, [&](qint16& code, qint16&) { ups.append(code); });
    QTest::keyClick(list->listData(), Qt::Key_Down);
    EXPECT_EQ(list->listData()->currentRow(), 0); // the host took the key
    swallowDown = false;
    QTest::keyClick(list->listData(), Qt::Key_Down);
    EXPECT_EQ(list->listData()->currentRow(), 1);
    QTest::keyClick(list->listData(), Qt::Key_Return);
    // The swallowed Down is still reported, so there are three KeyDown and three KeyUp signals.
    // Only Return gives a KeyPress, with 13, as arrow keys have no character.
    EXPECT_EQ(downs, (QList<int>{keyboard::vk::Down, keyboard::vk::Down, 13}));
    EXPECT_EQ(presses, QList<int>{13});
    EXPECT_EQ(ups.size(), 3);

    int doubleClicks = 0;
    QObject::connect(list.get(), &RowPickerWs::DblClick, [&] { ++doubleClicks; });
    // visualItemRect answers in viewport coordinates, so the double click goes to the viewport and
    // not to the list widget.
    const QRect row = list->listData()->visualItemRect(list->listData()->item(2));
    QTest::mouseDClick(list->listData()->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(list->GetSelected(), QStringLiteral("שורה 3"));
}

TEST(RowPickerEvents, TestWsShowsTheClientsDescriptionInAPlainBox) {
    auto service = startService();
    auto list = makeList(service->url());
    QList<msgbox::Request> boxes;
    // The answerer stands in for the real message box, which would wait for a user; it records the
    // request and answers Ok.
    msgbox::setAnswerer([&](const msgbox::Request& r) {
        boxes.append(r);
        return int(msgbox::Ok);
    });
    list->TestWs();
    // Taken out before the checks, since it refers to the local boxes and a failing ASSERT returns
    // from the test at once.
    msgbox::setAnswerer({});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(service->url()));
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("veltra_sec")));
    EXPECT_EQ(boxes[0].style, int(msgbox::OkOnly));
}
