/*
 * Lets the user set a report's general options: heading, total lines and their colours, subtotals,
 * printing and font. The constructor builds the controls, and Form_Load first fills them with
 * defaults and then lays the values kept in the shared frm_total_sh instance over them. While the
 * dialog is open its controls hold the working state, the two colours as numbers in the "Tag"
 * property of their boxes. OK copies this state back to the instance, cancelling leaves the
 * instance as it was, and either way done() unloads the dialog and has it deleted later.
 */
#include "frm_pre_operation_sh.h"

#include "VORIREV.h"
#include "event_guard.h"
#include "frm_total_sh.h"
#include "loaded_forms.h"
#include "mdl_arr_window.h"
#include "mdl_Maintenance_values.h"
#include "mdl_resulation.h"
#include "station_settings.h"

#include "common_dialog/common_dialog.h"
#include "geometry/twips.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace veltra {
namespace {

// These letters are both the entries shown and the values stored, so a stored value can be found
// again by its text.
const QString kYes = QStringLiteral("כ");
const QString kNo = QStringLiteral("ל");
constexpr int kOptionsWidth = 7605, kOptionsHeight = 4035;
// Rows and columns of the design, in twips.
constexpr int kRow = 400, kFieldHeight = 315;

void place(QWidget* w, int left, int top, int width, int height = kFieldHeight) {
    w->setGeometry(twips::toPixels(left, top, width, height));
}

QLabel* labelFor(QWidget* parent, const char* name, const QString& caption, int left, int top, int width) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(label, left, top, width);
    return label;
}

