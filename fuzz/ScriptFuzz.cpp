// The script runner given any script, over a small three-window program
// shaped like the module (tests/forms/SessionWindows.h). What must hold: the
// run ends with status 0, or with a script error (status 2) naming the line;
// an exception escaping the runner (status 1), a crash or a sanitizer report
// is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/forms/Form.h"
#include "platform/forms/headless/HeadlessPlatform.h"
#include "platform/forms/headless/ScriptRunner.h"
#include "tests/forms/SessionWindows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    forms::HeadlessPlatform platform;
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out, errors;
    forms::ScriptOptions options;
    options.name = "fuzz.txt";
    options.errors = &errors;
    forms::test::trail().clear();
    const int status = forms::runScript(
        script, out, platform, [] { forms::Forms::get<forms::test::FrmRegister>().Show(forms::vbModal); },
        options);
    {
        forms::PlatformScope scope(platform);
        forms::Forms::reset();
    }
    if (status == forms::kScriptFailed) {
        std::fprintf(stderr, "The script runner let an exception through:\n%s", errors.str().c_str());
        std::abort();
    }
    return 0;
}
