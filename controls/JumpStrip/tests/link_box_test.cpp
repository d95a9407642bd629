// The link panel against the stand-in web service: the statement, the
// labels and their tags, the layout and scroll bar, hover marks and clicks.

#include "LinkBox.h"
#include "register_jumpstrip.h"
#include "ws_sim_process.h"

#include "object_factory/object_factory.h"
#include "testing/test_support.h"
#include "vb/vb_values.h"

#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace veltra;

namespace {

// Gives each test its own service process, loaded with the demo data and this suite's fixture, and
// a panel made through the object factory. The service is declared before the box, so the box is
// destroyed first. Tests change the connection members to vary what fill passes on.
struct LinkPanel : ::testing::Test {
    ws_sim::WsSimProcess service;
    std::unique_ptr<LinkBox> box;
    QString user = "demo", pwd = "demo123", dbase = "veltra", conc = "1", hevra = "1";

    void SetUp() override {
        ASSERT_TRUE(service.start({ws_sim::WsSimProcess::demoSql(),
                                   veltra::testing::sourceDir() + "/controls/JumpStrip/tests/link_box_fixture.sql"}))
            << service.error().toStdString();
        // Must come before createAs, which finds only registered classes; SetWsUrl needs the data
        // client registered too.
        register_JumpStrip();
        box.reset(ObjectFactory::createAs<LinkBox>(QStringLiteral("JumpStrip.LinkBox")));
        ASSERT_NE(box, nullptr);
        // 200 by 400 pixels are 3000 by 6000 twips, the numbers behind the layout checks.
        box->resize(200, 400);
        box->show();
        QString url = service.url();
        box->SetWsUrl(url);
    }

    // Takes its arguments by value because FillLinks wants non-const references, to which literals
    // cannot bind.
    qint16 fill(QString format, QString kod) { return box->FillLinks(user, pwd, dbase, conc, hevra, format, kod); }

    QStringList captions() const {
        QStringList out;
        // Starts at 1 to pass over the template.
        for (int i = 1; i <= box->Count(); ++i)
            out.append(box->link(i)->text());
        return out;
    }
};

} // namespace

TEST_F(LinkPanel, TheStatementIsJoinedExactlyAndTheHostDatabaseRunsIt) {
    // Drops what the service has logged so far, so the next call returns this fill's statement
    // alone.
    service.takeStatements();
    // The blanks around 1, F1 and K1 must be gone from the expected text.
    conc = " 1 ";
    hevra = "1";
    fill(" F1", "K1 ");
    const QString cond = " WHERE a.conc IN ('0','1') AND a.hevra IN ('0','1') AND a.format = 'F1' AND a.conc = b.conc "
                         "AND a.hevra = b.hevra AND a.format = b.format AND a.link_seder = b.link_seder "
                         "AND a.kod_format = b.kod_format ";
    const QString cols = " SELECT a.conc, a.hevra, a.format, a.kod_format , a.link_seder, a.teur, a.prog_to_run "
                         ", a.format_yaad, a.show_link, a.triger_by_sade , a.op_field_1, a.op_field_2, a.op_field_3 "
                         ", a.op_field_4, a.op_field_5 ";
    const QString tail = ", b.mechdal, b.op_field_1, b.op_field_2 , b.op_field_3, b.op_field_4, b.op_field_5 "
                         "FROM ect58 a,ect59 b ";
    // Comparing with a list of one also proves that a fill sends a single statement. The uneven
    // blanks, such as the three after UNION, are part of the match.
    EXPECT_EQ(service.takeStatements(),
              QStringList{cols + ", b.sade_makor, b.sade_yaad " + tail + cond + "AND a.kod_format ='K1'  UNION   " +
                          cols + ", b.sade_makor, b.sade_yaad  " + tail + cond +
                          "AND a.kod_format = '0' AND a.link_seder NOT IN (SELECT link_seder FROM ect58 "
                          "WHERE conc IN ('0','1') AND hevra IN ('0','1') AND format = 'F1' AND kod_format = 'K1') "
                          "ORDER BY prog_to_run"});

    service.takeStatements();
    QString quoted = "F'1";
    fill(quoted, "K1");
    // If nothing was sent, value(0) gives an empty string and the check fails without reading past
    // the list.
    EXPECT_TRUE(service.takeStatements().value(0).contains(QStringLiteral("a.format = 'F''1'")));
}