// The object name matters beyond debugging: Form_Load passes over unnamed widgets and asks get_val
// for the scaling by that name. The parent owns the control.
template <class Control>
Control* control(QWidget* parent, const char* name) {
    auto* c = new Control(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// Selects the entry of that text; a value that is none of them leaves the
// selection as it was.
void selectEntry(QComboBox* list, const QString& value) {
    // The match is exact. At -1 nothing is set, so in Form_Load an empty or unknown stored value
    // leaves the default entry standing.
    const int at = list->findText(value);
    if (at >= 0)
        list->setCurrentIndex(at);
}

// A colour number stored as text; anything else is the language's type
// mismatch.
qint64 colourNumber(const QString& text) {
    const QString t = vb::Trim(text);
    // Val alone would read an empty text as 0, a valid colour, so emptiness is refused here.
    if (t.isEmpty() || !vb::IsNumeric(t))
        throw vb::VbError(vb::TypeMismatch);
    return qint64(vb::Val(t));
}

} // namespace

frm_pre_operation_sh::frm_pre_operation_sh(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_pre_operation_sh"));
    setWindowTitle(QStringLiteral("הגדרות כלליות"));
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(twips::toPixels(QSize(kOptionsWidth, kOptionsHeight)));

    // The right-hand column, each label to the right of its control.
    constexpr int labelLeft = 5900, labelWidth = 1550, fieldLeft = 4200, fieldWidth = 1600;
    labelFor(this, "lbl_main_head", QStringLiteral("כותרת ראשית"), labelLeft, 120, labelWidth);
    combo_main_head = control<QComboBox>(this, "combo_main_head");
    place(combo_main_head, fieldLeft, 120, fieldWidth);

    frm_total_sum = control<QGroupBox>(this, "frm_total_sum");
    frm_total_sum->setTitle(QStringLiteral("שורות סה\"כ לדו\"ח"));
    // Children are placed relative to the group: with its left edge at 3900, their 300 and 2000
    // fall on 4200 and 5900, in line with fieldLeft and labelLeft outside it.
    place(frm_total_sum, 3900, 500, 3600, 1700);
    labelFor(frm_total_sum, "lbl_total_sum", QStringLiteral("סה\"כ לדו\"ח"), 2000, 300, labelWidth);
    combo_total_sum = control<QComboBox>(frm_total_sum, "combo_total_sum");
    place(combo_total_sum, 300, 300, fieldWidth);
    labelFor(frm_total_sum, "lbl_total_sum_fore_color", QStringLiteral("צבע גופן"), 2000, 300 + kRow, labelWidth);
    txt_total_sum_fore_color = control<QLineEdit>(frm_total_sum, "txt_total_sum_fore_color");
    // The box is a swatch, not an input: showColour gives field and text the same colour and keeps
    // the number in "Tag".
    txt_total_sum_fore_color->setReadOnly(true);
    place(txt_total_sum_fore_color, 700, 300 + kRow, 1200);
    cmd_total_sum_fore_color = control<QPushButton>(frm_total_sum, "cmd_total_sum_fore_color");
    cmd_total_sum_fore_color->setText(QStringLiteral("..."));
    place(cmd_total_sum_fore_color, 300, 300 + kRow, 350);
    labelFor(frm_total_sum, "lbl_total_sum_back_color", QStringLiteral("צבע רקע"), 2000, 300 + 2 * kRow, labelWidth);
    txt_total_sum_back_color = control<QLineEdit>(frm_total_sum, "txt_total_sum_back_color");
    txt_total_sum_back_color->setReadOnly(true);
    place(txt_total_sum_back_color, 700, 300 + 2 * kRow, 1200);
    cmd_total_sum_back_color = control<QPushButton>(frm_total_sum, "cmd_total_sum_back_color");
    cmd_total_sum_back_color->setText(QStringLiteral("..."));
    place(cmd_total_sum_back_color, 300, 300 + 2 * kRow, 350);
    lbl_example = control<QLabel>(frm_total_sum, "lbl_example");
    lbl_example->setText(QStringLiteral("דוגמא"));
    lbl_example->setAlignment(Qt::AlignCenter);
    // A label does not paint its own background unless told to; without this the chosen background
    // colour would not show in the sample.
    lbl_example->setAutoFillBackground(true);
    place(lbl_example, 300, 300 + 3 * kRow, 3000);

    labelFor(this, "lbl_middle_sum", QStringLiteral("סיכומי ביניים"), labelLeft, 2300, labelWidth);
    combo_middle_sum = control<QComboBox>(this, "combo_middle_sum");
    place(combo_middle_sum, fieldLeft, 2300, fieldWidth);
    labelFor(this, "lbl_line_space", QStringLiteral("שורות רווח"), labelLeft, 2300 + kRow, labelWidth);
    txt_line_space = control<QLineEdit>(this, "txt_line_space");
    place(txt_line_space, fieldLeft, 2300 + kRow, fieldWidth);
    labelFor(this, "lbl_show_grid_lines", QStringLiteral("קווי רשת"), labelLeft, 2300 + 2 * kRow, labelWidth);
    combo_show_grid_lines = control<QComboBox>(this, "combo_show_grid_lines");
    place(combo_show_grid_lines, fieldLeft, 2300 + 2 * kRow, fieldWidth);

    // The hidden parameter-list row.
    QLabel* hidden = labelFor(this, "lbl_show_parm_list", QStringLiteral("רשימת תחומים"), labelLeft, 3500, labelWidth);
    combo_list_parm = control<QComboBox>(this, "combo_list_parm");
    txt_list_parm = control<QLineEdit>(this, "txt_list_parm");
    // Hidden one by one, because children not hidden explicitly appear together with the dialog.
    for (QWidget* w : {static_cast<QWidget*>(hidden), static_cast<QWidget*>(combo_list_parm),
                       static_cast<QWidget*>(txt_list_parm)})
        w->setVisible(false);

    // The left-hand column: printing, the font, then the buttons.
    constexpr int innerLabel = 1900, innerField = 200;
    frm_print = control<QGroupBox>(this, "frm_print");
    frm_print->setTitle(QStringLiteral("הגדרות הדפסה"));
    place(frm_print, 100, 120, 3700, 1500);
    labelFor(frm_print, "lbl_view_or_print", QStringLiteral("אמצעי פלט"), innerLabel, 300, labelWidth);
    combo_view_or_print = control<QComboBox>(frm_print, "combo_view_or_print");
    place(combo_view_or_print, innerField, 300, fieldWidth);
    labelFor(frm_print, "lbl_num_copys", QStringLiteral("מספר העתקים"), innerLabel, 300 + kRow, labelWidth);
    txt_num_copys = control<QLineEdit>(frm_print, "txt_num_copys");
    place(txt_num_copys, innerField, 300 + kRow, fieldWidth);
    labelFor(frm_print, "lbl_num_pages", QStringLiteral("מספור עמודים"), innerLabel, 300 + 2 * kRow, labelWidth);
    combo_num_pages = control<QComboBox>(frm_print, "combo_num_pages");
    place(combo_num_pages, innerField, 300 + 2 * kRow, fieldWidth);

    frm_font = control<QGroupBox>(this, "frm_font");
    frm_font->setTitle(QStringLiteral("גופן"));
    place(frm_font, 100, 1700, 3700, 1100);
    labelFor(frm_font, "lbl_font_name", QStringLiteral("גופן"), innerLabel, 300, labelWidth);
    combo_font_name = control<QComboBox>(frm_font, "combo_font_name");
    combo_font_name->setEditable(true);
    place(combo_font_name, innerField, 300, fieldWidth);
    labelFor(frm_font, "lbl_font_size", QStringLiteral("גודל גופן"), innerLabel, 300 + kRow, labelWidth);
    txt_font_size = control<QLineEdit>(frm_font, "txt_font_size");
    place(txt_font_size, innerField, 300 + kRow, fieldWidth);

    cmd_ok = control<QPushButton>(this, "cmd_ok");
    cmd_ok->setText(QStringLiteral("אישור"));
    place(cmd_ok, 2000, 3200, 1500, 450);
    cmd_cancel = control<QPushButton>(this, "cmd_cancel");
    cmd_cancel->setText(QStringLiteral("ביטול"));
    place(cmd_cancel, 300, 3200, 1500, 450);

    connect(cmd_ok, &QPushButton::clicked, this, &frm_pre_operation_sh::cmd_ok_Click);
    connect(cmd_cancel, &QPushButton::clicked, this, &frm_pre_operation_sh::cmd_cancel_Click);
    connect(cmd_total_sum_fore_color, &QPushButton::clicked, this,
            &frm_pre_operation_sh::cmd_total_sum_fore_color_Click);
    connect(cmd_total_sum_back_color, &QPushButton::clicked, this,
            &frm_pre_operation_sh::cmd_total_sum_back_color_Click);
    // This signal also comes when code changes the entry. Connected before Form_Load, it therefore
    // sets the colour buttons for the loaded value too.
    connect(combo_total_sum, &QComboBox::currentTextChanged, this, &frm_pre_operation_sh::combo_total_sum_Click);

    loadedForms().load(this);
    Form_Load();
}

// Covers a dialog destroyed without being closed, for example along with its parent; after done()
// the unloaded_ flag makes this call do nothing.
frm_pre_operation_sh::~frm_pre_operation_sh() { Form_Unload(); }

frm_pre_operation_sh* frm_pre_operation_sh::loaded() {
    // The name must stay the object name set in the constructor. The cast passes a null on and
    // gives null for a form of another class.
    return qobject_cast<frm_pre_operation_sh*>(loadedForms().byName(QStringLiteral("frm_pre_operation_sh")));
}

void frm_pre_operation_sh::Form_Load() {
    guarded(QStringLiteral(" Form_load - frm_pre_operation"), [this] {
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        // Must come before the stored values: it clears and fills the lists in which selectEntry
        // searches, and its defaults remain where a stored value cannot be used.
        tipul_default_operation_details();
        const frm_total_sh& totals = frm_total_sh::instance();
        selectEntry(combo_main_head, totals.sw_main_head);
        selectEntry(combo_total_sum, totals.sw_total_sum);
        selectEntry(combo_num_pages, totals.sw_num_pages);
        selectEntry(combo_show_grid_lines, totals.sw_show_grid_lines);
        // A stored colour that is empty or not a number throws inside the setter's own guard
        // before anything is changed, so the default colour stays and loading goes on.
        set_total_sum_fore_color(totals.w_total_sum_fore_color);
        set_total_sum_back_color(totals.w_total_sum_back_color);
        // Unlike the lists, these boxes take the stored text as it is, so an empty value replaces
        // the default.
        txt_line_space->setText(totals.line_space);
        txt_num_copys->setText(totals.num_copys);
        const QString middle = vb::Trim(totals.sw_middle_sum);
        // The indexes follow the order in which tipul_default_operation_details adds the entries:
        // 1 is "למטה", and any other stored value, an empty one too, gives 0, "למעלה". The output
        // device below works alike, with 1 for "מסך".
        combo_middle_sum->setCurrentIndex(middle == QStringLiteral("למטה") ? 1 : 0);
        const QString device = vb::Trim(totals.view_or_print);
        combo_view_or_print->setCurrentIndex(device == QStringLiteral("מסך") ? 1 : 0);
        // The font always starts from the station settings (the defaults).
        for (QWidget* w : findChildren<QWidget*>()) {
            if (w->objectName().isEmpty())
                continue;
            const QRect r = w->geometry();
            design_rect rect;
            // The controls already stand in pixels, so they are measured back into twips for
            // set_dim_for_res. The design is 7605 by 4035 twips, well within the 16 bits of the
            // narrowed fields.
            rect.Width = twips::fromPixels(r.width());
            rect.Left = int16_t(twips::fromPixels(r.left()));
            rect.Height = int16_t(twips::fromPixels(r.height()));
            rect.Top = int16_t(twips::fromPixels(r.top()));
            int16_t band = 0;
            set_dim_for_res(w, get_val(w->objectName()), rect, band);
        }
    });
}

void frm_pre_operation_sh::Form_Unload() {
    if (unloaded_)
        return;
    // Set before the work, so that a second call, such as the destructor's after done(), returns
    // at once.
    unloaded_ = true;
    guarded(QStringLiteral(" Form_Unload - frm_pre_operation"),
            [this] { setWindowFlag(Qt::WindowStaysOnTopHint, false); });
    // Stands outside the guard above, so it runs even when changing the window flag fails.
    unload_unregistered_form(this);
}

void frm_pre_operation_sh::tipul_default_operation_details() {
    guarded(QStringLiteral("  tipul_default_operation_details"), [this] {
        for (QComboBox* list : {combo_main_head, combo_total_sum, combo_num_pages, combo_show_grid_lines})
            set_combo_val_yes_no(list, kYes);
        txt_list_parm->setText(QStringLiteral("0"));
        txt_line_space->setText(QStringLiteral("0"));
        combo_middle_sum->clear();
        combo_middle_sum->addItems({QStringLiteral("למעלה"), QStringLiteral("למטה")});
        combo_middle_sum->setCurrentIndex(0);
        combo_view_or_print->clear();
        combo_view_or_print->addItems({QStringLiteral("מדפסת"), QStringLiteral("מסך")});
        combo_view_or_print->setCurrentIndex(0);
        txt_num_copys->setText(QStringLiteral("1"));
        // In VB colour numbers red is the lowest byte and blue the third, so 16711680, which is
        // 255 times 65536, is pure blue; 16777215 has all three bytes at 255 and is white.
        set_total_sum_fore_color(QStringLiteral("16711680"));
        set_total_sum_back_color(QStringLiteral("16777215"));
        set_font_default();
    });
}

void frm_pre_operation_sh::set_combo_val_yes_no(QComboBox* list, const QString& value) {
    guarded(QStringLiteral(" set_combo_val_yes_no"), [&] {
        list->clear();
        // Adding to an emptied list makes the first entry current, so a value that is neither
        // letter ends as yes.
        list->addItems({kYes, kNo});
        selectEntry(list, value);
    });
}

void frm_pre_operation_sh::showColour(QLineEdit* box, const QString& colour, bool text) {
    const QColor c = vb::colorFromNumber(colourNumber(colour));
    QPalette p = box->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Text, c);
    box->setPalette(p);
    // This, not the box's text, is the value that cmd_ok_Click stores and chooseColour starts
    // from. Writing the converted number also drops blanks: " 255 " becomes "255".
    box->setProperty("Tag", QString::number(colourNumber(colour)));
    QPalette sample = lbl_example->palette();
    // The fore colour paints the sample's letters and the back colour its ground, so one label
    // shows how the two look together.
    sample.setColor(text ? QPalette::WindowText : QPalette::Window, c);
    lbl_example->setPalette(sample);
}

