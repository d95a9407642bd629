/*
 * Builds the chart window and turns clicks on its kind pictures and field lists into drawings on a
 * ChartSheet. Choosing a picture, or activating the window, goes through pic_graph_kind_Click,
 * which stores kind_code, shows the kind's help and calls build_graph_easy; a choice in a list
 * rebuilds with the stored kind. DrawChart_easy sets the sheet's range before it draws, using the
 * offsets and extents kept in the form. The event handlers do their work inside
 * mdl_graph::library().trapped, with a label naming the procedure.
 */
#include "frm_graph_easy.h"

#include "chart_sheet.h"
#include "mdl_graph.h"

#include "dialog_library/dialog_captions.h"
#include "geometry/twips.h"
#include "grid/flex_grid.h"
#include "vb/vb_values.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

namespace veltra::chart_pane {
namespace {

QString formLabel(const char* procedure) {
    return QString::fromLatin1(procedure) + QStringLiteral(" --- ChartPane_dll");
}

// What a picture stands for: the ChartSheet kind it draws, the number of work columns it needs,
// and its default name and help. With 3 columns the combo_z list is shown; with 2 it is hidden.
struct ChartKind {
    // -1 keeps the kind of the last drawing.
    int code;
    int workColumns;
    const char* name;
    const char* help;
};

// The place in the table is the picture's index, shared with kKindLeft and with the numbers in the
// caption keys, so reordering the rows means changing those as well. Two neighbours may share a
// code: 0 and 1 both draw a pie.
const ChartKind kChartKinds[frm_graph_easy::kKinds] = {
    {3, 2, "עוגה",
     "תרשים עוגה מראה את היחס שבין החלקים לשלם. תרשים עוגה מכיל תמיד רק סידרת נתונים אחת, ולכן הוא שימושי להדגשת "
     "רכיב משמעותי"},
    {3, 2, "עוגה",
     "תרשים עוגה מראה את היחס שבין החלקים לשלם. תרשים עוגה מכיל תמיד רק סידרת נתונים אחת, ולכן הוא שימושי להדגשת "
     "רכיב משמעותי."},
    {0, 3, "טורים",
     "תרשים טורים מראה שינויים לאורך זמן או מדגים השוואות בין פריטים. הקטגוריות מסודרות אופקית והערכים אנכית, תוך "
     "הדגשת שינויים לאורך זמן."},
    {0, 3, "טורים",
     "תרשים טורי תלת-מימדי פרספקטיבי משווה נקודות נתונים לאורך שני צירים, מראה שינויים לאורך פרק זמן או מדגים "
     "השוואות בין פריטים."},
    {1, 3, "קו",
     "תרשים קו משווה ערכים לאורך זמן. התרשים דומה לתרשים שטח, אך הוא מראה רק את היחס שבין הערכים ולא את סכומם "
     "המצטבר."},
    {-1, 3, "שטח",
     "תרשים שטח מדגיש את סך כל השינוי לאורך זמן על-ידי הצגת סכומן של סדרות הנתונים, וכן את היחס שבין סדרת נתונים "
     "בודדת לסכום הכולל."},
    {2, 3, "בועות",
     "תרשים בועות זהו סוג של תרשים XY (פיזור). גודלו של סמן נתוני הבועה מצביע על ערכו של משתנה שלישי."},
};

// The default texts hold Hebrew, hence fromUtf8 here where plain names elsewhere use fromLatin1.
QString caption(const QString& key, const char* defaultText) {
    return dialog_library::caption(key, QString::fromUtf8(defaultText));
}

// A kind's name and its help in the interface's language.
QString kindName(int index) {
    // The index becomes part of the key: picture 2 asks for frmGraphEasyKind2Caption.
    return caption(QStringLiteral("frmGraphEasyKind%1Caption").arg(index), kChartKinds[index].name);
}
QString kindHelp(int index) {
    return caption(QStringLiteral("frmGraphEasyKind%1Help").arg(index), kChartKinds[index].help);
}

// The tall buttons show their caption on as many lines as their width
// needs, breaking it between words.
void wrapToWidth(QPushButton& button) {
    const QFontMetrics metrics = button.fontMetrics();
    // The room is measured from the button's present width, so the button must have its geometry
    // before it is wrapped.
    const int room = button.width() - 2 * button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
    QStringList lines;
    for (const QString& word : button.text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Words join the current line as long as the line still fits. A word wider than the room
        // gets a line of its own and is not broken.
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + QLatin1Char(' ') + word) <= room)
            lines.last() += QLatin1Char(' ') + word;
        else
            lines << word;
    }
    button.setText(lines.join(QLatin1Char('\n')));
}

