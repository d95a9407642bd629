/*
 * Hosts the on-screen keyboard control and answers its events. Form_Load adds the control, whose
 * events come back by name through Iturit_win1_ObjectEvent: a confirmed text goes to the active
 * input screen and ends the window, while the other two resize it to the keyboard's present
 * height.
 */
#include "frm_iturit_auto.h"

#include "Iturit_win.h"
#include "event_guard.h"
#include "geometry/twips.h"
#include "kelet.h"
#include "loaded_forms.h"
#include "mdl_system.h"
#include "object_factory/object_events.h"
#include "vb/vb_values.h"

namespace veltra {

frm_iturit_auto::frm_iturit_auto(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frm_iturit_auto"));
    loadedForms().load(this);
    setWindowTitle(QStringLiteral("איתורית אוטומטית"));
    setFixedSize(twips::toPixels(QSize(kWidthTwips, kHeightTwips)));
    guarded(QStringLiteral("Form_Load--- frm_iturit_auto"), [this] { Form_Load(); });
}

frm_iturit_auto::~frm_iturit_auto() {
    // The control goes with the window.
    delete Iturit_win1_.data();
}

void frm_iturit_auto::Form_Load() {
    auto* keyboard = addControlAs<Iturit_win>(
        QStringLiteral("PagerPane.Iturit_win"), QStringLiteral("Iturit_win1"), this,
        [this](const QString& name, const QVariantList& params) {
            guarded(QStringLiteral("Iturit_win1_ObjectEvent--- frm_iturit_auto"),
                    [&] { Iturit_win1_ObjectEvent(name, params); });
        });
    Iturit_win1_ = keyboard;
    // The keyboard then takes the height of its first row of keys.
    keyboard->setGeometry(twips::toPixels(0, 0, 7200, 870));
    keyboard->show();
}

// Names are matched exactly and others are ignored. An event without parameters confirms an empty
// text, as value(0) then gives an invalid variant.
void frm_iturit_auto::Iturit_win1_ObjectEvent(const QString& name, const QVariantList& params) {
    if (name == QLatin1String("Ishur"))
        Iturit_win1_Ishur(params.value(0).toString());
    else if (name == QLatin1String("less"))
        Iturit_win1_less();
    else if (name == QLatin1String("more"))
        Iturit_win1_more();
}

void frm_iturit_auto::Iturit_win1_Ishur(const QString& w_text) {
    // The text is handed over before the window unloads; no member is touched after that.
    kelet::active().after_iturit_win(w_text);
    unloadForm(this);
}

void frm_iturit_auto::resize_iturit_win() {
    if (!Iturit_win1_)
        return;
    // All in twips: a keyboard at 0 with a level height of 870 asks for 1270.
    setHeight(twips::fromPixels(Iturit_win1_->y()) + Iturit_win1_->levelHeight() + 400);
}

int frm_iturit_auto::Height() const { return twips::fromPixels(frameGeometry().height()); }

void frm_iturit_auto::setHeight(int twipsHeight) {
    // The height includes the window's frame where the desktop draws one.
    const int frame = frameGeometry().height() - geometry().height();
    // A wanted 84 pixels with a 30-pixel frame leaves 54 for the inside, and at least 1 is kept.
    // The fixed height is changed because a plain resize would be held to the old one.
    setFixedHeight(qMax(1, twips::toPixels(twipsHeight) - frame));
}

} // namespace veltra
