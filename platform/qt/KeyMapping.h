#pragma once
// Keyboard and mouse input from Qt as the forms model receives it: legacy key
// codes, the Shift/Ctrl/Alt mask, the KeyPress character, mouse buttons.

#include <optional>

#include <QString>
#include <Qt>

#include "platform/forms/Keys.h"

namespace qtfront {

/// The keystroke of a Qt key event (key, modifiers, text). Modifier rules
/// (Ctrl+letter gives the control character, Ctrl+Enter gives 10, Alt gives
/// no character) are those of the script language's key names, so a key
/// typed in a window and the same key named in a script reach the model
/// alike. nullopt for keys the model has no code for (Meta, media keys).
std::optional<forms::KeyStroke> keyStrokeFor(int qtKey, Qt::KeyboardModifiers modifiers,
                                             const QString& text);

/// vbShiftMask | vbCtrlMask | vbAltMask of Qt modifiers.
int shiftMask(Qt::KeyboardModifiers modifiers);
/// vbLeftButton / vbRightButton / vbMiddleButton of one Qt button (0 for others).
int mouseButton(Qt::MouseButton button);
/// The same for a set of held buttons.
int mouseButtons(Qt::MouseButtons buttons);

}  // namespace qtfront
