#pragma once
// Legacy OLE colours (0x00BBGGRR, or a system colour 0x800000xx) as Qt colours.

#include <QColor>
#include <QPalette>

#include "platform/forms/Constants.h"

namespace qtfront {

/// The colour of an explicit (non-system) OLE colour: red in the low byte.
QColor rgbColor(forms::OleColor color);
/// The palette role that stands for a system colour, and its colour group
/// (the "gray text" system colour is the disabled text colour).
struct SystemRole {
    QPalette::ColorGroup group = QPalette::Active;
    QPalette::ColorRole role = QPalette::Window;
};
SystemRole systemRole(forms::OleColor color);
/// Any OLE colour; system colours are taken from palette.
QColor toQColor(forms::OleColor color, const QPalette& palette);
/// The same with the application's palette.
QColor toQColor(forms::OleColor color);
/// Sets a role's colour for an enabled widget (active and inactive window)
/// only: the disabled colours stay the style's, so that a disabled control
/// looks disabled whatever colour it, or the frame around it, was given.
void setEnabledColor(QPalette& palette, QPalette::ColorRole role, const QColor& color);

}  // namespace qtfront
