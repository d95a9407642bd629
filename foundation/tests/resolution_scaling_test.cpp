/*
 * Checks how forms and controls are fitted to the screen, relative to a design size of 800 x 600.
 * The screen size, the interface direction and the top offset are shared state that a test sets
 * first; it then applies a class number to an object and compares the four dimensions that result.
 * Most classes scale what the object already has, class 0 places it from a design rectangle or a
 * band code, and class 7 lays out a whole menu. Further tests cover measuring the screen, finding
 * a class from a control's name, and the error log.
 */
#include "FrmBkrnd.h"
#include "form_dimensions.h"
#include "geometry/twips.h"
#include "mdl_resulation.h"
#include "message_paths_test_support.h"
#include "vb/vb_values.h"

#include <QGuiApplication>
#include <QScreen>

namespace veltra {
namespace {

using testing::MessagePathsTest;

// An object placed by its properties, as any control with them.
QObject* placed(QObject* parent, const QString& name, double left, double top, double width, double height) {
    auto* o = new QObject(parent);
    o->setObjectName(name);
    o->setProperty("Left", left);
    o->setProperty("Top", top);
    o->setProperty("Width", width);
    o->setProperty("Height", height);
    return o;
}

// Comparison is exact, with no tolerance for rounding, so expected values have to come out as the
// very same doubles.
struct Place {
    double left, top, width, height;
    bool operator==(const Place&) const = default;
};

Place placeOf(const QObject* o) {
    return {getDimension(o, "Left"), getDimension(o, "Top"), getDimension(o, "Width"), getDimension(o, "Height")};
}

// GoogleTest finds this by argument lookup and prints the four numbers when a comparison fails, so
// it has to stay in the namespace of Place.
void PrintTo(const Place& p, std::ostream* os) {
    *os << "{" << p.left << ", " << p.top << ", " << p.width << ", " << p.height << "}";
}

class ResolutionScalingTest : public MessagePathsTest {
protected:
    // Parent of the objects the tests create, which are deleted with it when the fixture goes.
    QObject owner;

    void SetUp() override {
        MessagePathsTest::SetUp();
        // Right to left is the starting point; with it off, controls are left alone and only the
        // input screen form is placed.
        foundationState().sw_rtl = true;
        screen(800, 600);
    }

    static void screen(int16_t width, int16_t height) {
        foundationState().g_screen_width = width;
        foundationState().g_screen_height = height;
    }

    // The rectangle is written as width, left, height, top, unlike Place: {7500, 1500, 3000, 750}
    // means 1500 from the left and 7500 wide.
    static void apply(QObject* o, int cls, design_rect rect = {}, int16_t band = 0) {
        set_dim_for_res(o, cls, rect, band);
    }
};

// At 15 twips a pixel the size passes unchanged; dividing by 15.025 there too would turn 800 into
// 799. The last case shows that a tiny deviation from 15 still counts as 15.
TEST_F(ResolutionScalingTest, TheScreenIsNormalisedTo15TwipsAPixel) {
    const struct {
        double tpp;
        int width, height;
        int16_t expectedWidth, expectedHeight;
    } cases[] = {
        {15, 800, 600, 800, 600},
        {15, 1024, 768, 1024, 768},
        // 12 / 15.025 of each, halves to even.
        {12, 1280, 1024, 1022, 818},
        {15.0000001, 1280, 1024, 1280, 1024},
    };
    for (const auto& c : cases) {
        int16_t w = 0, h = 0;
        normalisedScreenSize(c.tpp, c.width, c.height, w, h);
        EXPECT_EQ(w, c.expectedWidth) << c.tpp << " " << c.width;
        EXPECT_EQ(h, c.expectedHeight) << c.tpp << " " << c.height;
    }
    int16_t w = 0, h = 0;
    try {
        // 40000 is above 32767, the largest signed 16-bit value, and must raise the overflow error
        // instead of wrapping to a negative width.
        normalisedScreenSize(15, 40000, 600, w, h);
        ADD_FAILURE() << "a width beyond 16 bits overflows";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), vb::Overflow);
    }
}

TEST_F(ResolutionScalingTest, GetResolutionMeasuresThePrimaryScreen) {
    const QScreen* s = QGuiApplication::primaryScreen();
    ASSERT_NE(s, nullptr);
    // Zeros first, so that the sizes checked below can only come from the measurement.
    screen(0, 0);
    get_resolution();
    // The offscreen screen draws 96 dots an inch, 15 twips a pixel.
    ASSERT_DOUBLE_EQ(s->logicalDotsPerInchX(), 96.0);
    EXPECT_EQ(foundationState().g_screen_width, s->geometry().width());
    EXPECT_EQ(foundationState().g_screen_height, s->geometry().height());
    EXPECT_GT(foundationState().g_screen_width, 0);
}

