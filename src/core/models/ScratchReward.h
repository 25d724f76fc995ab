#pragma once

namespace baize::core {

// One prize of the scratch-card prize table; its index in the table is its symbol number.
struct ScratchReward {
    explicit ScratchReward(int quantity) : quantity(quantity) {}

    // Gamechips in server units.
    int quantity;
};

}  // namespace baize::core
