// The spreadsheet-formula window of a report column: a formula box, the
// list of spreadsheet functions read from excel_func.z2u, OK, cancel and
// the close box. It lies inside the output-columns grid and is not modal,
// so that clicks on the grid's columns put their references into the box.

#include "shell/FormulaEditor_trap.h"

#include "shell/designer_captions.h"

#include "dictionary/dictionary_files.h"
#include "grids/flex_sadot.h"
#include "shell/designer_paths.h"

#include "grid/flex_grid.h"
#include "richtext/rich_text_box.h"
#include "vb/vb_values.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <functional>

namespace veltra::qry {
namespace {

// Hands the formula box's keys and mouse releases and the close box's
// clicks to the window's handlers; a handler that returns true takes the
// event.
class ExcelFormulaEvents : public QObject {
public:
    using Handler = std::function<bool(QObject*, QEvent*)>;
    ExcelFormulaEvents(QObject* parent, Handler handler) : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return handler_(watched, event); }

private:
    Handler handler_;
};

} // namespace

void FormulaEditor::build_excel_formula_window() {
    frm_excel_formula = new QFrame(flex_sadot);
    elements_.add(QStringLiteral("frm_excel_formula"), frm_excel_formula, 120, 480, 10215, 975);
    frm_excel_formula->setFrameShape(QFrame::Box);
    frm_excel_formula->setAutoFillBackground(true);
    frm_excel_formula->hide();
    QWidget* f = frm_excel_formula;
    // The frame's caption along its top edge.
    auto* caption = new QLabel(designerCaption("frm_excel_formula_caption", "     עריכת נוסחה"), f);
    caption->setObjectName(QStringLiteral("frm_excel_formula_caption"));
    elements_.add(QStringLiteral("frm_excel_formula_caption"), caption, 0, 0, 9900, 225);
    // The function list made with the options moves into the window.
    combo_excel_formula->setParent(f);
    elements_.setGeometry(QStringLiteral("combo_excel_formula"), 0, 240, 1455, 315);
    combo_excel_formula->show();
    cmd_cancel_excel_formula = new QPushButton(f);
    elements_.add(QStringLiteral("cmd_cancel_excel_formula"), cmd_cancel_excel_formula, 1440, 240, 255, 315);
    cmd_cancel_excel_formula->setText(QStringLiteral("\u2717"));
    cmd_ok_excel_formula = new QPushButton(f);
    elements_.add(QStringLiteral("cmd_ok_excel_formula"), cmd_ok_excel_formula, 1680, 240, 255, 315);
    cmd_ok_excel_formula->setText(QStringLiteral("\u2714"));
    txt_excel_formula = new richtext::RichTextBox(f);
    elements_.add(QStringLiteral("txt_excel_formula"), txt_excel_formula, 1920, 240, 8175, 615);
    img_close_excel_formula = new QLabel(f);
    elements_.add(QStringLiteral("img_close_excel_formula"), img_close_excel_formula, 9960, 0, 240, 210);
    img_close_excel_formula->setText(QStringLiteral("\u2715"));

    connect(combo_excel_formula, qOverload<int>(&QComboBox::activated), this,
            [this](int) { combo_excel_formula_Click(); });
    connect(cmd_ok_excel_formula, &QPushButton::clicked, this, [this] { cmd_ok_excel_formula_Click(); });
    connect(cmd_cancel_excel_formula, &QPushButton::clicked, this, [this] { cmd_cancel_excel_formula_Click(); });
    // The box's viewport is kept here: asked for in the filter, it would be
    // asked of a box already being taken down.
    QWidget* const formulaViewport = txt_excel_formula->viewport();
    auto* events = new ExcelFormulaEvents(this, [this, formulaViewport](QObject* watched, QEvent* event) {
        if (watched == img_close_excel_formula && event->type() == QEvent::MouseButtonRelease) {
            img_close_excel_formula_Click();
            return true;
        }
        if (watched == txt_excel_formula && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            int code = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? 13
                       : key->text().isEmpty()                                  ? -1
                                                                                : int(key->text().at(0).unicode());
            if (code < 0)
                return false;
            txt_excel_formula_KeyPress(code);
            return code == 0;
        }
        if (watched == formulaViewport && event->type() == QEvent::MouseButtonRelease) {
            // The box places its selection first.
            QMetaObject::invokeMethod(this, [this] { txt_excel_formula_MouseUp(); }, Qt::QueuedConnection);
            return false;
        }
        return false;
    });
    img_close_excel_formula->installEventFilter(events);
    txt_excel_formula->installEventFilter(events);
    formulaViewport->installEventFilter(events);
}

