/*
 * Builds the plain-text despatch note and sends it to a printer port or a screen file.
 * ReadTextPrintLayout reads the column widths, line counts and 0/1 flags from the settings file
 * and rejects a layout that cannot drive the note. NoteWriter then reads the despatch's items
 * through the register's connection. It writes the header block once, the caption lines at the top
 * of each page and the item lines, breaking pages with form feeds, and ends with the grand total
 * and the user footer. PrintBill chains these steps, so a rejected layout writes nothing.
 */
#include "SpecialDespatchToShop/register/TextPrint.h"

#include <charconv>
#include <filesystem>
#include <vector>

#include "SpecialDespatchToShop/common/LookUp.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/common/SettingsFile.h"
#include "SpecialDespatchToShop/components/SuiteComponents.h"
#include "SpecialDespatchToShop/data/PrintStatements.h"
#include "SpecialDespatchToShop/register/FrmMaster.h"
#include "SpecialDespatchToShop/register/frmPrint.h"
#include "platform/forms/Platform.h"
#include "platform/vb/OutputPort.h"
#include "platform/vb/Runtime.h"

namespace despatch {

namespace {

// A line holding only this character starts a new page on the printer.
constexpr char kFormFeed = '\f';

/// count blanks, none when count is 0 or less.
std::string PadSpaces(long count) { return count > 0 ? std::string(static_cast<std::size_t>(count), ' ') : std::string(); }

/// text preceded by half the width less half its trimmed length in blanks.
std::string CentreText(const std::string& text, int width) {
    // Integer halves: width 80 and "ABC" give 40 - 1 = 39 blanks; the untrimmed text follows, so
    // its own blanks still count on the line.
    return PadSpaces(width / 2 - vb::Len(vb::Trim(text)) / 2) + text;
}

/// Line breaks of a stored text as blanks (or removed).
std::string OneLine(std::string text, const char* with) {
    // A CR LF pair counts as one break, so "a\r\nb" with " " becomes "a b", not "a  b".
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (text[i] == '\r' || text[i] == '\n') out += with;
        else out += text[i];
    }
    return out;
}

// A Null or Empty column reads as an empty string; anything else is converted and trimmed.
std::string field(db::Recordset& rs, const char* name) {
    const vb::Variant& v = rs[name];
    return v.isNull() || v.isEmpty() ? std::string() : vb::Trim(vb::CStr(v));
}

/// Writes the note line by line and keeps the counts the paging needs.
class NoteWriter {
public:
    // The separator is built once per note from the page width and spacing, and reused for every
    // rule line.
    NoteWriter(const TextPrintLayout& layout, std::int32_t despatchId)
        : l_(layout), despatchId_(despatchId), separator_(SeparatorLine(layout.pageWidth, layout.spaceInLine)) {}

    std::string Compose();

private:
    // Every line ends in CR LF, the form the port and the screen file receive.
    void Line(const std::string& text) { text_ += text + "\r\n"; }
    /// A line of the header block: counted, and dropped once the block holds totalheadcount lines.
    void HeaderLine(const std::string& text) {
        // A totalHeadCount of 0 sets no limit; with a limit, lines past it are dropped, so the
        // header never grows beyond the fixed block.
        if (l_.totalHeadCount >= 1 && HeaderLineCount >= l_.totalHeadCount) return;
        Line(text);
        ++HeaderLineCount;
    }
    void PrintDespatchHeader();
    void FooterPrint();
    void CaptionLines();
    std::string ItemLine(int serial, const std::string& description, double quantity, const std::string& unit) const;
    /// left, then right pushed to end at the page's right edge (cut to fit).
    std::string Beside(const std::string& left, const std::string& right) const;

