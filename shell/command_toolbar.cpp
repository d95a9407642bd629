/*
 * Wraps a Qt toolbar so that its buttons can be reached by position or key. CommandToolbar makes a
 * ToolbarButton for each entry, and that button holds either a real tool button or a separator
 * action, plus the ButtonMenu items of its drop-down. Clicks travel upward: the Qt signals of
 * buttons and menu items are turned into ButtonClick and ButtonMenuClick on the toolbar, so a
 * listener connects once there. An image list has to be set on the toolbar before a button is
 * given a picture.
 */
#include "command_toolbar.h"

#include "image_list.h"
#include "keyboard/virtual_keys.h"
#include "one_based.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

namespace veltra {

// --- ButtonMenu --------------------------------------------------------------

ButtonMenu::ButtonMenu(ToolbarButton* parent, int index, const QString& key, const QString& text,
                       const QString& tag)
    : QObject(parent), parent_(parent), index_(index), key_(key), tag_(tag), action_(new QAction(text, this)) {
    setObjectName(key);
    action_->setObjectName(key);
}

QString ButtonMenu::Text() const { return action_->text(); }
void ButtonMenu::setText(const QString& text) { action_->setText(text); }
bool ButtonMenu::Enabled() const { return action_->isEnabled(); }
void ButtonMenu::setEnabled(bool on) { action_->setEnabled(on); }
bool ButtonMenu::Visible() const { return action_->isVisible(); }
void ButtonMenu::setVisible(bool on) { action_->setVisible(on); }

// --- ToolbarButton -----------------------------------------------------------

ToolbarButton::ToolbarButton(CommandToolbar* toolbar, int index, const QString& key, int style)
    : QObject(toolbar), toolbar_(toolbar), index_(index), key_(key), style_(style) {
    setObjectName(key);
    // A separator has no widget, so button_ stays null, and the other methods test button_ to tell
    // the two cases apart.
    if (style == tbrSeparator) {
        action_ = toolbar->addSeparator();
    } else {
        button_ = new QToolButton(toolbar);
        button_->setObjectName(key);
        button_->setAutoRaise(true);
        action_ = toolbar->addWidget(button_);
        connect(button_, &QToolButton::clicked, this, [this] { emit toolbar_->ButtonClick(this); });
    }
    action_->setObjectName(key);
    applyStyle();
}

void ToolbarButton::setStyle(int style) {
    // A separator stays a separator; the others switch between plain and
    // drop-down.
    if (!button_ || style == tbrSeparator)
        return;
    style_ = style;
    applyStyle();
}

// Safe to call again after each style change. The drop-down menu is built once and kept when the
// button turns plain, so its items are there again when the style returns to tbrDropdown.
void ToolbarButton::applyStyle() {
    if (!button_)
        return;
    if (style_ == tbrDropdown) {
        // Items added while the button was plain are only in menus_, so they are put into the new
        // menu here. Later ones are added by addButtonMenu.
        if (!dropDown_) {
            dropDown_ = new QMenu(button_);
            for (ButtonMenu* item : menus_)
                dropDown_->addAction(item->action());
        }
        button_->setMenu(dropDown_);
        button_->setPopupMode(QToolButton::MenuButtonPopup);
    } else {
        button_->setMenu(nullptr);
        button_->setPopupMode(QToolButton::DelayedPopup);
    }
}

void ToolbarButton::setToolTipText(const QString& text) {
    toolTip_ = text;
    if (button_)
        button_->setToolTip(text);
}

void ToolbarButton::setImage(const QString& key) {
    const veltra::ImageList* list = toolbar_->imageList();
    if (!list)
        throw vb::VbError(vb::ObjectNotSet);
    // Looked up before image_ changes: a missing key throws here and leaves the button with its
    // old key and picture.
    const QPixmap picture = list->picture(key);
    image_ = key;
    if (!button_)
        return;
    // The button shows its picture as it is in every state: the disabled
    // look is a picture of its own.
    QIcon icon;
    icon.addPixmap(picture, QIcon::Normal);
    icon.addPixmap(picture, QIcon::Disabled);
    button_->setIcon(icon);
    button_->setIconSize(list->imageSize());
}

// The flag is stored apart because a widget also reports itself disabled when its toolbar is.
void ToolbarButton::setEnabled(bool on) {
    enabled_ = on;
    if (button_)
        button_->setEnabled(on);
    else
        action_->setEnabled(on);
}

void ToolbarButton::setVisible(bool on) {
    visible_ = on;
    // Goes through the action even for a real button, since QToolBar manages the visibility of its
    // widgets through their actions.
    action_->setVisible(on);
}

ButtonMenu* ToolbarButton::addButtonMenu(const QString& key, const QString& text, const QString& tag) {
    // The index is taken before the append, so the first item gets 0 + 1 = 1.
    auto* item = new ButtonMenu(this, int(menus_.size()) + 1, key, text, tag);
    menus_.append(item);
    connect(item->action(), &QAction::triggered, this, [this, item] { emit toolbar_->ButtonMenuClick(item); });
    if (dropDown_)
        dropDown_->addAction(item->action());
    return item;
}

ButtonMenu* ToolbarButton::ButtonMenus(int index) const { return oneBased(menus_, index); }

ButtonMenu* ToolbarButton::ButtonMenus(const QString& key) const {
    for (ButtonMenu* item : menus_)
        if (item->Key() == key)
            return item;
    throw vb::VbError(vb::ElementNotFound);
}

// --- CommandToolbar ----------------------------------------------------------

CommandToolbar::CommandToolbar(const QString& name, QWidget* parent) : QToolBar(parent) {
    setObjectName(name);
    setMovable(false);
    setFloatable(false);
}

ToolbarButton* CommandToolbar::addButton(const QString& key, int style, const QString& toolTip) {
    auto* button = new ToolbarButton(this, int(buttons_.size()) + 1, key, style);
    buttons_.append(button);
    button->setToolTipText(toolTip);
    return button;
}

ToolbarButton* CommandToolbar::Buttons(int index) const { return oneBased(buttons_, index); }

ToolbarButton* CommandToolbar::Buttons(const QString& key) const {
    if (ToolbarButton* button = findButton(key))
        return button;
    throw vb::VbError(vb::ElementNotFound);
}

ToolbarButton* CommandToolbar::findButton(const QString& key) const {
    // Buttons added without a key can be reached by position only.
    if (key.isEmpty())
        return nullptr;
    for (ToolbarButton* button : buttons_)
        if (button->Key() == key)
            return button;
    return nullptr;
}

void CommandToolbar::mousePressEvent(QMouseEvent* event) {
    // Sent before the base class handles the press. A left press on a button is taken by that
    // button and does not get here.
    emit MouseDown(keyboard::mouseButtonOf(event->button()), event->position().toPoint().x(), event->position().toPoint().y());
    QToolBar::mousePressEvent(event);
}

} // namespace veltra
