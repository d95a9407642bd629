/*
 * Gives a widget class a lasting background brush. The chosen widget's class name keys a table;
 * widgets already alive are painted at once, and an application-wide event filter paints later
 * ones when they are polished. Setting a class again replaces its brush.
 */
#include "SetToolBarColor.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPalette>
#include <QToolBar>
#include <QWidget>

namespace veltra {
namespace {

void paint(QWidget* w, const QBrush& brush) {
    QPalette own = w->palette();
    own.setBrush(QPalette::Window, brush);
    w->setPalette(own);
    w->setAutoFillBackground(true);
}

// The brush of each kind given one; a window of the kind made later takes
// it when it is first polished for showing.
class KindBrushes : public QObject {
public:
    // The application object must exist before the first kindBrushes() call, as the filter is
    // installed on it.
    KindBrushes() { qApp->installEventFilter(this); }

    void set(const char* kind, const QBrush& brush) {
        brushes_.insert(QByteArray(kind), brush);
        // inherits() matches derived classes too, so a brush set for QToolBar also paints its
        // subclasses.
        for (QWidget* w : QApplication::allWidgets())
            if (w->inherits(kind))
                paint(w, brush);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish && watched->isWidgetType()) {
            for (auto it = brushes_.cbegin(); it != brushes_.cend(); ++it)
                if (watched->inherits(it.key().constData()))
                    paint(static_cast<QWidget*>(watched), it.value());
        }
        // Returning false lets the polish event go on to the widget.
        return false;
    }

private:
    QHash<QByteArray, QBrush> brushes_;
};

KindBrushes& kindBrushes() {
    // Never deleted, so no static destructor touches Qt objects at exit.
    static auto* brushes = new KindBrushes;
    return *brushes;
}

} // namespace

void SetToolbarBackground(QWidget* target, const QBrush& brush, int32_t mode) {
    if (!target)
        return;
    QWidget* window = nullptr;
    if (mode == 1)
        window = target;
    else if (mode == 2)
        window = target->findChild<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        return;
    kindBrushes().set(window->metaObject()->className(), brush);
}

} // namespace veltra