// The kind's help fills its box: the box grows to the frame's bottom for
// its lines, and where they need more, the help is written smaller.
void fitHelp(QLabel& help) {
    const int bottom = help.parentWidget()->height();
    QFont font = help.font();
    help.resize(help.width(), bottom - help.y());
    // The font shrinks by half a point at a time and stops once it is no larger than 6 points,
    // even if the text still does not fit: from 7 it can go to 6.5 and then 6. The font is only
    // ever made smaller here, so the caller sets it back first.
    while (help.heightForWidth(help.width()) > help.height() && font.pointSizeF() > 6) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        help.setFont(font);
    }
}

// The left edge of each kind's picture; the hidden ones share no place.
constexpr int kKindLeft[frm_graph_easy::kKinds] = {10755, 10755, 9720, 9720, 8640, 8640, 7560};

QComboBox* fieldList(QWidget* parent, const char* name, int left, int top) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(twips::toPixels(left, top, 1575, 315));
    list->setStyleSheet(QStringLiteral("QComboBox { background: #c0e0ff; }"));
    return list;
}

} // namespace

frm_graph_easy::frm_graph_easy() {
    mdl_graph::library().trapped(QStringLiteral("Form_Load----frm_graph_easy --- ChartPane_dll"), [&] {
        setWindowTitle(caption(QStringLiteral("frmGraphEasyCaption"), "תרשימים"));
        setLayoutDirection(dialog_library::interfaceDirection());
        setStyleSheet(QStringLiteral("QDialog { background: white; }"));
        resize(twips::toPixels(QSize(11850, 7800)));

        frm_graph_pic = new QFrame(this);
        frm_graph_pic->setGeometry(twips::toPixels(0, 0, 11895, 1215));
        for (int i = 0; i < kKinds; ++i) {
            auto* pic = new QLabel(kindName(i), frm_graph_pic);
            pic->setObjectName(QStringLiteral("pic_graph_kind_%1").arg(i));
            pic->setAlignment(Qt::AlignCenter);
            pic->setGeometry(twips::toPixels(kKindLeft[i], 120, 840, 885));
            // Pictures 0, 2, 4 and 6 are shown. The odd ones lie at the same left edge as the
            // picture before them and stay hidden.
            pic->setVisible(i % 2 == 0);
            // A QLabel has no clicked signal, so eventFilter watches for the mouse release
            // instead.
            pic->installEventFilter(this);
            pic_graph_kind[i] = pic;
        }
        lbl_instruction_3 = new QLabel(frm_graph_pic);
        lbl_instruction_3->setGeometry(twips::toPixels(4080, 240, 3375, 885));
        lbl_instruction_3->setFrameStyle(QFrame::Box | QFrame::Plain);
        lbl_instruction_3->setAlignment(Qt::AlignLeading | Qt::AlignTop);
        lbl_instruction_3->setWordWrap(true);
        cmd_preview = new QPushButton(caption(QStringLiteral("frmGraphEasyCmdPreviewCaption"), "תצוגה מקדימה"), frm_graph_pic);
        cmd_preview->setGeometry(twips::toPixels(2760, 240, 975, 855));
        cmd_print = new QPushButton(caption(QStringLiteral("frmGraphEasyCmdPrintCaption"), "הדפסה"), frm_graph_pic);
        cmd_print->setGeometry(twips::toPixels(1440, 240, 975, 855));
        for (QPushButton* b : {cmd_preview, cmd_print}) {
            // Without this, Enter pressed in the dialog could set off a preview or a print.
            b->setAutoDefault(false);
            wrapToWidth(*b);
        }

        combo_y = fieldList(this, "combo_y", 0, 1320);
        combo_z = fieldList(this, "combo_z", 10080, 1320);
        combo_x = fieldList(this, "combo_x", 0, 7320);
        cellgrf = new ChartSheet(this);
        cellgrf->setGeometry(twips::toPixels(840, 1920, 11655, 5415));
        flex_graph = new grid::FlexGrid(this);
        flex_graph->setGeometry(twips::toPixels(1320, 2040, 3495, 5055));
        flex_graph->hide();

        // activated comes only when the user picks an entry, even the same one again; filling a
        // list or changing its choice from code does not start a rebuild.
        connect(combo_x, &QComboBox::activated, this, &frm_graph_easy::combo_x_Click);
        connect(combo_y, &QComboBox::activated, this, &frm_graph_easy::combo_y_Click);
        connect(combo_z, &QComboBox::activated, this, &frm_graph_easy::combo_z_Click);
        connect(cmd_preview, &QPushButton::clicked, this, &frm_graph_easy::cmd_preview_Click);
        connect(cmd_print, &QPushButton::clicked, this, &frm_graph_easy::cmd_print_Click);
    });
}

