/*
 * Wires the reason dialog's events. Activate clears the register's strCancelReason and resets the
 * caption each time the dialog is shown. Key events keep OK enabled only while the trimmed text is
 * non-empty. Both OK and closing the window go through AcceptReason, which stores the text in the
 * register.
 */
#include "SpecialDespatchToShop/register/frmcancelreason.h"

#include <string>

#include "SpecialDespatchToShop/common/ErrorTrap.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/register/FrmMaster.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Runtime.h"

namespace despatch {

frmcancelreason::frmcancelreason() : Form("frmcancelreason") {
    Load = [this] {
        Trap(*this, "Form_Load", [&] {
            if (Session().FormColor) Session().FormColor->Applyformcolor(*this);
        });
    };
    Activate = [this] {
        Trap(*this, "Form_Activate", [&] {
            forms::Forms::get<FrmMaster>().strCancelReason.clear();
            setCaption(std::string(kCaption));
        });
    };
    txtcanreason.KeyPress = [this](int& KeyAscii) {
        Trap(*this, "txtcanreason_KeyPress", [&] {
            // Character code 39, the apostrophe, is swallowed by setting KeyAscii to 0, so it
            // never reaches the text.
            if (KeyAscii == 39) KeyAscii = 0;
        });
    };
    txtcanreason.KeyUp = [this](int&, int) {
        // This runs on KeyUp, after the key has already changed the text.
        Trap(*this, "txtcanreason_KeyUp", [&] { cmdOk.setEnabled(!vb::Trim(txtcanreason.Text()).empty()); });
    };
    cmdOk.Click = [this] {
        Trap(*this, "cmdOk_Click", [&] {
            if (AcceptReason()) unload();
        });
    };
    // Closing the window with OK enabled is OK: the close goes ahead only
    // when the reason is taken.
    QueryUnload = [this](int& Cancel, int /*UnloadMode*/) {
        Trap(*this, "Form_QueryUnload", [&] {
            // While OK is disabled (empty text, or a reason already taken) Cancel is left
            // untouched and the close goes ahead. A failed check sets Cancel to 1 and keeps the
            // window open.
            if (cmdOk.Enabled()) Cancel = AcceptReason() ? 0 : 1;
        });
    };
}

bool frmcancelreason::AcceptReason() {
    const std::string& text = txtcanreason.Text();
    if (vb::Trim(text).empty()) {
        forms::MsgBox(std::string(kEnterReason), forms::vbInformation, Session().MsgCaption);
        txtcanreason.SetFocus();
        return false;
    }
    // The length is checked again here in spite of MaxLength; a 501-character text is refused with
    // TooLong's message.
    if (vb::Len(text) > kMaxReason) {
        forms::MsgBox(TooLong(), forms::vbInformation, Session().MsgCaption);
        txtcanreason.SetFocus();
        return false;
    }
    forms::Forms::get<FrmMaster>().strCancelReason = text;
    // Disabling OK means the QueryUnload raised by the unload that follows skips AcceptReason
    // rather than running it a second time.
    cmdOk.setEnabled(false);
    return true;
}

void frmcancelreason::initializeComponent() {
    setCaption("Reason For Deletion");
    setWidth(6000);
    setHeight(1700);
    Label1.setCaption("&Reason :");
    Label1.Move(180, 300, 900, 300);
    // MaxLength stops typing at kMaxReason characters.
    txtcanreason.setMaxLength(kMaxReason);
    txtcanreason.Move(1140, 240, 3300, 315);
    cmdOk.setCaption("&OK");
    cmdOk.setEnabled(false);
    cmdOk.setDefault(true);
    cmdOk.Move(4620, 210, 1100, 375);
}

}  // namespace despatch
