// A screen shown as a form whose rows arrive from the stand-in host over
// loopback: the rows are taken, the form shows the first record and the
// host's hand-back opens its row dialogue, with no program error.

#include "host_screen_test_support.h"

#include "frm_buffer.h"

namespace veltra {
namespace {

using testing::FieldDef;

class FormViewRowsHost : public testing::HostScreenTest {};

TEST_F(FormViewRowsHost, RowsArrivingInAFormViewOpenTheFirstRecordWithoutAnError) {
    FieldDef number, name;
    number.type = QStringLiteral("5");
    QString shown = testing::hostOpensScreen(QStringLiteral("W_PARMS"), QStringLiteral("parms"), {number, name},
                                             {{QStringLiteral("7"), QStringLiteral("dan")},
                                              {QStringLiteral("8"), QStringLiteral("ron")}});
    // The window shown as a form, whose block end names the block's offset,
    // its current record and field.
    shown.replace(QStringLiteral("9000     zar  0"), QStringLiteral("9000     rahav0"));
    const QString nine = QStringLiteral("\\s").repeated(9);
    shown.replace(QStringLiteral("record SHOW|EOB||") + QStringLiteral("\\s").repeated(30),
                  QStringLiteral("record SHOW|EOB||") + nine + u'0' + nine + u'1' + nine + u'1');
    ASSERT_TRUE(connect(QStringLiteral("timeout 8000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") + shown +
                        "expect BEFORE_ROW|fld_1|1||W_PARMS|parms|1|rahav\n"
                        "expect ACCEPT|fld_1|1|7|W_PARMS|parms|1|rahav\n"
                        "expect ACCEPT|fld_2|2|dan|W_PARMS|parms|1|rahav\n"
                        "expect END_ACCEPT|fld_1|1||W_PARMS|parms|1|rahav\n"
                        "record CONTINUE\nsend\n"))
        << sim.report().toStdString();
    kelet* screen = nullptr;
    ASSERT_TRUE(openedScreen(QStringLiteral("W_PARMS"), 3, screen));
    EXPECT_EQ(screen->state.sw_show, "rahav");
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_EQ(screen->flex->Row(), 1) << "the grid holds the first record";
    EXPECT_FALSE(fileText(folders.temp() + QStringLiteral("err_veltra_Z2U.z2u")).contains(QStringLiteral("proc:")))
        << "no program error";
    EXPECT_EQ(frm_buffer::loaded(), nullptr);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
}

} // namespace
} // namespace veltra
