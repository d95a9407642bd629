// Rescaling the designer from its design size to the screen it runs on.

#include "designer_test_support.h"

#include "shell/mdl_resulation.h"

#include <QTabWidget>

#include <map>

namespace veltra::qry::testing {
namespace {

// Checks how the designer's elements are stretched when the screen differs from the 800 by 600
// design size. get_val turns an element's name into a kind, and redraw_acording_to_resolution is
// judged by comparing copies of the geometry taken before and after it. The copies are needed
// because the redraw changes the elements in place. start sets the screen size and has to come
// before the first copy.
class ResolutionTest : public DesignerTest {
protected:
    struct Geometry {
        double left, top, width, height;
    };
    // Copies by value and keyed by name, so that later redraws leave the result alone and an
    // element can be found again.
    std::map<QString, Geometry> geometries() {
        std::map<QString, Geometry> out;
        for (const DesignerElement& e : editor->elements().all())
            out[e.name] = {e.left, e.top, e.width, e.height};
        return out;
    }
};

// combo_user, commdilog and com_x share their first three letters but give 6, -1 and 0, so longer
// beginnings have to be told apart from shorter ones. An unknown or empty name gives -1.
TEST_F(ResolutionTest, TheKindComesFromTheNamesFirstLetters) {
    struct Case {
        const char* name;
        int kind;
    } cases[] = {
        {"txt_formula", 1}, {"lbl_caption", 1}, {"flex_sadot", 1}, {"Shape1", 1}, {"UpDown_num_copys", 1},
        {"IMG_close", 1},   {"combo_user", 6},  {"commdilog", -1}, {"cmnd_x", 2},  {"com_x", 0},
        {"opt_a", 2},       {"line1", 4},       {"pic_sw_auto", 5}, {"SSTab1", -1}, {"Cmb_DataSource", -1},
        {"ChkHide", -1},    {"Toolbar1", -1},   {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(get_val(QString::fromLatin1(c.name)), c.kind) << c.name;
}

TEST_F(ResolutionTest, AtTheDesignSizeOnlyThePreviewAndAddButtonsMove) {
    start(800, 600);
    // Moved off the first tab so that the final check for index 0 has something to prove.
    editor->SSTab1->setCurrentIndex(2);
    const auto before = geometries();
    editor->redraw_acording_to_resolution();
    const auto after = geometries();
    for (const auto& [name, g] : before) {
        const Geometry& a = after.at(name);
        if (name == QLatin1String("cmd_preview") || name == QLatin1String("cmd_add_parms")) {
            EXPECT_EQ(a.left, name == QLatin1String("cmd_preview") ? 10560 : 11160) << name.toStdString();
            EXPECT_NE(a.left, g.left) << name.toStdString();
            // The two buttons skip the comparisons below, as they go to fixed places even at
            // factor 1.
            continue;
        }
        EXPECT_EQ(a.left, g.left) << name.toStdString();
        EXPECT_EQ(a.top, g.top) << name.toStdString();
        EXPECT_EQ(a.width, g.width) << name.toStdString();
        EXPECT_EQ(a.height, g.height) << name.toStdString();
    }
    EXPECT_EQ(editor->SSTab1->currentIndex(), 0);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ResolutionTest, ALargerScreenStretchesEachElementByItsKind) {
    start(1024, 768);
    editor->SSTab1->setCurrentIndex(3);
    const auto before = geometries();
    editor->redraw_acording_to_resolution();
    const auto after = geometries();
    // 1024 / 800 and 768 / 600 are both 1.28, so one factor serves both directions here.
    const double r = 1.28;
    // The four flags say which measures must grow; a false one demands the old value unchanged, so
    // an unwanted stretch fails too.
    const auto scaled = [&](const char* name, bool left, bool top, bool width, bool height) {
        const Geometry& b = before.at(QString::fromLatin1(name));
        const Geometry& a = after.at(QString::fromLatin1(name));
        EXPECT_DOUBLE_EQ(a.left, left ? b.left * r : b.left) << name;
        EXPECT_DOUBLE_EQ(a.top, top ? b.top * r : b.top) << name;
        EXPECT_DOUBLE_EQ(a.width, width ? b.width * r : b.width) << name;
        EXPECT_DOUBLE_EQ(a.height, height ? b.height * r : b.height) << name;
    };
    for (const char* kindOne : {"txt_formula", "flex_sadot", "flex_db", "lbl_duv", "SSTab1", "frm_details",
                                "UpDown_num_copys", "fram_modal_win"})
        scaled(kindOne, true, true, true, true);
    scaled("combo_NoSheilta", true, true, true, false); // a combo keeps its height
    scaled("pic_sw_auto", false, false, false, true);    // height only
    scaled("combo_type_sh", false, false, false, false); // never scaled
    scaled("ChkHide", false, false, false, false);
    scaled("img_close_preview_parms", false, false, false, false);
    // The fixed place is scaled, not the old one: 10560 * 1.28 = 13516.8.
    EXPECT_DOUBLE_EQ(after.at(QStringLiteral("cmd_preview")).left, 10560 * r);
    EXPECT_DOUBLE_EQ(after.at(QStringLiteral("cmd_add_parms")).left, 11160 * r);
    EXPECT_EQ(editor->SSTab1->currentIndex(), 0) << "the output-columns tab ends current";
    // A second call scales the scaled geometry again; the two buttons start
    // from their fixed places.
    editor->redraw_acording_to_resolution();
    // The factor builds up to 1.28 * 1.28 = 1.6384, so a caller must redraw once per start, or the
    // elements keep growing.
    EXPECT_DOUBLE_EQ(editor->elements().find(QStringLiteral("txt_formula"))->width,
                     before.at(QStringLiteral("txt_formula")).width * r * r);
    EXPECT_DOUBLE_EQ(editor->elements().find(QStringLiteral("cmd_preview"))->left, 10560 * r);
}

} // namespace
} // namespace veltra::qry::testing
