#include "mdl_help.h"

#include "folders/folders.h"
#include "foundation_state.h"
#include "mdl_system.h"
#include "profile/profile_file.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <exception>

namespace veltra {
namespace {

constexpr int kFirstHelpId = 1;
constexpr int kLastHelpId = 32766;
// The longest topic text read from the help file.
constexpr int kTopicBuffer = 8192;

// The help number of the control: the nearest widget below its window that
// carries one (a control inside a container answers with the container's),
// 0 when none does.
int controlHelpId(QWidget* control) {
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        const QVariant id = w->property(kHelpContextIdProperty);
        if (id.isValid())
            return id.toInt();
    }
    return 0;
}

int windowHelpId(QWidget* window) { return window ? window->property(kHelpContextIdProperty).toInt() : 0; }

// The pop-up closes at the next click or key, as a help pop-up does.
void showPopup(const QString& topic, QWidget* owner, QWidget* near) {
    auto* popup = new QLabel(owner, Qt::Popup);
    popup->setObjectName(QStringLiteral("help_context_popup"));
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setTextFormat(Qt::AutoText);
    popup->setWordWrap(true);
    popup->setMaximumWidth(400);
    popup->setMargin(6);
    popup->setFrameStyle(QFrame::Box | QFrame::Plain);
    popup->setLayoutDirection(foundationState().sw_rtl ? Qt::RightToLeft : Qt::LeftToRight);
    popup->setText(topic);
    popup->adjustSize();
    const QWidget* anchor = near ? near : owner;
    if (anchor)
        popup->move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    popup->show();
}

} // namespace

QString designerHelpFile() {
    return folders::programFolder() + QStringLiteral("help_duv\\help\\RODEDUZ_E2Z.HLP");
}

bool show_help_context() {
    try {
        QWidget* control = QApplication::focusWidget();
        QWidget* form = QApplication::activeWindow();
        if (!control && !form)
            return false;
        int id = controlHelpId(control);
        if (id == 0)
            id = windowHelpId(form);
        if (id < kFirstHelpId || id > kLastHelpId)
            return false;
        const QString topic = profile::readString(QString::number(id), QStringLiteral("text"), QString(),
                                                  folders::toNativePath(designerHelpFile()), kTopicBuffer);
        if (topic.isEmpty())
            return false;
        QWidget* owner = loadedForm(QStringLiteral("frm_formula_editor"));
        showPopup(topic, owner ? owner : form, control);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace veltra
