/*
 * Finds the register by scanning the loaded windows for the first one that implements
 * DespatchRegister.
 */
#include "SpecialDespatchToShop/common/DespatchRegister.h"

#include "platform/forms/Form.h"

namespace despatch {

DespatchRegister* LoadedRegister() {
    for (forms::Form* form : forms::Forms::loaded())
        if (auto* despatchRegister = dynamic_cast<DespatchRegister*>(form)) return despatchRegister;
    return nullptr;
}

}  // namespace despatch
