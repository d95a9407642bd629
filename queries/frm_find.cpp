/*
 * Hosts the find box in a fixed-size dialog and turns its two events into a search or a close. The
 * box's settings are read from its properties at the moment of each search, so nothing is cached
 * here. Closing runs through done, which unloads the form and schedules its deletion; the
 * destructor unloads as well, and a flag makes the second call harmless.
 */
#include "frm_find.h"

#include "CaptionModule.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frm_formula_editor.h"
#include "kelet.h"
#include "loaded_forms.h"
#include "mdl_arr_window.h"
#include "session_state.h"
#include "shell/FormulaEditor.h"

#include "geometry/twips.h"
#include "object_factory/object_events.h"

#include <QGuiApplication>
#include <QScreen>

namespace veltra {
namespace {

constexpr int kFindWidth = 5640, kFindHeight = 1515;
constexpr int kFindBoxWidth = 5760, kFindBoxHeight = 1920;

QString boxText(const QWidget* box, const char* property) { return box->property(property).toString(); }

} // namespace

frm_find::frm_find(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_find"));
    setWindowTitle(GetCaption(QStringLiteral("frmFindCaption"), QStringLiteral("חיפוש")));
    setLayoutDirection(foundationState().sw_rtl ? Qt::RightToLeft : Qt::LeftToRight);
    setFixedSize(twips::toPixels(QSize(kFindWidth, kFindHeight)));
    loadedForms().load(this);
    Form_Load();
}

frm_find::~frm_find() { Form_Unload(); }

void frm_find::Form_Unload() {
    // Both done and the destructor come here; the flag is set before the work, so the box is
    // released and the form unregistered once.
    if (unloaded_)
        return;
    unloaded_ = true;
    guarded(QStringLiteral("Form_UnLoad---frm_find"), [this] {
        // The window closes from the box's own buttons: the box goes once
        // their click is over.
        if (QWidget* box = find_box_.data()) {
            box->hide();
            box->deleteLater();
        }
        find_box_.clear();
        sessionState().sw_frm_find_loaded = false;
    });
    unload_unregistered_form(this);
}

void frm_find::Form_Load() {
    guarded(QStringLiteral("Form_Load---frm_find"), [this] {
        sessionState().sw_frm_find_loaded = true;
        find_box_ = addControl(QStringLiteral("TextSeek.Find_String"), QStringLiteral("Find_String1"), this,
                               [this](const QString& name, QVariantList& params) {
                                   Find_String1_ObjectEvent(name, params);
                               });
        // The window holds the whole box: its texts in the interface's font
        // may need more room than the design gave them.
        const QSize whole = twips::toPixels(QSize(kFindBoxWidth, kFindBoxHeight)).expandedTo(find_box_->sizeHint());
        find_box_->setGeometry(QRect(QPoint(0, 0), whole));
        // The window only grows: a box whose size hint is larger than the design widens it, a
        // smaller one leaves it as it was.
        setFixedSize(size().expandedTo(whole));
        find_box_->setVisible(true);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            // Centres by half sizes: on a screen 1920 pixels wide, a window 384 wide goes to 960 -
            // 192 = 768. It follows setFixedSize because it needs the final size.
            move(area.width() / 2 - width() / 2, area.height() / 2 - height() / 2);
        }
    });
}

frm_find* frm_find::loaded() { return qobject_cast<frm_find*>(loadedForms().byName(QStringLiteral("frm_find"))); }

void frm_find::Find_String1_ObjectEvent(const QString& name, QVariantList&) {
    guarded(QStringLiteral("Find_String1_ObjectEvent"), [&] {
        if (name == QLatin1String("CancelFind"))
            Find_String1_CancelFind();
        else if (name == QLatin1String("OkFind"))
            Find_String1_OkFind();
    });
}

void frm_find::Find_String1_OkFind() {
    guarded(QStringLiteral("Find_String1_OkFind"), [this] {
        const QWidget* box = find_box_.data();
        // The box can be missing when it could not be made or the form is already unloaded.
        if (!box)
            throw vb::VbError(vb::ObjectNotSet);
        // With the designer loaded the search is its own, whatever screen
        // is active.
        if (frm_formula_editor* designer = frm_formula_editor::loaded()) {
            if (qry::FormulaEditor* editor = designer->FormulaEditor1()) {
                QString text = boxText(box, "Text");
                editor->find_str(text, boxText(box, "Direct_Find"));
                return;
            }
            // A loaded designer without its control raises an error; the search does not fall
            // through to the grid.
            throw vb::VbError(vb::ObjectNotSet);
        }
        kelet::active().flex_search_str(boxText(box, "Direct_Find"), boxText(box, "Text"),
                                        boxText(box, "DiferentChar"));
    });
}

void frm_find::Find_String1_CancelFind() {
    guarded(QStringLiteral("Find_String1_CancelFind"), [this] { done(QDialog::Rejected); });
}

// Closing the window unloads it.
void frm_find::done(int result) {
    QDialog::done(result);
    // The unload happens at once, so the loaded mark is clear when done returns, while the object
    // itself lives until the event loop deletes it. That matters because the box's own event may
    // still be on the call stack.
    Form_Unload();
    deleteLater();
}

} // namespace veltra
