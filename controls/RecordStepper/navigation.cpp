/*
 * Builds a record bar from one text box with five buttons laid over it, and hands each button's
 * click on to the host as a signal of its own. Design places are kept in twips in a hash beside
 * the pixel geometry, and the layout is reckoned from that hash. The setters for text, button
 * states, visibility and enabling change the widgets and then name the changed member to the
 * control site, while tool tips and loaded states are not reported. Saving and loading share one
 * table of button states.
 */
#include "navigation.h"

#include "control_host/control_site.h"
#include "control_host/property_bag.h"
#include "geometry/twips.h"
#include "navigation_pictures.h"
#include "object_factory/object_factory.h"

#include <QLineEdit>
#include <QResizeEvent>
#include <QToolButton>

namespace veltra {

void register_RecordStepper() {
    ObjectFactory::registerClass(QStringLiteral("recordStepper.navigation"), [] { return new navigation; });
}

} // namespace veltra

using veltra::record_stepper::StepPicture;
namespace twips = veltra::twips;

namespace {

// The position box and the buttons as designed, in twips.
constexpr int kBoxWidth = 1800, kBoxHeight = 285;
constexpr int kButtonWidth = 250, kButtonHeight = 255;
constexpr int kInset = 30;

// The saved button states, in the order read and written, with defaults.
struct SavedState {
    const char* key;
    QToolButton* navigation::*button;
    bool byDefault;
};
// ReadProperties and WriteProperties both walk this table, so keys and defaults agree on both
// sides. The defaults match the states the constructor sets; changing one here alone would change
// what a saved form without that key means.
constexpr SavedState kSaved[] = {
    {"EnableNewRec", &navigation::cmd_new_rec, true},     {"EnableFirstRec", &navigation::cmd_first_rec, false},
    {"EnablePrevRec", &navigation::cmd_prev_rec, false},  {"EnableLastRec", &navigation::cmd_last_rec, false},
    {"EnableNextRec", &navigation::cmd_next_rec, false},
};

QToolButton* stepButton(QWidget* parent, const char* name, StepPicture picture, const char* tip, bool enabled) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(veltra::record_stepper::stepPicture(picture));
    b->setToolTip(QString::fromUtf8(tip));
    b->setEnabled(enabled);
    return b;
}

} // namespace

// The box is made before the buttons because later siblings lie on top, and the buttons must stay
// clickable over it.
navigation::navigation(QWidget* parent) : QWidget(parent), site_(new veltra::controls::ControlSite(this)) {
    setObjectName(QStringLiteral("navigation"));
    txt_navigation = new QLineEdit(this);
    txt_navigation->setObjectName(QStringLiteral("txt_navigation"));
    // The box is laid out right to left, which would mirror a plain AlignRight to the left;
    // AlignAbsolute keeps the text at the right.
    txt_navigation->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    txt_navigation->setLayoutDirection(Qt::RightToLeft);
    QFont david(QStringLiteral("David"));
    david.setPointSizeF(8.25);
    txt_navigation->setFont(david);

    // Created in tab order: first, new, last, next, previous.
    cmd_first_rec = stepButton(this, "cmd_first_rec", StepPicture::First, "רשומה ראשונה", false);
    cmd_new_rec = stepButton(this, "cmd_new_rec", StepPicture::New, "רשומה חדשה", true);
    cmd_last_rec = stepButton(this, "cmd_last_rec", StepPicture::Last, "רשומה אחרונה", false);
    cmd_next_rec = stepButton(this, "cmd_next_rec", StepPicture::Next, "רשומה הבאה", false);
    cmd_prev_rec = stepButton(this, "cmd_prev_rec", StepPicture::Previous, "רשומה קודמת", false);
    // Each call puts its second widget behind its first, so the chain has to be built from front
    // to back.
    setTabOrder(txt_navigation, cmd_first_rec);
    setTabOrder(cmd_first_rec, cmd_new_rec);
    setTabOrder(cmd_new_rec, cmd_last_rec);
    setTabOrder(cmd_last_rec, cmd_next_rec);
    setTabOrder(cmd_next_rec, cmd_prev_rec);

    connect(cmd_prev_rec, &QToolButton::clicked, this, &navigation::PrevRec);
    connect(cmd_first_rec, &QToolButton::clicked, this, &navigation::FirstRec);
    connect(cmd_next_rec, &QToolButton::clicked, this, &navigation::NextRec);
    connect(cmd_last_rec, &QToolButton::clicked, this, &navigation::LastRec);
    connect(cmd_new_rec, &QToolButton::clicked, this, &navigation::NewRec);

    place(txt_navigation, QRect(0, 0, kBoxWidth, kBoxHeight));
    // layOutButtons reads the widths back from the stored places, so the buttons need a place
    // first; without one the width would be 0.
    for (QToolButton* b : {cmd_first_rec, cmd_new_rec, cmd_last_rec, cmd_next_rec, cmd_prev_rec})
        place(b, QRect(0, 0, kButtonWidth, kButtonHeight));
    layOutButtons();
    setFixedSize(txt_navigation->size());
}

void navigation::place(QWidget* part, const QRect& twipsRect) {
    twipsRects_[part] = twipsRect;
    part->setGeometry(twips::toPixels(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height()));
}

