// The report output options frame of the general-settings tab: its boxes
// with their labels and frames, the defaults, the total line's colours and
// the report font carried into the output columns.

#include "shell/FormulaEditor_trap.h"

#include "shell/designer_captions.h"

#include "grids/code_words.h"
#include "grids/flex_sadot.h"

#include "common_dialog/common_dialog.h"
#include "grid/flex_grid.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <optional>

namespace veltra::qry {
namespace {

// Where a box and its label stand in the frame (twips): the label to the
// right of the box, as the frame reads right to left.
constexpr double kQryRowHeight = 315;

// A colour box and the sample show a colour number.
void paintQryColour(QWidget* w, QPalette::ColorRole role, qint64 number) {
    // Only the given role changes and the rest of the palette is kept, so the sample can take its
    // text colour and its background from two separate calls.
    QPalette palette = w->palette();
    palette.setColor(role, vb::colorFromNumber(number));
    w->setPalette(palette);
}

// Text and background get the same colour, so the box shows as a plain patch whatever it contains.
// The number itself is kept in the "tag" property, where askQryColour reads it back.
void showQryColourBox(QLineEdit* box, qint64 number) {
    paintQryColour(box, QPalette::Base, number);
    paintQryColour(box, QPalette::Text, number);
    box->setProperty("tag", QString::number(number));
}

// Accepts a colour as text or as a number: the string "255" and the integer 255 both give 255.
qint64 qryColourNumber(const QVariant& color) {
    return color.typeId() == QMetaType::QString ? qint64(vb::Val(color.toString())) : color.toLongLong();
}

// The subtotals' place and the output lists: each item shows in the
// interface's language and keeps as its data the word the host stores.
struct QryWordItem {
    // The key finds the caption in the interface's language. The word is both the default caption
    // and the stored data, so changing it changes what is saved and not just what is shown.
    const char* key;
    const char* word;
};
// The order matters, because tipul_default_operation_details chooses by index: 0 here is the top,
// and 1 in the output list below is the screen.
constexpr QryWordItem kQryMiddleSumItems[] = {{"combo_middle_sum_0", "למעלה"}, {"combo_middle_sum_1", "למטה"}};
constexpr QryWordItem kQryViewOrPrintItems[] = {{"combo_view_or_print_0", "מדפסת"}, {"combo_view_or_print_1", "מסך"}};

// The array's length is deduced from the argument. Clearing first lets the method run again
// without doubling the items, which happens when the defaults are set after the frame is built.
template <size_t N>
void fillQryWordItems(QComboBox* box, const QryWordItem (&items)[N]) {
    box->clear();
    // The data does not pass through designerCaption, so it is the same word in each interface
    // language; code that needs the stored value should read the data and not the shown text.
    for (const QryWordItem& item : items)
        box->addItem(designerCaption(item.key, item.word), QString::fromUtf8(item.word));
}

} // namespace

void FormulaEditor::build_details_frame() {
    elements_.setGeometry(QStringLiteral("frm_details"), 60, 60, 11580, 3900);
    QWidget* d = frm_details;
    // Creates a control, stores it in its member and registers its place. The pointer is returned
    // so that a setting needed once can be chained to the call.
    const auto add = [this]<class W>(W*& slot, const char* name, QWidget* parent, double l, double t, double w,
                                     double h) {
        slot = new W(parent);
        elements_.add(QString::fromLatin1(name), slot, l, t, w, h);
        return slot;
    };
    // The group boxes are siblings of the controls they surround, not their parents, so positions
    // stay relative to frm_details. lower() puts each one beneath the controls; without it, a
    // frame made after a control would lie over it.
    const auto frame = [this, d](const char* name, const char* caption, double l, double t, double w, double h) {
        auto* box = new QGroupBox(designerCaption(name, caption), d);
        elements_.add(QString::fromLatin1(name), box, l, t, w, h);
        box->lower();
    };
    // Labels are owned by frm_details and mostly not kept in members. AlignLeading follows the
    // layout direction, so the text starts at the right in a right-to-left layout.
    const auto label = [this, d](const char* name, const char* text, double l, double t, double w) {
        auto* caption = new QLabel(designerCaption(name, text), d);
        caption->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        elements_.add(QString::fromLatin1(name), caption, l, t, w, kQryRowHeight);
        return caption;
    };

    // General options and the total line.
    label("lbl_main_head", "כותרת ראשית", 10080, 120, 1380);
    // The right-hand column follows one pattern: boxes start at 8700 and end at 10000, and labels
    // start at 10080, which leaves a gap of 80.
    add(combo_main_head, "combo_main_head", d, 8700, 120, 1300, kQryRowHeight);
    frame("frm_total_sum", "שורת סה\"כ לדו\"ח", 8580, 480, 2940, 1800);
    label("lbl_total_sum", "סה\"כ לדו\"ח", 10080, 720, 1320);
    add(combo_total_sum, "combo_total_sum", d, 8700, 720, 1300, kQryRowHeight);
    label("lbl_total_sum_fore_color", "צבע גופן", 10080, 1080, 1320);
    // The colour box and its button share one box's width: the button covers 8700 to 9120, and the
    // colour box 9180 to 10000, in line with the boxes above and below.
    add(txt_total_sum_fore_color, "txt_total_sum_fore_color", d, 9180, 1080, 820, kQryRowHeight);
    add(cmd_total_sum_fore_color, "cmd_total_sum_fore_color", d, 8700, 1080, 420, kQryRowHeight)
        ->setText(QStringLiteral("..."));
    label("lbl_total_sum_back_color", "צבע רקע", 10080, 1440, 1320);
    add(txt_total_sum_back_color, "txt_total_sum_back_color", d, 9180, 1440, 820, kQryRowHeight);
    add(cmd_total_sum_back_color, "cmd_total_sum_back_color", d, 8700, 1440, 420, kQryRowHeight)
        ->setText(QStringLiteral("..."));
    add(lbl_example, "lbl_example", d, 8700, 1800, 2700, kQryRowHeight)->setText(designerCaption("lbl_example", "דוגמא"));
    lbl_example->setAlignment(Qt::AlignCenter);
    // A QLabel does not normally paint its own background, so without this the Window colour from
    // set_total_sum_back_color might not show in the sample.
    lbl_example->setAutoFillBackground(true);
    label("lbl_middle_sum", "סיכומי ביניים", 10080, 2400, 1380);
    add(combo_middle_sum, "combo_middle_sum", d, 8700, 2400, 1300, kQryRowHeight);
    label("lbl_line_space", "שורות רווח", 10080, 2760, 1380);
    add(txt_line_space, "txt_line_space", d, 8700, 2760, 1300, kQryRowHeight);
    label("lbl_show_grid_lines", "קווי רשת", 10080, 3120, 1380);
    add(combo_show_grid_lines, "combo_show_grid_lines", d, 8700, 3120, 1300, kQryRowHeight);
    label("lbl_list_parm", "רשימת תחומים", 10080, 3480, 1380);
    add(txt_list_parm, "txt_list_parm", d, 9480, 3480, 520, kQryRowHeight);
    add(combo_list_parm, "combo_list_parm", d, 8700, 3480, 700, kQryRowHeight);

    // Printing and the report font.
    frame("frm_print", "הגדרות להדפסה    ", 5640, 120, 2820, 1560);
    label("lbl_num_pages", "מספור עמודים", 7080, 420, 1300);
    add(combo_num_pages, "combo_num_pages", d, 5760, 420, 1260, kQryRowHeight);
    label("lbl_view_or_print", "אמצעי פלט", 7080, 780, 1300);
    add(combo_view_or_print, "combo_view_or_print", d, 5760, 780, 1260, kQryRowHeight);
    label("lbl_num_copys", "מספר עותקים", 7080, 1140, 1300);
    add(txt_num_copys, "txt_num_copys", d, 6060, 1140, 960, kQryRowHeight);
    add(UpDown_num_copys, "UpDown_num_copys", d, 5760, 1140, 255, kQryRowHeight)->setRange(0, 32767);
    frame("frm_font", "הגדרות לגופן", 5640, 1800, 2820, 1200);
    label("lbl_font_name", "שם", 7680, 2100, 700);
    add(combo_font_name, "combo_font_name", d, 5760, 2100, 1860, kQryRowHeight)->setEditable(true);
    label("lbl_font_size", "גודל", 7680, 2460, 700);
    add(txt_font_size, "txt_font_size", d, 6900, 2460, 720, kQryRowHeight);

    // The web report viewer's options.
    frame("VeltraQry", "Web -  RV", 2580, 120, 2940, 2400);
    add(ChkHide, "ChkHide", d, 2700, 420, 2700, 255)->setText(designerCaption("ChkHide", "מוסתרת"));
    add(ChkParms, "ChkParms", d, 2700, 780, 2700, 255)->setText(designerCaption("ChkParms", " מחייב תחומים"));
    ChkParms->setToolTip(designerCaption("ChkParms_ToolTip", "חובה להזין תחומי חיתוך לפני הפעלת השאילתה"));
    label("lbl_data_source", "מקור הנתונים", 4140, 1140, 1260);
    add(Cmb_DataSource, "Cmb_DataSource", d, 2700, 1140, 1380, kQryRowHeight);
    Cmb_DataSource->addItems({QStringLiteral("Sql"), QStringLiteral("Web Service")});
    // label() gives a height of one row, 315, which is too little for wrapped text, so the place
    // is set again below with a height of 840.
    QLabel* note = label("lbl_web_note",
                         "מיועד לשאילתות המוצגות בעזרת הדפדפן Web - Report Viewer ", 2700,
                         1560, 2700);
    note->setWordWrap(true);
    elements_.setGeometry(QStringLiteral("lbl_web_note"), 2700, 1560, 2700, 840);

    // Filled here so that the lists are usable before any defaults or stored values are set.
    fillQryWordItems(combo_middle_sum, kQryMiddleSumItems);
    fillQryWordItems(combo_view_or_print, kQryViewOrPrintItems);
    // The client sets these as texts (the yes and no letters).
    for (QComboBox* yesNo : {combo_main_head, combo_total_sum, combo_num_pages, combo_show_grid_lines})
        yesNo->setEditable(true);
    // The colour boxes only show their colour; their buttons change it.
    txt_total_sum_fore_color->setEnabled(false);
    // The button beside each box stays enabled; the palette and the tag can still be changed from
    // code while the box is disabled.
    txt_total_sum_back_color->setEnabled(false);
    for (QLineEdit* box : {txt_total_sum_fore_color, txt_total_sum_back_color})
        box->setAutoFillBackground(true);

    connect(cmd_total_sum_fore_color, &QPushButton::clicked, this, [this] { cmd_total_sum_fore_color_Click(); });
    connect(cmd_total_sum_back_color, &QPushButton::clicked, this, [this] { cmd_total_sum_back_color_Click(); });
    connect(combo_total_sum, qOverload<int>(&QComboBox::activated), this, [this](int) { combo_total_sum_Click(); });
    connect(combo_font_name, qOverload<int>(&QComboBox::activated), this, [this](int) { combo_font_name_Click(); });
    connect(combo_main_head, qOverload<int>(&QComboBox::activated), this, [this](int) { combo_main_head_Click(); });
}

// Puts the whole frame back to its starting values. The two word lists are filled again before
// their index is set, since clearing them also drops the selection.
void FormulaEditor::tipul_default_operation_details() {
    member("tipul_default_operation_details", [&] {
        set_combo_val_yes_no(combo_main_head, yesLetter());
        txt_list_parm->setText(QStringLiteral("0"));
        set_combo_val_yes_no(combo_total_sum, yesLetter());
        // Setting a combo box from code does not emit activated, so combo_total_sum_Click does not
        // run. The buttons are therefore enabled here by hand, to match the yes just set.
        cmd_total_sum_fore_color->setEnabled(true);
        cmd_total_sum_back_color->setEnabled(true);
        txt_total_sum_fore_color->setEnabled(false);
        txt_total_sum_back_color->setEnabled(false);
        set_combo_val_yes_no(combo_num_pages, yesLetter());
        set_combo_val_yes_no(combo_show_grid_lines, yesLetter());
        txt_line_space->setText(QStringLiteral("0"));
        fillQryWordItems(combo_middle_sum, kQryMiddleSumItems);
        combo_middle_sum->setCurrentIndex(0);
        fillQryWordItems(combo_view_or_print, kQryViewOrPrintItems);
        // Index 1 is the screen, the second item of kQryViewOrPrintItems.
        combo_view_or_print->setCurrentIndex(1);
        txt_num_copys->setText(QStringLiteral("1"));
        // The colours go through the same setters as a user's choice, so box, tag and sample stay
        // in step. 16777215 is 255 in all three colour parts, which is white.
        set_total_sum_fore_color(QVariant(qint64(16711680)));
        set_total_sum_back_color(QVariant(qint64(16777215)));
        set_font_default();
    });
}

// Takes the colour as text or number, shows it in its box and uses it for the sample's letters.
// The background setter does the same with the Window role, so the sample shows both together.
void FormulaEditor::set_total_sum_fore_color(const QVariant& color) {
    member("set_total_sum_fore_color", [&] {
        const qint64 number = qryColourNumber(color);
        showQryColourBox(txt_total_sum_fore_color, number);
        paintQryColour(lbl_example, QPalette::WindowText, number);
    });
}

void FormulaEditor::set_total_sum_back_color(const QVariant& color) {
    member("set_total_sum_back_color", [&] {
        const qint64 number = qryColourNumber(color);
        showQryColourBox(txt_total_sum_back_color, number);
        paintQryColour(lbl_example, QPalette::Window, number);
    });
}

namespace {

// The colour dialog opened on the box's colour (black when its tag holds no
// number); nothing when the user cancels.
std::optional<qint64> askQryColour(QWidget* owner, const QLineEdit* box) {
    qint32 red = 0, green = 0, blue = 0;
    // Splits the stored number into its three parts, returned through the reference arguments, to
    // build the colour the dialog starts with.
    ConvertLongToRGBString(qint32(vb::Val(box->property("tag").toString())), red, green, blue);
    commondialog::Request request;
    request.kind = commondialog::Kind::Color;
    // This flag makes the dialog open on the colour given in the request; without it that colour
    // would be ignored.
    request.flags = commondialog::kColorRgbInit;
    request.color = QColor(red, green, blue);
    const commondialog::Answer answer = commondialog::ask(owner, request);
    // A cancelled dialog gives no value, so the callers leave the box, its tag and the sample as
    // they were.
    if (!answer.accepted)
        return std::nullopt;
    return vb::colorNumber(answer.color);
}

} // namespace

void FormulaEditor::cmd_total_sum_fore_color_Click() {
    member("cmd_total_sum_fore_color_Click", [&] {
        // The test asks whether a colour was chosen, not whether it is other than zero, so black,
        // number 0, is accepted like the rest.
        if (const std::optional<qint64> colour = askQryColour(this, txt_total_sum_fore_color))
            set_total_sum_fore_color(QVariant(*colour));
    });
}

void FormulaEditor::cmd_total_sum_back_color_Click() {
    member("cmd_total_sum_back_color_Click", [&] {
        if (const std::optional<qint64> colour = askQryColour(this, txt_total_sum_back_color))
            set_total_sum_back_color(QVariant(*colour));
    });
}

// Without a total line its colours have no use, so the buttons follow the choice. The box is
// editable and may hold other text; then the buttons keep their present state.
void FormulaEditor::combo_total_sum_Click() {
    member("combo_total_sum_Click", [&] {
        const QString choice = combo_total_sum->currentText();
        if (choice != yesLetter() && choice != noLetter())
            return;
        cmd_total_sum_fore_color->setEnabled(choice == yesLetter());
        cmd_total_sum_back_color->setEnabled(choice == yesLetter());
    });
}

void FormulaEditor::combo_font_name_Click() {
    member("combo_font_name_Click", [&] {
        const QString name = combo_font_name->currentText().trimmed();
        // Column 0 is passed over. A cell that is blank in the font row stays blank, so the name
        // goes only to columns that already have a font entry, whose content it replaces.
        for (int c = 1; c < flex_sadot->Cols(); ++c)
            if (!flex_sadot->TextMatrix(kRowFontProps, c).trimmed().isEmpty())
                flex_sadot->setTextMatrix(kRowFontProps, c, name);
    });
}

void FormulaEditor::combo_main_head_Click() {
    member("combo_main_head_Click", [] {});
}

} // namespace veltra::qry
