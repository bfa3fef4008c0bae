#pragma once
// The texts of cancelling a despatch from the register (FrmMaster::CmdDelete_Click).

#include <string>
#include <string_view>

namespace despatch::canceltext {

inline constexpr std::string_view kPosted = "Entry Posted, Cannot Delete";

/// The confirmation asked before anything is written.
inline std::string Question(std::string_view despatchNo) {
    return "Are you sure you want to Delete special despatch - " + std::string(despatchNo) + " ?";
}

/// Another workstation cancelled or posted the despatch after the register
/// read it: nothing is changed and the row is read again.
inline std::string ChangedMeanwhile(std::string_view despatchNo) {
    return "Special despatch - " + std::string(despatchNo) +
           " has already been cancelled or posted at another terminal, so it can't be cancelled. "
           "The list now shows it as it is.";
}

}  // namespace despatch::canceltext
