#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/SoundPool.h"

namespace baize::engine {

// Which play holds which stream slot; shared by the pool backends so they pick slots alike.
class StreamTable {
public:
    explicit StreamTable(int slots) : slots_(static_cast<std::size_t>(slots)) {}

    struct Claim {
        int slot;         // -1 when the play was refused
        StreamId stream;  // 0 when refused
        StreamId cutOff;  // the play that lost its slot, 0 when a slot was free
    };

    // A free slot (as told by busy), else the slot of the lowest priority, the oldest play
    // among equals; refused when even that one outranks the new play.
    template <class Busy>
    Claim Take(Busy busy, int priority = SoundPool::kDefaultPriority) {
        std::optional<std::size_t> free;
        std::size_t victim = 0;
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].stream == 0 || !busy(static_cast<int>(i))) {
                free = i;
                break;
            }
            const Slot& s = slots_[i];
            const Slot& v = slots_[victim];
            if (s.priority < v.priority || (s.priority == v.priority && s.order < v.order)) {
                victim = i;
            }
        }
        if (!free && slots_[victim].priority > priority) {
            return {-1, 0, 0};
        }
        const std::size_t slot = free.value_or(victim);
        const StreamId cut = free ? 0 : slots_[slot].stream;
        slots_[slot] = {next_, order_++, priority};
        return {static_cast<int>(slot), next_++, cut};
    }

    // The slot the stream still holds.
    std::optional<int> SlotOf(StreamId stream) const {
        if (stream == 0) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].stream == stream) {
                return static_cast<int>(i);
            }
        }
        return std::nullopt;
    }

    void Release(int slot) { slots_[static_cast<std::size_t>(slot)] = {}; }
    int Size() const { return static_cast<int>(slots_.size()); }

private:
    struct Slot {
        StreamId stream = 0;
        std::uint64_t order = 0;
        int priority = 0;
    };
    std::vector<Slot> slots_;
    StreamId next_ = 1;
    std::uint64_t order_ = 0;
};

}  // namespace baize::engine
