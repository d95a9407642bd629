// Context help of the header and report option boxes (their help numbers,
// stored for the client, and the focus and F1 events), the designer's own
// help files, the help button's drop-down and the about frame.

#include "shell/FormulaEditor_trap.h"

#include "shell/designer_captions.h"

#include "shell/designer_paths.h"
#include "shell/library_version.h"

#include "keyboard/virtual_keys.h"
#include "office/desktop_opener.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <unordered_map>

namespace veltra::qry {
namespace {

constexpr int kQryF1 = 112;

// Hands the focus and key events of the numbered boxes, and the mouse over
// the options frame, to the control.
class QryHelpWatcher : public QObject {
public:
    // The editor is also the QObject parent, so it deletes the watcher together with its other
    // children.
    QryHelpWatcher(FormulaEditor* editor, QWidget* details) : QObject(editor), editor_(editor), details_(details) {}

    void watch(QWidget* box, qint32 number) {
        // Watching the same box again replaces its number. The map's keys are only compared, never
        // dereferenced.
        numbers_[box] = number;
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The options frame has no number of its own, so it is tested first; the lookup below
        // would not find it and its mouse moves would be lost.
        if (watched == details_) {
            if (event->type() == QEvent::MouseMove)
                editor_->frm_details_MouseMove();
            return false;
        }
        const auto found = numbers_.find(watched);
        if (found == numbers_.end())
            return false;
        if (event->type() == QEvent::FocusIn) {
            if (watched == editor_->combo_NameSheilta)
                press_alt_shift(QStringLiteral("heb"));
            editor_->help_box_focus(found->second);
        } else if (event->type() == QEvent::KeyPress) {
            editor_->help_box_key(found->second, keyboard::virtualKeyOf(*static_cast<QKeyEvent*>(event)));
        }
        // Returning false lets the box handle the event as well; true would swallow its typing and
        // focus changes.
        return false;
    }

private:
    FormulaEditor* editor_;
    QWidget* details_;
    std::unordered_map<QObject*, qint32> numbers_;
};

} // namespace

void FormulaEditor::build_help_elements() {
    auto* watcher = new QryHelpWatcher(this, frm_details);
    // Boxes on one topic share a number, such as 700 for font name and size. Each pointer must
    // already be set, since watch installs a filter through it.
    const std::pair<QWidget*, qint32> boxes[] = {
        {combo_main_head, 100},      {combo_total_sum, 200},   {combo_middle_sum, 300},
        {txt_line_space, 400},       {combo_show_grid_lines, 500}, {combo_num_pages, 600},
        {combo_view_or_print, 600},  {combo_font_name, 700},   {txt_font_size, 700},
        {combo_type_sh, 900},        {combo_NameSheilta, 910}, {combo_NoSheilta, 930},
    };
    for (const auto& [box, number] : boxes)
        watcher->watch(box, number);
    // Without tracking, Qt reports mouse moves only while a button is held down.
    frm_details->setMouseTracking(true);
    frm_details->installEventFilter(watcher);

    // The about frame: its caption, the version and the credit lines.
    auto* caption = new QLabel(designerCaption("lbl_about_caption", "     אודות מחולל הדוחות"), frm_about);
    elements_.add(QStringLiteral("lbl_about_caption"), caption, 2400, 0, 3400, 240);
    lbl_version = new QLabel(frm_about);
    elements_.add(QStringLiteral("lbl_version"), lbl_version, 600, 1200, 4800, 300);
    auto* credits = new QLabel(designerCaption("lbl_about_credits", "אשף השאילתות של VeltraPlus"), frm_about);
    credits->setAlignment(Qt::AlignCenter);
    elements_.add(QStringLiteral("lbl_about_credits"), credits, 600, 1700, 4800, 600);
    frm_about->setFrameShape(QFrame::Box);
    frm_about->setAutoFillBackground(true);
}

void FormulaEditor::help_box_focus(qint32 number) {
    member("help_box_focus", [&] {
        state_.help_idx = number;
        emit UpdHelpIdx();
    });
}

void FormulaEditor::help_box_key(qint32 number, int keyCode) {
    member("help_box_key", [&] {
        if (keyCode != kQryF1)
            return;
        state_.help_idx = number;
        emit PopUpHelp();
    });
}

void FormulaEditor::frm_details_MouseMove() {
    member("frm_details_MouseMove", [&] {
        state_.help_idx = 0;
        emit MouseMove();
    });
}

void FormulaEditor::open_help_files(const QString& kind) {
    member("open_help_files", [&] {
        QString file;
        // Two kinds are known, html and idx; any other text returns before a path is built.
        if (kind == QLatin1String("html"))
            file = QStringLiteral("formula_editor.htm");
        else if (kind == QLatin1String("idx"))
            file = QStringLiteral("RODEDUZ_E2Z.HLP");
        else
            return;
        // A missing file goes unreported, as the shell's answer does.
        desktop::openDocument(underCurrPath(state_.curr_path, {QStringLiteral("help_duv"), file}));
    });
}

void FormulaEditor::Toolbar1_ButtonMenuClick(const QString& key) {
    member("Toolbar1_ButtonMenuClick", [&] {
        if (key == QLatin1String("t_help_html")) {
            open_help_files(QStringLiteral("html"));
            emit Help();
        } else if (key == QLatin1String("t_help_idx")) {
            open_help_files(QStringLiteral("idx"));
        } else if (key == QLatin1String("t_about")) {
            open_or_close_modal_win(true);
            frm_about->raise();
            lbl_version->setText(versionText(qryComposerVersion()));
            // A floating-point division by zero would yield infinity or NaN instead of failing, so
            // the error is raised explicitly.
            if (state_.optimal_width == 0)
                throw vb::VbError(vb::DivisionByZero);
            // With a current width of 1200 and an optimal width of 800, r is 1.5 and the frame
            // goes to 4500, 3000 with a size of 9000 by 4650.
            const double r = double(state_.curr_h_res) / state_.optimal_width;
            elements_.setGeometry(QStringLiteral("frm_about"), 3000 * r, 2000 * r, 6000 * r, 3100 * r);
            frm_about->show();
        }
    });
}

} // namespace veltra::qry
