#pragma once
// Saving the entry form's despatch (cmdOk, and Yes to "Save Changes?"):
// the checks that need no transaction (posted, a new despatch's date,
// breakdowns, stock-outs), then in one transaction on the form's connection
// the header checks, the guard against a second despatch of the same
// invoice, header and lines (an edited header only while it is still open),
// the stock movement, the invoice marks, the issue details and the audit
// entry. Any
// refusal or error rolls everything back and leaves the form as it was; a
// save that completes refreshes the register's row and unloads the form.

#include <cstdint>
#include <string>
#include <string_view>

namespace despatch {

class frmDespatchToShop;

/// Messages of the save, as the clerk sees them.
namespace savetext {
inline constexpr std::string_view kPosted = "The transaction has posted to the Journal. Please cancel edit";
inline constexpr std::string_view kStockShort = "Certain items having no sufficient stock";
inline constexpr std::string_view kSelectShop = "Select a Valid Shop";
inline constexpr std::string_view kSelectInvoice = "Select Special Invoice No";
inline constexpr std::string_view kEnterQuantityFor = "Enter despatch quantity for ";
inline constexpr std::string_view kEnterRemarks = "Enter remarks";
inline constexpr std::string_view kEnterValidShop = "Enter valid Shop";
inline constexpr std::string_view kEnterValidInvoice = "Enter valid Special Invoice No";
inline constexpr std::string_view kEnterExpiryQty = "Enter the Expiry Qty --";
inline constexpr std::string_view kDataInUse = "Data in Use";
/// The edited despatch was cancelled, posted or removed elsewhere meanwhile.
inline constexpr std::string_view kNoLongerOpen =
    "This despatch has been cancelled or posted at another workstation since it was opened. Nothing was saved; "
    "close the form to see it as it is now.";
/// The despatch date cannot be read as a date.
inline constexpr std::string_view kInvalidDate = "Enter a valid despatch date (dd/mm/yyyy).";
/// The name of the settings file beside the module.
inline constexpr std::string_view kSettingsFile = "ShopSetting.txt";

std::string LocationMismatch();
std::string ExpiryMismatch();
std::string SerialMismatch();
std::string StockShortQuestion();
/// Stock-outs refused because the settings file that could allow them is missing.
std::string StockShortWithoutSettings(std::string_view settingsFile);
std::string AlreadyDespatched(std::string_view despatchNo);
/// The despatch date falls on or before the godown's close date.
std::string DateInClosedPeriod(std::string_view closeDate);
/// A text longer than its column can hold: refused rather than cut.
std::string TooLong(std::string_view what, int maxLength);
}  // namespace savetext

/// The save behind cmdOk. Runs under its own error trap (reported as
/// "cmdOk_Click "): an unexpected error rolls back, shows "Data in Use" for an
/// integrity violation, and is reported. True when the despatch was stored
/// (the form is then cleared and unloaded); false after any refusal or error,
/// with the database and the form as they were.
bool SaveDespatch(frmDespatchToShop& form);

/// True when every line of an expiry-tracked item has rows in flxexpiry;
/// otherwise asks for the first such item's expiry quantities.
bool expiryallentered(frmDespatchToShop& form);

}  // namespace despatch
