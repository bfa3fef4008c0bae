// The design of the register's and the quantity dialog's side windows: every
// control that shows lies inside its window's client area (or its frame), so
// that nothing is cut off at an edge.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SpecialDespatchToShop/dialogs/frmPendingMaster.h"
#include "SpecialDespatchToShop/quantity/frmAddQty.h"
#include "SpecialDespatchToShop/quantity/frmInvGodownItemDetails.h"
#include "SpecialDespatchToShop/register/FrmMaster.h"
#include "SpecialDespatchToShop/register/frmPrint.h"
#include "SpecialDespatchToShop/register/frmcancelreason.h"
#include "platform/forms/Controls.h"

namespace despatch::testing {
namespace {

/// The window with its design applied and nothing of its Load run.
template <class Window>
struct Designed : Window {
    // Replacing Load with an empty function lets ensureLoaded apply the window's design without
    // running its data loading, so no database or session is needed.
    Designed() { this->Load = [] {}; }
};

// The factory returns the base forms::Form, so one LayoutCase type can hold a factory for any of
// the windows.
template <class Window>
std::unique_ptr<forms::Form> designed() {
    auto form = std::make_unique<Designed<Window>>();
    form->ensureLoaded();
    return form;
}

struct LayoutCase {
    const char* window;
    std::function<std::unique_ptr<forms::Form>()> make;
};

class DialogLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DialogLayout, EveryShownControlLiesInsideItsWindowOrFrame) {
    std::unique_ptr<forms::Form> form = GetParam().make();
    for (const forms::Control* control : form->Controls()) {
        // Hidden controls and menus are skipped since they take no room in the client area.
        if (!control->Visible() || control->kind() == forms::ControlKind::Menu) continue;
        const forms::Frame* frame = control->Container();
        // A control inside a frame is measured against the frame's size; any other control is
        // measured against the form's ScaleWidth and ScaleHeight.
        const int width = frame ? frame->Width() : form->ScaleWidth();
        const int height = frame ? frame->Height() : form->ScaleHeight();
        EXPECT_GE(control->Left(), 0) << control->Name();
        EXPECT_GE(control->Top(), 0) << control->Name();
        EXPECT_LE(control->Left() + control->Width(), width) << control->Name() << " sticks out at the right";
        EXPECT_LE(control->Top() + control->Height(), height) << control->Name() << " is cut off at the bottom";
    }
}

// The name generator uses the window's name as the case suffix, so a failure names the window at
// fault.
INSTANTIATE_TEST_SUITE_P(SideWindows, DialogLayout,
                         ::testing::Values(LayoutCase{"FrmMaster", designed<FrmMaster>},
                                           LayoutCase{"frmPrint", designed<frmPrint>},
                                           LayoutCase{"frmcancelreason", designed<frmcancelreason>},
                                           LayoutCase{"frmAddQty", designed<frmAddQty>},
                                           LayoutCase{"frmInvGodownItemDetails", designed<frmInvGodownItemDetails>},
                                           LayoutCase{"frmPendingMaster", designed<frmPendingMaster>}),
                         [](const ::testing::TestParamInfo<LayoutCase>& test) { return std::string(test.param.window); });

}  // namespace
}  // namespace despatch::testing