    const TextPrintLayout& l_;
    std::int32_t despatchId_;
    std::string separator_;
    std::string text_;
    int HeaderLineCount = 0;
};

// Reads all items first so the remaining count R can steer the paging; the recordset is closed
// before the header lookups open their own.
std::string NoteWriter::Compose() {
    const SessionContext& session = Session();
    db::Connection& connection = forms::Forms::get<FrmMaster>().adocon;
    struct Item {
        std::string description, unit;
        double quantity;
    };
    std::vector<Item> items;
    {
        db::Recordset rs = connection.OpenRecordset(printsql::NoteItems(session.GodownID, despatchId_),
                                                    db::CursorType::Keyset, db::LockType::ReadOnly);
        for (; !rs.Eof(); rs.MoveNext())
            items.push_back({vb::CStr(rs["itemdescription"]), field(rs, "UnitCode"), vb::CDbl(rs["ddItemGoodQty"])});
        rs.Close();
    }

    // L is lines per page; T, B and D are the rule-line flags (0 or 1) and F the footer-per-page
    // flag. P is the 1-based item number that ends the current page, and N counts items on it.
    const int L = l_.linesPerPage, T = l_.topLine, B = l_.bottomLine, D = l_.detailLine, F = l_.footerOnEachPage;
    long R = static_cast<long>(items.size());
    long P = 0;
    // With no items, no header or captions are written; only the separator (if set), the total of
    // 0.000 and the footer appear.
    if (R > 0) {
        PrintDespatchHeader();
        // Example: L=60, a 12-line header and T=B=D=1 give P = 60 - 12 - 3 - 1 = 44.
        P = L - HeaderLineCount - T - B - D - 1;
    }
    long N = 1;
    double total = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // P is recomputed on each page's first item. When the rest fit (P - 2 >= R), P loses 2
        // lines. Otherwise the footer flag picks the formula, and P falls to R - 1 when that many
        // fit. The captions follow either way.
        if (N == 1) {
            const long H = HeaderLineCount;
            if (P - 2 >= R) {
                P -= 2;
            } else if (F == 1) {
                P -= 2;
                P = P >= R - 1 ? R - 1 : L - 2 - T - D - B - H - 1;
            } else {
                // Continuing the example with R=100 and F=0: Q = 60 - 3 - 12 - 1 = 44, less than
                // R, so the page ends after item 44.
                const long Q = L - T - D - B - H - 1;
                P = Q >= R ? R - 1 : Q;
            }
            CaptionLines();
        }
        const Item& item = items[i];
        Line(ItemLine(static_cast<int>(i) + 1, item.description, item.quantity, item.unit));
        total += item.quantity;
        --R;
        const bool more = i + 1 < items.size();
        // At a page's last item, with more to come, the rule line and the per-page footer close
        // the page.
        if (more && N == P) {
            if (D) Line(separator_);
            if (F) FooterPrint();
        }
        if (more) {
            ++N;
            // The form feed is written only while items remain; the last page ends in the grand
            // total.
            if (N > P && R >= 1) {
                N = 1;
                Line(std::string(1, kFormFeed));
                // Later pages repeat only the captions, not the header, so the count is reset and
                // their budget leaves the header out.
                HeaderLineCount = 0;
                P = L - T - D - B - 1;
            }
        }
    }
    if (D) Line(separator_);
    const std::string t = vb::Format(vb::Variant(total), "0.000");
    // "Grand Total : " is 14 characters, so the text ends unit columns before the edge: width 80,
    // unit 10 and "12.500" give 50 blanks, then 14 + 6 characters.
    Line(PadSpaces(l_.pageWidth - l_.unit - 14 - vb::Len(t)) + "Grand Total : " + t);
    FooterPrint();
    return text_;
}

void NoteWriter::CaptionLines() {
    const int W = l_.descriptionWidth();
    if (l_.topLine) Line(separator_);
    // Each caption is right-aligned in its column as ItemLine aligns the values: "Sl.No" in slNo,
    // "Quantity" in qty - 1 and "Unit" in unit - 1, with "Item Description" padded to W - 1.
    Line(PadSpaces(l_.slNo - 5) + "Sl.No" + " " + "Item Description" + PadSpaces(W - 1 - 16) + " " +
         PadSpaces(l_.qty - 1 - 8) + "Quantity" + " " + PadSpaces(l_.unit - 1 - 4) + "Unit");
    if (l_.bottomLine) Line(separator_);
}

