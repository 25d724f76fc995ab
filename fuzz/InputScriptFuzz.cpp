// libFuzzer entry for the input scripts of headless runs: any text is read or refused with an
// error naming its line, and an accepted script's steps come out in time order.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    baize::engine::InputScript script;
    try {
        script = baize::engine::InputScript::Parse(in);
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()).find("line ") == std::string::npos) {
            std::fprintf(stderr, "error without its line: %s\n", e.what());
            std::abort();
        }
        return 0;
    }
    double last = 0.0;
    for (const auto& step : script.Steps()) {
        if (!(step.time >= last)) {
            std::fprintf(stderr, "step of line %d goes back in time\n", step.line);
            std::abort();
        }
        last = step.time;
    }
    std::size_t taken = script.Take(last).size();
    if (taken != script.Steps().size() || !script.Finished()) {
        std::fprintf(stderr, "%zu of %zu steps taken by the end time\n", taken,
                     script.Steps().size());
        std::abort();
    }
    return 0;
}
