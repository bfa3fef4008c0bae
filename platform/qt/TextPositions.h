#pragma once
// The model keeps text as UTF-8 and caret positions as byte offsets, with
// "\r\n" line breaks in multi-line boxes; Qt's editors count UTF-16 units
// and break lines with "\n". These convert between the two.

#include <string>

#include <QString>

namespace qtfront {

/// The text an editor shows for a model text ("\r\n" becomes "\n" when multiLine).
QString displayText(const std::string& modelText, bool multiLine);
/// The editor position of a model byte offset (clamped to the text).
int displayPosition(const std::string& modelText, int byteOffset, bool multiLine);
/// The model byte offset of an editor position (clamped to the text).
int modelPosition(const std::string& modelText, int displayPos, bool multiLine);

/// A caption's "&" access key as rich text: the key letter underlined, "&&"
/// a literal ampersand, everything else escaped. For widgets (labels) that
/// do not draw access keys themselves.
QString accessKeyRichText(const std::string& caption);

}  // namespace qtfront
