#include "platform/db/odbc/Utf16.h"

#include <gtest/gtest.h>

namespace {

using db::odbc::utf8FromUtf16;

TEST(Utf16, ConvertsToUtf8) {
    const std::pair<std::u16string, std::string> cases[] = {
        {u"", ""},
        {u"Godown 12", "Godown 12"},
        {u"Müller", "Müller"},                 // two-byte sequence
        {u"– 東京", "– 東京"},                  // three-byte sequences
        {u"box 😀 ok", "box 😀 ok"},            // a surrogate pair, four bytes
        {std::u16string(1, u'\0') + u"x", std::string(1, '\0') + "x"},
        {u"a" + std::u16string(1, char16_t(0xD83D)) + u"b", "a\xEF\xBF\xBD" "b"},  // lone high surrogate
        {std::u16string(1, char16_t(0xDE00)), "\xEF\xBF\xBD"},                     // lone low surrogate
        {std::u16string(1, char16_t(0xD83D)), "\xEF\xBF\xBD"},                     // high surrogate at the end
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(out);
        EXPECT_EQ(utf8FromUtf16(in), out);
    }
}

}  // namespace
