// Colours, caret positions and captions between the model's forms and Qt's.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include "platform/qt/Colors.h"
#include "platform/qt/TextPositions.h"

namespace qtfront {
namespace {

TEST(Colors, ExplicitColoursAreBlueGreenRed) {
    EXPECT_EQ(rgbColor(0x0000FF), QColor(255, 0, 0));  // the register's red for cancelled rows
    EXPECT_EQ(rgbColor(0xFFFF00), QColor(0, 255, 255));
    EXPECT_EQ(rgbColor(0x123456), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(toQColor(0x00FF00), QColor(0, 255, 0));
}

TEST(Colors, SystemColoursComeFromThePalette) {
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Text, QColor(4, 5, 6));
    palette.setColor(QPalette::Active, QPalette::Button, QColor(7, 8, 9));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(10, 11, 12));
    EXPECT_EQ(toQColor(forms::vbHighlight, palette), QColor(1, 2, 3));
    EXPECT_EQ(toQColor(forms::vbWindowText, palette), QColor(4, 5, 6));
    EXPECT_EQ(toQColor(forms::vbButtonFace, palette), QColor(7, 8, 9));
    EXPECT_EQ(toQColor(0x80000011, palette), QColor(10, 11, 12));  // gray text
}

struct PositionCase {
    const char* text;
    bool multiLine;
    int byteOffset;
    int displayPos;
};

TEST(TextPositions, ByteOffsetsAndEditorPositionsCorrespond) {
    const PositionCase cases[] = {
        {"despatch", false, 3, 3},
        {"caf\xc3\xa9 bar", false, 5, 4},         // é is two bytes, one editor unit
        {"\xf0\x9f\x93\xa6 box", false, 4, 2},    // a character outside the BMP is two UTF-16 units
        {"line1\r\nline2", true, 7, 6},            // "\r\n" is one line break in the editor
        {"line1\r\nline2", true, 12, 11},
        {"line1\r\nline2", false, 7, 7},           // single-line boxes keep both characters
        {"a\r\nb\r\nc", true, 6, 4},
    };
    for (const PositionCase& c : cases) {
        EXPECT_EQ(displayPosition(c.text, c.byteOffset, c.multiLine), c.displayPos) << c.text;
        EXPECT_EQ(modelPosition(c.text, c.displayPos, c.multiLine), c.byteOffset) << c.text;
    }
    EXPECT_EQ(displayPosition("abc", 99, false), 3);
    EXPECT_EQ(modelPosition("abc", 99, false), 3);
    EXPECT_EQ(displayText("a\r\nb", true), "a\nb");
}

TEST(AccessKeys, TheKeyLetterIsUnderlinedAndTheRestEscaped) {
    EXPECT_EQ(accessKeyRichText("&Search On:"), "<u>S</u>earch On:");
    EXPECT_EQ(accessKeyRichText("De&scending"), "De<u>s</u>cending");
    EXPECT_EQ(accessKeyRichText("Tom && Jerry <Ltd>"), "Tom &amp; Jerry &lt;Ltd&gt;");
    EXPECT_EQ(accessKeyRichText("No key"), "No key");
}

}  // namespace
}  // namespace qtfront
