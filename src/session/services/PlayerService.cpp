/*
 * Turns calls about the player's session, profile, settings, bonuses, offers and tournaments into
 * named messages on the game-state connection, and routes the incoming messages to injected
 * signals. The calls build a text or JSON body and end in Send, which needs the connection pointer
 * stored by InitHandlers. Nothing is returned to the caller; an answer, where one is registered,
 * arrives through its signal. Inject must precede InitHandlers, which hands over the signals it
 * fetched.
 */
#include "session/services/PlayerService.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "core/models/ConfigModel.h"
#include "core/services/GetSpecialOfferData.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "net/json/JSON.h"
#include "net/vosk/GamestateService.h"
#include "net/vosk/LogicMessage.h"

namespace baize::session {

namespace {

using net::LogicMessage;

// The empty text: requests without parameters send neither "{}" nor "null".
const std::string kEmpty;

// The settings message carries its switches as the numbers 1 and 0, not as JSON true and false.
int Flag(bool value) {
    return value ? 1 : 0;
}

// A decimal 32-bit integer, and nothing else.
std::optional<std::int32_t> ParseDecimal(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    // The whole text has to be consumed, which is what the comparison of stop with end checks.
    // "42" gives 42 and "-7" gives -7; "42x" stops at the x and is refused, as are " 42" and
    // "+42", since from_chars skips neither blanks nor a plus sign. "2147483648" is one above the
    // 32-bit maximum and comes back as an error.
    const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

void PlayerService::Inject(inject::Injector& injector) {
    OnLoadConfig = injector.Get<core::OnLoadConfigMessageSignal>();
    OnLoadGamestate = injector.Get<core::OnLoadGamestateMessageSignal>();
    OnGamestateGameResultsSignal = injector.Get<core::OnGamestateGameResultsSignal>();
    OnGetPlayerProfile = injector.Get<core::OnGetPlayerProfileSignal>();
    OnLoadGameInfoMessage = injector.Get<core::OnLoadGamesInfoMessageSignal>();
    OnSubscribeToTournament = injector.Get<core::OnSubscribeToTournamentSignal>();
    OnFriendsTotalWinningsSignal = injector.Get<core::OnFriendsTotalWinnigsSignal>();
    OnFriendsOnlineSignal = injector.Get<core::OnOnlineFriendsSignal>();
    OnAchievementsGrantedMessageSignal = injector.Get<core::OnAchievementsGrantedMessageSignal>();
    OnChangeLanguageMessageSignal = injector.Get<core::OnChangeLanguageMessageSignal>();
    OnWarmupBonusGrantedSignal = injector.Get<core::OnWarmupBonusGrantedSignal>();
    OnGetProgressiveBonusSignal = injector.Get<core::OnGetProgressiveBonusSignal>();
    OnGetSpecialOfferSignal = injector.Get<core::OnGetSpecialOfferSignal>();
    ConfigModel = injector.Get<core::ConfigModel>();
    OnCollectProgressiveBonusSignal = injector.Get<core::OnCollectProgressiveBonusSignal>();
    // A weak reference, so that the service does not extend the injector's life; LoadConfig locks
    // it when it needs the current model.
    injector_ = injector.weak_from_this();
}

// Both overloads and every request of this class end here, so this is the single place where a
// missing connection is handled. The caller is not told about a dropped message, and nothing is
// queued for later.
void PlayerService::Send(const char* name, const std::string& parameters) {
    if (messageHandler == nullptr) {
        // No connection has come up yet: dropped as the library drops a message on a link
        // that is down.
        engine::Log::Warning(kNotConnected);
        return;
    }
    messageHandler->SendMessage(name, parameters);
}

void PlayerService::Send(const char* name, const net::JSON& body) {
    Send(name, body.Print(false));
}

void PlayerService::LoadGamestate() {
    Send(LogicMessage::LOAD_GAMESTATE, kEmpty);
}

void PlayerService::LoadConfig() {
    // The affiliate id comes with each login's configuration model.
    if (auto injector = injector_.lock()) {
        // If the injector is already gone, the model fetched earlier stays in use.
        ConfigModel = injector->Get<core::ConfigModel>();
    }
    // The type is set up front because the only field is conditional: without a usable id the body
    // still has to be an object, and an empty document of no set type would print as "null".
    auto body = net::JSON::Create(net::JSON::Type::OBJECT);
    const std::string affiliateId = ConfigModel ? ConfigModel->AffiliateId : std::string();
    // The id is held as text but sent as a number, so "15" becomes 15. Text that does not parse,
    // the empty one of a missing model included, costs only this field and a warning; the request
    // itself still goes out.
    if (const auto id = ParseDecimal(affiliateId)) {
        body.AddField("affiliate_id", static_cast<int>(*id));
    } else {
        engine::Log::Warning("PlayerService: affiliate id \"", affiliateId,
                             "\" is not a decimal integer; the configuration is asked without it");
    }
    Send(LogicMessage::LOAD_CONFIG, body);
}

// Sends the same message as LoadPlayerProfile, with the game added to the body. Both answers
// therefore arrive through OnGetPlayerProfile, and a listener cannot tell from the signal alone
// which of the two calls was made.
void PlayerService::LoadGameState(int playerID, const std::string& gameType) {
    net::JSON body;
    body.AddField("user_id", playerID);
    body.AddField("game_id", gameType);
    Send(LogicMessage::GET_PLAYER_PROFILE, body);
}

void PlayerService::LoadPlayerProfile(int playerID) {
    net::JSON body;
    body.AddField("user_id", playerID);
    Send(LogicMessage::GET_PLAYER_PROFILE, body);
}

void PlayerService::StartSession() {
    Send(LogicMessage::SESSION_STARTED, kEmpty);
}

void PlayerService::SetSocialInfo(const std::string& nick, const std::string& imgUrl,
                                  const std::string& country, const std::string& uid) {
    net::JSON body;
    body.AddField("nick", nick);
    body.AddField("img_url", imgUrl);
    body.AddField("country", country);
    body.AddField("uid", uid);
    Send(LogicMessage::SET_SOCIAL_INFO, body);
}

void PlayerService::LoadGamesInfo() {
    Send(LogicMessage::GET_CURRENT_GAMES_INFO, kEmpty);
}

// Six neighbouring bools, with music before sound here but sound before music in the body: a
// swapped pair of arguments compiles without complaint, so check the order at each call.
void PlayerService::SetSettings(bool musicEnabled, bool soundEnabled, bool chatEnabled,
                                bool autoReconnect, bool leftHand, bool webAiming) {
    net::JSON body;
    body.AddField("sound_enabled", Flag(soundEnabled));
    body.AddField("music_enabled", Flag(musicEnabled));
    body.AddField("chat_enabled", Flag(chatEnabled));
    body.AddField("auto_reconnect_enabled", Flag(autoReconnect));
    body.AddField("left_hand", Flag(leftHand));
    body.AddField("web_aiming", Flag(webAiming));
    Send(LogicMessage::CHANGE_SETTINGS, body);
}

void PlayerService::GetFriendRankings(const std::string& gameType) {
    net::JSON body;
    body.AddField("game_id", gameType);
    Send(LogicMessage::GET_FRIENDS_RANKINGS, body);
}

// The parameters and the body follow different orders, and the two ids are both plain ints, so
// match them by key and not by position. The tournament type is fixed to "cup" for every
// subscription.
void PlayerService::SubscribeToTournament(const std::string& nick, const std::string& imgUrl,
                                          const std::string& country, int configId, int tableId,
                                          const std::string& gameId) {
    net::JSON body;
    body.AddField("user_name", nick);
    body.AddField("country", country);
    body.AddField("config_id", configId);
    body.AddField("table_id", tableId);
    body.AddField("img_url", imgUrl);
    body.AddField("game_id", gameId);
    body.AddField("tournament_type", "cup");
    Send(LogicMessage::SUBSCRIBE_TO_TOURNAMENT, body);
}

void PlayerService::LoadDailyBonus() {
    Send(LogicMessage::GET_PROGRESSIVE_BONUS, kEmpty);
}

void PlayerService::CollectProgressiveBonus() {
    Send(LogicMessage::COLLECT_PROGRESSIVE_BONUS, kEmpty);
}

// The offer data prints its own parameter text, which is passed on unchanged instead of being
// built as a JSON body here.
void PlayerService::GetSpecialOffer(const shop::GetSpecialOfferData& data) {
    Send(LogicMessage::GET_CRM_OFFERS, data.ToString());
}

void PlayerService::ClaimSpecialOffer(int promotion_id) {
    net::JSON body;
    body.AddField("promotion_id", promotion_id);
    body.AddField("is_snooker", 1);
    Send(LogicMessage::CLAIM_CRM_OFFER, body);
}

void PlayerService::SetChooseAim() {
    Send(LogicMessage::SET_CHOOSE_AIM, kEmpty);
}

// Registers the answers to requests made above together with messages this class never asks for,
// such as game results, online friends and granted achievements. Session start, social info,
// settings and offer claims get no handler here. The pointer is stored as well, which is what lets
// Send through from now on.
void PlayerService::InitHandlers(net::GamestateService& gamestateService) {
    messageHandler = &gamestateService;
    auto& service = gamestateService;
    service.AddMessageHandler(LogicMessage::LOAD_CONFIG, OnLoadConfig);
    service.AddMessageHandler(LogicMessage::LOAD_GAMESTATE, OnLoadGamestate);
    service.AddMessageHandler(LogicMessage::GAMESTATE_GAME_RESULTS, OnGamestateGameResultsSignal);
    service.AddMessageHandler(LogicMessage::GET_PLAYER_PROFILE, OnGetPlayerProfile);
    service.AddMessageHandler(LogicMessage::GET_CURRENT_GAMES_INFO, OnLoadGameInfoMessage);
    service.AddMessageHandler(LogicMessage::SUBSCRIBE_TO_TOURNAMENT, OnSubscribeToTournament);
    service.AddMessageHandler(LogicMessage::GET_FRIENDS_RANKINGS, OnFriendsTotalWinningsSignal);
    service.AddMessageHandler(LogicMessage::ONLINE_FRIENDS, OnFriendsOnlineSignal);
    service.AddMessageHandler(LogicMessage::ACHIEVEMENTS_GRANTED,
                              OnAchievementsGrantedMessageSignal);
    service.AddMessageHandler(LogicMessage::CHANGE_LANGUAGE, OnChangeLanguageMessageSignal);
    service.AddMessageHandler(LogicMessage::GET_PROGRESSIVE_BONUS, OnGetProgressiveBonusSignal);
    service.AddMessageHandler(LogicMessage::BONUS_WARMUP_GRANTED, OnWarmupBonusGrantedSignal);
    service.AddMessageHandler(LogicMessage::COLLECT_PROGRESSIVE_BONUS,
                              OnCollectProgressiveBonusSignal);
    service.AddMessageHandler(LogicMessage::GET_CRM_OFFERS, OnGetSpecialOfferSignal);
    // The aim choice is answered with a whole game state.
    service.AddMessageHandler(LogicMessage::SET_CHOOSE_AIM, OnLoadGamestate);
}

}  // namespace baize::session
