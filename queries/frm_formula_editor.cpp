/*
 * Hosts the query editor control in a dialog and answers the events it raises. Form_Load creates
 * the control, gives it paths, user and query list, then scales both to the screen. Afterwards
 * events arrive by name in one dispatcher, which runs a handler that checks the query number or
 * name where needed and passes the work to the query and session modules. The form keeps little
 * state of its own: the number, name and user are read from the control when a request is built,
 * and shared settings come from the global state objects. The exit event ends in done, which
 * schedules the deletion.
 */
#include "frm_formula_editor.h"

#include "VORIREV.h"
#include "frm_find.h"
#include "mdl_help.h"
#include "mdl_nihul_windows.h"
#include "mdl_system.h"
#include "window_registry_state.h"
#include "office/desktop_opener.h"
#include "command_registry.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "kelet.h"
#include "loaded_forms.h"
#include "mdl_arr_window.h"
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

// Gives nullptr both when no form of that name is found and when the one found is of another
// class, so callers need a single test.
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
    setWindowTitle(GetCaption(QStringLiteral("frmFormulaEditorCaption"), QStringLiteral("עיצוב שאילתות")));
    // The form is registered before Form_Load runs, and the object name is set before that, since
    // loaded() asks for the form by this name.
    loadedForms().load(this);
    Form_Load();
}

frm_formula_editor::~frm_formula_editor() {
    unload_unregistered_form(this);
    // This runs when the deletion scheduled by done takes place, not at the moment the user leaves
    // the designer. Without a loaded session there is no timer to switch on.
    if (frm_tikshoret* session = frm_tikshoret::loaded())
        session->enable_arr_timer(true);
}

frm_formula_editor* frm_formula_editor::loaded() { return loadedAs<frm_formula_editor>("frm_formula_editor"); }

