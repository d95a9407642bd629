#pragma once
// What a hosted control has of its container: the ambient values it takes as
// defaults (the container's font, colours, reading direction and text
// alignment), whether the container is in design mode or runs (user mode),
// the notice that a property changed (so that the container saves it), and
// the access keys that raise the control's access-key notice from anywhere in
// its window.
//
// Our containers run their forms; design mode is a container's setting
// (setDesignMode) for hosts that lay controls out, and the controls that
// behave differently in it ask userMode().

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <Qt>

class QShortcut;
class QWidget;

namespace veltra::controls {

struct Ambient {
    QFont font;
    QColor backColor;
    QColor foreColor;
    bool rightToLeft = false;
    Qt::Alignment textAlign = Qt::AlignLeft; // the direction's leading side
    bool userMode = true;
};

// Marks a container as being in design mode, or running (the default).
void setDesignMode(QWidget* container, bool designMode);

// The ambient values for a control: those of its parent widget, or of the
// application when it has none yet.
Ambient ambientOf(const QWidget* control);

class ControlSite : public QObject {
    Q_OBJECT
public:
    explicit ControlSite(QWidget* control);

    Ambient ambient() const { return ambientOf(control_); }
    bool userMode() const { return ambient().userMode; }
    // A write that only design mode allows: error 383 (the property is
    // read-only) while the container runs.
    void requireDesignMode() const;

    // Tells the container that the property of that member's name changed.
    void changed(const QString& name) { emit propertyChanged(name); }

    // The characters whose Alt+key raise accessKeyPress while the control's
    // window is active; empty for none.
    void setAccessKeys(const QString& keys);
    QString accessKeys() const { return accessKeys_; }

signals:
    void propertyChanged(const QString& name);
    void accessKeyPress(QChar key);

private:
    QWidget* control_;
    QString accessKeys_;
    QList<QShortcut*> shortcuts_;
};

} // namespace veltra::controls
