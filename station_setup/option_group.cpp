/*
 * Builds a column of radio buttons and uses a button's index in the list as the group's value. A
 * user's click and select() both end in clicked_at(), which stores the position before it calls
 * the handler, so the handler can already read it from held. show_held() and clear_buttons()
 * change check marks only.
 */
#include "option_group.h"

#include "vb/vb_values.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace veltra::station {

OptionGroup::OptionGroup(const QString& object_name, const QString& caption, const QStringList& options,
                         QWidget* parent)
    : QGroupBox(caption, parent) {
    setObjectName(object_name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    for (int i = 0; i < options.size(); ++i) {
        auto* b = new QRadioButton(options[i], this);
        b->setObjectName(object_name + QLatin1Char('_') + QString::number(i));
        layout->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this, i] { clicked_at(i); });
        buttons_.append(b);
    }
}

void OptionGroup::clicked_at(int position) {
    held = position;
    if (on_click)
        on_click(position);
}

void OptionGroup::select(int position) {
    if (position < 0 || position >= count())
        throw vb::VbError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(position));
    // setChecked() emits no clicked signal, so clicked_at() has to be called here by hand.
    buttons_[position]->setChecked(true);
    clicked_at(position);
}

void OptionGroup::show_held() {
    if (held >= 0 && held < count())
        buttons_[held]->setChecked(true);
}

// An exclusive button that is checked cannot be unchecked directly, so exclusivity goes off for
// the whole group first and comes back last. held keeps its value.
void OptionGroup::clear_buttons() {
    for (QRadioButton* b : buttons_)
        b->setAutoExclusive(false);
    for (QRadioButton* b : buttons_)
        b->setChecked(false);
    for (QRadioButton* b : buttons_)
        b->setAutoExclusive(true);
}

} // namespace veltra::station
