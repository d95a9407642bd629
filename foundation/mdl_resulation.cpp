/*
 * Fits windows and controls drawn for an 800 x 600 screen to the real one. get_resolution has to
 * run first: it stores the normalised screen size in the foundation state, and the factors fx and
 * fy are that size divided by the design size. set_dim_for_res then picks the treatment by class,
 * and get_val derives such a class from a control's name. Class 0 starts from the design rectangle
 * and can be repeated, while classes 1 to 6 scale the current values, so a second call scales them
 * again.
 */
#include "mdl_resulation.h"

#include "FrmBkrnd.h"
#include "event_guard.h"
#include "form_dimensions.h"
#include "foundation_state.h"
#include "input_screen_state.h"
#include "vb/vb_values.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace veltra {
namespace {

constexpr double kDesignWidth = 800;
constexpr double kDesignHeight = 600;

// CInt: to the nearest whole number, halves to the even one.
int16_t toInteger(double value) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // Tested after rounding: 32767.4 still fits, 32767.5 becomes 32768 and overflows.
    if (rounded < -32768 || rounded > 32767)
        throw vb::VbError(vb::Overflow);
    return int16_t(rounded);
}

double get(QObject* obj, const char* name) { return getDimension(obj, name); }
void set(QObject* obj, const char* name, double value) { setDimension(obj, name, value); }

// A control of the menu tree window by its name.
QObject* treeControl(QObject* tree, const char* name) {
    QObject* control = tree->findChild<QObject*>(QString::fromLatin1(name));
    if (!control)
        throw vb::VbError(vb::ObjectRequired);
    return control;
}

// The search begins at the parent, so the control must sit somewhere below an object named "Tree";
// without one the call raises an error.
QObject* formOf(QObject* control) {
    for (QObject* o = control->parent(); o; o = o->parent())
        if (o->objectName() == QLatin1String("Tree"))
            return o;
    throw vb::VbError(vb::ObjectRequired);
}

// The menu frame of the menu tree window and what it holds.
void layOutMenuFrame(QObject* frame) {
    // The order of the steps counts, since later ones read back what earlier ones set: the frame's
    // width before its left edge, the frame's height before the grid's, the combo before the two
    // controls under it.
    QObject* tree = formOf(frame);
    QObject* picture = treeControl(tree, "MenuPic");
    set(frame, "Width", get(picture, "Width") - 250);
    set(frame, "Left", get(tree, "Width") - get(frame, "Width") - 500);
    set(frame, "Top", 650);

    QObject* image = treeControl(tree, "MenuFrmBkrnd");
    set(image, "Top", get(frame, "Top"));
    set(image, "Width", 6000);
    set(image, "Left", get(frame, "Left") - 250);

    // Above 1100 an eighth of the window's height stays free: 8000 gives a frame of 7000.
    const double treeHeight = get(tree, "Height");
    set(frame, "Height", treeHeight <= 1100 ? treeHeight : treeHeight - treeHeight / 8);

    QObject* grid = treeControl(tree, "flex_tree");
    set(grid, "Left", 0);
    set(grid, "Width", get(frame, "Width"));
    set(grid, "Top", get(picture, "Height"));
    const double frameHeight = get(frame, "Height");
    // The grid begins under the picture and takes the rest of the frame. When the frame is no
    // higher than the picture the rest would be zero or negative, so the frame's full height is
    // used.
    const double pictureHeight = get(picture, "Height");
    set(grid, "Height", frameHeight > pictureHeight ? frameHeight - pictureHeight : frameHeight);

    QObject* combo = treeControl(tree, "combo_knisot");
    QObject* find = treeControl(tree, "FindEntery");
    QObject* found = treeControl(tree, "EntreyFound");
    set(combo, "Left", get(frame, "Width") / 3);
    set(find, "Left", get(combo, "Left"));
    set(found, "Left", 0);
    set(found, "Width", get(frame, "Width"));
    set(combo, "Top", 120);
    set(find, "Top", get(combo, "Top") + get(combo, "Height") + 200);
    set(found, "Top", get(find, "Top") + get(find, "Height"));
}

