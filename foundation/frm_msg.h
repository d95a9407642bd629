#pragma once
// The host message window: it hosts the message box control NoticePane1
// (added when the window is made) and turns the button the user presses into
// the answer for the host: the answer word, or for a message with a details
// code its details query. The window offers no close command; the host
// session unloads it when the host's next record arrives.

#include "NoticePane.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <cstdint>

namespace veltra {

class frm_msg : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 5025;
    static constexpr int kHeightTwips = 1530;

    explicit frm_msg(QWidget* parent = nullptr);
    ~frm_msg() override;

    // The control added at load; nullptr when it could not be made.
    NoticePane* NoticePane1() const { return NoticePane1_; }

    void NoticePane1_ObjectEvent(const QString& name, const QVariantList& params);
    void NoticePane1_comm(int32_t w_op, const QString& w_obj, const QVariant& w_data);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void watchKeys(QWidget* widget);

    QPointer<NoticePane> NoticePane1_;
};

} // namespace veltra
