/*
 * Derives a control's ambient values from its parent widget and turns access-key characters into
 * shortcuts. Design mode is a dynamic property set on a container; ambientOf() looks it up on each
 * call and requireDesignMode() relies on that, so a change of mode or parent counts from the next
 * call without telling the site.
 */
#include "control_host/control_site.h"

#include "vb/vb_values.h"

#include <QApplication>
#include <QKeySequence>
#include <QPalette>
#include <QShortcut>
#include <QWidget>

namespace veltra::controls {
namespace {

const char* const kDesignMode = "veltraDesignMode";

} // namespace

void setDesignMode(QWidget* container, bool designMode) { container->setProperty(kDesignMode, designMode); }

Ambient ambientOf(const QWidget* control) {
    const QWidget* container = control ? control->parentWidget() : nullptr;
    Ambient a;
    if (!container) {
        a.font = QApplication::font();
        a.backColor = QApplication::palette().color(QPalette::Window);
        a.foreColor = QApplication::palette().color(QPalette::WindowText);
        a.rightToLeft = QApplication::layoutDirection() == Qt::RightToLeft;
    } else {
        a.font = container->font();
        a.backColor = container->palette().color(QPalette::Window);
        a.foreColor = container->palette().color(QPalette::WindowText);
        a.rightToLeft = container->layoutDirection() == Qt::RightToLeft;
        // The mark may sit on any ancestor, not just the direct parent. A widget without it yields
        // an invalid QVariant, which reads as false.
        for (const QWidget* w = container; w; w = w->parentWidget())
            if (w->property(kDesignMode).toBool()) {
                a.userMode = false;
                break;
            }
    }
    a.textAlign = a.rightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    return a;
}

ControlSite::ControlSite(QWidget* control) : QObject(control), control_(control) {}

void ControlSite::requireDesignMode() const {
    if (userMode())
        throw vb::VbError(vb::PropertyReadOnly);
}

void ControlSite::setAccessKeys(const QString& keys) {
    // The old shortcuts go first, or keys no longer listed would still fire. Keys "AB" give Alt+A
    // and Alt+B.
    qDeleteAll(shortcuts_);
    shortcuts_.clear();
    accessKeys_ = keys;
    for (QChar key : keys) {
        auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Alt+") + key), control_);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key] { emit accessKeyPress(key); });
        shortcuts_.append(shortcut);
    }
}

} // namespace veltra::controls
