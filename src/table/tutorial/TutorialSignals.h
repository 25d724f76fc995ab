#pragma once

#include "inject/Signal.h"

namespace baize::table {

// The tutorial table's own signals: a step started (its index; nothing listens), a step other
// than the last finished (its index), the whole tutorial finished, and one step failed often.
class TutorialStartedSignal : public inject::Signal<int> {};
class TutorialStepEndedSignal : public inject::Signal<int> {};
class TutorialEndedSignal : public inject::Signal<> {};
class TutorialFailingSignal : public inject::Signal<> {};

}  // namespace baize::table
