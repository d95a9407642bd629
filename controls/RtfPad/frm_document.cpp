/*
 * Hosts one Z2U_word as the central widget, between a menu bar and a status bar with a running
 * clock. The first show initialises the control and lays it out; later activations and resizes
 * only lay it out again. The initialised_ flag joins these paths and keeps layout from running on
 * a control that is not set up yet.
 */
#include "frm_document.h"

#include "geometry/twips.h"
#include "rtfpad_error.h"
#include "z2u_word.h"

#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

namespace veltra {

frmDocument::frmDocument(QWidget* parent)
    : QMainWindow(parent),
      UserControl11_(new Z2U_word(this)),
      date_(new QLabel(this)),
      time_(new QLabel(this)),
      clock_(new QTimer(this)) {
    // Closing deletes the window, so it has to be created with new. General::ShowForm also waits
    // for this deletion to end a modal call.
    setAttribute(Qt::WA_DeleteOnClose);
    UserControl11_->setObjectName("UserControl11");
    setCentralWidget(UserControl11_);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    // An empty caption stands for a separator.
    for (const char* caption : {"&New", "&Open...", "&Close", "", "&Save", "Save &As...", "Save A&ll", "",
                                "Propert&ies", "", "Page Set&up...", "Print Pre&view", "&Print...", "", "E&xit"}) {
        if (*caption)
            file->addAction(QString::fromLatin1(caption));
        else
            file->addSeparator();
    }
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    for (const char* caption : {"&Undo", "&Redo", "", "Cu&t", "&Copy", "&Paste", "&Delete", "", "&SelectAll"}) {
        if (*caption)
            edit->addAction(QString::fromLatin1(caption));
        else
            edit->addSeparator();
    }
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->addAction(QStringLiteral("&Toolbar"));
    view->addAction(QStringLiteral("&Refresh"));
    connect(view->addAction(QStringLiteral("&Code")), &QAction::triggered, this, [this] { mnuViewCode_Click(); });

    statusBar()->setObjectName("sbStatusBar");
    statusBar()->addWidget(new QLabel(QStringLiteral("Status"), this), 1);
    statusBar()->addPermanentWidget(date_);
    statusBar()->addPermanentWidget(time_);
    // The first timer tick comes a second later, so the labels are filled once by hand.
    showClock();
    connect(clock_, &QTimer::timeout, this, &frmDocument::showClock);
    clock_->start(1000);
}

void frmDocument::showClock() {
    const QDateTime now = QDateTime::currentDateTime();
    date_->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
    time_->setText(QLocale().toString(now.time(), QLocale::ShortFormat));
}

void frmDocument::mnuViewCode_Click() {
    rtfpad::trapped(this, rtfpad::procedureText("mnuViewCode_Click"), [&] { UserControl11_->mnuViewCode_Click(); });
}

void frmDocument::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!initialised_) {
        // Set before init_word(), so a resize arriving during it already lays out, and a later
        // show does not initialise again.
        initialised_ = true;
        UserControl11_->init_word();
        layOut();
    }
}

bool frmDocument::event(QEvent* event) {
    // The base class handles the event first; its result is returned whatever the activation does.
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return handled;
}

void frmDocument::Form_Activate() {
    rtfpad::trapped(this, rtfpad::procedureText("Form_Activate"), [&] { layOut(); });
}

void frmDocument::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Resizes before the first show are skipped; showEvent() makes up for them with its own
    // layout.
    if (initialised_)
        layOut();
}

// The control's parts follow the window's client area (in twips, from the
// control's own corner).
void frmDocument::layOut() {
    const QSize area = UserControl11_->size();
    // The control takes twips, 1440 to the inch: at 96 pixels to the inch, 600 pixels are 9000
    // twips.
    UserControl11_->ocx_resize(0, 0, twips::fromPixels(area.width()), twips::fromPixels(area.height()));
}

} // namespace veltra
