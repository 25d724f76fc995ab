/*
 * Fills the state machine with the moves the application allows, one row per source state. A
 * transition's target depends on the state it is fired from: GO_BACK leads to GAME_SELECT from the
 * tutorial but to GAME_MODE_SELECT from training. A transition absent from a row makes
 * CanChangeState false and ChangeState throw, so adding or removing an entry also changes what
 * AppStateFlow can do.
 */
#include "core/state/AppStateTable.h"

namespace baize::core {

void DeclareAppTransitions(AppFSM& fsm) {
    using S = AppStates;
    using T = AppTransitions;
    // Lets rows read as transition, then target, the reverse of the TransitionDefinition
    // constructor's order.
    const auto to = [](T transition, S state) {
        return AppFSM::CreateTransition(transition, state);
    };

    // LOGOUT leads back to LOGIN itself, so a logout here does not throw and still raises
    // StateChanged.
    fsm.AddTransitions(S::LOGIN, {to(T::GO_TO_LOBBY, S::GAME_SELECT),
                                  to(T::START_TUTORIAL, S::TUTORIAL), to(T::LOGOUT, S::LOGIN)});
    fsm.AddTransitions(S::GAME_SELECT,
                       {to(T::SELECT_GAME, S::GAME_MODE_SELECT), to(T::START_TUTORIAL, S::TUTORIAL),
                        to(T::PROCEED_TO_MATCHING_FRIENDS, S::MATCHING_FRIENDS),
                        to(T::CONNECT_TO_TABLE, S::CONNECTING_TO_TABLE), to(T::LOGOUT, S::LOGIN)});
    fsm.AddTransitions(
        S::GAME_MODE_SELECT,
        {to(T::GO_BACK, S::GAME_SELECT), to(T::START_TUTORIAL, S::TUTORIAL),
         to(T::BEGIN_TRAINING, S::TRAINING), to(T::SELECT_GAME_MODE, S::TABLE_SELECT),
         to(T::SELECT_CUP_MODE, S::CUP_TABLE_SELECT),
         to(T::PROCEED_TO_MATCHING_CUP, S::MATCHING_CUP_PLAYERS),
         to(T::PROCEED_TO_MATCHING_FRIENDS, S::MATCHING_FRIENDS), to(T::LOGOUT, S::LOGIN),
         to(T::CONNECT_TO_TABLE, S::CONNECTING_TO_TABLE)});
    // There is no CONNECT_TO_TABLE here, so ChangeStateWhenPossible waits with it; a GO_BACK to
    // GAME_MODE_SELECT, which has it, then sets it off.
    fsm.AddTransitions(
        S::TABLE_SELECT,
        {to(T::GO_BACK, S::GAME_MODE_SELECT), to(T::START_TUTORIAL, S::TUTORIAL),
         to(T::PROCEED_TO_MATCHING, S::MATCHING_PLAYERS),
         to(T::PROCEED_TO_MATCHING_FRIENDS, S::MATCHING_FRIENDS), to(T::LOGOUT, S::LOGIN)});
    // The machine does not remember where the tutorial was started, so GO_BACK ends in GAME_SELECT
    // even if it began in TABLE_SELECT.
    fsm.AddTransitions(S::TUTORIAL, {to(T::GO_BACK, S::GAME_SELECT), to(T::LOGOUT, S::LOGIN),
                                     to(T::PROCEED_TO_MATCHING, S::MATCHING_PLAYERS)});
    fsm.AddTransitions(S::TRAINING, {to(T::GO_BACK, S::GAME_MODE_SELECT),
                                     to(T::START_TUTORIAL, S::TUTORIAL), to(T::LOGOUT, S::LOGIN)});
    fsm.AddTransitions(S::CUP_TABLE_SELECT,
                       {to(T::PROCEED_TO_MATCHING_CUP, S::MATCHING_CUP_PLAYERS),
                        to(T::START_TUTORIAL, S::TUTORIAL), to(T::GO_BACK, S::GAME_MODE_SELECT),
                        to(T::LOGOUT, S::LOGIN)});
    fsm.AddTransitions(S::MATCHING_CUP_PLAYERS,
                       {to(T::GO_BACK, S::GAME_MODE_SELECT), to(T::GO_TO_LOBBY, S::GAME_SELECT),
                        to(T::CONNECT_TO_TABLE, S::CONNECTING_TO_TABLE), to(T::LOGOUT, S::LOGIN)});
    // GO_BACK skips the stake choice and goes to GAME_MODE_SELECT, although matching is entered
    // from TABLE_SELECT.
    fsm.AddTransitions(
        S::MATCHING_PLAYERS,
        {to(T::GO_BACK, S::GAME_MODE_SELECT), to(T::CONNECT_TO_TABLE, S::CONNECTING_TO_TABLE),
         to(T::GO_TO_LOBBY, S::GAME_SELECT), to(T::LOGOUT, S::LOGIN)});
    fsm.AddTransitions(
        S::CONNECTING_TO_TABLE,
        {to(T::BEGIN_PLAY, S::PLAYING_GAME), to(T::PROCEED_TO_MATCHING, S::MATCHING_PLAYERS),
         to(T::PROCEED_TO_MATCHING_CUP, S::MATCHING_CUP_PLAYERS),
         to(T::GO_TO_LOBBY, S::GAME_SELECT), to(T::LOGOUT, S::LOGIN)});
    fsm.AddTransitions(S::PLAYING_GAME,
                       {to(T::GO_BACK, S::GAME_SELECT), to(T::GO_TO_LOBBY, S::GAME_SELECT),
                        to(T::LOGOUT, S::LOGIN), to(T::END_PLAY, S::GAME_RESULTS)});
    // PLAY_AGAIN goes straight to PLAYING_GAME, without passing through CONNECTING_TO_TABLE.
    fsm.AddTransitions(
        S::GAME_RESULTS,
        {to(T::GO_BACK, S::GAME_MODE_SELECT), to(T::GO_TO_LOBBY, S::GAME_SELECT),
         to(T::PLAY_AGAIN, S::PLAYING_GAME), to(T::BACK_TO_CUP, S::MATCHING_CUP_PLAYERS),
         to(T::LOGOUT, S::LOGIN), to(T::SELECT_GAME_MODE, S::TABLE_SELECT)});
    // The only row without LOGOUT: firing it here throws, so go to the lobby first. GO_BACK is
    // missing too, so GoBackOrToLobby uses GO_TO_LOBBY.
    fsm.AddTransitions(S::MATCHING_FRIENDS, {to(T::GO_TO_LOBBY, S::GAME_SELECT),
                                             to(T::CONNECT_TO_TABLE, S::CONNECTING_TO_TABLE)});
}

}  // namespace baize::core