void frm_formula_editor::Form_Load() {
    guarded(QStringLiteral("Form_Load---frm_FormulaEditor"), [this] {
        // The control comes first because every later step uses it. Its events go through the
        // lambda to the dispatcher below, so a handler can already run while this method is still
        // loading.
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

        // The dictionary tree shows Z2U text as the input screen does.
        editor_->set_z2u_font(kelet::special_font_name());
        QString statement; // the hidden statement box starts empty
        QString user = session.login_user;
        editor_->Load_Editor(session.path_dic_file, funcFile, screenFile, statement, programFolder, QString(), QString(),
                             user, foundationState().g_screen_width, foundationState().g_screen_height,
                             kDesignerDesignWidth, kDesignerDesignHeight, &entry);
        // The session keeps the user at exactly twenty characters: "abc" is stored with seventeen
        // blanks after it, and a longer name is cut. The value is taken from the variable that was
        // handed to Load_Editor.
        session.login_user = vb::Fixed(user, 20);

        // Only when this call answers false is the control's query list filled here, from the main
        // window's menu items. Without a main window the list is empty and the loop does not run.
        if (!get_list_sheiltot_ashaf()) {
            const QList<QAction*> items =
                VORIREV::loaded() ? VORIREV::loaded()->commands().elements(QStringLiteral("f_sheilta_2_i"))
                                  : QList<QAction*>();
            // Element 0 is passed over. The loop is bounded by the stored index and by the real
            // number of items, so an index larger than the menu does not read past its end.
            for (int i = 1; i <= queriesState().g_sheilta_idx_2 && i < items.size(); ++i) {
                const QAction* item = items[i];
                const QString caption = item->text();
                const QString tag = item->data().toString();
                // Captions and tags are fixed-column records with positions counted from 1. A
                // caption holds the number in 4-9 and the long name in 13-62; a tag holds the
                // owner in 1-20, the generator in 21-24, the automatic mark in 25, the kind in 26
                // and the name in 27-46. A change of these widths where the menu is built must be
                // matched here.
                QVariant number = vb::Mid(caption, 4, 6);
                // The mode is not empty, so a number outside the station's range is skipped
                // without a message box for each item.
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
        // The refresh after this runs while the window is shown. The window is then hidden again,
        // so sizing and scaling happen out of sight and loading ends with it hidden.
        show();
        editor_->refresh_list_sh_according_to_user();
        hide();

        resize(kDesignerDesignWidth, kDesignerDesignHeight);
        design_rect window;
        window.Width = twips::fromPixels(kDesignerDesignWidth);
        // The height is narrowed to 16 bits. At 15 twips to a pixel, 600 pixels are 9000 twips,
        // well inside the limit of 32767; a design height above 2184 pixels would no longer fit.
        window.Height = int16_t(twips::fromPixels(kDesignerDesignHeight));
        int16_t band = 0;
        set_dim_for_res(this, 0, window, band);
        // The control scales itself to the screen in either interface, so
        // its window takes the screen's size in either: the rescaling above
        // leaves a window of the left-to-right interface at its design
        // size, which would cut the control at its edges.
        if (!foundationState().sw_rtl)
            place_at_design_for_screen(this, window);
        // Copied after the window has been scaled, so the control starts from whatever size those
        // calls left. Its position is zero because it is placed relative to the window, not to the
        // screen.
        design_rect container = window;
        container.Left = 0;
        container.Top = 0;
        set_dim_for_res(editor_, 1, container, band);
        // Comes last because the control lays out its parts for the size it has just been given.
        editor_->redraw_acording_to_resolution();
    });
}

void frm_formula_editor::FormulaEditor1_ObjectEvent(const QString& name, QVariantList& params) {
    guarded(QStringLiteral("FormulaEditor1_ObjectEvent"), [&] {
        // The control's events by name, their arguments by position.
        const auto text = [&](int i) { return params.value(i).toString(); };
        // An argument that was not sent reads as an empty text or as 0. For the two events that
        // pass a place, 0 counts as a valid place, so a missing argument leads to a read; only a
        // negative one prevents it.
        const auto number = [&](int i) { return params.value(i).toInt(); };
        if (name == QLatin1String("DelHodaa"))
            handler(QStringLiteral("FormulaEditor1_DelHodaa"), [] { del_hodaa(); });
        else if (name == QLatin1String("CloseCopySheilta"))
            del_hodaa();
        else if (name == QLatin1String("CloseEditor"))
            FormulaEditor1_CloseEditor();
        else if (name == QLatin1String("SearchAtEditor"))
            FormulaEditor1_SearchAtEditor();
        else if (name == QLatin1String("SaveEditor"))
            FormulaEditor1_SaveEditor(QStringLiteral("FormulaEditor1_SaveEditor"), QStringLiteral("ADD"));
        else if (name == QLatin1String("SaveCheckEditor"))
            FormulaEditor1_SaveEditor(QStringLiteral("FormulaEditor1_SaveCheckEditor"), QStringLiteral("ADD_CHECK"));
        else if (name == QLatin1String("AfterNumSheiltaCopy"))
            FormulaEditor1_AfterNumSheiltaCopy(text(0));
        else if (name == QLatin1String("AfterNumSheilta"))
            FormulaEditor1_AfterNumSheilta(number(0));
        else if (name == QLatin1String("AfterNumknisa") || name == QLatin1String("AfterEnterChange"))
            FormulaEditor1_AfterNumknisa(text(0));
        else if (name == QLatin1String("IshurHataka"))
            FormulaEditor1_IshurHataka(text(0), text(1), text(2), text(3), text(4));
        else if (name == QLatin1String("AfterUser"))
            handler(QStringLiteral("FormulaEditor1_AfterUser"), [this] {
                del_hodaa();
                editor_->Set_Focuse(QStringLiteral("no_sheilta"));
            });
        else if (name == QLatin1String("AfterNameSheilta"))
            FormulaEditor1_AfterNameSheilta(number(0));
        else if (name == QLatin1String("DelEditor"))
            FormulaEditor1_DelEditor();
        else if (name == QLatin1String("RunEditor"))
            FormulaEditor1_RunEditor();
        else if (name == QLatin1String("Help"))
            handler(QStringLiteral("FormulaEditor1_Help"), [] {
                desktop::openDocument(GetCurrentPath(QStringLiteral("help_files")) +
                                      QStringLiteral("h_sheilta_builder.htm"));
            });
        else if (name == QLatin1String("AfterSelecetDuv"))
            handler(QStringLiteral("FormulaEditor1_AfterSelecetDuv"), [] {
                foundationState().g_hodaa_text =
                    GetMessage(QStringLiteral("66"), QStringLiteral("יש להזין מספר ושם שאילתה"));
                tipul_hodaa(QStringLiteral("ל"), foundationState().g_hodaa_text, QStringLiteral("ל"));
            });
        else if (name == QLatin1String("UpdHelpIdx"))
            handler(QStringLiteral("FormulaEditor1_UpdHelpIdx"), [this] { setHelpIdx(); });
        else if (name == QLatin1String("PopUpHelp"))
            handler(QStringLiteral("FormulaEditor1_PopUpHelp"), [this] {
                // The index is refreshed before the help opens, so the topic follows the part of
                // the control in use now and not the one of the last UpdHelpIdx.
                setHelpIdx();
                show_help_context();
            });
        // EditEditor, MouseMove and any other event: nothing.
    });
}

// Gives each event its own procedure name in the guard. It runs inside the dispatcher's guard, so
// the inner name is the one closest to a failure.
void frm_formula_editor::handler(const QString& proc, const std::function<void()>& body) { guarded(proc, body); }

void frm_formula_editor::setHelpIdx() {
    const qint32 idx = editor_->help_idx();
    // The same index is kept under two property names, and both must change together, or readers
    // of one would get an older topic.
    editor_->setProperty("WhatsThisHelpID", idx);
    editor_->setProperty(kHelpContextIdProperty, idx);
}

// Goes straight to done, so the refusal in closeEvent does not stand in the way of the exit
// command.
void frm_formula_editor::FormulaEditor1_CloseEditor() { done(QDialog::Accepted); }

void frm_formula_editor::FormulaEditor1_SearchAtEditor() {
    handler(QStringLiteral("FormulaEditor1_SearchAtEditor"), [] {
        del_hodaa();
        // A find window that is still loaded is used again with its settings. A new one has no
        // parent and needs no owner here, since it deletes itself when it closes.
        frm_find* find = frm_find::loaded();
        if (!find)
            find = new frm_find();
        show_frm_keep_stop_process(find, false, true, nullptr, true);
    });
}

void frm_formula_editor::FormulaEditor1_SaveEditor(const QString& proc, const QString& mode) {
    handler(proc, [&] {
        del_hodaa();
        // Nothing is saved for a refused number; the empty mode makes the check tell the user why.
        // The two save events differ only in the mode they pass on, "ADD" or "ADD_CHECK".
        if (check_num_sheilta(editor_->Num_sheilta(), QString()))
            FormulaEditor_UppAdd(mode);
    });
}

void frm_formula_editor::FormulaEditor1_AfterNumSheiltaCopy(const QString& number) {
    handler(QStringLiteral("FormulaEditor1_AfterNumSheiltaCopy"), [&] {
        // A refused number has already brought up the message box when the focus returns to the
        // number field; an accepted one moves on to the next field.
        editor_->Set_Focuse(check_num_sheilta(number, QString()) ? QStringLiteral("teur_sheilta_copy")
                                                                 : QStringLiteral("no_sheilta_copy"));
    });
}

void frm_formula_editor::FormulaEditor1_AfterNumSheilta(int place) {
    handler(QStringLiteral("FormulaEditor1_AfterNumSheilta"), [&] {
        del_hodaa();
        if (!check_num_sheilta(editor_->Num_sheilta(), QString()))
            return;
        // The focus moves even when no read follows: a negative place means that the number is
        // accepted but nothing is fetched.
        editor_->Set_Focuse(QStringLiteral("name_sheilta"));
        if (place >= 0)
            readRequest(editor_->OPE_MenuEnter());
    });
}

void frm_formula_editor::FormulaEditor1_AfterNumknisa(const QString& entry) {
    handler(QStringLiteral("FormulaEditor1_AfterNumknisa"), [&] {
        del_hodaa();
        send_accept_sheilta(entry, QStringLiteral("3"));
    });
}

void frm_formula_editor::FormulaEditor1_IshurHataka(const QString& number, const QString& name, const QString& user,
                                                    const QString& entry, const QString& target) {
    handler(QStringLiteral("FormulaEditor1_IshurHataka"), [&] {
        del_hodaa();
        // It is the target number that must be allowed, not the number copied from. On refusal the
        // copy window stays open and the editor's text is untouched.
        if (!check_num_sheilta(target, QString()))
            return;
        // The editor is emptied before the copy is read, so nothing of the former query mixes with
        // it. The source's number, name, user and entry came with the event, so clearing the
        // control does not lose them.
        editor_->new_sheilta();
        QString empty;
        editor_->setText(empty);
        editor_->close_hataka_win();
        editor_->Set_Focuse(QStringLiteral("txt_sql"));
        FormulaEditor_Read_OR_COPY_Sql(QStringLiteral("COPY"), number, name, user, entry);
    });
}

void frm_formula_editor::FormulaEditor1_AfterNameSheilta(int place) {
    handler(QStringLiteral("FormulaEditor1_AfterNameSheilta"), [&] {
        del_hodaa();
        // A name of blanks only counts as missing. The handler then stops after the message, with
        // no read and no move of the focus.
        if (vb::Trim(editor_->Name_sheilta()).isEmpty()) {
            foundationState().g_hodaa_text = GetMessage(QStringLiteral("33"), QStringLiteral("חובה להזין שם שאילתה"));
            MsgBox(foundationState().g_hodaa_text, messageStyle());
            return;
        }
        // The entry here is the session's current one, while the number event passes the entry
        // chosen in the control. The read comes before the focus moves on.
        if (place >= 0)
            readRequest(sessionState().curr_knisa);
        editor_->Set_Focuse(QStringLiteral("long_name_sheilta"));
    });
}

// Shared by the number and the name events. Number, name and user are taken from the control at
// the time of the call, so the fields must already hold the wanted query; only the entry is left
// to the caller.
void frm_formula_editor::readRequest(const QString& entry) {
    FormulaEditor_Read_OR_COPY_Sql(QStringLiteral("READ"), editor_->Num_sheilta(),
                                   editor_->Name_sheilta() + QStringLiteral("   "), editor_->User_name(), entry);
}

void frm_formula_editor::FormulaEditor1_DelEditor() {
    handler(QStringLiteral("FormulaEditor1_DelEditor"), [this] {
        del_hodaa();
        frm_tikshoret* session = frm_tikshoret::loaded();
        // A delete cannot go out without a session, so it raises an error and does not end
        // silently.
        if (!session)
            throw vb::VbError(vb::ObjectNotSet);
        // A fixed record of 58 characters: the name in 1-20, blanks in 21-40, the number in 41-48
        // and blanks in 49-58. A shorter name or number is padded, so the later columns do not
        // shift.
        const QString header = vb::Fixed(editor_->Name_sheilta(), 20) + QString(20, QLatin1Char(' ')) +
                               vb::Fixed(editor_->Num_sheilta(), 8) + QString(10, QLatin1Char(' '));
        session->send_data(QStringLiteral("SHEILTA"), QStringLiteral("DELETE"), QString(),
                           vb::Fixed(editor_->User_name(), 20), header, false);
    });
}

void frm_formula_editor::FormulaEditor1_RunEditor() {
    handler(QStringLiteral("FormulaEditor1_RunEditor"), [this] {
        del_hodaa();
        sheilta_retrieve(QStringLiteral("SQL_BUILDER"), editor_->Num_sheilta(), vb::Fixed(editor_->Name_sheilta(), 20),
                         vb::Fixed(editor_->User_name(), 20), QStringLiteral("1"));
    });
}

void frm_formula_editor::refresh_after_copy() {
    // The control may be missing if loading failed before it was made.
    if (editor_)
        editor_->refresh_after_copy();
}

int frm_formula_editor::messageStyle() {
    return foundationState().sw_rtl ? msgbox::Critical | msgbox::RightToLeft : msgbox::Critical;
}

bool frm_formula_editor::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate)
        guarded(QStringLiteral("Form_Activate_frm_formula_editor"), [this] {
            // The application's help file follows the active window: it is set on activation and
            // cleared on deactivation.
            foundationState().app_help_file = designerHelpFile();
            WindowRegistryState& registry = windowRegistryState();
            if (registry.sw_win_closed) {
                // The mark is cleared before the calls below, since showing the window can
                // activate it again and would otherwise repeat them.
                registry.sw_win_closed = false;
                back_from_modal_win();
                show_frm_keep_stop_process(this, false, true, nullptr, true);
            }
        });
    else if (e->type() == QEvent::WindowDeactivate)
        guarded(QStringLiteral("Form_Deactivate---frm_FormulaEditor"),
                [] { foundationState().app_help_file.clear(); });
    // Both branches only add to the normal handling; the base class still gets each event.
    return QDialog::event(e);
}

