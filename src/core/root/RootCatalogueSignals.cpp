/*
 * Registers the signals that contexts have in common as cross-context singletons, so a sender and
 * a listener that inject the same signal type meet on one object. The type is the key, which is
 * why the code consists of lists of types and no names or ids. BindRootSignals calls it once the
 * models, services and connection are bound; the extensions of the Signals step run next, and
 * MapCommands follows. Registration creates no signal: the instance comes into being when a signal
 * is first injected, so the order inside a list does not decide when one is built.
 */
#include "core/root/RootContext.h"

#include "core/models/InventorySignals.h"
#include "core/signals/AppSignals.h"
#include "inject/Injector.h"
#include "net/vosk/VoskSignals.h"

namespace baize::core {

namespace {

// The fold over the comma operator turns the type list into one BindSingleton call per type, run
// from left to right; BindShared with two types makes two calls and an empty list makes none.
// Unlike RootContext::ResetBinding, it does not look for an existing binding first, so keep each
// signal in one list only.
template <class... S>
void BindShared(inject::Injector& injector) {
    (injector.BindSingleton<S>(inject::Scope::CrossContext), ...);
}

}  // namespace

// The shared signals of the catalogue, in its order; the root-only ones are left to the
// command map, which creates them as instances of this context.
void RootContext::BindCatalogueSignals() {
    // A signal that crosses from one context to another needs its type in one of these lists; it
    // must also be declared by an included header, since the template takes the type itself.
    // Traced for RootStartSignal, near the end of the list: it is bound here, MapCommands then
    // ties RootStartCommand to it, and RootContext::Start gets the same single instance and
    // dispatches it, which runs the command. Were it bound for the first time after the command
    // mapping, the two sides would no longer be certain to share one object.
    BindShared<
        OnLoadConfigMessageSignal, OnLoadGamestateMessageSignal, OnFindGameMessageSignal,
        OnGameCanceledMessageSignal, OnBuyCueMessageSignal, OnSelectCueMessageSignal,
        OnGoldPurchasedMessageSignal, OnGamechipsPurchasedMessageSignal, OnGameEndedSignal,
        OnTrickUsed, OnGamestateGameResultsSignal, OnSetSocialInfoMessageSignal,
        OnOnlineFriendsSignal, OnFriendsTotalWinnigsSignal, OnLoadGamesInfoMessageSignal,
        OnInviteOponentMessageSignal, OnSubscribeToTournamentSignal, OnGetRankingsSignal,
        OnCancelInviteMessageSignal, OnAcceptInviteMessageSignal, OnChallengeMessageSignal,
        BonusCoinsClaimResponseSignal, RewardMobileMigrationSignal, WarmupBonusCollectedSignal,
        GetRetentionBonusSignal, OnAchievementsGrantedMessageSignal, OnChangeLanguageMessageSignal,
        OnWarmupBonusGrantedSignal, OnGetScratchSignal, OnScratchcardAwardedResponseSignal,
        OnScratchcardChargedResponseSignal, OnGetProgressiveBonusSignal,
        OnCollectProgressiveBonusSignal, OnGetSpecialOfferSignal, GameConfigResultSignal,
        GameStateResultSignal, GamesInfoResultSignal, ParsePlayerInfoSignal,
        ParsePlayerProfileSignal, ParseSocialFriendsSignal, PlayerInfoUpdatedSignal,
        GamechipsCountChangedSignal, GoldCountChangedSignal, PowerUpsCountChangedSignal,
        ScratchCardsCountChangedSignal, FeaturesParsedSignal, ChangeLanguageSignal,
        FinishedParsingTotalWinningsSignal, FindGameSuccessSignal, FindGameSearchingSignal,
        FindGameFailSignal, CouldntCreateTableSignal, TryReconnectToTableSignal,
        ReconnectingToTableSignal, FailReconnectingToTableSignal, ShowReconnectWindowSignal,
        net::VoskConnectedSignal, net::VoskDisonnectedSignal, net::VoskReconnectionBeginSignal,
        net::VoskReconnectionSuccessSignal, net::VoskReconnectionTimeoutSignal,
        PlayerServiceConnectionIssueSignal, TableConnectionIssueSignal, CupConnectionIssueSignal,
        ShowLostConnectionWindowSignal, ShowWaitingWindowSignal, ShowMaintenanceSignal,
        LogoutRequestedSignal, LoggedOutFromVoskSignal, DeleteAccountRequestedSignal,
        SucceedConvertGuestSignal, FailConvertGuestSignal, ShowConvertGuestWindowSignal,
        ShowConversionAwardWindowSignal, CollectConversionAwardBonusSignal, ShowShopSignal,
        ShopClosedSignal, ShopStateChangedSignal, CloseShopSignal, ShopActivatedSignal,
        ShopItemsParsedSignal, ConfirmBuyInGameItemSignal, PerformInGamePurchaseSignal,
        StartPaymentSignal, ScratchCardsPurchasedSignal, TricksPurchasedSignal,
        NoGamechipsWarningSignal, NoGoldWarningSignal, NotHaveEnoughtGCSignal,
        CueItemSelectedSignal, ActivateCueSignal, CuePurchaseAttemptSignal,
        SelectedCueUpdatedSignal, BoughtCueUpdatedSignal, ZentrigUpdateCurrencySignal,
        GetSpecialOfferSignal, ShowSpecialOfferWindowSignal, PrepareGoToSpecialOfferSignal,
        PrepareBuyItemSpecialOfferSignal, PrepareAddItemSpecialOfferSignal,
        PrepareOpenUrlSpecialOfferSignal, PrepareDisplayMessageSpecialOfferSignal,
        PrepareShowAdsSpecialOfferSignal, ClaimBonusCoinsClickedSignal, GamechipsBonusClaimedSignal,
        GamechipsBonusAnimationSignal, GoldBonusAnimationSignal, ShowWarmupBonusSignal,
        CollectWarmupBonusSignal, CollectProgressiveBonusSignal, LoadDailyBonusSignal,
        ScheduleDailyBonusCheckSignal, DailyBonusReadySignal, ShowDailyBonusTicketScreenSignal,
        ShowDailyBonusSuitcaseScreenSignal, ProgressiveBonusCollectedSignal, SuitcaseClickedSignal,
        DailyBonusZoomAnimationFinishedSignal, BeginCollectDailyBonusSignal,
        PlayNormalDailyBonusRewardSignal, HideDailyBonusTicketsSignal, ShowScratchcardsWindowSignal,
        ScratchcardShownSignal, BegunScratchingScratchcardSignal, ScratchcardScratchedSignal,
        ScratchcardAwardedSignal, ScratchcardChargedConfirmationSignal, AutoscratchSignal,
        NextScratchSignal, GetRankingsSignal, RankingsReadySignal, ShowGlobalRankingsSignal,
        ShowRankingTypeSignal, RankingShownSignal, ShowFriendsRankingsSignal,
        FriendsRankingsPreparedSignal, SettingsButtonClickedSignal, CloseSettingsSignal,
        HideSettingsSignal, OpenSettingsWindowSignal, OpenFeedbackWindowSignal,
        SendFeedbackEmailSignal, FeedbackWindowOpenedSignal, FeedbackWindowClosedSignal,
        OpenRateAppWindowSignal, OpenTosSignal, OpenPrivacyPolicySignal, CloseAllWindowsSignal,
        BackButtonPressedSignal, AndroidBackButtonClickedSignal, LobbyBackButtonActionSignal,
        ShopBackButtonActionSignal, SetBackButtonStateSignal, IndicateBackButtonSignal,
        ShowConcedeWindowSignal, ConcedeConfirmedSignal, DisableTableInputSignal,
        EnableTableInputSignal, DisableMultitouchSignal, EnableMultitouchSignal,
        ProfileContentChange, PlayButtonClickSoundSignal, UpdateTopBarStateSignal,
        UpdateBackButtonStateSignal, UpdateAvatarStateSignal, UpdateLevelStateSignal,
        UpdateShopCountersStateSignal, ChooseAimShootSignal, RootStartSignal, LoadingStartedSignal,
        LoadingFinishedSignal, HidePreloaderImageSignal, ChangeStateSignal,
        FirstTimeLobbySeenSignal, AppInFocusSignal, AppOutOfFocusSignal,
        AppOpenedFromNotificationSignal>(GetInjector());
    // Each payload makes NewNotificationSignal a separate type with a binding of its own. This
    // line covers invitations from an opponent only; a notification with another payload needs its
    // own entry before contexts can share it.
    BindShared<NewNotificationSignal<shell::InviteFromOponentNotification>>(GetInjector());
    // Bound by a call of its own, with the same scope and effect as one more name in the list
    // above.
    BindShared<StartSessionSignal>(GetInjector());
    // Shared signals of the lobby, the table and the profile that the game-state parsers raise.
    BindShared<ReconnectToTournamentSignal, ParseGamestateGameResultsSignal,
               LoadedPlayerProfileSignal>(GetInjector());
}

}  // namespace baize::core