std::string NoteWriter::ItemLine(int serial, const std::string& description, double quantity,
                                 const std::string& unit) const {
    const int W = l_.descriptionWidth();
    const std::string number = std::to_string(serial);
    const std::string shown = vb::Left(description, W - 1);
    const std::string q = vb::Format(vb::Variant(quantity), "0.000");
    // The serial is right-aligned in slNo columns (slNo 5 and serial 12 give 3 blanks then "12").
    // The description is cut and padded to W - 1, and the quantity, with three decimals, is
    // right-aligned in qty - 1. Single blanks separate the fields.
    return PadSpaces(l_.slNo - vb::Len(number)) + number + " " + shown + PadSpaces(W - 1 - vb::Len(shown)) + " " +
           PadSpaces(l_.qty - 1 - vb::Len(q)) + q + " " + PadSpaces(l_.unit - 1 - vb::Len(unit)) + unit;
}

std::string NoteWriter::Beside(const std::string& left, const std::string& right) const {
    // room keeps at least one blank between the two parts: width 80, a 30-character left and a
    // 60-character right give 49 characters shown after 1 blank.
    const long room = l_.pageWidth - vb::Len(left) - 1;
    if (right.empty() || room <= 0) return left;
    const std::string shown = vb::Left(right, room);
    return left + PadSpaces(l_.pageWidth - vb::Len(left) - vb::Len(shown)) + shown;
}

// Starts the count at 0 so HeaderLine's limit applies to this block alone. The godown's address,
// city and telephone are read before the despatch lines because they print beside those lines.
void NoteWriter::PrintDespatchHeader() {
    const SessionContext& session = Session();
    db::Connection& connection = forms::Forms::get<FrmMaster>().adocon;
    const std::string margin = PadSpaces(l_.headerLeftMargin);
    HeaderLineCount = 0;

    for (int i = 0; i < l_.lineToSkipFirst; ++i) HeaderLine("");

    if (l_.companyName) {
        CommonDbObject company = CreateObject<suite::CommonDb>(kProgIdCommonDb);
        // The lookup component reads the company's name and address lines through the register's
        // connection.
        company->adocon = connection;
        auto text = [&](const char* name) {
            const vb::Variant v = LookUp(*company, printsql::CompanyField(name, session.CompanyID));
            return v.isNull() || v.isEmpty() ? std::string() : vb::Trim(vb::CStr(v));
        };
        HeaderLine(std::string("\x0e\x0f") + margin + text("name"));
        if (l_.address1) HeaderLine(margin + text("Address1"));
        if (l_.address2) HeaderLine(margin + text("Address2"));
        if (l_.address3) HeaderLine(margin + text("Address3"));
    }

    std::string address, city, telephone;
    {
        db::Recordset rs = connection.OpenRecordset(printsql::GodownAddress(session.GodownID),
                                                    db::CursorType::Keyset, db::LockType::ReadOnly);
        if (!rs.Eof()) {
            HeaderLine(margin + field(rs, "GodownName"));
            address = vb::Trim(OneLine(field(rs, "Address"), " "));
            city = field(rs, "CityName") + " , " + field(rs, "CountryName");
            telephone = "Tel:" + field(rs, "GodownTelephoneNo") + "  Fax: " + field(rs, "GodownFaxNo");
        }
        rs.Close();
    }

    for (int i = 0; i < l_.linesAfterAddress; ++i) HeaderLine("");

    {
        db::Recordset rs = connection.OpenRecordset(printsql::NoteDespatch(session.GodownID, despatchId_),
                                                    db::CursorType::Keyset, db::LockType::ReadOnly);
        if (!rs.Eof()) {
            // The godown's address, city and telephone stand at the right of the first three lines.
            HeaderLine(Beside(margin + "Despatch No     : " + field(rs, "dhdespatchno"), address));
            HeaderLine(Beside(margin + "Despatch Date   : " + vb::Format(rs["dhdespatchdate"], "dd/mm/yyyy"), city));
            // An empty left part pushes the telephone and fax flush to the right edge.
            HeaderLine(Beside("", telephone));
            HeaderLine(margin + "Invoice No :" + field(rs, "IhInvoiceNo"));
            HeaderLine(margin + "Remarks    :" + OneLine(field(rs, "dhRemarks"), ""));
        }
        rs.Close();
    }

    // After the title, a blank line and linesAfterHeader blanks, the block is padded with blanks
    // up to totalHeadCount when that limit is set.
    HeaderLine(CentreText(std::string(printtext::kTitle), l_.pageWidth));
    HeaderLine("");
    for (int i = 0; i < l_.linesAfterHeader; ++i) HeaderLine("");
    while (l_.totalHeadCount >= 1 && HeaderLineCount < l_.totalHeadCount) HeaderLine("");
}

