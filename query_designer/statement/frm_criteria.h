#pragma once
// The criteria editor's window inside the designer: the frame's elements
// at their design places, and the relay that hands the key, focus and mouse
// events of the editor's boxes and of the statement box to the designer's
// handlers.

#include <QObject>

#include <functional>

class QEvent;

namespace veltra::qry {

// Calls the handler of a watched object for the events it was given.
class EventRelay : public QObject {
public:
    using Handler = std::function<bool(QEvent*)>; // true: the event is taken
    explicit EventRelay(QObject* parent) : QObject(parent) {}
    void watch(QObject* object, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<std::pair<QObject*, Handler>> handlers_;
};

} // namespace veltra::qry