void frm_pre_operation_sh::set_total_sum_fore_color(const QString& colour) {
    guarded(QStringLiteral(" frm_pre_operation --- set_total_sum_fore_color "),
            [&] { showColour(txt_total_sum_fore_color, colour, true); });
}

void frm_pre_operation_sh::set_total_sum_back_color(const QString& colour) {
    guarded(QStringLiteral(" frm_pre_operation --- set_total_sum_back_color "),
            [&] { showColour(txt_total_sum_back_color, colour, false); });
}

void frm_pre_operation_sh::set_font_default() {
    guarded(QStringLiteral(" frm_pre_operation --- set_font_default"), [this] {
        combo_font_name->clear();
        combo_font_name->addItems(QFontDatabase::families());
        const StationSettings& station = stationSettings();
        // The list is editable, so this shows the station's font name even when no installed
        // family matches it.
        combo_font_name->setCurrentText(station.g_gtw420_klt_2);
        txt_font_size->setText(station.g_grid_font_size);
    });
}

void frm_pre_operation_sh::chooseColour(QLineEdit* box, bool text) {
    // Needs a "Tag" already set by showColour; without one colourNumber throws, and the click
    // handler's guard ends the click before a dialog opens.
    int32_t colour = int32_t(colourNumber(box->property("Tag").toString()));
    int32_t red = 0, green = 0, blue = 0;
    ConvertLongToRGBString(colour, red, green, blue);
    commondialog::Request request;
    request.kind = commondialog::Kind::Color;
    request.flags = commondialog::kColorRgbInit;
    request.color = QColor(red, green, blue);
    const commondialog::Answer answer = commondialog::ask(VORIREV::loaded(), request);
    // A cancelled dialog still holds the colour it was given.
    const QColor chosen = answer.accepted ? answer.color : request.color;
    // Going back through the setters keeps swatch, "Tag" and sample in step. After a cancelled
    // dialog the same colour is set again, which changes nothing.
    const QString number = QString::number(vb::colorNumber(chosen));
    if (text)
        set_total_sum_fore_color(number);
    else
        set_total_sum_back_color(number);
}