// Centres the user's name with the current date and time; when no user row is found nothing is
// written.
void NoteWriter::FooterPrint() {
    const SessionContext& session = Session();
    db::Recordset rs = forms::Forms::get<FrmMaster>().adocon.OpenRecordset(
        printsql::UserName(session.UserID, session.GodownID), db::CursorType::Keyset, db::LockType::ReadOnly);
    if (!rs.Eof()) {
        const vb::Date now = forms::Now();
        Line(CentreText(field(rs, "Username") + " - " + vb::Format(vb::Variant(now), "dd/mm/yyyy") + " - " +
                            vb::Format(vb::Variant(now), "HH:MM:SS"),
                        l_.pageWidth));
    }
    rs.Close();
}

/// A whole number from 0 to 32767, as the legacy layout's 16-bit integers.
std::optional<int> wholeNumber(const std::string& value) {
    // Rejects empty text, trailing characters ("12a"), negatives ("-5") and values above 32767.
    const std::string text = vb::Trim(value);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || number < 0 || number > 32767)
        return std::nullopt;
    return number;
}

// Lists the names separated by ", ", for the error messages.
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + names[i];
    return out;
}

}  // namespace

std::string SeparatorLine(int pageWidth, int spaceInLine) {
    // Dashes spaced spaceInLine blanks apart: width 80 and spacing 1 give 40 dashes over 79
    // columns. A result of one dash (or none) comes back empty.
    const int n = pageWidth / (spaceInLine + 1);
    std::string text;
    for (int i = 0; i < n; ++i) text = text.empty() ? "-" : text + PadSpaces(spaceInLine) + "-";
    return text == "-" ? std::string() : text;
}

