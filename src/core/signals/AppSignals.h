#pragma once

// Every application-wide signal the core declares, for the root context's bindings.
#include "core/signals/AnalyticsSignals.h"
#include "core/signals/AppFlowSignals.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/LoginSignals.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/signals/NewNotificationSignal.h"
#include "core/signals/ParsedResultSignals.h"
#include "core/signals/RewardSignals.h"
#include "core/signals/RootOnly.h"
#include "core/signals/ServerReplySignals.h"
#include "core/signals/SessionSignals.h"
#include "core/signals/ShopSignals.h"
#include "core/signals/SignalVOs.h"
#include "core/signals/WindowSignals.h"
#include "core/state/ChangeStateSignal.h"
