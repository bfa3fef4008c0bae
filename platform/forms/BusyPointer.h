#pragma once
// The hourglass while a handler works: over one form, or over the whole
// application (Screen.MousePointer) when no form is given. The normal
// pointer comes back on every way out of the scope, errors included.

#include "platform/forms/Constants.h"
#include "platform/forms/Form.h"
#include "platform/forms/Platform.h"

namespace forms {

class BusyPointer {
public:
    /// Over the whole application.
    BusyPointer() { setScreenMousePointer(vbHourglass); }
    explicit BusyPointer(Form& form) : form_(&form) { form_->setMousePointer(vbHourglass); }
    ~BusyPointer() {
        if (form_) form_->setMousePointer(vbDefault);
        else setScreenMousePointer(vbDefault);
    }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Form* form_ = nullptr;
};

}  // namespace forms
