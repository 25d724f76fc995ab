#pragma once

namespace baize::core {

// Signals that carry `static constexpr bool kRootOnly = true` are not shared with child
// contexts: the root context's command binder creates them as instances of the root context.
template <class S>
constexpr bool IsRootOnlySignal = false;

template <class S>
requires(S::kRootOnly) constexpr bool IsRootOnlySignal<S> = true;

}  // namespace baize::core
