// libFuzzer entry: every text entry of the library reads the same input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kestrum.h"

// The table is set up once per process, so table state can carry over between inputs. The text is
// copied into a string because the raw bytes have no terminator.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        init_table(0, 0, 1);
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    set_ball_positions(text.c_str());
    ball_set_position_raw(text.c_str());
    add_external_params(text.c_str(), 1, 2);
    strike_raw(text.c_str());
    // Twenty steps bound the cost of an input.
    for (int step = 0; step < 20 && simulate_step(step) == 0; ++step) {
    }
    stop_simulation();
    return 0;
}