bool frm_formula_editor::sw_exist_num_sheilta(const QString&) { return false; }

bool frm_formula_editor::check_num_sheilta(const QString& number, const QString& mode) {
    bool accepted = false;
    guarded(QStringLiteral("check_num_sheilta"), [&] {
        const frm_tikshoret* session = frm_tikshoret::loaded();
        // Without a session both texts are empty, which is not "0", so the number is judged by the
        // last range, "7" to "999999".
        const QString conc = session ? vb::Trim(session->conc) : QString();
        const QString hevra = session ? vb::Trim(session->hevra) : QString();
        if (sw_exist_num_sheilta(number))
            return;
        const auto within = [&](const char* low, const char* high) {
            // The comparison is by text, character by character, so the leading digit decides
            // first: "45" and "451200" both lie between "4" and "699999", while "1200" sorts
            // before "4" although it is the larger number.
            return QString::compare(number, QLatin1String(low)) >= 0 && QString::compare(number, QLatin1String(high)) <= 0;
        };
        const bool companyZero = hevra == QLatin1String("0"), concernZero = conc == QLatin1String("0");
        // Both codes "0" allow numbers from "0" to "399999", only the company "0" allows "4" to
        // "699999", and neither "0" allows "7" to "999999". A concern of "0" with another company
        // matches no branch, so every number is refused.
        if (companyZero && concernZero)
            accepted = within("0", "399999");
        else if (companyZero)
            accepted = within("4", "699999");
        else if (!concernZero)
            accepted = within("7", "999999");
        // An empty mode asks for the message; callers that go through a list pass a mode and just
        // use the answer.
        if (!accepted && mode.isEmpty()) {
            foundationState().g_hodaa_text = GetMessage(QStringLiteral("34"), QStringLiteral("מספר שאילתה לא חוקי"));
            MsgBox(foundationState().g_hodaa_text, messageStyle());
        }
    });
    return accepted;
}

