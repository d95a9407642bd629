#pragma once
// A group of option buttons in a frame, with the value the window holds for
// it: the position of the chosen button. Choosing a button, by hand or by
// select(), sets the held value and then runs the group's handler.

#include <QGroupBox>
#include <QList>
#include <QStringList>

#include <functional>

class QRadioButton;

namespace veltra::station {

class OptionGroup : public QGroupBox {
    Q_OBJECT
public:
    OptionGroup(const QString& object_name, const QString& caption, const QStringList& options,
                QWidget* parent = nullptr);

    int count() const { return int(buttons_.size()); }
    QRadioButton* button(int position) const { return buttons_.value(position); }
    // The held value.
    int held = 0;
    // Chooses the button at the position, as a click does; a position
    // without a button raises the run-time error of a missing element.
    void select(int position);
    // Checks the button at the held position without running the handler.
    void show_held();
    // Unchecks every button without running the handler.
    void clear_buttons();

    // Runs after the held value has become the clicked position.
    std::function<void(int)> on_click;

private:
    void clicked_at(int position);
    QList<QRadioButton*> buttons_;
};

} // namespace veltra::station