void placeAtDesign(QObject* obj, double fx, double fy, const design_rect& rect, int16_t band_code, double offset) {
    // State 1 is minimised and 2 maximised; such a window keeps its geometry. An object that has
    // no window state goes on to be placed.
    if (const std::optional<int> state = formWindowState(obj); state && (*state == 1 || *state == 2))
        return;
    set(obj, "Width", fx * rect.Width);
    set(obj, "Left", fx * rect.Left);
    // The three digits of a band code are the band to start at, the number of bands the
    // background's height is cut into, and how many bands to cover. Code 232 on a height of 9000
    // starts at 3000 and covers 6000, before the adjustments below.
    if (band_code < 111 || band_code > 999) {
        set(obj, "Top", fy * rect.Top + offset);
        set(obj, "Height", fy * rect.Height);
        return;
    }
    const int a = band_code / 100;
    const int b = (band_code % 100) / 10;
    // A last digit of 0 counts as one band, so 120 places like 121.
    int c = band_code % 10;
    if (c == 0)
        c = 1;
    // A band code without a band count names no layout.
    if (b == 0)
        throw vb::VbError(vb::DivisionByZero);
    // Bands below the first start 300 higher and are 300 taller, which leaves the bottom edge in
    // place: code 232 on 9000 gives top 2700, height 6300, bottom 9000, when offset is 0.
    const double extra = a > 1 ? 300 : 0;
    const double bandHeight = FrmBkrnd::get().Height();
    set(obj, "Top", (a - 1) * bandHeight / b + offset - extra);
    set(obj, "Height", c * bandHeight / b + extra);
}

} // namespace

void normalisedScreenSize(double twips_per_pixel, int width_pixels, int height_pixels, int16_t& width,
                          int16_t& height) {
    // At 15 twips the pixel counts stand as they are; the comparison is made in float so that a
    // tiny error in the quotient does not matter. Otherwise the divisor is 15.025: 1920 pixels at
    // 10 twips become 1278.
    const float factor = float(twips_per_pixel / 15) == 1.0f ? 1.0f : float(twips_per_pixel / 15.025);
    width = toInteger(double(factor) * width_pixels);
    height = toInteger(double(factor) * height_pixels);
}

void get_resolution() {
    guarded(QStringLiteral("get_resolution--- mdl_resulation"), [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            throw vb::VbError(vb::ObjectNotSet);
        // Twips are 1/1440 inch: a screen of 96 logical dots an inch has 15
        // to a pixel. The size is the screen's own pixels.
        const double twipsPerPixel = 1440.0 / screen->logicalDotsPerInchX();
        // Qt gives the geometry in device-independent pixels: a width of 1280 at a ratio of 1.5 is
        // 1920 of the screen's own.
        const double ratio = screen->devicePixelRatio();
        const QSize size = screen->geometry().size();
        FoundationState& s = foundationState();
        normalisedScreenSize(twipsPerPixel, int(std::lround(size.width() * ratio)),
                             int(std::lround(size.height() * ratio)), s.g_screen_width, s.g_screen_height);
    });
}

