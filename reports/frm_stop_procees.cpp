#include "frm_stop_procees.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "loaded_forms.h"
#include "mdl_Maintenance.h"
#include "message_box/message_box.h"
#include "session_state.h"
#include "vb/vb_values.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace veltra {
namespace {

QIcon stopPicture() {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 0, 0), 1.5));
    p.setBrush(QColor(200, 20, 20));
    p.drawRoundedRect(QRectF(2, 2, 20, 20), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 8, 8, 8));
    return QIcon(pixmap);
}

} // namespace

frm_stop_procees::frm_stop_procees(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), img_stop(new QToolButton(this)) {
    setObjectName(QStringLiteral("frm_stop_procees"));
    loadedForms().load(this);
    img_stop->setObjectName(QStringLiteral("img_stop"));
    img_stop->setIcon(stopPicture());
    img_stop->setIconSize(QSize(24, 24));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(img_stop);
    connect(img_stop, &QToolButton::clicked, this, [this] {
        guarded(QStringLiteral("img_stop_Click--- frm_stop_procees"), [this] { img_stop_Click(); });
    });
}

frm_stop_procees::~frm_stop_procees() = default;

void frm_stop_procees::img_stop_Click() {
    int style = msgbox::YesNo | msgbox::Question;
    if (foundationState().sw_rtl)
        style |= msgbox::RightToLeft;
    const QString question = GetMessage(QStringLiteral("38"), QStringLiteral("האם אתה בטוח שברצונך להפסיק את היישום"));
    if (MsgBox(question, style) != msgbox::Yes)
        return;
    if (vb::Trim(sessionState().sw_relaunch) == QLatin1String("1"))
        open_process_by_shell(QVariant(QString()), QString());
}

} // namespace veltra