TEST_F(LinkPanel, OneLabelPerLinkWithItsCaptionToolTipAndTag) {
    ASSERT_EQ(fill("F1", "K1"), 4);
    EXPECT_EQ(box->Count(), 4);
    // Ordered by program; link 1 of format code 0 is redefined by K1.
    EXPECT_EQ(captions(), (QStringList{" teur ", " נסתר ", " שלישי ", " כללי "}));
    EXPECT_EQ(box->link(1)->toolTip(), QStringLiteral("prog teur"));
    qint16 index = 1;
    // Three mapping rows with the same link number end up as three groups in one tag.
    EXPECT_EQ(box->GetSelected(index), QStringLiteral("prog,trig;s1,d1,m1;s2,d2,m2;s3,d3,m3"));
    index = 3;
    // The comma at the end stands before an empty default.
    EXPECT_EQ(box->GetSelected(index), QStringLiteral("prog3,trig;x,y,"));
    index = 4;
    EXPECT_EQ(box->GetSelected(index), QStringLiteral("prog4,trig;g,h,i"));
    // With four links, 5 is the first index past the end.
    index = 5;
    EXPECT_THROW(box->GetSelected(index), vb::VbError);
}

TEST_F(LinkPanel, AHiddenLinkCountsButTakesNoRoom) {
    ASSERT_EQ(fill("F1", "K1"), 4);
    const int h = box->linkGeometry(0).height;
    EXPECT_EQ(box->linkGeometry(0).top, -h); // the template, above the top
    EXPECT_EQ(box->linkGeometry(1).top, 20);
    EXPECT_TRUE(box->link(1)->isVisibleTo(box.get()));
    EXPECT_FALSE(box->link(2)->isVisibleTo(box.get()));
    // The hidden link repeats the top of link 1, so link 3 follows link 1 directly. With h 255 the
    // tops are 20, 20, 295 and 570.
    EXPECT_EQ(box->linkGeometry(2).top, 20);
    EXPECT_EQ(box->linkGeometry(3).top, 20 + h + 20);
    EXPECT_EQ(box->linkGeometry(4).top, 20 + 2 * (h + 20));
    EXPECT_FALSE(box->IsVscVisible());
    // With h 255 the column ends at 825, far below the view's 6000, so no bar is needed.
    EXPECT_EQ(box->pic2().height, box->linkGeometry(4).bottom());
}

// Covers three ways to get 0: a format without links, a refused login and a stopped service. Each
// fill first unloads, so Count() is 0 as well.
TEST_F(LinkPanel, NoDefinitionsOrNoConnectionGiveNoLinks) {
    EXPECT_EQ(fill("NONE", "K1"), 0);
    EXPECT_EQ(box->Count(), 0);
    EXPECT_FALSE(box->IsVscVisible());
    pwd = "wrong";
    EXPECT_EQ(fill("F1", "K1"), 0);
    EXPECT_EQ(box->Count(), 0);
    service.stop();
    pwd = "demo123";
    EXPECT_EQ(fill("F1", "K1"), 0);
}

TEST_F(LinkPanel, ASecondFillLeavesOnlyTheNewLabels) {
    // The larger format goes first, so the second fill has to remove more labels than it makes.
    ASSERT_EQ(fill("F2", "K2"), 30);
    ASSERT_EQ(fill("F1", "K1"), 4);
    EXPECT_EQ(box->Count(), 4);
    EXPECT_EQ(captions().first(), QStringLiteral(" teur "));
    // Searches the widget tree instead of the panel's list, and so would find a label dropped from
    // the list but never deleted.
    EXPECT_EQ(box->findChildren<QLabel*>(QStringLiteral("Lnk")).size(), 5); // the template and the four
}

TEST_F(LinkPanel, OverflowingLinksShowTheScrollBarOnce) {
    const int headerWidth = box->GetLblWidth();
    // Taken before the fill, as showing the bar changes pic1's width.
    const int pic1Width = box->pic1().width;
    EXPECT_EQ(pic1Width, 200 * 15 - headerWidth - 80);
    ASSERT_EQ(fill("F2", "K2"), 30);
    ASSERT_TRUE(box->IsVscVisible());
    // Back from pixels to twips, to compare with the stored rectangles.
    const int vscWidth = box->scrollBar()->geometry().width() * 15;
    EXPECT_EQ(box->pic1().width, pic1Width + vscWidth + 300);
    EXPECT_EQ(box->pic2().width, pic1Width - vscWidth);
    EXPECT_EQ(box->linkGeometry(30).width, pic1Width - vscWidth);
    EXPECT_EQ(box->scrollBar()->maximum(), box->pic2().height - box->pic1().height);
    EXPECT_EQ(box->scrollBar()->pageStep(), box->linkGeometry(0).height);

    // A second layout pass with the bar shown changes only its range.
    const int widened = box->pic1().width;
    // The resize sets pic1's width from the widget again, and since the bar is already shown,
    // layLabelsOut does not widen it a second time. The labels keep their narrowed width, and the
    // range now follows a view of 300 * 15 = 4500 twips.
    box->resize(200, 300);
    EXPECT_TRUE(box->IsVscVisible());
    EXPECT_EQ(box->pic1().width, pic1Width); // the resize laid Pic1 out anew
    EXPECT_EQ(box->linkGeometry(30).width, pic1Width - vscWidth);
    EXPECT_EQ(box->scrollBar()->maximum(), box->pic2().height - 300 * 15);
    EXPECT_NE(widened, box->pic1().width);

    // The bar limits a value to its maximum, so an exact -600 also shows that the range reaches
    // that far.
    box->scrollBar()->setValue(600);
    EXPECT_EQ(box->pic2().top, -600);
}

