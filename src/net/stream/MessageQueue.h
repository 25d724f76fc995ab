#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "net/NetSettings.h"

namespace baize::net {

enum class FrameReadiness { NotYet, Ready, Malformed };

// Collects received chunks and releases one whole frame at a time by its leading length.
class MessageQueue {
public:
    explicit MessageQueue(std::size_t maxFrameSize = kMaxFrameSize) : maxFrameSize_(maxFrameSize) {}

    void Enqueue(const std::vector<std::uint8_t>& bytes);
    void Enqueue(const std::uint8_t* data, std::size_t size);

    // Malformed when the leading length is below the header size or above the size limit:
    // such a stream can never yield a frame, and its bytes are never handed on.
    FrameReadiness Readiness() const;
    bool IsMessageReady() const { return Readiness() == FrameReadiness::Ready; }
    std::optional<std::vector<std::uint8_t>> Dequeue();

    std::size_t BufferedBytes() const { return bytes_.size() - head_; }

private:
    std::size_t maxFrameSize_;
    std::vector<std::uint8_t> bytes_;
    std::size_t head_ = 0;
};

}  // namespace baize::net
