/*
 * Translates text and caret positions between the model and the Qt editors, and turns captions
 * into label rich text. displayPosition finds the display length of the text before a byte offset.
 * modelPosition walks the text counting editor positions, then measures the part it walked in
 * UTF-8 bytes.
 */
#include "platform/qt/TextPositions.h"

#include <algorithm>

namespace qtfront {

QString displayText(const std::string& modelText, bool multiLine) {
    QString text = QString::fromStdString(modelText);
    if (multiLine) text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

int displayPosition(const std::string& modelText, int byteOffset, bool multiLine) {
    // Out-of-range offsets are clamped: -3 gives 0, and anything past the end gives the full
    // length.
    byteOffset = std::clamp(byteOffset, 0, static_cast<int>(modelText.size()));
    // Only the "\r" of complete "\r\n" pairs before the offset disappear.
    std::string prefix = modelText.substr(0, static_cast<std::size_t>(byteOffset));
    // For "a\r\nb", offset 2 leaves the prefix "a\r"; since '\n' follows, the '\r' is dropped and
    // the result is 1, the same as offset 1. Offset 3 gives "a\n", which is 2.
    if (multiLine && !prefix.empty() && prefix.back() == '\r' &&
        static_cast<std::size_t>(byteOffset) < modelText.size() && modelText[static_cast<std::size_t>(byteOffset)] == '\n')
        prefix.pop_back();  // an offset between '\r' and '\n' is the line break itself
    // The size is counted in UTF-16 units, so the two bytes of "é" count as one.
    return static_cast<int>(displayText(prefix, multiLine).size());
}

int modelPosition(const std::string& modelText, int displayPos, bool multiLine) {
    const QString model = QString::fromStdString(modelText);
    int shown = 0;   // editor units passed
    int units = 0;   // UTF-16 units of the model text passed
    // For "a\r\nb" and position 2, 'a' moves units to 1, then the "\r\n" pair moves it to 3, so
    // the result is the 3 bytes of "a\r\n". A position past the end stops at the end of the text.
    while (units < model.size() && shown < displayPos) {
        const bool pairBreak = multiLine && model[units] == u'\r' && units + 1 < model.size() && model[units + 1] == u'\n';
        units += pairBreak ? 2 : 1;
        shown += 1;
    }
    return static_cast<int>(model.left(units).toUtf8().size());
}

QString accessKeyRichText(const std::string& caption) {
    const QString text = QString::fromStdString(caption);
    QString out;
    bool underlined = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A lone "&" at the very end is not an access key; it falls through and is written
        // escaped.
        if (c == u'&' && i + 1 < text.size()) {
            ++i;
            const QString next = QString(text[i]).toHtmlEscaped();
            // "&&" gives a literal "&", and only the first access key is underlined; any later
            // "&x" gives a plain x.
            if (text[i] == u'&' || underlined) {
                out += next;
            } else {
                out += QStringLiteral("<u>") + next + QStringLiteral("</u>");
                underlined = true;
            }
            continue;
        }
        // Line breaks become <br>, since rich text ignores a bare newline.
        if (c == u'\n') out += QStringLiteral("<br>");
        else out += QString(c).toHtmlEscaped();
    }
    return out;
}

}  // namespace qtfront
