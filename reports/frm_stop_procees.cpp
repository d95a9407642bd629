/*
 * Builds a small top-most tool window with one picture button and lets the user end the program
 * through it. The constructor registers the window, lays out the button, routes its press and
 * release through guarded handlers, and then runs Form_Load to place the window and free the
 * input. A press changes only the look; the release asks the question and acts on the answer.
 * Until foundationState().sw_end_process is set, every close is refused.
 */
#include "frm_stop_procees.h"

#include "CaptionModule.h"
#include "VORIREV.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "loaded_forms.h"
#include "mdl_Maintenance_session.h"
#include "mdl_stop_key_board.h"
#include "message_box/message_box.h"
#include "program_end.h"
#include "screen_pointer.h"
#include "session_state.h"
#include "twips_place.h"
#include "vb/vb_values.h"

#include "geometry/twips.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QStatusBar>
#include <QToolButton>

namespace veltra {
namespace {

// Painted in code, so no picture file is needed. QPixmap needs a running GUI application, so this
// cannot be called before one exists.
QIcon stopPicture() {
    QPixmap pixmap(24, 24);
    // A new pixmap holds undefined pixels; without the fill, the corners outside the rounded
    // square could show garbage.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 0, 0), 1.5));
    p.setBrush(QColor(200, 20, 20));
    p.drawRoundedRect(QRectF(2, 2, 20, 20), 3, 3);
    // Without this the dark red outline would also surround the white square.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 8, 8, 8));
    return QIcon(pixmap);
}

} // namespace

// A tool window without a close button: only the stop picture ends it.
frm_stop_procees::frm_stop_procees(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      img_stop_p(new QToolButton(this)) {
    setObjectName(QStringLiteral("frm_stop_procees"));
    loadedForms().load(this);
    img_stop_p->setObjectName(QStringLiteral("img_stop_p"));
    img_stop_p->setIcon(stopPicture());
    img_stop_p->setIconSize(QSize(24, 24));
    img_stop_p->setAutoRaise(true);
    img_stop_p->setCheckable(false);
    img_stop_p->setFixedSize(32, 32);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(img_stop_p);
    connect(img_stop_p, &QToolButton::pressed, this, [this] {
        guarded(QStringLiteral("img_stop_p_MouseDown"), [this] { img_stop_p_MouseDown(); });
    });
    connect(img_stop_p, &QToolButton::released, this, [this] {
        guarded(QStringLiteral("img_stop_p_Mouseup"), [this] { img_stop_p_MouseUp(); });
    });
    // Comes last because Form_Load sizes the window from the layout and reads the button's fixed
    // height.
    Form_Load();
}

frm_stop_procees::~frm_stop_procees() = default;

void frm_stop_procees::Form_Load() {
    guarded(QStringLiteral("Form_Load---frm_stop_process"), [this] {
        adjustSize();
        if (VORIREV* main = VORIREV::loaded()) {
            const int barTop = twips::fromPixels(main->StatusBar1->geometry().top());
            const int pictureHeight = twips::fromPixels(img_stop_p->height());
            // This is a top-level window, so move takes screen coordinates, while the bar's
            // geometry is relative to its parent.
            const QPoint origin = main->mapToGlobal(QPoint(0, 0));
            // At 15 twips a pixel, a bar top at 600 px is 9000 and the 32 px picture is 480: 9000
            // - (480 - 200) = 8720 twips, about 581 px down.
            move(origin.x(), origin.y() + twips::toPixels(barTop - (pictureHeight - 200)));
        }
        if (frm_tikshoret* session = frm_tikshoret::loaded())
            session->UpdateStatusToTimerStopProccess(false, -1, QStringLiteral("frmStopProccess load"));
        if (foundationState().sw_locked)
            resetScreenPointer();
        // Runs even when neither window above is loaded; while input is blocked the stop picture
        // could not be clicked.
        unlocked_mouse_and_key_board();
    });
}

void frm_stop_procees::closeEvent(QCloseEvent* event) {
    // The close command is not offered; a close asked for anyway is refused,
    // unless the program is ending (it closes every window on its way out).
    if (!foundationState().sw_end_process)
        event->ignore();
}

void frm_stop_procees::focusInEvent(QFocusEvent* event) {
    showBusyArrowPointer();
    QWidget::focusInEvent(event);
}

void frm_stop_procees::img_stop_p_MouseDown() {
    // The pressed look.
    img_stop_p->setDown(true);
    img_stop_p->setProperty("pressed_look", 1);
}

void frm_stop_procees::img_stop_p_MouseUp() {
    const QString title = GetCaption(QStringLiteral("msg_to_user"), QStringLiteral("הודעה"));
    // A reference, so the question also replaces the message text held in the shared state.
    QString& question = foundationState().g_hodaa_text;
    question = GetMessage(QStringLiteral("38"), QStringLiteral("האם אתה בטוח שברצונך להפסיק את היישום"));
    // Asked directly: the program's message box would take this window down,
    // and after No it must stay while the client waits on.
    if (msgbox::show(this, question, msgbox::YesNo | msgbox::Question, title) == msgbox::Yes) {
        if (vb::Trim(sessionState().sw_relaunch) == QLatin1String("1"))
            open_process_by_shell(QVariant(QString()), QString());
        // At once: no window is asked to unload.
        requestProgramEnd();
        return;
    }
    // Any answer but Yes gets here and raises the button again, ready for another press.
    img_stop_p->setDown(false);
    img_stop_p->setProperty("pressed_look", 0);
}

} // namespace veltra
