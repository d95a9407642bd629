// The main window's font command over open input screens: the font goes to
// every screen's grid (the special-font columns keep their face in the new
// size and weight) or to their form fields, by the active screen's view,
// and into the station file's International keys.

#include "kelet_test_support.h"

#include "GetGlobalsModule.h"
#include "VlpTextBox.h"
#include "foundation_state.h"
#include "station_settings.h"

#include "common_dialog/common_dialog.h"
#include "vb/vb_values.h"

#include <QDir>
#include <QMdiSubWindow>

namespace veltra {
namespace {

using testing::FieldDef;

// A screen that records the focus given back after the change.
class FontScreen : public testing::WatchedScreen {
public:
    // Indexes in the order the calls came; an empty list means the screen was not asked to take
    // its focus back.
    QList<int16_t> refocused;
    void setFocusToSadotAfterUpdateFont(int16_t index) override {
        // Noted first, then passed on, so the screen's own focus handling still runs.
        refocused << index;
        kelet::setFocusToSadotAfterUpdateFont(index);
    }
};

// Starts with two open screens, `screen` in front and `other` behind it, and a font dialogue that
// answers from the members below. The command reads the active screen's view, so a test picks the
// branch by what it sets on `screen`.
class ScreenFontsTest : public testing::KeletTestOf<FontScreen> {
protected:
    QList<commondialog::Request> asked;
    // SetUp makes this one bold; a test that assigns a new QFont loses the bold with it.
    QFont answer{QStringLiteral("DejaVu Serif"), 12};
    // Read when the dialogue is asked, so a test may set it after SetUp.
    bool cancel = false;
    FontScreen* other = nullptr;

    void SetUp() override {
        KeletTestOf::SetUp();
        QDir().mkpath(folders.program() + QStringLiteral("veltra_ws"));
        answer.setBold(true);
        // The font is filled in even when the answer is a cancel, so the cancel test fails if the
        // command takes the font without looking at `accepted`.
        commondialog::setAnswerer([this](const commondialog::Request& r) {
            asked << r;
            commondialog::Answer a;
            a.accepted = !cancel;
            a.font = answer;
            return a;
        });
        defineTwoFields();
        // A second screen behind, in form view.
        FontScreen* active = screen;
        // A copy of the first window's record with its own numbers and name, the name padded to 20
        // characters.
        window_details second = record;
        second.num = 2;
        second.sys_num = 2;
        second.name = QStringLiteral("W_ITEMS").leftJustified(20);
        // `screen` points at the second window while its fields are defined, and is put back on
        // the first one afterwards.
        other = screen = openScreen<FontScreen>(second, QStringLiteral("rahav"));
        defineTwoFields();
        screen = active;
        main->mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(screen->parentWidget()));
        // A fatal failure in SetUp keeps the test body from running, so no test works with the
        // wrong screen in front.
        ASSERT_EQ(&kelet::active(), screen);
    }

    // 1 a text, 2 a number in the special numeric font.
    void defineTwoFields() {
        FieldDef text, special;
        special.type = QStringLiteral("5");
        special.format = QStringLiteral("Z2U");
        define({text, special});
        records(2);
    }