TEST_F(ResolutionScalingTest, ClassesScaleTheCurrentValues) {
    // The offset is added after scaling and is not scaled itself: at 1024 x 768 a top of 2000
    // becomes 2000 * 1.28 + 9000 = 11560.
    inputScreenState().g_knisa_top_offset = 9000;
    const struct {
        const char* what;
        int16_t screenWidth, screenHeight;
        int cls;
        Place expected;
    } cases[] = {
        {"design screen: class 1 only adds the offset", 800, 600, 1, {1000, 11000, 3000, 1500}},
        {"1024 x 768: class 1 by 1.28", 1024, 768, 1, {1280, 2000 * 1.28 + 9000, 3840, 1920}},
        {"class 2 moves, size kept", 1024, 768, 2, {1280, 2560 + 9000, 3000, 1500}},
        {"class 3 sizes and moves across, top kept", 1024, 768, 3, {1280, 2000, 3840, 1920}},
        {"class 5 height only", 1024, 768, 5, {1000, 2000, 3000, 1920}},
        {"class 6 without the offset, height kept", 1024, 768, 6, {1280, 2560, 3840, 1500}},
        {"class -1 nothing", 1024, 768, -1, {1000, 2000, 3000, 1500}},
        {"an unknown class nothing", 1024, 768, 9, {1000, 2000, 3000, 1500}},
    };
    for (const auto& c : cases) {
        screen(c.screenWidth, c.screenHeight);
        // A new object for each case, because these classes scale the current values and a second
        // call would scale the first result again.
        QObject* o = placed(&owner, QStringLiteral("txtName"), 1000, 2000, 3000, 1500);
        apply(o, c.cls);
        EXPECT_EQ(placeOf(o), c.expected) << c.what;
    }

    // A line scales its ends; its tops take the offset.
    screen(1024, 768);
    auto* line = new QObject(&owner);
    for (const char* p : {"X1", "X2", "Y1", "Y2"})
        line->setProperty(p, 100.0);
    apply(line, 4);
    EXPECT_DOUBLE_EQ(line->property("X1").toDouble(), 128);
    EXPECT_DOUBLE_EQ(line->property("X2").toDouble(), 128);
    EXPECT_DOUBLE_EQ(line->property("Y1").toDouble(), 128 + 9000);
    EXPECT_DOUBLE_EQ(line->property("Y2").toDouble(), 128 + 9000);
}

TEST_F(ResolutionScalingTest, TheEnglishInterfaceChangesOnlyTheInputScreenForm) {
    foundationState().sw_rtl = false;
    screen(1024, 768);
    inputScreenState().g_knisa_top_offset = 600;
    QObject* control = placed(&owner, QStringLiteral("txtName"), 1000, 2000, 3000, 1500);
    apply(control, 1);
    apply(control, 0, {5000, 100, 200, 300});
    EXPECT_EQ(placeOf(control), (Place{1000, 2000, 3000, 1500}));

    // The input screen form takes its design place, the offset below it.
    kelet* form = openScreen();
    // Traced at 1.28: left 1500 becomes 1920, width 7500 becomes 9600, height 3000 becomes 3840,
    // and top 750 becomes 960 plus the offset of 600, so 1560.
    apply(form, 0, {7500, 1500, 3000, 750});
    EXPECT_EQ(placeOf(form), (Place{1920, 750 * 1.28 + 600, 9600, 3840}));
}

TEST_F(ResolutionScalingTest, ClassZeroLeavesMinimisedAndMaximisedWindowsAndAlwaysPlacesControls) {
    screen(1024, 768);
    kelet* form = openScreen();
    // The form sits inside an MDI subwindow, and it is that frame which carries the minimised or
    // maximised state.
    auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    ASSERT_NE(frame, nullptr);
    frame->showMaximized();
    const Place before = placeOf(form);
    apply(form, 0, {7500, 1500, 3000, 750});
    EXPECT_EQ(placeOf(form), before);
    frame->showMinimized();
    apply(form, 0, {7500, 1500, 3000, 750});
    // Placing must not bring the window back to its normal state either, so the state is checked
    // here and not the dimensions.
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_TRUE(frame->isMinimized());

    // It starts with all zeros, so the result can only come from the design rectangle.
    QObject* control = placed(&owner, QStringLiteral("cmdOk"), 0, 0, 0, 0);
    apply(control, 0, {1000, 200, 500, 300});
    EXPECT_EQ(placeOf(control), (Place{256, 300 * 1.28, 1280, 500 * 1.28}));
}

TEST_F(ResolutionScalingTest, BandCodesDivideTheBackgroundWindowsHeight) {
    main->show();
    main->resize(900, 700);
    // The background window gets its height from the layout of the main window, so pending events
    // have to run before H is read.
    QCoreApplication::processEvents();
    const double H = FrmBkrnd::get().Height();
    ASSERT_GT(H, 0) << "the background window fills the inner area";
    inputScreenState().g_knisa_top_offset = 0;
    // The first digit picks the band and the second says how many there are: 332 is the third of
    // three and begins at 2H/3. In these cases a band below the first starts 300 higher and is 300
    // taller, so its bottom edge stays where it was. The screen is 800 x 600 here, so the width is
    // not scaled.
    const struct {
        int16_t band;
        double top, height;
    } cases[] = {
        {121, 0, H / 2},
        {221, H / 2 - 300, H / 2 + 300},
        {130, 0, H / 3},
        {111, 0, H},
        {332, 2 * H / 3 - 300, 2 * H / 3 + 300},
        // Outside 111 to 999: the design rectangle.
        {110, 300, 450},
        {100, 300, 450},
        {1000, 300, 450},
    };
    for (const auto& c : cases) {
        QObject* control = placed(&owner, QStringLiteral("frmPane"), 0, 0, 0, 0);
        apply(control, 0, {1000, 200, 450, 300}, c.band);
        EXPECT_DOUBLE_EQ(getDimension(control, "Top"), c.top) << c.band;
        EXPECT_DOUBLE_EQ(getDimension(control, "Height"), c.height) << c.band;
        EXPECT_DOUBLE_EQ(getDimension(control, "Width"), 1000) << c.band;
    }
}