std::optional<TextPrintLayout> ReadTextPrintLayout(const std::string& settingsFile) {
    const std::string& caption = Session().MsgCaption;
    // Each check shows a critical message and yields no layout, so the caller prints nothing.
    if (!std::filesystem::is_regular_file(settingsFile)) {
        forms::MsgBox(" Settings.ini file not found", forms::vbCritical, caption);
        return std::nullopt;
    }

    TextPrintLayout layout;
    struct Number {
        const char* key;
        int* value;
    };
    // The eight 0/1 switches are read as numbers first and become booleans at the end; any value
    // but exactly 1 counts as off.
    int flags[8] = {};
    const std::vector<Number> numbers = {
        {"internalprintnoofrecords", &layout.linesPerPage},
        {"pagewidth", &layout.pageWidth},
        {"SlNo", &layout.slNo},
        {"Qty", &layout.qty},
        {"Unit", &layout.unit},
        {"printheadertopline", &flags[0]},
        {"printheaderbottomline", &flags[1]},
        {"printdetailbottomline", &flags[2]},
        {"spaceinlinecode", &layout.spaceInLine},
        {"printfooterineachpage", &flags[3]},
        {"headerleftmargin", &layout.headerLeftMargin},
        {"linesafteraddress", &layout.linesAfterAddress},
        {"linesafterheader", &layout.linesAfterHeader},
        {"totalheadcount", &layout.totalHeadCount},
        {"linetoskipfirst", &layout.lineToSkipFirst},
        {"PrintCompanyName", &flags[4]},
        {"printadd1", &flags[5]},
        {"printadd2", &flags[6]},
        {"printadd3", &flags[7]},
    };

    std::vector<std::string> missing, notNumbers;
    const std::optional<std::string> port = SettingValue("port", settingsFile);
    // The port is kept as trimmed text and is not checked as a number.
    if (port) layout.port = vb::Trim(*port);
    else missing.emplace_back("port");
    // Missing keys and non-numbers are gathered over all settings, so one message names every
    // faulty key; missing keys are reported before bad numbers.
    for (const Number& n : numbers) {
        const std::optional<std::string> value = SettingValue(n.key, settingsFile);
        if (!value) {
            missing.emplace_back(n.key);
        } else if (const std::optional<int> number = wholeNumber(*value)) {
            *n.value = *number;
        } else {
            notNumbers.push_back(std::string(n.key) + " (\"" + vb::Trim(*value) + "\")");
        }
    }
    if (!missing.empty()) {
        forms::MsgBox(printtext::NotPrinted(std::string(kSettingsFileName) + " lacks the print settings " +
                                            joined(missing) + "."),
                      forms::vbCritical, caption);
        return std::nullopt;
    }
    if (!notNumbers.empty()) {
        forms::MsgBox(printtext::NotPrinted("these print settings in " + std::string(kSettingsFileName) +
                                            " must be whole numbers from 0 to 32767: " + joined(notNumbers) + "."),
                      forms::vbCritical, caption);
        return std::nullopt;
    }
    // Checked only after every number is read, since the width depends on pageWidth, slNo, qty and
    // unit together.
    if (layout.descriptionWidth() < 2) {
        forms::MsgBox(printtext::NotPrinted("the columns SlNo (" + std::to_string(layout.slNo) + "), Qty (" +
                                            std::to_string(layout.qty) + ") and Unit (" + std::to_string(layout.unit) +
                                            ") leave no room for the item description on a page " +
                                            std::to_string(layout.pageWidth) + " characters wide (pagewidth)."),
                      forms::vbCritical, caption);
        return std::nullopt;
    }
    layout.topLine = flags[0] == 1;
    layout.bottomLine = flags[1] == 1;
    layout.detailLine = flags[2] == 1;
    layout.footerOnEachPage = flags[3] == 1;
    layout.companyName = flags[4] == 1;
    layout.address1 = flags[5] == 1;
    layout.address2 = flags[6] == 1;
    layout.address3 = flags[7] == 1;
    return layout;
}

std::string ComposeDespatchNote(const TextPrintLayout& layout, std::int32_t despatchId) {
    return NoteWriter(layout, despatchId).Compose();
}

// The note shown on screen goes to a fixed file in the cache folder, overwritten by each print.
std::string ScreenPrintFile() { return vb::CacheFolder() + "/SplDesp.txt"; }

// ---- the register's print routine ------------------------------------------------------------

bool FrmMaster::PrintBill(std::int32_t despatchId) {
    // The layout is read and the note composed before anything is written, so a rejected layout
    // leaves the port and the screen file untouched.
    const std::optional<TextPrintLayout> layout = ReadTextPrintLayout(SettingsFilePath());
    if (!layout) return false;
    const std::string note = ComposeDespatchNote(*layout, despatchId);
    frmPrint& dialog = forms::Forms::get<frmPrint>();
    // The screen file is chosen only when the print dialog is loaded with its screen option set;
    // otherwise the settings file's port receives the note.
    const bool toScreen = dialog.isLoaded() && dialog.optScreen.Value();
    vb::WriteToPort(toScreen ? ScreenPrintFile() : layout->port, note);
    return true;
}

}  // namespace despatch
