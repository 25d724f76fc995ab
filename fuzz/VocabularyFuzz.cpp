// libFuzzer entry for the vocabulary files: any file parses, and every text it holds formats
// or is refused with a format error.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "shell/localization/CompositeFormat.h"
#include "shell/localization/VocabularyService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto mappings = baize::shell::VocabularyService::Parse(text);
    const std::vector<std::string> values = {"1", "two", ""};
    for (const auto& [key, value] : mappings) {
        if (key.find('\n') != std::string::npos || key.find('=') != std::string::npos) {
            std::fprintf(stderr, "a key holds a line break or '=': %s\n", key.c_str());
            std::abort();
        }
        try {
            (void)baize::shell::CompositeFormat(value, values);
        } catch (const baize::shell::FormatError&) {
        }
    }
    return 0;
}
