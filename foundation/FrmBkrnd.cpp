/*
 * Keeps a single background window behind the child windows of the main window's MDI area. get()
 * creates it on first use as a child of the area's viewport; the constructor records it in
 * loadedInstance and the destructor clears that. SetSize turns the viewport's pixels into the
 * stored twip size and Form_Resize turns this back into geometry for window and picture.
 */
#include "FrmBkrnd.h"

#include "VORIREV.h"
#include "geometry/twips.h"
#include "loaded_forms.h"
#include "mdl_arr_window.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>
#include <cmath>

namespace veltra {
namespace {

// Only observes the window; the viewport, as its parent, owns it.
FrmBkrnd* loadedInstance = nullptr;

} // namespace

QPixmap backgroundPicture() {
    QPixmap picture(1024, 675);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, 675);
    sky.setColorAt(0, QColor(104, 138, 186));
    sky.setColorAt(1, QColor(235, 242, 250));
    painter.fillRect(picture.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The glow reaches alpha 0 at radius 420, the radius of the ellipse, so no edge shows.
    QRadialGradient glow(QPointF(760, 180), 420);
    glow.setColorAt(0, QColor(255, 255, 255, 110));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(760, 180), 420, 420);
    return picture;
}

FrmBkrnd::FrmBkrnd(QWidget* parent) : QWidget(parent), BkrndImg(new QLabel(this)) {
    setObjectName(QStringLiteral("FrmBkrnd"));
    BkrndImg->setObjectName(QStringLiteral("BkrndImg"));
    BkrndImg->setPixmap(backgroundPicture());
    BkrndImg->setScaledContents(true);
    // It never takes the focus or a click from the windows in front of it.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    loadedForms().load(this);
    loadedInstance = this;
    // Both stored sizes are still 0 here, so the window starts empty.
    Form_Resize();
}

FrmBkrnd::~FrmBkrnd() {
    // Only the recorded window may clear the pointer.
    if (loadedInstance == this)
        loadedInstance = nullptr;
    loadedForms().unload(this);
    dec_sys_num_arr_window();
}

FrmBkrnd* FrmBkrnd::loaded() { return loadedInstance; }

FrmBkrnd& FrmBkrnd::get() {
    if (!loadedInstance) {
        QMdiArea* area = VORIREV::get().mdi;
        auto* window = new FrmBkrnd(area->viewport());
        window->lower();
        window->show();
    }
    return *loadedInstance;
}

void FrmBkrnd::SetSize() {
    const QWidget* area = VORIREV::get().mdi->viewport();
    // The width in whole twips, halves to even; a wider window than 16 bits
    // hold is still covered whole.
    stored_width_ = int32_t(std::nearbyint(double(twips::fromPixels(area->width()))));
    stored_height_ = float(twips::fromPixels(area->height()));
    Form_Resize();
}

void FrmBkrnd::Form_Resize() {
    setGeometry(0, 0, twips::toPixels(stored_width_), twips::toPixels(int(std::lround(stored_height_))));
    BkrndImg->setGeometry(0, 0, width(), height());
    // A geometry change does not alter the stacking order, so each layout puts the window below
    // its siblings again.
    lower();
}

// Taken from the actual pixels, so it can differ from the stored twips by rounding.
int32_t FrmBkrnd::Width() const { return twips::fromPixels(width()); }
int32_t FrmBkrnd::Height() const { return twips::fromPixels(height()); }

} // namespace veltra
