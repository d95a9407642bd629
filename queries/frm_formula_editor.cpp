#include "frm_formula_editor.h"

#include "VORIREV.h"
#include "command_registry.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "loaded_forms.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_files.h"
#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "mdl_resulation.h"
#include "mdl_sheilta.h"
#include "queries_state.h"
#include "session_state.h"
#include "station_settings.h"

#include "geometry/twips.h"
#include "message_box/message_box.h"
#include "object_factory/object_events.h"
#include "shell/FormulaEditor.h"
#include "vb/vb_values.h"
#include "z2u_func/Veltra_z2u_func.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace veltra {
namespace {

template <class Form>
Form* loadedAs(const char* name) {
    return qobject_cast<Form*>(loadedForms().byName(QString::fromLatin1(name)));
}

// The screen size, in pixels, the designer's layout was drawn for.
constexpr int kDesignerDesignWidth = 800;
constexpr int kDesignerDesignHeight = 600;

} // namespace

frm_formula_editor::frm_formula_editor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_formula_editor"));
    setWindowTitle(QStringLiteral("עיצוב שאילתות"));
    loadedForms().load(this);
    Form_Load();
}

frm_formula_editor::~frm_formula_editor() {
    loadedForms().unload(this);
    if (frm_tikshoret* session = frm_tikshoret::loaded())
        session->enable_arr_timer(true);
}

frm_formula_editor* frm_formula_editor::loaded() { return loadedAs<frm_formula_editor>("frm_formula_editor"); }

void frm_formula_editor::Form_Load() {
    guarded(QStringLiteral("Form_Load---frm_FormulaEditor"), [this] {
        editor_ = addControlAs<qry::FormulaEditor>(
            QStringLiteral("QryComposer.FormulaEditor"), QStringLiteral("FormulaEditor1"), this,
            [this](const QString& name, QVariantList& params) { FormulaEditor1_ObjectEvent(name, params); });
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(editor_);
        editor_->setVisible(true);

        // Only the control's exit command closes the window: its title bar
        // keeps no close box (closeEvent and keyPressEvent turn away the
        // other ways).
        setWindowFlag(Qt::CustomizeWindowHint, true);
        setWindowFlag(Qt::WindowTitleHint, true);
        setWindowFlag(Qt::WindowCloseButtonHint, false);

        QString programFolder = GetCurrentPath(QString());
        const QString funcFile = GetCurrentPath(QStringLiteral("duv_files")) + QStringLiteral("func.z2u");
        const QString screenFile = general().get_windows_temporary_path(QStringLiteral("screen.z2u"));

        SessionState& session = sessionState();
        bool showEntry = stationSettings().sw_show_knisa_in_qry;
        editor_->setMenuEnterVisable(showEntry);
        QString entry = session.curr_knisa;
        editor_->setNo_knisa(entry);
        editor_->setOPE_MenuEnter(entry);

        QString statement; // the hidden statement box starts empty
        QString user = session.login_user;
        editor_->Load_Editor(session.path_dic_file, funcFile, screenFile, statement, programFolder, QString(), QString(),
                             user, foundationState().g_screen_width, foundationState().g_screen_height,
                             kDesignerDesignWidth, kDesignerDesignHeight, &entry);
        session.login_user = vb::Fixed(user, 20);

        if (!get_list_sheiltot_ashaf()) {
            const QList<QAction*> items =
                VORIREV::loaded() ? VORIREV::loaded()->commands().elements(QStringLiteral("f_sheilta_2_i"))
                                  : QList<QAction*>();
            for (int i = 1; i <= queriesState().g_sheilta_idx_2 && i < items.size(); ++i) {
                const QAction* item = items[i];
                const QString caption = item->text();
                const QString tag = item->data().toString();
                QVariant number = vb::Mid(caption, 4, 6);
                if (!check_num_sheilta(number.toString(), QStringLiteral("add_to_ocx")))
                    continue;
                QVariant name = vb::Trim(vb::Mid(tag, 27, 20));
                bool status = item->isEnabled();
                QString owner = vb::Mid(tag, 1, 20);
                QString generator = vb::Mid(tag, 21, 4);
                QString automatic = vb::Mid(tag, 25, 1);
                int kind = FormulaEditor_get_type_sh_by_menu_tag(vb::Mid(tag, 26, 1));
                QString longName = vb::Mid(caption, 13, 50);
                editor_->add_num_sheilta(number, name, status, owner, generator, automatic, kind, longName);
            }
        }

        editor_->refresh_list_user();
        show();
        editor_->refresh_list_sh_according_to_user();
        hide();

        design_rect window;
        window.Width = twips::fromPixels(kDesignerDesignWidth);
        window.Height = int16_t(twips::fromPixels(kDesignerDesignHeight));
        int16_t band = 0;
        set_dim_for_res(this, 0, window, band);
        design_rect container = window;
        container.Left = 0;
        container.Top = 0;
        set_dim_for_res(editor_, 1, container, band);
        editor_->redraw_acording_to_resolution();
    });
}

