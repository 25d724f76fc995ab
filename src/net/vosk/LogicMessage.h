/*
 * Gathers the texts that name game messages and connection kinds, so senders and reply handlers
 * share one spelling. VoskService passes a message name on to its client unchanged, which makes
 * the text, not the constant's name, the part both ends of the connection must agree on. The
 * constants are plain character pointers: comparing two of them with == compares addresses, so
 * turn one side into a std::string first.
 */
#pragma once

namespace baize::net {

// Names of the game messages.
struct LogicMessage {
    static constexpr const char* SESSION_STARTED = "session_started";
    static constexpr const char* LOAD_CONFIG = "load_config";
    // The word order differs between constant and text here, so search a log for the text rather
    // than for the constant.
    static constexpr const char* LOAD_GAMESTATE = "game_state_load";
    static constexpr const char* SET_SOCIAL_INFO = "set_social_info";
    static constexpr const char* CHANGE_SETTINGS = "change_settings";
    static constexpr const char* FIND_GAME = "find_game";
    static constexpr const char* FIND_GAME_EXIT = "find_game_exit";
    static constexpr const char* BUY_ITEM = "buy_item";
    static constexpr const char* BUY_ITEM_ZT = "buy_item_zt";
    static constexpr const char* BUY_CUE = "buy_cue";
    // Carries the same text as BUY_CUE. Anything keyed by message name sees the two as one entry:
    // a handler registered for "buy_cue" under either constant answers to both.
    static constexpr const char* CUE_PURCHASED = "buy_cue";
    static constexpr const char* SELECT_CUE = "select_cue";
    // Gold travels as gift points and, in the next constant, game chips travel as coins; the texts
    // are what appear in the message log.
    static constexpr const char* GOLD_PURCHASED = "gift_points_purchased";
    static constexpr const char* GAMECHIPS_PURCHASED = "coins_purchased";
    static constexpr const char* SCRATCH_CARDS_PURCHASED = "scratch_cards_purchased";
    static constexpr const char* TRICKS_PURCHASED = "tricks_purchased";
    static constexpr const char* BUY_TABLE_ITEM = "buy_table_item";
    // The text speaks of an active table element, although the matching purchase above speaks of a
    // table item.
    static constexpr const char* SET_TABLE_ITEM = "set_active_table_element";
    static constexpr const char* GET_PLAYER_PROFILE = "get_player_profile";
    static constexpr const char* GAME_ENDED = "game_ended";
    static constexpr const char* GAME_CANCELED = "game_cancelled";
    static constexpr const char* RESULTS = "results";
    // Distinct from "results" above, so a handler registered for one of the two names does not
    // receive the other.
    static constexpr const char* GAMESTATE_GAME_RESULTS = "gs_game_results";
    static constexpr const char* USE_TRICK = "use_trick";
    static constexpr const char* GET_CURRENT_GAMES_INFO = "get_current_games_info";
    static constexpr const char* REMATCH = "rematch";
    static constexpr const char* ONLINE_FRIENDS = "online_friends";
    static constexpr const char* FRIENDS_AVAILABILITY_UPDATE = "friends_availability_updated";
    static constexpr const char* GET_RANKINGS = "get_rankings";
    // The friends ranking is requested by total winnings and does not follow the naming of
    // "get_rankings", so its text cannot be derived from that one.
    static constexpr const char* GET_FRIENDS_RANKINGS = "get_friends_total_winnings";
    static constexpr const char* SUBSCRIBE_TO_TOURNAMENT = "subscribe_to_tournament_req";
    static constexpr const char* INVITE_OPONENT = "invite_oponent";
    static constexpr const char* CANCEL_INVITE = "cancel_invite";
    static constexpr const char* ACCEPT_INVITE = "accept_invite";
    static constexpr const char* CHALLENGE = "challenge";
    static constexpr const char* REWARD_MOBILE_MIGRATION = "reward_mobile_migration";
    static constexpr const char* COLLECT_WARMUP_BONUS = "collect_warmup_bonus";
    static constexpr const char* COLLECT_COINS_BONUS = "collect_coins_bounus";
    static constexpr const char* GET_RETENTION_BONUS = "get_retention_bonus";
    // Retention and CRM offers are claimed on the wire, whereas the warmup, coins and progressive
    // bonuses are collected.
    static constexpr const char* COLLECT_RETENTION_BONUS = "claim_retention_bonus";
    static constexpr const char* ACHIEVEMENTS_GRANTED = "achievements_granted";
    static constexpr const char* BONUS_WARMUP_GRANTED = "bonus_warmup_granted";
    static constexpr const char* CHANGE_LANGUAGE = "change_language";
    static constexpr const char* GET_SCRATCH_CARD = "get_scratch_card";
    static constexpr const char* SCRATCH_CARD_CHARGED = "scratch_card_charged";
    static constexpr const char* AWARD_SCRATCH_CARD_PRIZE = "award_scratch_card_prize";
    static constexpr const char* GET_PROGRESSIVE_BONUS = "get_progressive_bonus";
    static constexpr const char* COLLECT_PROGRESSIVE_BONUS = "collect_progressive_bonus";
    static constexpr const char* GET_CRM_OFFERS = "get_crm_offers";
    static constexpr const char* CLAIM_CRM_OFFER = "claim_crm_offer";
    static constexpr const char* SET_CHOOSE_AIM = "set_choose_aim";
};

// VoskService uses these two words in its connect log lines only. Which kind of connection is
// opened depends on the Connect overload called, so changing a word here changes the log and not
// the connection.
struct VoskConnectionType {
    static constexpr const char* GAMESTATE = "gamestate";
    static constexpr const char* LOCATION = "location";
};

}  // namespace baize::net
