/*
 * Checks the helpers that dress an entry field, switch the column popup's menu items and place the
 * label over the grid's corner cell. A test sets the station and foundation switches or the grid's
 * sizes first, calls the helper, then reads the outcome off the widget or menu. The popup cases
 * share three items of the main menu, so allItems() has to run before a call and popupItems()
 * after it.
 */
#include "kelet_test_support.h"

#include "foundation_state.h"
#include "main_commands.h"

#include "geometry/twips.h"
#include "grid/flex_grid.h"

#include <QLabel>
#include <QLineEdit>

namespace veltra::testing {
namespace {

class DisplayPropertiesTest : public KeletTest {
protected:
    // A letter left out is one blank, which the cases use for a field without that mark. The name
    // ends in a blank that the tooltip test expects to be trimmed.
    sade_details field(const char* key, const char* hova = " ", const char* bdika = " ", const char* locked = " ") {
        sade_details r;
        r.name = QStringLiteral("kod_lakoach ");
        r.key = QString::fromUtf8(key);
        r.hova = QString::fromUtf8(hova);
        r.bdika = QString::fromUtf8(bdika);
        r.sw_locked_col = QString::fromUtf8(locked);
        return r;
    }
    // hide, lock, unlock
    QString popupItems() const {
        // One digit per item in the order of the list, 1 for enabled: "101" means hide and unlock
        // are on and lock is off.
        QString s;
        for (const char* name : {"f_col_hide", "f_col_locked", "f_cancel_col_locked"})
            s += mainMenuItem(QString::fromLatin1(name))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    void allItems(bool on) {
        for (const char* name : {"f_col_hide", "f_col_locked", "f_cancel_col_locked"})
            mainMenuItem(QString::fromLatin1(name))->setEnabled(on);
    }
};

TEST_F(DisplayPropertiesTest, FieldsReadRightToLeftByTheirType) {
    QLineEdit edit;
    const sade_details record = field(" ");
    struct Case {
        const char* type;
        bool rtl;
    };
    // The type is compared without its outer blanks, as " 141 " shows. Neighbouring numbers
    // differ, 14 against 13, so the direction does not follow from a range.
    const Case cases[] = {{"384", true}, {" 141 ", true}, {"128", true}, {"14", true}, {"999", true},
                          {"0", false},  {"13", false},   {"256", false}, {"555", false}, {"", false}};
    for (const Case& c : cases) {
        // The same edit serves all the cases, so "0" right after "999" also proves that the call
        // turns a right-to-left field back.
        kelet::set_sadot_property(edit, 3, QString::fromLatin1(c.type), QString(), QStringLiteral("LAKOCHOT   "), record);
        EXPECT_EQ(edit.layoutDirection() == Qt::RightToLeft, c.rtl) << c.type;
    }
    EXPECT_EQ(edit.property("Tag").toString(), QStringLiteral("3"));
}

TEST_F(DisplayPropertiesTest, FontsAndToolTipFollowTheStation) {
    StationSettings& s = stationSettings();
    s.g_font_size = QStringLiteral("12");
    s.sw_font_bold = true;
    QLineEdit edit;
    // The read-only state and the password echo are set here so that the call has something to
    // undo; the text becomes the tooltip in the second half.
    edit.setText(QStringLiteral("abc"));
    edit.setReadOnly(true);
    edit.setEchoMode(QLineEdit::Password);

    s.sw_display_menu_tooltip = true;
    foundationState().sw_rtl = true;
    kelet::set_sadot_property(edit, 1, QStringLiteral("0"), QString(), QStringLiteral("LAKOCHOT  "), field(" "));
    EXPECT_EQ(edit.toolTip(), QStringLiteral("LAKOCHOT.kod_lakoach"));
    EXPECT_EQ(edit.property("Charset").toInt(), 177);
    EXPECT_EQ(edit.font().pointSize(), 12);
    EXPECT_TRUE(edit.font().bold());
    EXPECT_FALSE(edit.isReadOnly());
    EXPECT_EQ(edit.echoMode(), QLineEdit::Normal);

    // With the menu tooltip off, the tooltip is the field's own text instead of table and field
    // name. The other arguments stay as they were, so the changes come from the two switches.
    s.sw_display_menu_tooltip = false;
    foundationState().sw_rtl = false;
    kelet::set_sadot_property(edit, 1, QStringLiteral("0"), QString(), QStringLiteral("LAKOCHOT  "), field(" "));
    EXPECT_EQ(edit.toolTip(), QStringLiteral("abc"));
    EXPECT_EQ(edit.property("Charset").toInt(), 0);
}

TEST_F(DisplayPropertiesTest, ColumnPopupOpensOnTheRightButtonInRowsAndFormView) {
    struct Case {
        sade_details record;
        int button;
        const char* mode;
        bool opens;
        const char* items; // hide, lock, unlock afterwards
    };
    const Case cases[] = {
        {field("כ"), 2, "zar", true, "000"},               // a key column
        {field(" ", " ", " ", "כ"), 2, "zar", true, "101"}, // locked
        {field(" "), 2, "zar", true, "110"},
        {field(" ", "ה"), 2, "zar", true, "100"},          // hidden field
        {field(" ", " ", "ע"), 2, "zar", true, "100"},
        {field(" "), 2, "rahav", true, "010"},             // nothing is hidden in form view
        {field(" "), 1, "zar", false, "111"},              // left button: untouched
        {field(" "), 2, "criteria", false, "111"},
    };
    for (const Case& c : cases) {
        // Starting with the three items on makes "111" mean that the call touched nothing, and
        // keeps one case's result out of the next.
        allItems(true);
        EXPECT_EQ(kelet::tipul_PopupMenu_kot(c.record, c.button, QString::fromLatin1(c.mode)), c.opens) << c.mode;
        EXPECT_EQ(popupItems(), QString::fromLatin1(c.items)) << c.mode << " " << c.button;
    }
}

TEST_F(DisplayPropertiesTest, MoreRowsLabelCoversTheTopLeftCell) {
    flex().setCols(3);
    flex().setRows(4);
    flex().setColWidth(0, 900);
    flex().setRowHeight(0, 300);
    QLabel label(screen);
    kelet::set_lbl_more_rows(flex(), label);
    const QRect cell = flex().CellRect(0, 0);
    // The cell's rectangle is in twips and the label's geometry in pixels, hence the conversion
    // before they are compared.
    EXPECT_EQ(label.geometry(), twips::toPixels(cell.left(), cell.top(), cell.width(), cell.height()));
    // Checks against the width set above, so that a wrong CellRect() could not satisfy the test by
    // agreeing with itself.
    EXPECT_EQ(label.width(), twips::toPixels(900));
}

} // namespace
} // namespace veltra::testing