TEST_F(ResolutionScalingTest, AFailureIsReportedAndKeepsWhatWasSet) {
    // A band code without a band count: the width is placed, then the
    // division fails.
    QObject* control = placed(&owner, QStringLiteral("frmPane"), 1, 2, 3, 4);
    apply(control, 0, {1000, 200, 450, 300}, 205);
    // Left and width already hold their new values, while top and height keep the old 2 and 4. The
    // error does not reach the caller; it only shows in the log.
    EXPECT_EQ(placeOf(control), (Place{200, 2, 1000, 4}));
    EXPECT_TRUE(fileText(foundationState().path_err_log).contains(QStringLiteral("set_dim_for_res--- mdl_resulation")));

    // A class that does not fit the object.
    auto* plain = new QObject(&owner);
    // This object has none of the dimension properties. The log still holds the entry from the
    // first failure, hence a count of 2.
    apply(plain, 1);
    EXPECT_EQ(fileText(foundationState().path_err_log).count(QStringLiteral("set_dim_for_res--- mdl_resulation")), 2);
}

// Class 7 is applied to the frame alone, yet it also places the named objects beside it under the
// tree. Up to a tree height of 1100 the frame takes all of it, above that seven eighths: 8000
// gives 7000, and 1101 gives 963.375.
TEST_F(ResolutionScalingTest, ClassSevenLaysOutTheMenuFrame) {
    for (double treeHeight : {1100.0, 1101.0, 8000.0}) {
        auto* tree = placed(&owner, QStringLiteral("Tree"), 0, 0, 12000, treeHeight);
        QObject* frame = placed(tree, QStringLiteral("FrmMenu"), 0, 0, 0, 0);
        placed(tree, QStringLiteral("MenuPic"), 0, 0, 4250, 900);
        QObject* image = placed(tree, QStringLiteral("MenuFrmBkrnd"), 0, 0, 0, 0);
        QObject* grid = placed(tree, QStringLiteral("flex_tree"), 0, 0, 0, 0);
        QObject* combo = placed(tree, QStringLiteral("combo_knisot"), 0, 0, 2000, 315);
        QObject* find = placed(tree, QStringLiteral("FindEntery"), 0, 0, 2000, 285);
        QObject* found = placed(tree, QStringLiteral("EntreyFound"), 0, 0, 0, 0);
        apply(frame, 7);

        const double frameHeight = treeHeight <= 1100 ? treeHeight : treeHeight - treeHeight / 8;
        EXPECT_EQ(placeOf(frame), (Place{12000 - 4000 - 500, 650, 4000, frameHeight})) << treeHeight;
        EXPECT_EQ(placeOf(image), (Place{7250, 650, 6000, 0}));
        // The grid begins below the picture, whose height is 900, and takes the rest of the frame:
        // 7000 leaves 6100.
        EXPECT_EQ(placeOf(grid), (Place{0, 900, 4000, frameHeight > 900 ? frameHeight - 900 : frameHeight}));
        EXPECT_EQ(placeOf(combo), (Place{4000.0 / 3, 120, 2000, 315}));
        // The controls are stacked from their own heights: the search field starts 200 below the
        // combo box, at 635, and the result follows directly at 635 + 285 = 920.
        EXPECT_EQ(placeOf(find), (Place{4000.0 / 3, 120 + 315 + 200, 2000, 285}));
        EXPECT_EQ(placeOf(found), (Place{0, 635 + 285, 4000, 0}));
    }
}

// The start of the name decides, and a longer match matters: "comboList" gives 6 but "comXyz" 0,
// "cmndOk" gives 2 but "cmnX" 0. Names that are too short or unknown give -1, the class that
// changes nothing.
TEST_F(ResolutionScalingTest, TheControlNameTellsItsClass) {
    const struct {
        const char* name;
        int16_t cls;
    } cases[] = {
        {"Command1", -1}, {"cmndOk", 2}, {"comboList", 6}, {"comXyz", 0}, {"Picture1", 5}, {"Line3", 4},
        {"grid1", -1},    {"TXT_name", 1}, {"lblTitle", 1}, {"Frame1", 1}, {"opt_a", 2}, {"ezor", 5},
        {"progress", 5},  {"cmnX", 0},     {"co", -1},      {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(get_val(QString::fromLatin1(c.name)).value<int16_t>(), c.cls) << c.name;
}

} // namespace
} // namespace veltra
