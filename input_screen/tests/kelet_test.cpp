/*
 * Puts typed dates and other values through a screen's tipul_format and compares the text it
 * leaves in place, with the shared state renewed and the clock held at one date for each test.
 */
#include "foundation_state.h"
#include "kelet.h"
#include "message_box/message_box.h"
#include "vb/vb_clock.h"

#include <gtest/gtest.h>

using namespace veltra;

namespace {

class Kelet : public ::testing::Test {
protected:
    void SetUp() override {
        foundationState().reset();
        foundationState().g_general = std::make_unique<z2u::c_general>();
        // The input 512 names only a day and a month, so the 2026 in its expected 05/12/2026 comes
        // from this date; with the real clock the case would fail in another year.
        vb::setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); });
    }
    void TearDown() override {
        // Drops the fixed date, so that it does not outlive the test.
        vb::setClock({});
        foundationState().reset();
    }
};

TEST_F(Kelet, DatesAreWrittenInTheirPictureAndOtherTypesLeftAlone) {
    kelet screen;
    const struct {
        QString type;
        QString format;
        QString in;
        QString out;
    } cases[] = {
        {"7", "DD/MM/YYYY", "141226", "14/12/2026"},
        {"263", "                          ", "512", "05/12/2026"}, // no format: the full date
        {"7", "DD/MM/YY", "14122026", "14/12/26"},
        {"7", "DD/MM/YYYY", "991326", "991326"},                      // refused: left as typed
        {"999", "###.##", "12.5", "12.5"},
        {"0", "", "141226", "141226"},
    };
    for (const auto& c : cases) {
        QString value = c.in;
        screen.tipul_format(c.type, c.format, value, QStringLiteral("disp_tochen_sade_rahav"));
        EXPECT_EQ(value, c.out) << c.in.toStdString();
    }
}

} // namespace
