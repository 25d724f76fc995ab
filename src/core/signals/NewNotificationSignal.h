#pragma once

#include <memory>

#include "inject/Signal.h"

namespace baize::core {

// A new lobby notification of kind T; the root context binds the invitation kind.
template <class T>
class NewNotificationSignal : public inject::Signal<std::shared_ptr<T>> {};

}  // namespace baize::core
