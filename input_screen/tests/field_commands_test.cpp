// What the main window's field commands ask of the screen: the attached
// path finished in the current cell or form field with Enter pressed in
// it, and the text of the current cell or field as the number to dial.

#include "kelet_test_support.h"

#include "VlpTextBox.h"
#include "foundation_state.h"
#include "frm_dailer.h"
#include "mdl_dailer.h"

#include <QLineEdit>

namespace veltra {
namespace {

using testing::FieldDef;

class KeyScreen : public testing::WatchedScreen {
public:
    QStringList keys;
    void press_key(const QString& obj, const QString& obj_num, const QString& data) override {
        keys << obj.trimmed() + QLatin1Char('|') + obj_num + QLatin1Char('|') + data;
    }
};

class FieldCommandsTest : public testing::KeletTestOf<KeyScreen> {
protected:
    void SetUp() override {
        KeletTestOf::SetUp();
        // 1 a Hebrew text, 2 a plain text.
        FieldDef hebrew, plain;
        hebrew.type = QStringLiteral("128");
        define({hebrew, plain});
        records(2);
    }
};

TEST_F(FieldCommandsTest, AnAttachedPathIsFinishedInTheCurrentCellWithEnter) {
    flex().Select(1, 2);
    QString path = QStringLiteral("letter.doc");
    flex().setTextMatrix(1, 2, path);
    screen->shaich_file(path);
    EXPECT_TRUE(flex().CellFont(1, 2).underline()) << "the link look";
    EXPECT_EQ(flex().TextMatrix(1, 2), path) << "a plain text stays as it is";
    ASSERT_EQ(screen->keys.size(), 1);
    EXPECT_EQ(screen->keys[0], screen->arr_sade[1].name.trimmed() + QStringLiteral("||ENTER"));

    // A Hebrew field's cell shows the path in the grid's visual order.
    flex().Select(1, 1);
    QString hebrew = QStringLiteral("\\מסמכים\\a.doc");
    flex().setTextMatrix(1, 1, hebrew);
    screen->shaich_file(hebrew);
    EXPECT_EQ(flex().TextMatrix(1, 1), QStringLiteral("\\a.docםיכמסמ\\"));
    EXPECT_EQ(screen->keys.value(1), screen->arr_sade[0].name.trimmed() + QStringLiteral("||ENTER"));
}

TEST_F(FieldCommandsTest, TheNumberToDialIsTheCurrentCellOrField) {
    flex().setTextMatrix(2, 2, QStringLiteral("03-5551234"));
    flex().Select(2, 2);
    EXPECT_EQ(screen->get_phon_number(), QStringLiteral("03-5551234"));

    screen->state.sw_show = QStringLiteral("criteria");
    EXPECT_TRUE(screen->get_phon_number().isEmpty()) << "neither grid nor form";
}

TEST_F(FieldCommandsTest, TheMainWindowsDiallerShowsTheCurrentCellsNumber) {
    flex().setTextMatrix(2, 2, QStringLiteral("03-5551234"));
    flex().Select(2, 2);
    stationSettings().g_com_num = QStringLiteral("3");
    QString caption, number;
    testing::onNextModalDialog([&](QDialog* shown) {
        if (auto* window = qobject_cast<modem_call::frm_dailer*>(shown)) {
            caption = window->windowTitle();
            number = window->txt_number->text();
        }
        shown->close();
    });
    main->commands().item(QStringLiteral("f_dial"))->trigger();
    EXPECT_EQ(caption, QStringLiteral("חייג אל..."));
    EXPECT_EQ(number, QStringLiteral("03-5551234"));
    EXPECT_EQ(modem_call::mdl_dailer::modemPort(), QStringLiteral("3")) << "the station's modem port";
    EXPECT_EQ(modem_call::mdl_dailer::form().loaded(), nullptr) << "closed with the command";
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace
} // namespace veltra