void set_dim_for_res(QObject* obj, const QVariant& res_class, design_rect& rect, int16_t& band_code) {
    guarded(QStringLiteral("set_dim_for_res--- mdl_resulation"), [&] {
        if (!obj)
            throw vb::VbError(vb::ObjectNotSet);
        const int16_t topOffset = inputScreenState().g_knisa_top_offset;
        // Used by class 0 alone, and other than 0 just for the form named "kelet". Classes 1, 2
        // and 4 add topOffset themselves, whatever the object.
        double offset = 0;
        if (obj->objectName() == QLatin1String("kelet"))
            offset = topOffset;
        else if (!foundationState().sw_rtl)
            return;

        const double fx = foundationState().g_screen_width / kDesignWidth;
        const double fy = foundationState().g_screen_height / kDesignHeight;
        const std::optional<double> number = vb::numericValue(res_class);
        if (!number)
            throw vb::VbError(vb::TypeMismatch);
        // A class that is no whole number matches none of the classes.
        const int whole = int(*number);
        // 2.5 truncates to 2, which differs from it, so -1 is chosen and the default branch
        // changes nothing.
        switch (double(whole) == *number ? whole : -1) {
        case 0:
            placeAtDesign(obj, fx, fy, rect, band_code, offset);
            break;
        case 1:
            set(obj, "Width", get(obj, "Width") * fx);
            set(obj, "Left", get(obj, "Left") * fx);
            set(obj, "Top", get(obj, "Top") * fy + topOffset);
            set(obj, "Height", get(obj, "Height") * fy);
            break;
        // Moves the object and leaves its size alone.
        case 2:
            set(obj, "Left", get(obj, "Left") * fx);
            set(obj, "Top", get(obj, "Top") * fy + topOffset);
            break;
        // The top edge is left as it is, and no top offset is added.
        case 3:
            set(obj, "Left", get(obj, "Left") * fx);
            set(obj, "Width", get(obj, "Width") * fx);
            set(obj, "Height", get(obj, "Height") * fy);
            break;
        // For objects placed by two end points; both ends get the same offset, so the slope
        // depends on the scaling alone.
        case 4:
            set(obj, "X1", get(obj, "X1") * fx);
            set(obj, "X2", get(obj, "X2") * fx);
            set(obj, "Y1", get(obj, "Y1") * fy + topOffset);
            set(obj, "Y2", get(obj, "Y2") * fy + topOffset);
            break;
        case 5:
            set(obj, "Height", get(obj, "Height") * fy);
            break;
        // Like class 1, but with neither the top offset nor a change of height.
        case 6:
            set(obj, "Width", get(obj, "Width") * fx);
            set(obj, "Left", get(obj, "Left") * fx);
            set(obj, "Top", get(obj, "Top") * fy);
            break;
        case 7:
            layOutMenuFrame(obj);
            break;
        default:
            break;
        }
    });
}

void place_at_design_for_screen(QObject* obj, const design_rect& rect) {
    guarded(QStringLiteral("place_at_design_for_screen--- mdl_resulation"), [&] {
        if (!obj)
            throw vb::VbError(vb::ObjectNotSet);
        // Band code 0 lies below 111 and so selects plain scaling.
        placeAtDesign(obj, foundationState().g_screen_width / kDesignWidth,
                      foundationState().g_screen_height / kDesignHeight, rect, 0, 0);
    });
}

QVariant get_val(const QString& name) {
    QVariant result;
    guarded(QStringLiteral("get_val--- mdl_resulation"), [&] {
        const QString three = name.left(3).toLower();
        // -1 stays for a name with none of the known beginnings; set_dim_for_res then leaves the
        // control alone.
        int16_t value = -1;
        if (QStringList{"txt", "tex", "lab", "lbl", "cmd", "fra", "sha", "fle", "dgr", "frm"}.contains(three))
            value = 1;
        else if (three == QLatin1String("opt"))
            value = 2;
        else if (three == QLatin1String("lin"))
            value = 4;
        else if (three == QLatin1String("pic") || three == QLatin1String("ezo") || three == QLatin1String("pro"))
            value = 5;
        else if (three == QLatin1String("com") || three == QLatin1String("cmn")) {
            // These beginnings need the fourth letter: "cmnd" gives 2, "comb" 6, "comm" -1, and
            // another letter 0.
            const QString four = name.left(4).toLower();
            value = four == QLatin1String("cmnd") ? 2 : four == QLatin1String("comb") ? 6 : four == QLatin1String("comm") ? -1 : 0;
        }
        result = QVariant::fromValue(value);
    });
    return result;
}

} // namespace veltra
