#pragma once

// Payload types of signals that the core declares but that later folders define. Signals carry
// them by shared pointer (records) or by value (enums), so a declaration is enough here and the
// core never includes from a folder that builds on it. Each is defined by its owning folder with
// the same name, kind and namespace; enums keep the default underlying type (int). The shop's
// page and purchase-place enums are named by several folders and so are defined in the core, as
// are the shop's catalogue entries, the special-offer request and the daily-bonus rewards, which
// the core's models and services hold (core/shop, core/services, core/models); each keeps the
// namespace declared here.

#include "core/types/PurchasePlaces.h"
#include "core/types/ShopType.h"

namespace baize::lobby {
class FindGameSuccessData;
enum class FeedbackType;
}  // namespace baize::lobby

namespace baize::shop {
class ShopItemBaseVO;
class ShopCueItemVO;
class ActiveCuesVO;
class SpecialOfferData;
class GetSpecialOfferData;
class NotEnoughResourcesVO;
}  // namespace baize::shop

namespace baize::rewards {
class IDailyBonusReward;
enum class RankingTypes;
}  // namespace baize::rewards

namespace baize::shell {
class NotificationData;
class WindowContentVO;
class InviteFromOponentNotification;
}  // namespace baize::shell