int frm_formula_editor::FormulaEditor_get_type_sh_by_menu_caption(const QString& text) {
    int kind = 0;
    guarded(QStringLiteral("FormulaEditor_get_type_sh_by_menu_caption"), [&] {
        if (text.endsWith(QChar(0x00AE)))
            kind = 1;
        else if (text.endsWith(QChar(0x00A9)))
            kind = 2;
    });
    return kind;
}

int frm_formula_editor::FormulaEditor_get_type_sh_by_sug_sheilta(const QString& kind_word) {
    int kind = 0;
    guarded(QStringLiteral("FormulaEditor_get_type_sh_by_sug_sheilta"), [&] {
        // The word must match exactly, including case and blanks; an unknown word gives 0.
        if (kind_word == QStringLiteral("ציר"))
            kind = 1;
        else if (kind_word == QStringLiteral("מחולל דוחות"))
            kind = 2;
        else if (kind_word == QLatin1String("Web - RV"))
            kind = 4;
    });
    return kind;
}

int frm_formula_editor::FormulaEditor_get_type_sh_by_menu_tag(const QString& digit) {
    int kind = 0;
    // Val reads "2" as 2 and gives 0 for an empty text or a letter, so a tag too short to reach
    // this column yields kind 0.
    guarded(QStringLiteral("FormulaEditor_get_type_sh_by_menu_tag"), [&] { kind = vb::CInt(vb::Val(digit)); });
    return kind;
}

void frm_formula_editor::closeEvent(QCloseEvent* event) { event->ignore(); }

void frm_formula_editor::keyPressEvent(QKeyEvent* event) {
    // Escape would reject the dialog: it is not a way out of the designer.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Accepting the key ends its handling here, so it is not offered to a parent widget
        // either.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frm_formula_editor::done(int result) {
    QDialog::done(result);
    // The menu command that opens the designer becomes available again here, if the main window is
    // still loaded.
    if (VORIREV* main = VORIREV::loaded())
        if (QAction* builder = main->commands().item(QStringLiteral("f_sheilta_builder")))
            builder->setEnabled(true);
    // Deletion is put off because done is normally reached from an event of the hosted control,
    // whose code is still running at this point.
    deleteLater();
}

} // namespace veltra
