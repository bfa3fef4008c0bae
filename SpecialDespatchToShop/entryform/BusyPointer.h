#pragma once
// The hourglass over a form while a handler works; back to the normal
// pointer on every way out of the handler, errors included.

#include "platform/forms/Constants.h"
#include "platform/forms/Form.h"

namespace despatch {

class BusyPointer {
public:
    explicit BusyPointer(forms::Form& form) : form_(form) { form_.setMousePointer(forms::vbHourglass); }
    ~BusyPointer() { form_.setMousePointer(forms::vbDefault); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    forms::Form& form_;
};

}  // namespace despatch
