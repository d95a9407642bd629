#include "vb/vb_color.h"

#include <QGuiApplication>
#include <QPalette>

namespace veltra::vb {

namespace {

// The system colour indexes the system names, mapped to palette roles.
QColor systemColor(int index) {
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 5: return palette.color(QPalette::Base);              // window background
    case 8: return palette.color(QPalette::Text);              // window text
    case 13: return palette.color(QPalette::Highlight);        // highlight
    case 14: return palette.color(QPalette::HighlightedText);  // highlighted text
    case 15: return palette.color(QPalette::Button);           // button face
    case 16: return palette.color(QPalette::Dark);             // button shadow
    case 17: return palette.color(QPalette::Disabled, QPalette::Text); // grey text
    case 18: return palette.color(QPalette::ButtonText);       // button text
    case 20: return palette.color(QPalette::Light);            // button highlight
    case 23: return palette.color(QPalette::ToolTipText);      // tool tip text
    case 24: return palette.color(QPalette::ToolTipBase);      // tool tip background
    default: return palette.color(QPalette::Window);
    }
}

} // namespace

QColor colorFromNumber(qint64 number) {
    if (number & 0x80000000LL)
        return systemColor(int(number & 0xFF));
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

qint64 colorNumber(const QColor& color) {
    return qint64(color.red()) + 256LL * color.green() + 65536LL * color.blue();
}

} // namespace veltra::vb