    QString key(const char* name) const {
        // The last argument comes back for a key that is not there, which tells a key never
        // written from one written empty.
        return foundationState().g_general->ReadFromIniFile(QStringLiteral("International"), QString::fromLatin1(name),
                                                            station_settings_path(sessionState().login_user),
                                                            QStringLiteral("<none>"));
    }
};

TEST_F(ScreenFontsTest, InGridViewEveryScreensGridTakesTheFont) {
    // Taken before the trigger, because the command replaces the grid's font.
    const QString before = screen->flex->font().family();
    item("f_font")->trigger();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].kind, commondialog::Kind::Font);
    EXPECT_EQ(asked[0].minSize, 8);
    EXPECT_EQ(asked[0].maxSize, 14);
    EXPECT_EQ(asked[0].flags, 74753);
    EXPECT_EQ(asked[0].font.family(), before) << "starts on the grid's font";

    const QString special = kelet::special_font_name();
    ASSERT_FALSE(special.isEmpty());
    // The screen behind is in form view, yet its grid must change too: the active screen's view
    // decides for both.
    for (FontScreen* s : {screen, other}) {
        SCOPED_TRACE(s == screen ? "active" : "behind");
        const grid::FlexGrid& g = *s->flex;
        EXPECT_EQ(g.font().family(), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(g.font().pointSize(), 12);
        // Column 2 is the special column, but its caption is ordinary text and takes the chosen
        // face.
        EXPECT_EQ(g.CellFont(0, 2).family(), QStringLiteral("DejaVu Serif")) << "the caption row";
        for (int row = 1; row < g.Rows(); ++row) {
            EXPECT_EQ(g.CellFont(row, 1).family(), QStringLiteral("DejaVu Serif"));
            // Only the face is kept here; size 12 and bold come from the answer.
            const QFont cell = g.CellFont(row, 2);
            EXPECT_EQ(cell.family(), special) << "the special font keeps its face";
            EXPECT_EQ(cell.pointSize(), 12);
            EXPECT_TRUE(cell.bold());
        }
    }
    // The screen in form view is laid out again and its field focused.
    EXPECT_EQ(other->refocused, QList<int16_t>{1});
    EXPECT_TRUE(screen->refocused.isEmpty());

    const StationSettings& st = stationSettings();
    // The settings in memory and the keys in the file are checked apart, as either could be
    // updated without the other. The file holds the switches as the words True and False.
    EXPECT_EQ(st.g_gtw420_klt_2, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(st.g_grid_font_size, QStringLiteral("12"));
    EXPECT_TRUE(st.sw_grid_font_bold);
    EXPECT_FALSE(st.sw_grid_font_italic);
    EXPECT_EQ(key("GridFontSize"), QStringLiteral("12"));
    EXPECT_EQ(key("GridFontBold"), QStringLiteral("True"));
    EXPECT_EQ(key("GridFontItalic"), QStringLiteral("False"));
    EXPECT_EQ(key("GridFontUnderLine"), QStringLiteral("False"));
    EXPECT_EQ(key("g_gtw420_klt_2"), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(key("FontSize"), QStringLiteral("<none>")) << "the form's keys stay";
    EXPECT_EQ(key("MenuFontSize"), QStringLiteral("<none>"));
}

TEST_F(ScreenFontsTest, InFormViewTheFormFieldsTakeTheFont) {
    // With this both screens are in form view, so the form branch is taken.
    screen->state.sw_show = QStringLiteral("rahav");
    answer = QFont(QStringLiteral("DejaVu Sans Mono"), 9);
    answer.setItalic(true);
    item("f_font")->trigger();
    for (FontScreen* s : {screen, other}) {
        ASSERT_FALSE(s->sadot.isEmpty());
        EXPECT_EQ(s->sadot[0]->Font().family(), QStringLiteral("DejaVu Sans Mono"));
        EXPECT_TRUE(s->sadot[0]->Font().italic());
        // Compared with the new face rather than an old one, as the grid's starting font depends
        // on the station.
        EXPECT_NE(s->flex->font().family(), QStringLiteral("DejaVu Sans Mono")) << "the grids stay";
    }
    const StationSettings& st = stationSettings();
    EXPECT_EQ(st.g_font_name, QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(st.g_font_size, QStringLiteral("9"));
    EXPECT_TRUE(st.sw_font_italic);
    EXPECT_EQ(key("FontSize"), QStringLiteral("9"));
    EXPECT_EQ(key("FontItalic"), QStringLiteral("True"));
    EXPECT_EQ(key("FontName"), QStringLiteral("DejaVu Sans Mono"));
    // The mirror of the grid test: each branch leaves the other's size key unwritten.
    EXPECT_EQ(key("GridFontSize"), QStringLiteral("<none>"));
}

TEST_F(ScreenFontsTest, CancelChangesAndWritesNothing) {
    cancel = true;
    // The whole font is copied, so a change of size or weight alone would show as well.
    const QFont before = screen->flex->font();
    item("f_font")->trigger();
    // Proves the dialogue did open; otherwise the checks below would also pass for a command that
    // never ran.
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(screen->flex->font(), before);
    EXPECT_EQ(key("GridFontSize"), QStringLiteral("<none>"));
    EXPECT_EQ(key("FontSize"), QStringLiteral("<none>"));
}

} // namespace
} // namespace veltra