QRect navigation::partGeometry(const QWidget* part) const { return twipsRects_.value(part); }

// Made once: the buttons over the box, 30 twips in from its top and bottom;
// new, last and next from its left edge, previous flush with its right edge
// and first beside it.
void navigation::layOutButtons() {
    // With the box at 1800 by 285, the top is 30, the height 285 - 2 * 30 = 225, and the left
    // edges are 30, 280, 530, 1550 and 1300 in the order set below.
    const QRect box = partGeometry(txt_navigation);
    const int top = box.top() + kInset;
    const int height = box.height() - 2 * kInset;
    const int w = partGeometry(cmd_new_rec).width();
    auto move = [&](QToolButton* b, int left) { place(b, QRect(left, top, partGeometry(b).width(), height)); };
    move(cmd_new_rec, box.left() + kInset);
    move(cmd_last_rec, box.left() + kInset + w);
    move(cmd_next_rec, box.left() + kInset + 2 * w);
    move(cmd_prev_rec, box.left() + box.width() - partGeometry(cmd_prev_rec).width());
    // Reads the place just given to the previous button, so it must come after that move: 1550 -
    // 250 = 1300.
    move(cmd_first_rec, partGeometry(cmd_prev_rec).left() - partGeometry(cmd_prev_rec).width());
}

// The inner resize raises this event again; by then the sizes agree, which ends the recursion.
void navigation::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The container cannot stretch the bar: it keeps the position box's size.
    if (size() != txt_navigation->size())
        resize(txt_navigation->size());
}

void navigation::setCmdNewToolTip(const QString& tip) { cmd_new_rec->setToolTip(tip); }
void navigation::setCmdLastToolTip(const QString& tip) { cmd_last_rec->setToolTip(tip); }
void navigation::setCmdNextToolTip(const QString& tip) { cmd_next_rec->setToolTip(tip); }
void navigation::setCmdPrevToolTip(const QString& tip) { cmd_prev_rec->setToolTip(tip); }
void navigation::setCmdFirstToolTip(const QString& tip) { cmd_first_rec->setToolTip(tip); }

QString navigation::Text() const { return txt_navigation->text(); }

void navigation::setText(const QString& text) {
    txt_navigation->setText(text);
    site_->changed(QStringLiteral("Text"));
}

// member is the property name passed to the site, which is told even when the state did not
// change.
void navigation::setButtonEnabled(QToolButton* button, bool on, const char* member) {
    button->setEnabled(on);
    site_->changed(QString::fromLatin1(member));
}

// isEnabledTo(this) leaves out the bar's own state, so a container that disables the whole bar
// does not turn these answers, or the saved states, to false.
bool navigation::EnableNewRec() const { return cmd_new_rec->isEnabledTo(this); }
void navigation::setEnableNewRec(bool on) { setButtonEnabled(cmd_new_rec, on, "EnableNewRec"); }
bool navigation::EnableLastRec() const { return cmd_last_rec->isEnabledTo(this); }
void navigation::setEnableLastRec(bool on) { setButtonEnabled(cmd_last_rec, on, "EnableLastRec"); }
bool navigation::EnablePrevRec() const { return cmd_prev_rec->isEnabledTo(this); }
void navigation::setEnablePrevRec(bool on) { setButtonEnabled(cmd_prev_rec, on, "EnablePrevRec"); }
bool navigation::EnableNextRec() const { return cmd_next_rec->isEnabledTo(this); }
void navigation::setEnableNextRec(bool on) { setButtonEnabled(cmd_next_rec, on, "EnableNextRec"); }
bool navigation::EnableFirstRec() const { return cmd_first_rec->isEnabledTo(this); }
void navigation::setEnableFirstRec(bool on) { setButtonEnabled(cmd_first_rec, on, "EnableFirstRec"); }

// isHidden tells the box's own flag, so this can be true before the bar is first shown on screen.
bool navigation::Visible() const { return !txt_navigation->isHidden(); }

void navigation::setPartsVisible(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{txt_navigation, cmd_first_rec, cmd_new_rec, cmd_last_rec,
                                                      cmd_next_rec, cmd_prev_rec})
        w->setVisible(on);
    site_->changed(QStringLiteral("Visible"));
}

bool navigation::enabled() const { return txt_navigation->isEnabledTo(this); }

// Writes over the single button states: after a call with true all five buttons are on, whichever
// were off before, and the site is told only of enabled.
void navigation::setPartsEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{txt_navigation, cmd_first_rec, cmd_new_rec, cmd_last_rec,
                                                      cmd_next_rec, cmd_prev_rec})
        w->setEnabled(on);
    site_->changed(QStringLiteral("enabled"));
}

// A key missing from the bag gives the table's default. The buttons are set directly, so loading
// reports no change to the site.
void navigation::ReadProperties(const veltra::controls::PropertyBag& bag) {
    for (const SavedState& s : kSaved)
        (this->*s.button)->setEnabled(bag.ReadProperty(QString::fromLatin1(s.key), s.byDefault).toBool());
}

// The default goes along with the value so that the bag can leave out states equal to it.
void navigation::WriteProperties(veltra::controls::PropertyBag& bag) const {
    for (const SavedState& s : kSaved)
        bag.WriteProperty(QString::fromLatin1(s.key), (this->*s.button)->isEnabledTo(this), s.byDefault);
}
