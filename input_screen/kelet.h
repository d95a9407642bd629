#pragma once
// The input screen window, as far as type-ahead reaches it: its hidden key
// catcher, which holds the focus while the host works so that the keys
// typed meanwhile land there.

#include <QWidget>

class QLineEdit;

namespace veltra {

class kelet : public QWidget {
    Q_OBJECT
public:
    explicit kelet(QWidget* parent = nullptr);
    ~kelet() override;

    // The hidden key catcher that takes keys typed while the host works.
    QLineEdit* txtMax;
};

} // namespace veltra
