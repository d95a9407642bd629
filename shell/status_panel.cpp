/*
 * Keeps a panel's logical text apart from what its label draws. An immediate setText draws at
 * once, while setTextSoon leaves the drawing to a single-shot timer and may hold a maker function
 * instead of a text. Changes to the drawn text, the widths or the sizing mode end in applySize,
 * which works out the limits the status bar's layout must respect.
 */
#include "status_panel.h"

#include "geometry/twips.h"

#include <QDate>
#include <QFontMetrics>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

namespace veltra {

StatusPanel::StatusPanel(int index, QWidget* parent) : QLabel(parent), index_(index) {
    setObjectName(QStringLiteral("Panel%1").arg(index));
    setMargin(2);
    setBevel(bevel_);
    applySize();
}

void StatusPanel::setText(const QString& text) { setText(text, text); }

void StatusPanel::setText(const QString& text, const QString& shown) {
    // A showing still waiting would draw text_ over the separate reading-order text given here.
    if (showTimer_)
        showTimer_->stop();
    // Text() prefers a maker to text_, so one left over would hide the new text.
    make_ = nullptr;
    text_ = text;
    QLabel::setText(shown);
    applySize();
}

void StatusPanel::setTextSoon(const QString& text) {
    make_ = nullptr;
    text_ = text;
    // A made text waiting its turn gives way to this one at once.
    if (showTimer_)
        showTimer_->stop();
    showSoon();
}

void StatusPanel::setTextSoon(QString (*make)()) {
    make_ = make;
    // The waiting showing calls whichever maker is set when it fires, so replacing the pointer is
    // enough.
    if (showTimer_ && showTimer_->isActive())
        return;
    // If a made text was shown 50 ms ago, the next waits 150 ms; after 300 ms, or when none was
    // shown yet, it waits 0.
    const qint64 since = madeTextShown_.isValid() ? madeTextShown_.elapsed() : kMadeTextShownEveryMs;
    showSoon(int(std::max<qint64>(0, kMadeTextShownEveryMs - since)));
}

void StatusPanel::showSoon(int delayMs) {
    if (!showTimer_) {
        showTimer_ = new QTimer(this);
        showTimer_->setSingleShot(true);
        connect(showTimer_, &QTimer::timeout, this, [this] {
            if (make_) {
                // The maker is cleared before it is called, so from here on Text() answers with
                // the stored result.
                text_ = std::exchange(make_, nullptr)();
                madeTextShown_.start();
            }
            QLabel::setText(text_);
            applySize();
        });
    }
    if (!showTimer_->isActive())
        showTimer_->start(delayMs);
}

void StatusPanel::setMinWidth(double twipsWidth) {
    minWidth_ = twipsWidth;
    applySize();
}

void StatusPanel::setWidth(double twipsWidth) {
    width_ = twipsWidth;
    applySize();
}

void StatusPanel::setStyle(int style) {
    style_ = style;
    if (style_ == sbrDate) {
        if (!dateTimer_) {
            // The date panel turns over at midnight.
            dateTimer_ = new QTimer(this);
            // The date is looked at once a minute, so a new day shows up to about a minute late.
            dateTimer_->setInterval(60 * 1000);
            connect(dateTimer_, &QTimer::timeout, this, &StatusPanel::showDate);
        }
        dateTimer_->start();
        showDate();
    } else if (dateTimer_) {
        // The last date stays as the panel's text until another is set.
        dateTimer_->stop();
    }
}

void StatusPanel::setAutoSize(int autoSize) {
    autoSize_ = autoSize;
    applySize();
}

void StatusPanel::setBevel(int bevel) {
    bevel_ = bevel;
    setFrameShape(bevel == 0 ? QFrame::NoFrame : QFrame::Panel);
    setFrameShadow(bevel == 2 ? QFrame::Raised : QFrame::Sunken);
}

void StatusPanel::showDate() {
    text_ = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    QLabel::setText(text_);
    applySize();
}

void StatusPanel::applySize() {
    const int least = twips::toPixels(int(std::lround(minWidth_)));
    // Replaces a wider minimum that contents or fixed sizing may have left, before the mode sets
    // its own.
    setMinimumWidth(least);
    if (autoSize_ == sbrContents) {
        // Sized to its contents: never narrower than its text, however
        // full the bar.
        setMinimumWidth(std::max(least, sizeHint().width()));
        setMaximumWidth(QWIDGETSIZE_MAX);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    } else if (autoSize_ == sbrSpring) {
        setMaximumWidth(QWIDGETSIZE_MAX);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    } else {
        // The panel's set width, or what its text needs where that is more:
        // a count or a name is read whole.
        const int needed =
            text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text()) + 2 * (margin() + frameWidth()) + 2;
        // This fixes the maximum too, which is why the other modes lift it again. A text 100
        // pixels wide with margin 2 and a frame of 1 needs 100 + 2 * 3 + 2 = 108.
        setFixedWidth(std::max({least, twips::toPixels(int(std::lround(width_))), needed}));
    }
}

QList<StatusPanel*> addStatusPanels(QStatusBar* bar, int count) {
    QList<StatusPanel*> panels;
    for (int i = 1; i <= count; ++i) {
        auto* panel = new StatusPanel(i, bar);
        bar->addWidget(panel, 0);
        // The bar is the panel's parent and owns it; the list only points to it, with panel 1 at
        // position 0.
        panels.append(panel);
    }
    return panels;
}

} // namespace veltra
