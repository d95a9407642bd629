/*
 * Lays out the calculated column window and turns its clicks and focus changes into work. The
 * constructor builds the widgets, then connects the buttons and installs the focus filters. Each
 * handler runs its body inside the library's trapped call under its own label. Computing is left
 * to calc_column_func, which takes no window: it finds its widgets through form(), so the figure
 * lands in the module's default form.
 */
#include "frm_calc_column.h"

#include "mdl_calc_col.h"

#include "dialog_library/dialog_captions.h"
#include "geometry/twips.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPushButton>

namespace veltra::expr_field {
namespace {

QFont exprFieldFont(const QString& family, int points, bool bold) {
    QFont font(family, points);
    font.setBold(bold);
    return font;
}


} // namespace

frm_calc_column::frm_calc_column() {
    setWindowTitle(dialog_library::caption("frmCalcColumnCaption", "חישובים על עמודה"));
    setLayoutDirection(dialog_library::interfaceDirection());
    setFixedSize(twips::toPixels(QSize(4860, 2700)));

    combo_sadot_num = new QComboBox(this);
    combo_sadot_num->setObjectName(QStringLiteral("combo_sadot_num"));
    combo_sadot_num->setGeometry(twips::toPixels(120, 120, 1455, 315));
    combo_calc_column = new QComboBox(this);
    combo_calc_column->setObjectName(QStringLiteral("combo_calc_column"));
    combo_calc_column->setGeometry(twips::toPixels(1680, 120, 1455, 315));

    lbl_result = new QLabel(QStringLiteral("Result"), this);
    lbl_result->setObjectName(QStringLiteral("lbl_result"));
    lbl_result->setFont(exprFieldFont(QStringLiteral("Arial"), 18, true));
    lbl_result->setAlignment(Qt::AlignCenter);
    lbl_result->setGeometry(twips::toPixels(120, 555, 3615, 735));

    // Buttons are 1095 twips wide and start 1200 apart, so 105 lie between neighbours before any
    // widening: 120 + 1095 = 1215, and the next starts at 1320. widenToCaption gets only the
    // button, so its text, font and geometry are set first.
    const auto button = [this](const QString& name, const QString& text, int left) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFont(exprFieldFont(QStringLiteral("Arial"), 12, true));
        b->setGeometry(twips::toPixels(left, 1410, 1095, 375));
        dialog_library::widenToCaption(*b);
        // A push button in a QDialog is auto-default unless told otherwise, and Enter in one of
        // the lists would then press it.
        b->setAutoDefault(false);
        return b;
    };
    cmd_exit = button(QStringLiteral("cmd_exit"), dialog_library::caption("frmCalcColumnCmdExitCaption", "יציאה"), 120);
    cmd_clear = button(QStringLiteral("cmd_clear"), dialog_library::caption("frmCalcColumnCmdClearCaption", "נקה"), 1320);
    cmd_calc = button(QStringLiteral("cmd_calc"), dialog_library::caption("frmCalcColumnCmdCalcCaption", "חשב"), 2520);

    lbl_1 = new QLabel(QStringLiteral("lbl_1"), this);
    lbl_1->setObjectName(QStringLiteral("lbl_1"));
    lbl_1->setFont(exprFieldFont(QStringLiteral("Narkisim"), 12, false));
    lbl_1->setGeometry(twips::toPixels(60, 1905, 4695, 375));

    connect(cmd_calc, &QPushButton::clicked, this, &frm_calc_column::cmd_calc_Click);
    connect(cmd_clear, &QPushButton::clicked, this, &frm_calc_column::cmd_clear_Click);
    connect(cmd_exit, &QPushButton::clicked, this, &frm_calc_column::cmd_exit_Click);
    combo_sadot_num->installEventFilter(this);
    combo_calc_column->installEventFilter(this);
}

void frm_calc_column::cmd_calc_Click() {
    mdl_calc_col::library().trapped(QStringLiteral("cmd_calc_Click"), [this] {
        // Clearing first means that a computation that fails leaves the result empty instead of
        // showing the previous figure.
        lbl_result->clear();
        mdl_calc_col::calc_column_func();
    });
}

void frm_calc_column::cmd_clear_Click() {
    mdl_calc_col::library().trapped(QStringLiteral("cmd_clear_Click"), [this] { lbl_result->clear(); });
}

void frm_calc_column::cmd_exit_Click() {
    mdl_calc_col::library().trapped(QStringLiteral("cmd_exit_Click"), [this] { reject(); });
}

// A result belongs to the choices it was computed from, so entering either list clears it. The
// filter sits on the two lists only, hence the two labels; the event is then passed on.
bool frm_calc_column::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        const QString label = watched == combo_calc_column ? QStringLiteral("combo_calc_column_GotFocus")
                                                            : QStringLiteral("combo_sadot_num_GotFocus");
        mdl_calc_col::library().trapped(label, [this] { lbl_result->clear(); });
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace veltra::expr_field