bool frm_graph_easy::event(QEvent* e) {
    if (e->type() == QEvent::Show) {
        // Moves the window to the top of the screen and keeps its horizontal place. The event
        // still goes on to QDialog below.
        mdl_graph::library().trapped(QStringLiteral("Form_Load----frm_graph_easy --- ChartPane_dll"),
                                     [&] { move(x(), 0); });
    } else if (e->type() == QEvent::WindowActivate) {
        // This happens at each activation, not just the first: picture 0, the pie, is chosen again
        // and the chart rebuilt, whatever kind was chosen before.
        mdl_graph::library().trapped(QStringLiteral("Form_Activate----frm_graph_easy --- ChartPane_dll"),
                                     [&] { pic_graph_kind_Click(0); });
    }
    return QDialog::event(e);
}

bool frm_graph_easy::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < kKinds; ++i)
            if (watched == pic_graph_kind[i]) {
                // The release of any mouse button counts as a click. Returning true ends the event
                // here, so the label does not handle it as well.
                pic_graph_kind_Click(i);
                return true;
            }
    return QDialog::eventFilter(watched, e);
}

void frm_graph_easy::pic_graph_kind_Click(int index) {
    mdl_graph::library().trapped(formLabel("pic_graph_kind_Click"), [&] {
        if (index < 0 || index >= kKinds)
            throw vb::VbError(340, QStringLiteral("Control array element does not exist"));
        // The chosen kind stands out; the others lie flat.
        for (QLabel* pic : pic_graph_kind)
            pic->setFrameStyle(QFrame::NoFrame);
        pic_graph_kind[index]->setFrameStyle(QFrame::Panel | QFrame::Raised);
        const ChartKind& kind = kChartKinds[index];
        // A code of -1 leaves kind_code alone, so picture 5 would rebuild with the kind drawn
        // before it.
        if (kind.code >= 0)
            kind_code = int16_t(kind.code);
        combo_z->setVisible(kind.workColumns == 3);
        // Back to the form's font before fitting: fitHelp only shrinks, and without this a long
        // help would leave the shorter ones after it small.
        lbl_instruction_3->setFont(font());
        lbl_instruction_3->setText(kindHelp(index));
        fitHelp(*lbl_instruction_3);
        build_graph_easy(kind_code);
    });
}

// While t_no_enter_combo is set, a choice in a list does not rebuild the chart.
void frm_graph_easy::comboClicked(const char* label) {
    mdl_graph::library().trapped(QString::fromLatin1(label), [&] {
        if (!t_no_enter_combo)
            build_graph_easy(kind_code);
    });
}

void frm_graph_easy::combo_x_Click() { comboClicked("combo_x_Change --- ChartPane_dll"); }
void frm_graph_easy::combo_y_Click() { comboClicked("combo_y_Change --- ChartPane_dll"); }
void frm_graph_easy::combo_z_Click() { comboClicked("combo_z_Change --- ChartPane_dll"); }

int frm_graph_easy::cellgrf_OnAllowEditCell() { return 0; }

void frm_graph_easy::DrawChart_easy(int kind) {
    mdl_graph::library().trapped(formLabel("DrawChart_easy"), [&] {
        const int32_t width = kind == 3 ? 6 : max_col;
        cellgrf->Layout(0, 0, cellgrf->Rows(), 0);
        cellgrf->Layout(0, 30);
        cellgrf->Layout(1, 1, width + 6, 21);
        // The corner cell lies at the offsets, so max_col counts the series and max_row the
        // categories: offsets 1 and 10 with 3 columns and 5 rows give columns 1 to 4 and rows 10
        // to 15, headers included.
        cellgrf->SetDataRange(1, 1, col_offset, row_offset, col_offset + max_col, row_offset + max_row);
        // A pie is titled with the field of combo_y, as combo_z is hidden for it, and the sheet
        // makes no use of the axis titles then.
        cellgrf->DrawChart(1, 1, kind, false, kind == 3 ? combo_y->currentText() : combo_z->currentText(),
                           combo_x->currentText(), combo_y->currentText());
        cellgrf->Finish(1, 1);
    });
}

void frm_graph_easy::cmd_preview_Click() {
    mdl_graph::library().trapped(formLabel("cmd_preview_Click"), [&] {
        cellgrf->SetPrintRange(0, 13, 0, row_offset - 5);
        cellgrf->SetPageOptions(1.2, 55, false);
        cellgrf->SetPageOptions(100, false, false);
        // The sheet ignores this argument; its preview asks for a printer only when the print
        // button in it is pressed.
        cellgrf->PrintPreview(true);
    });
}

void frm_graph_easy::cmd_print_Click() {
    mdl_graph::library().trapped(formLabel("cmd_print_Click"), [&] {
        cellgrf->SetPrintRange(0, 8, 0, row_offset - 5);
        // True lets the user pick the printer, and cancelling prints nothing. A failed print
        // throws error 482, which reaches trapped.
        cellgrf->Print(true);
    });
}

} // namespace veltra::chart_pane