void frm_formula_editor::FormulaEditor1_ObjectEvent(const QString& name, QVariantList& params) {
    Q_UNUSED(params);
    guarded(QStringLiteral("FormulaEditor1_ObjectEvent"), [&] {
        if (name == QLatin1String("DelHodaa"))
            guarded(QStringLiteral("FormulaEditor1_DelHodaa"), [] { del_hodaa(); });
        else if (name == QLatin1String("CloseEditor"))
            FormulaEditor1_CloseEditor();
        else if (name == QLatin1String("RunEditor"))
            FormulaEditor1_RunEditor();
    });
}

void frm_formula_editor::FormulaEditor1_CloseEditor() { done(QDialog::Accepted); }

void frm_formula_editor::FormulaEditor1_RunEditor() {
    guarded(QStringLiteral("FormulaEditor1_RunEditor"), [this] {
        del_hodaa();
        sheilta_retrieve(QStringLiteral("SQL_BUILDER"), editor_->Num_sheilta(), vb::Fixed(editor_->Name_sheilta(), 20),
                         vb::Fixed(editor_->User_name(), 20), QStringLiteral("1"));
    });
}

bool frm_formula_editor::sw_exist_num_sheilta(const QString&) { return false; }

bool frm_formula_editor::check_num_sheilta(const QString& number, const QString& mode) {
    bool accepted = false;
    guarded(QStringLiteral("check_num_sheilta"), [&] {
        const frm_tikshoret* session = frm_tikshoret::loaded();
        const QString conc = session ? vb::Trim(session->conc) : QString();
        const QString hevra = session ? vb::Trim(session->hevra) : QString();
        if (sw_exist_num_sheilta(number))
            return;
        const auto within = [&](const char* low, const char* high) {
            return QString::compare(number, QLatin1String(low)) >= 0 && QString::compare(number, QLatin1String(high)) <= 0;
        };
        const bool companyZero = hevra == QLatin1String("0"), concernZero = conc == QLatin1String("0");
        if (companyZero && concernZero)
            accepted = within("0", "399999");
        else if (companyZero)
            accepted = within("4", "699999");
        else if (!concernZero)
            accepted = within("7", "999999");
        if (!accepted && mode.isEmpty()) {
            foundationState().g_hodaa_text = GetMessage(QStringLiteral("34"), QStringLiteral("מספר שאילתה לא חוקי"));
            const int style = foundationState().sw_rtl ? msgbox::Critical | msgbox::RightToLeft : msgbox::Critical;
            MsgBox(foundationState().g_hodaa_text, style);
        }
    });
    return accepted;
}

int frm_formula_editor::FormulaEditor_get_type_sh_by_menu_tag(const QString& digit) {
    int kind = 0;
    guarded(QStringLiteral("FormulaEditor_get_type_sh_by_menu_tag"), [&] { kind = vb::CInt(vb::Val(digit)); });
    return kind;
}

void frm_formula_editor::closeEvent(QCloseEvent* event) { event->ignore(); }

void frm_formula_editor::keyPressEvent(QKeyEvent* event) {
    // Escape would reject the dialog: it is not a way out of the designer.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frm_formula_editor::done(int result) {
    QDialog::done(result);
    if (VORIREV* main = VORIREV::loaded())
        if (QAction* builder = main->commands().item(QStringLiteral("f_sheilta_builder")))
            builder->setEnabled(true);
    deleteLater();
}

} // namespace veltra
