#include "platform/qt/Colors.h"

#include <QGuiApplication>

namespace qtfront {

QColor rgbColor(forms::OleColor color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

SystemRole systemRole(forms::OleColor color) {
    // The legacy system colour indices (GetSysColor) and their nearest palette roles.
    switch (color & 0xFF) {
        case 0x00: return {QPalette::Active, QPalette::Button};           // scroll bars
        case 0x01: return {QPalette::Active, QPalette::Dark};             // desktop
        case 0x02: return {QPalette::Active, QPalette::Highlight};        // active title bar
        case 0x03: return {QPalette::Inactive, QPalette::Highlight};      // inactive title bar
        case 0x04: return {QPalette::Active, QPalette::Window};           // menu bar
        case 0x05: return {QPalette::Active, QPalette::Base};             // window background
        case 0x06: return {QPalette::Active, QPalette::Shadow};           // window frame
        case 0x07: return {QPalette::Active, QPalette::WindowText};       // menu text
        case 0x08: return {QPalette::Active, QPalette::Text};             // window text
        case 0x09: return {QPalette::Active, QPalette::HighlightedText};  // active title text
        case 0x0A: return {QPalette::Active, QPalette::Mid};              // active border
        case 0x0B: return {QPalette::Inactive, QPalette::Mid};            // inactive border
        case 0x0C: return {QPalette::Active, QPalette::Dark};             // application workspace
        case 0x0D: return {QPalette::Active, QPalette::Highlight};        // highlight
        case 0x0E: return {QPalette::Active, QPalette::HighlightedText};  // highlight text
        case 0x0F: return {QPalette::Active, QPalette::Button};           // button face
        case 0x10: return {QPalette::Active, QPalette::Dark};             // button shadow
        case 0x11: return {QPalette::Disabled, QPalette::Text};           // gray text
        case 0x12: return {QPalette::Active, QPalette::ButtonText};       // button text
        case 0x13: return {QPalette::Inactive, QPalette::WindowText};     // inactive title text
        case 0x14: return {QPalette::Active, QPalette::Light};            // 3-D highlight
        case 0x15: return {QPalette::Active, QPalette::Shadow};           // 3-D dark shadow
        case 0x16: return {QPalette::Active, QPalette::Midlight};         // 3-D light
        case 0x17: return {QPalette::Active, QPalette::ToolTipText};      // tool tip text
        case 0x18: return {QPalette::Active, QPalette::ToolTipBase};      // tool tip background
        default: return {QPalette::Active, QPalette::Window};
    }
}

QColor toQColor(forms::OleColor color, const QPalette& palette) {
    if (!forms::isSystemColor(color)) return rgbColor(color);
    const SystemRole r = systemRole(color);
    return palette.color(r.group, r.role);
}

QColor toQColor(forms::OleColor color) { return toQColor(color, QGuiApplication::palette()); }

void setEnabledColor(QPalette& palette, QPalette::ColorRole role, const QColor& color) {
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
}

}  // namespace qtfront