void frm_pre_operation_sh::cmd_total_sum_fore_color_Click() {
    guarded(QStringLiteral(" frm_pre_operation --- cmd_total_sum_fore_color_Click"),
            [this] { chooseColour(txt_total_sum_fore_color, true); });
}

void frm_pre_operation_sh::cmd_total_sum_back_color_Click() {
    guarded(QStringLiteral(" frm_pre_operation --- cmd_total_sum_back_color_Click"),
            [this] { chooseColour(txt_total_sum_back_color, false); });
}

void frm_pre_operation_sh::combo_total_sum_Click() {
    guarded(QStringLiteral(" frm_pre_operation --- combo_total_sum_Click"), [this] {
        const QString shown = combo_total_sum->currentText();
        // Clearing the list can report an empty text, for which the buttons stay as they are. With
        // a stored "ל" the load first enables them through the default "כ" and then disables them.
        if (shown != kYes && shown != kNo)
            return;
        // Only the buttons are switched; the colours stay in their "Tag" and are stored by OK even
        // when the total line is off.
        cmd_total_sum_fore_color->setEnabled(shown == kYes);
        cmd_total_sum_back_color->setEnabled(shown == kYes);
    });
}

void frm_pre_operation_sh::cmd_ok_Click() {
    guarded(QStringLiteral(" cmd_ok_Click - frm_pre_operation"), [this] {
        frm_total_sh& totals = frm_total_sh::instance();
        totals.sw_main_head = combo_main_head->currentText();
        totals.sw_total_sum = combo_total_sum->currentText();
        totals.w_total_sum_fore_color = txt_total_sum_fore_color->property("Tag").toString();
        totals.w_total_sum_back_color = txt_total_sum_back_color->property("Tag").toString();
        totals.sw_middle_sum = combo_middle_sum->currentText();
        totals.line_space = txt_line_space->text();
        totals.view_or_print = combo_view_or_print->currentText();
        totals.num_copys = txt_num_copys->text();
        totals.sw_num_pages = combo_num_pages->currentText();
        totals.sw_show_grid_lines = combo_show_grid_lines->currentText();
        totals.w_font_name = combo_font_name->currentText();
        totals.w_font_size = txt_font_size->text();
        // Comes last because it starts the unloading; a fault before it leaves the dialog open,
        // with the fields copied so far already in the shared instance.
        done(QDialog::Accepted);
    });
}

void frm_pre_operation_sh::cmd_cancel_Click() {
    guarded(QStringLiteral(" cmd_cancel_Click - frm_pre_operation"), [this] { done(QDialog::Rejected); });
}

// Closing the window unloads it.
void frm_pre_operation_sh::done(int result) {
    // Sets the result and hides the window before the unloading. deleteLater waits for the event
    // loop, because done() is called from the dialog's own handlers, which must still return; the
    // dialog must therefore be created with new. The window's close button also ends here, through
    // reject().
    QDialog::done(result);
    Form_Unload();
    deleteLater();
}

} // namespace veltra
