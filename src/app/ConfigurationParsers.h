#pragma once

#include "core/signals/ParsedResultSignals.h"
#include "inject/ICommandBinder.h"
#include "lobby/ParseAchievementsCommand.h"
#include "lobby/ParseBonusInfoCommand.h"
#include "lobby/ParseFeaturesConfigCommand.h"
#include "lobby/ParseGameConfigCommand.h"
#include "rewards/ParseDailyBonusCommand.h"
#include "shop/ParseShopCueItemsCommand.h"
#include "shop/ParseShopItemsCommand.h"
#include "shop/ParseTableItemsCommand.h"

namespace baize::app {

// The configuration reply's eight parsers, from the shop, the lobby and the daily bonus, in one
// binding: all start within one dispatch, each on its own part of the document, so one that
// fails leaves the others' parts parsed.
inline void BindConfigurationParsers(inject::ICommandBinder& commands) {
    commands.Bind<core::GameConfigResultSignal>()
        .To<shop::ParseShopCueItemsCommand>()
        .To<shop::ParseShopItemsCommand>()
        .To<lobby::ParseGameConfigCommand>()
        .To<shop::ParseTableItemsCommand>()
        .To<lobby::ParseAchievementsCommand>()
        .To<lobby::ParseBonusInfoCommand>()
        .To<rewards::ParseDailyBonusCommand>()
        .To<lobby::ParseFeaturesConfigCommand>()
        .InParallel();
}

}  // namespace baize::app
