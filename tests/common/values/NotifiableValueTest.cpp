/*
 * Checks when a value holder raises its two change events and what handlers read while they run.
 * SetValue compares the new value with the held one and raises both events only on a difference,
 * while SetForcedValue raises them regardless. The value is stored before the handlers run, and
 * the plain event comes ahead of the one that passes the holder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/values/NotifiableValue.h"

namespace baize::common {
namespace {

// Records both events of a holder, with the value each handler saw.
template <class T>
struct Recorder {
    // Both handlers capture this recorder and the holder by reference, so a recorder has to stay
    // where it was built while it is subscribed. A copy or move would leave the handlers writing
    // into the old object.
    explicit Recorder(NotifiableValue<T>& holder) {
        plain = holder.ValueChanged.Subscribe([&] {
            events.push_back("changed");
            seen.push_back(holder.Value());
        });
        param = holder.ParametrizedValueChanged.Subscribe([&](NotifiableValue<T>& h) {
            events.push_back(&h == &holder ? "param(self)" : "param(other)");
            seen.push_back(h.Value());
        });
    }
    std::vector<std::string> events;
    std::vector<T> seen;
    engine::Connection plain;
    engine::Connection param;
};

using Events = std::vector<std::string>;

TEST(NotifiableValueTest, ComparingSetRaisesOnlyOnARealChangeAndBothSeeTheNewValue) {
    NotifiableValue<int> holder(5);
    EXPECT_EQ(holder.Value(), 5);
    Recorder<int> rec(holder);
    holder.SetValue(5);
    EXPECT_TRUE(rec.events.empty());
    holder.SetValue(6);
    EXPECT_EQ(rec.events, (Events{"changed", "param(self)"}));
    // Each handler logs the value it reads, so storing the new value after either event would put
    // a 5 in this list.
    EXPECT_EQ(rec.seen, (std::vector<int>{6, 6}));
    const int asInt = holder;
    EXPECT_EQ(asInt, 6);
}

TEST(NotifiableValueTest, ForcedSetRaisesEvenWithoutAChange) {
    NotifiableValue<int> holder(6);
    Recorder<int> rec(holder);
    holder.SetForcedValue(6);
    EXPECT_EQ(rec.events, (Events{"changed", "param(self)"}));
    EXPECT_EQ(holder.ForcedValue(), 6);
}

TEST(NotifiableValueTest, HandlersRunInSubscriptionOrder) {
    NotifiableValue<bool> holder(false);
    std::vector<int> order;
    auto a = holder.ValueChanged.Subscribe([&] { order.push_back(1); });
    auto b = holder.ValueChanged.Subscribe([&] { order.push_back(2); });
    holder.SetValue(true);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(NotifiableValueTest, FloatingPointEquality) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double from;
        double to;
        bool raises;
    };
    // Plain == calls NaN different from itself and would raise on the row from NaN to NaN, where
    // silence is expected. A step into or out of NaN still counts as a change. 0.0 and -0.0 are
    // equal although their bits differ.
    for (const Case& c : {Case{0.0, -0.0, false}, Case{nan, nan, false}, Case{1.5, nan, true},
                          Case{nan, 1.5, true}, Case{1.5, 1.5, false}, Case{1.5, 2.5, true}}) {
        NotifiableValue<double> holder(c.from);
        int raised = 0;
        auto conn = holder.ValueChanged.Subscribe([&] { ++raised; });
        holder.SetValue(c.to);
        EXPECT_EQ(raised, c.raises ? 1 : 0) << c.from << " -> " << c.to;
    }
    NotifiableValue<float> starts(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(starts.Value())) << "a NaN start differs from the default 0";
}

TEST(NotifiableValueTest, OptionalAndAbsentTextEquality) {
    NotifiableValue<std::optional<int>> reward(std::nullopt);
    int raised = 0;
    auto conn = reward.ValueChanged.Subscribe([&] { ++raised; });
    reward.SetValue(std::nullopt);
    EXPECT_EQ(raised, 0);
    // The contained 0 is also what a default int holds, so the comparison has to look at presence
    // as well as at the value.
    reward.SetValue(0);
    EXPECT_EQ(raised, 1) << "absent and present differ";
    reward.SetValue(0);
    EXPECT_EQ(raised, 1);

    NotifiableValue<std::optional<std::string>> nick(std::nullopt);
    Recorder<std::optional<std::string>> rec(nick);
    nick.SetValue(std::string());
    EXPECT_EQ(rec.events, (Events{"changed", "param(self)"})) << "absent and empty text differ";
    nick.SetValue(std::string());
    EXPECT_EQ(rec.events.size(), 2u);
}

TEST(NotifiableValueTest, ReferencesCompareByIdentity) {
    struct Texture {
        int id = 1;
        // Compares by content, so first and lookalike are equal as objects. A holder that compared
        // the pointed-to textures would miss the swap below; comparing the pointers raises once
        // for it.
        bool operator==(const Texture&) const = default;
    };
    auto first = std::make_shared<Texture>();
    auto lookalike = std::make_shared<Texture>();
    NotifiableValue<std::shared_ptr<Texture>> holder(first);
    int raised = 0;
    auto conn = holder.ValueChanged.Subscribe([&] { ++raised; });
    holder.SetValue(first);
    EXPECT_EQ(raised, 0);
    holder.SetValue(lookalike);
    EXPECT_EQ(raised, 1);
    holder.SetValue(nullptr);
    // Null over null is no change, so the two calls together take the count from 1 to 2.
    holder.SetValue(nullptr);
    EXPECT_EQ(raised, 2);
}

TEST(NotifiableValueTest, EnumerationsAndTexts) {
    enum class LoginTypes { None, Guest, Facebook };
    NotifiableValue<LoginTypes> type(LoginTypes::None);
    NotifiableValue<std::string> text("a");
    int raised = 0;
    auto c1 = type.ValueChanged.Subscribe([&] { ++raised; });
    auto c2 = text.ValueChanged.Subscribe([&] { ++raised; });
    type.SetValue(LoginTypes::None);
    text.SetValue("a");
    EXPECT_EQ(raised, 0);
    type.SetValue(LoginTypes::Guest);
    text.SetValue("A");
    EXPECT_EQ(raised, 2);
}

TEST(NotifiableValueTest, HandlerThatSetsTheValueAgainSeesItsOwnChange) {
    NotifiableValue<long> gamechips(0);
    std::vector<long> seen;
    auto conn = gamechips.ParametrizedValueChanged.Subscribe([&](NotifiableValue<long>& h) {
        seen.push_back(h.Value());
        if (h.Value() < 0) {
            // This call runs inside the event raised by SetValue(-5) and enters the handler a
            // second time before that outer call returns. The handler logs -5, then 0; since 0 is
            // not below zero, it sets nothing more and the nesting ends there.
            h.SetValue(0);  // clamp
        }
    });
    gamechips.SetValue(-5);
    EXPECT_EQ(gamechips.Value(), 0);
    EXPECT_EQ(seen, (std::vector<long>{-5, 0}));
}

}  // namespace
}  // namespace baize::common
