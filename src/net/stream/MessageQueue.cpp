/*
 * Turns a byte stream, cut at arbitrary points, back into whole frames. Enqueue appends to bytes_,
 * Readiness judges the length found at head_, and Dequeue copies out one frame and advances head_.
 * Consumed bytes stay in front of head_ until compaction.
 */
#include "net/stream/MessageQueue.h"

#include "net/codec/QNetChunk.h"

namespace baize::net {

void MessageQueue::Enqueue(const std::vector<std::uint8_t>& bytes) {
    Enqueue(bytes.data(), bytes.size());
}

void MessageQueue::Enqueue(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size == 0) {
        return;
    }
    bytes_.insert(bytes_.end(), data, data + size);
}

FrameReadiness MessageQueue::Readiness() const {
    const std::size_t buffered = BufferedBytes();
    if (buffered < 4) {
        return FrameReadiness::NotYet;
    }
    const std::int32_t length = ReadIntAt(bytes_.data() + head_, buffered, 0);
    // The length includes its own four bytes, since Dequeue copies from head_. It is compared
    // while still signed, so a negative value fails here.
    if (length < static_cast<std::int32_t>(kFrameHeaderSize) ||
        static_cast<std::size_t>(length) > maxFrameSize_) {
        return FrameReadiness::Malformed;
    }
    return static_cast<std::size_t>(length) <= buffered ? FrameReadiness::Ready
                                                        : FrameReadiness::NotYet;
}

std::optional<std::vector<std::uint8_t>> MessageQueue::Dequeue() {
    // An incomplete and a malformed frame both give nothing; Readiness tells them apart.
    if (Readiness() != FrameReadiness::Ready) {
        return std::nullopt;
    }
    const auto length =
        static_cast<std::size_t>(ReadIntAt(bytes_.data() + head_, BufferedBytes(), 0));
    const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(head_);
    std::vector<std::uint8_t> frame(first, first + static_cast<std::ptrdiff_t>(length));
    head_ += length;
    // Compact lazily so a long run of small frames stays linear.
    if (head_ == bytes_.size()) {
        bytes_.clear();
        head_ = 0;
    } else if (head_ > 65536 && head_ * 2 > bytes_.size()) {
        // With 150000 bytes held and head_ at 80000, 160000 exceeds 150000 and the remaining 70000
        // move down, fewer than were consumed.
        bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
    return frame;
}

}  // namespace baize::net
