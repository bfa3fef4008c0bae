// The settings file reader given any file. What must hold: a look-up gives
// the key's value or nothing, for every key; no crash, sanitizer report or
// exception (the file exists, so not even error 53).

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "SpecialDespatchToShop/common/SettingsFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = fuzz::RunFolder() + "/ShopSetting.txt";
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Keys the module reads, one in another letter case, and the first
    // line's own key (whatever stands before its separator).
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t separator = text.find(":=");
    const std::string firstKey(separator == std::string_view::npos || separator == 0 ? std::string_view()
                                                                                      : text.substr(0, separator - 1));
    for (const std::string& key : {std::string("BlockNegativeStock"), std::string("PORT"), std::string("pagewidth"),
                                   std::string(), firstKey})
        despatch::SettingValue(key, path);
    return 0;
}
