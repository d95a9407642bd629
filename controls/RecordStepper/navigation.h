#pragma once
// The record navigation control of an input screen (programmatic identifier
// "recordStepper.navigation"): its first, previous, next, last and new
// buttons; the host's permission switches the new-record button.

#include <QWidget>

class QToolButton;

namespace veltra {

// Registers the library's classes with the object factory.
void register_RecordStepper();

} // namespace veltra

class navigation : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool EnableNewRec READ EnableNewRec WRITE setEnableNewRec)
public:
    explicit navigation(QWidget* parent = nullptr);

    bool EnableNewRec() const;
    void setEnableNewRec(bool on);

private:
    QToolButton* first_;
    QToolButton* previous_;
    QToolButton* next_;
    QToolButton* last_;
    QToolButton* newRecord_;
    bool enableNewRec_ = true;
};
