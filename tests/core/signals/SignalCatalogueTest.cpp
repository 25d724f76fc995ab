/*
 * Checks the core signal types: their payload lists at compile time, and at run time which of them
 * are root-only, how one instance is shared between contexts, and how value objects travel and are
 * built. A wrong payload stops the build before a test can run. The tests share no fixture and
 * keep no state between them, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>

#include "core/signals/AppSignals.h"
#include "inject/Injector.h"

namespace baize::core {
namespace {

// Compares the whole tuple, so the number, order and exact types of the payload must match. With
// no Args it demands the empty tuple, as for RootStartSignal. No conversion helps:
// shared_ptr<const net::JSON> and shared_ptr<net::JSON> count as different payloads.
template <class S, class... Args>
constexpr bool kPayloadIs = std::is_same_v<inject::SignalPayload<S>, std::tuple<Args...>>;

static_assert(kPayloadIs<RootStartSignal>);
static_assert(kPayloadIs<OnLoadConfigMessageSignal, std::string>);
static_assert(kPayloadIs<DisplayChatMessage, std::int32_t, std::string>);
static_assert(kPayloadIs<ShowReconnectWindowSignal, std::string, std::function<void()>>);
static_assert(kPayloadIs<ConfirmBuyInGameItemSignal, std::string, shop::PurchasePlaces>);
static_assert(kPayloadIs<TryReconnectToTableSignal, std::shared_ptr<ReconnectToTableVO>>);
static_assert(
    kPayloadIs<ShowMaintenanceSignal, std::shared_ptr<const net::JSON>, std::function<void()>>);
static_assert(kPayloadIs<UpdateTopBarStateSignal, bool>);

// Written with EXPECT, so one run reports every wrongly classed signal instead of stopping at the
// first.
TEST(SignalCatalogueTest, ExactlyTheEightRootCommandSignalsAreRootOnly) {
    EXPECT_TRUE(IsRootOnlySignal<MapRootSoundSignal>);
    EXPECT_TRUE(IsRootOnlySignal<GoldPurchasedSignal>);
    EXPECT_TRUE(IsRootOnlySignal<GamechipsPurchasedSignal>);
    EXPECT_TRUE(IsRootOnlySignal<OnBuyItemMessageSignal>);
    EXPECT_TRUE(IsRootOnlySignal<OnBuyTableItemMessageSignal>);
    EXPECT_TRUE(IsRootOnlySignal<OnScratchCardsPurchasedMessageSignal>);
    EXPECT_TRUE(IsRootOnlySignal<OnTricksPurchasedMessageSignal>);
    EXPECT_TRUE(IsRootOnlySignal<OnGetPlayerProfileSignal>);
    // Same payloads, but shared.
    EXPECT_FALSE(IsRootOnlySignal<OnGoldPurchasedMessageSignal>);
    EXPECT_FALSE(IsRootOnlySignal<OnGamechipsPurchasedMessageSignal>);
    EXPECT_FALSE(IsRootOnlySignal<ScratchCardsPurchasedSignal>);
    // Not root-only, despite its name.
    EXPECT_FALSE(IsRootOnlySignal<RootStartSignal>);
    EXPECT_FALSE(IsRootOnlySignal<DisplayChatMessage>);
}

TEST(SignalCatalogueTest, SharedSignalIsOneInstanceAcrossContexts) {
    auto root = inject::Injector::CreateRoot();
    // The binding is made on the root alone. The CrossContext scope is what lets the child, which
    // binds nothing itself, resolve the same object.
    root->BindSingleton<LoadingFinishedSignal>(inject::Scope::CrossContext);
    auto child = inject::Injector::CreateChild(*root);
    // The child asks first, so the instance it causes to be made must also be the one the root
    // finds.
    auto inChild = child->Get<LoadingFinishedSignal>();
    auto inRoot = root->Get<LoadingFinishedSignal>();
    ASSERT_EQ(inChild, inRoot);

    int childHeard = 0;
    int rootHeard = 0;
    auto a = inChild->AddListener([&] { ++childHeard; });
    auto b = inRoot->AddListener([&] { ++rootHeard; });
    // One dispatch through each pointer reaches both listeners, so each count is 1 + 1 = 2. With
    // two separate instances each would stay at 1.
    inRoot->Dispatch();
    inChild->Dispatch();
    EXPECT_EQ(childHeard, 2);
    EXPECT_EQ(rootHeard, 2);
}

// Payload types that later folders define are only declared here; binding and resolving the
// signals must not need them complete.
TEST(SignalCatalogueTest, SignalsWithPayloadsOfLaterFoldersCanBeBound) {
    auto root = inject::Injector::CreateRoot();
    root->BindSingleton<PerformInGamePurchaseSignal>(inject::Scope::CrossContext);
    root->BindSingleton<FindGameSuccessSignal>(inject::Scope::CrossContext);
    // Each notification type gives the template a distinct signal type, which therefore needs a
    // binding of its own.
    root->BindSingleton<NewNotificationSignal<shell::InviteFromOponentNotification>>(
        inject::Scope::CrossContext);
    int heard = 0;
    // The listener only tests the pointer, which works on a declared-only type. It adds 1 for null
    // and 10 for an object, so the expected 1 means one call with null; no call would leave 0.
    auto c = root->Get<FindGameSuccessSignal>()->AddListener(
        [&](std::shared_ptr<lobby::FindGameSuccessData> data) { heard += data ? 10 : 1; });
    root->Get<FindGameSuccessSignal>()->Dispatch(nullptr);
    EXPECT_EQ(heard, 1);
    EXPECT_NE(root->Get<NewNotificationSignal<shell::InviteFromOponentNotification>>(), nullptr);
}

TEST(SignalCatalogueTest, ValueObjectReachesEveryListenerAsTheSameObject) {
    SetBackButtonStateSignal signal;
    auto sent = std::make_shared<ButtonStateVO>();
    sent->interactable = true;
    const ButtonStateVO* first = nullptr;
    const ButtonStateVO* second = nullptr;
    // Each listener gets a shared_ptr by value, but copying the pointer does not copy the object
    // behind it.
    auto a = signal.AddListener([&](std::shared_ptr<ButtonStateVO> vo) {
        first = vo.get();
        vo->interactable = false;  // a listener's change is seen by the next one
    });
    auto b = signal.AddListener([&](std::shared_ptr<ButtonStateVO> vo) { second = vo.get(); });
    signal.Dispatch(sent);
    // Addresses are compared, so a clone made on the way would fail even with equal fields.
    EXPECT_EQ(first, sent.get());
    EXPECT_EQ(second, sent.get());
    EXPECT_FALSE(sent->interactable);
}

TEST(SignalCatalogueTest, ValueObjectsKeepTheirFieldsInConstructorOrder) {
    ReconnectToTableVO vo("loc-7", 42, GameTypes::Snooker, 3, MatchTypes::Challenge);
    EXPECT_EQ(vo.locationId, "loc-7");
    EXPECT_EQ(vo.opponentId, 42);
    EXPECT_EQ(vo.gameType, GameTypes::Snooker);
    EXPECT_EQ(vo.tableID, 3);
    // Pins the numeric value of MatchTypes::Challenge along with the field.
    EXPECT_EQ(static_cast<int>(vo.matchType), 2);
    BonusAnimationSignalVO bonus({1.5f, -2.0f}, 12, 0.8f, true, 0);
    EXPECT_FLOAT_EQ(bonus.collectButtonPosition.x, 1.5f);
    EXPECT_EQ(bonus.bonusItemsCount, 12);
    EXPECT_TRUE(bonus.fakeCounterAnimation);
    // 5,000,000,000 is above 4,294,967,295, the largest unsigned 32-bit value, so both the
    // constructor parameter and the field must be wider than 32 bits.
    ScratchcardAwardedSignalVO award(4, 5'000'000'000LL);
    EXPECT_EQ(award.quantity, 5'000'000'000LL);
}

}  // namespace
}  // namespace baize::core
