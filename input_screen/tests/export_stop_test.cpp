// A large export that stops before its end: the screen is closed, or the
// program ends, while the rows go out a slice at a time. It leaves no file
// of some of the rows (and no workbook), opens nothing, says so in the error
// document, and touches nothing of a screen that went.

#include "export_folder_support.h"
#include "kelet_test_support.h"

#include "mdl_system.h"
#include "program_end.h"
#include "sliced_work.h"
#include "station_settings.h"

#include <QFile>
#include <QPointer>
#include <QTimer>

namespace veltra {
namespace {

using testing::FieldDef;

constexpr int kRows = 200;

struct Stop {
    const char* name;
    void (*stop)(kelet* screen);
    bool screen_goes;
};

class ExportStop : public testing::KeletTest, public ::testing::WithParamInterface<Stop> {
protected:
    testing::ExportFolder folder;
    int normalSlice = SlicedWork::setSliceStepsForTesting(1);

    void SetUp() override {
        testing::KeletTest::SetUp();
        folder.start(folders.program());
        stationSettings().g_transfer_to_excel = QStringLiteral("0");
        FieldDef code, amount;
        amount.type = QStringLiteral("5");
        define({code, amount});
        records(kRows);
        for (int r = 1; r <= kRows; ++r) {
            flex().setTextMatrix(r, 1, QStringLiteral("c%1").arg(r));
            flex().setTextMatrix(r, 2, QString::number(r));
        }
    }
    void TearDown() override {
        SlicedWork::setSliceStepsForTesting(normalSlice);
        testing::KeletTest::TearDown();
    }

    // The stop comes as soon as the event loop runs: between two slices.
    void stopOnceTheEventLoopRuns() {
        QTimer::singleShot(0, main.get(), [this] { GetParam().stop(screen); });
    }
    bool noted(const QString& file) const {
        const QString note = QStringLiteral("the export to %1 stopped before its end").arg(file);
        for (const QString& record : errorRecords())
            if (record.contains(note))
                return true;
        return false;
    }
};

const Stop kStops[] = {
    {"ScreenClosed", [](kelet* screen) { unloadForm(screen); }, true},
    {"ProgramEnds", [](kelet*) { requestProgramEnd(); }, false},
};

TEST_P(ExportStop, TheFileBegunIsRemovedAndNothingIsOpened) {
    const QPointer<kelet> alive(screen);
    stopOnceTheEventLoopRuns();
    main->f_excel_Click();
    const QString file = folder.exports + QStringLiteral("veltra_data.csv");
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(folder.exports + QStringLiteral("veltra_data.xlsx")));
    EXPECT_TRUE(folder.opened.isEmpty());
    EXPECT_TRUE(noted(file)) << errorRecords().join('\n').toStdString();
    EXPECT_EQ(alive.isNull(), GetParam().screen_goes);
}

TEST_P(ExportStop, TheWorkbookBegunIsDroppedAndNothingIsOpened) {
    const QPointer<kelet> alive(screen);
    QString file = folder.exports + QStringLiteral("stopped.csv");
    ASSERT_TRUE(screen->write_excel_file_table_reg(file));
    stopOnceTheEventLoopRuns();
    screen->write_excel_file_table_des(file, false);
    const QString workbook = folder.exports + QStringLiteral("stopped.xlsx");
    EXPECT_FALSE(QFile::exists(workbook));
    EXPECT_TRUE(folder.opened.isEmpty());
    EXPECT_TRUE(noted(workbook)) << errorRecords().join('\n').toStdString();
    EXPECT_EQ(alive.isNull(), GetParam().screen_goes);
}

INSTANTIATE_TEST_SUITE_P(Stops, ExportStop, ::testing::ValuesIn(kStops),
                         [](const ::testing::TestParamInfo<Stop>& info) { return std::string(info.param.name); });

} // namespace
} // namespace veltra