void FormulaEditor::combo_excel_formula_init() {
    member("combo_excel_formula_init", [&] {
        combo_excel_formula->clear();
        state_.arr_excel_formula.clear();
        // Read whole and closed at once; the final line break ends the last
        // line and makes no entry of its own.
        const std::optional<QStringList> lines =
            readCatalogueLines(underCurrPath(state_.curr_path, {QStringLiteral("duv_files"), QStringLiteral("excel_func.z2u")}));
        if (!lines)
            throw vb::VbError(vb::FileNotFound);
        for (const QString& line : *lines) {
            // A line without "=" (an empty one too) ends the list with an
            // error; the entries before it stay.
            const excel_func_line l = readExcelFuncLine(line);
            combo_excel_formula->addItem(l.name);
            state_.arr_excel_formula.append(l.formula);
        }
    });
}

void FormulaEditor::combo_excel_formula_Click() {
    member("combo_excel_formula_Click", [&] {
        const int index = combo_excel_formula->currentIndex();
        if (index < 0 || index >= state_.arr_excel_formula.size())
            throw vb::VbError(vb::SubscriptOutOfRange);
        txt_excel_formula->setSelText(state_.arr_excel_formula[index]);
    });
}

void FormulaEditor::txt_excel_formula_KeyPress(int& KeyAscii) {
    trap_designer(this, QStringLiteral("Ocx_formula_editor --- txt_excel_formula_KeyPress"), [&] {
        if (KeyAscii != 13)
            return;
        KeyAscii = 0;
        cmd_ok_excel_formula_Click();
    });
}

void FormulaEditor::txt_excel_formula_MouseUp() {
    trap_designer(this, QStringLiteral("Ocx_formula_editor --- txt_excel_formula_MouseUp"), [&] {
        const QString whole = txt_excel_formula->text().trimmed();
        const QString selected = txt_excel_formula->selText().trimmed();
        // The leading "=" stays out of a selection of the whole formula.
        if (!whole.isEmpty() && selected.size() >= whole.size())
            txt_excel_formula->select(1, int(whole.size()) - 1);
    });
}

void FormulaEditor::cmd_ok_excel_formula_Click() {
    member("cmd_ok_excel_formula_Click", [&] {
        const int col = vb::CInt(vb::Val(txt_excel_formula->property("tag").toString()));
        flex_sadot->setTextMatrix(kRowFormula, col, txt_excel_formula->text());
        exit_excel_formula();
        flex_sadot->setFocus();
        flex_sadot->Select(kRowFormula, col);
    });
}

void FormulaEditor::cmd_cancel_excel_formula_Click() {
    member("cmd_cancel_excel_formula_Click", [&] { exit_excel_formula(); });
}

void FormulaEditor::img_close_excel_formula_Click() {
    member("img_close_excel_formula_Click", [&] { exit_excel_formula(); });
}

void FormulaEditor::exit_excel_formula() {
    member("exit_excel_formula", [&] {
        frm_excel_formula->hide();
        const int col = vb::CInt(vb::Val(txt_excel_formula->property("tag").toString()));
        flex_sadot->Select(kRowFormula, col);
    });
}

} // namespace veltra::qry
