#pragma once
// The register as the windows it opens reach it. The register window
// (register/FrmMaster.h) implements this; the entry form and the quantity
// dialog find it here while it is loaded, without knowing the window.

#include <cstdint>
#include <string_view>

namespace despatch {

class DespatchRegister {
public:
    /// The despatch of the register's current row: the one Edit opened.
    virtual std::int32_t CurrentDespatchID() const = 0;
    /// Shows a despatch just saved: re-reads it (condition on the register
    /// query) into the grid, then applies the button rule to the current row.
    virtual void ShowSavedDespatch(std::string_view condition, std::int32_t despatchId) = 0;

protected:
    ~DespatchRegister() = default;
};

/// The register while it is loaded; nullptr when it is not (a window driven
/// on its own).
DespatchRegister* LoadedRegister();

}  // namespace despatch
