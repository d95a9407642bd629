#include "mdl_resulation.h"

#include "foundation_state.h"

#include <QGuiApplication>
#include <QScreen>

namespace veltra {

void get_resolution() {
    // The geometry layer draws 15 twips to a pixel, so the normalising
    // factor is 1 and the screen's pixels are the numbers.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(800, 600);
    foundationState().g_screen_width = int16_t(size.width());
    foundationState().g_screen_height = int16_t(size.height());
}

} // namespace veltra
