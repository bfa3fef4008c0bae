#pragma once
// The despatch note as plain text for a character printer: a header block
// (company, godown, despatch), pages of item lines under column captions,
// the grand total and a footer with the user and the print time. The layout
// comes from the print keys of the settings file (docs/PRINTING.md).
//
// The note is composed whole before anything is written, so that a bad
// setting or a failed query never leaves half a note at the printer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace despatch {

/// The print keys of the settings file, as numbers where they are numbers.
struct TextPrintLayout {
    std::string port;
    int linesPerPage = 0;  ///< internalprintnoofrecords
    int pageWidth = 0;
    int slNo = 0, qty = 0, unit = 0;
    bool topLine = false, bottomLine = false, detailLine = false;  ///< printheadertopline, ...bottomline, printdetailbottomline
    int spaceInLine = 0;                                              ///< spaceinlinecode
    bool footerOnEachPage = false;                                    ///< printfooterineachpage
    int headerLeftMargin = 0, linesAfterAddress = 0, linesAfterHeader = 0, totalHeadCount = 0, lineToSkipFirst = 0;
    bool companyName = false, address1 = false, address2 = false, address3 = false;

    /// The width of the description column.
    int descriptionWidth() const { return pageWidth - slNo - qty - unit; }
};

namespace printtext {
inline constexpr std::string_view kTitle = "Special Despatch To Shop";
/// The refusal of a settings file that cannot drive the note; it names what is wrong.
inline std::string NotPrinted(std::string_view why) {
    return "The despatch note was not printed: " + std::string(why);
}
}  // namespace printtext

/// Reads the print keys of the settings file. A missing file, missing keys,
/// values that are no whole numbers and columns wider than the page are
/// told to the user in one message each; the result is then empty.
std::optional<TextPrintLayout> ReadTextPrintLayout(const std::string& settingsFile);

/// The separator line: dashes with spaceInLine blanks between them over the page width.
std::string SeparatorLine(int pageWidth, int spaceInLine);

/// The whole note of the despatch, lines ending in CR LF, pages parted by a
/// line holding only a form feed.
std::string ComposeDespatchNote(const TextPrintLayout& layout, std::int32_t despatchId);

/// The file "To Screen" prints into: SplDesp.txt in the user's cache folder.
std::string ScreenPrintFile();

}  // namespace despatch