TEST_F(LinkPanel, HoverMarksAndClicks) {
    ASSERT_EQ(fill("F1", "K1"), 4);
    const LinkBox::Twips g = box->linkGeometry(1);
    struct Case {
        int x, y;
        bool border;
    };
    // More than 100 twips inside each edge.
    const Case cases[] = {{101, 101, true},           {100, 101, false}, {101, 100, false},
                          {g.width - 101, g.height - 101, true}, {g.width - 100, 101, false},
                          {101, g.height - 100, false}, {50, 150, false}};
    for (const Case& c : cases) {
        // Borders link 3 first, so that the move over link 1 has something to clear, whether or
        // not link 1 gets a border itself.
        box->linkMouseMove(3, 150, 150);
        box->linkMouseMove(1, c.x, c.y);
        EXPECT_EQ(box->hasBorder(1), c.border) << c.x << "," << c.y;
        EXPECT_FALSE(box->hasBorder(3)); // every other border is cleared
    }
    const int hw = box->GetLblWidth();
    // 41 and 21 are the first positions inside the header's margins of 40 and 20; hw - 40 below is
    // the first one outside on the right.
    box->headerMouseMove(41, 21);
    EXPECT_TRUE(box->hasBorder(-1));
    box->headerMouseMove(hw - 40, 21);
    EXPECT_FALSE(box->hasBorder(-1));

    // A click raises the label's index; its tag is the one built at fill time.
    QSignalSpy header(box.get(), &LinkBox::LinkLblClick);
    qint16 clicked = 0;
    int clicks = 0;
    // The reference points to a local in the panel's event filter, so the index is copied out
    // before the handler returns.
    QObject::connect(box.get(), &LinkBox::LnkClick, [&](qint16& index) {
        clicked = index;
        ++clicks;
    });
    // Sets a border first, so the check after the click proves that the release removed it.
    box->linkMouseMove(3, 150, 150);
    QTest::mouseClick(box->link(3), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicked, 3);
    EXPECT_FALSE(box->hasBorder(3));
    EXPECT_EQ(box->GetSelected(clicked), QStringLiteral("prog3,trig;x,y,"));
    QTest::mouseClick(box->header(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(header.size(), 1);
    // Still one: the click on the header raised LinkLblClick and not LnkClick.
    EXPECT_EQ(clicks, 1);
}

TEST_F(LinkPanel, PropertiesReachTheLabelsAsTheirKindSays) {
    ASSERT_EQ(fill("F1", "K1"), 4);
    QSignalSpy changed(box.get(), &LinkBox::PropertyChanged);
    QFont big(QStringLiteral("DejaVu Sans"), 14);
    box->setFontObject(big);
    // The font object reaches the template alone, so link 1 must still differ until letFont gives
    // the font to all labels.
    EXPECT_EQ(box->link(0)->font(), big);
    EXPECT_NE(box->link(1)->font(), big);
    box->letFont(big);
    EXPECT_EQ(box->link(4)->font(), big);
    box->setRightToLeft(false);
    EXPECT_EQ(box->link(2)->layoutDirection(), Qt::LeftToRight);
    box->setAlignment(2);
    EXPECT_TRUE(box->link(0)->alignment() & Qt::AlignHCenter);
    // One signal each from setFontObject, letFont, setRightToLeft and setAlignment.
    EXPECT_EQ(changed.size(), 4);

    QVariantMap bag;
    box->setObjName("links");
    box->setBorderStyle(LinkBox::ccFixedSingle);
    box->WriteProperties(bag);
    EXPECT_EQ(bag.value("ObjName").toString(), QStringLiteral("links"));
    EXPECT_EQ(bag.value("RightToLeft").toBool(), false);
    EXPECT_EQ(bag.value("Alignment").toInt(), 2);
    // Only values that differ from their defaults reach the bag.
    EXPECT_FALSE(bag.contains("BackStyle")); // opaque is the default
    LinkBox loaded;
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.ObjName(), QStringLiteral("links"));
    EXPECT_EQ(loaded.BorderStyle(), LinkBox::ccFixedSingle);
    EXPECT_EQ(loaded.Alignment(), 2);
    EXPECT_FALSE(loaded.RightToLeft());
    LinkBox fresh;
    // An empty bag gives every property its default; Alignment moves from the constructor's 0 to
    // 1.
    fresh.ReadProperties({});
    EXPECT_EQ(fresh.Alignment(), 1);
    EXPECT_EQ(fresh.BackStyle(), LinkBox::Opaque);
    EXPECT_TRUE(fresh.RightToLeft());
}
