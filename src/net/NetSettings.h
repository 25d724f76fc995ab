#pragma once

#include <cstddef>

// Largest frame, and largest inflated compressed frame, the client accepts. Anything bigger is
// treated as a malformed stream so a hostile or broken peer cannot make us buffer without bound.
#ifndef BAIZE_NET_MAX_FRAME_SIZE
#define BAIZE_NET_MAX_FRAME_SIZE (16u * 1024u * 1024u)
#endif

namespace baize::net {

inline constexpr std::size_t kMaxFrameSize = BAIZE_NET_MAX_FRAME_SIZE;
inline constexpr std::size_t kFrameHeaderSize = 8;

}  // namespace baize::net
