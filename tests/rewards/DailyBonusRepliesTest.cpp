/*
 * Sends raw reply texts and configuration documents through the signals of a fixture root, then
 * checks what reached the daily bonus model, which signals fired and what was logged. The bound
 * commands run during the dispatch, so a test can read the model right after it. Listeners and log
 * captures have to exist before the dispatch they observe. The table-driven tests build a new root
 * for each row, so one row's model state cannot reach the next; the local clock is set on the
 * class itself and has to be put back by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DailyBonusRoot.h"
#include "support/LogCapture.h"

namespace baize::rewards {
namespace {

using fixture::DailyBonusRoot;
using fixture::Week;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Json = nlohmann::ordered_json;

// The week's days as "type:group=quantity item,..." strings, to compare whole ladders.
std::vector<std::string> Ladder(const core::DailyBonusModel& model) {
    std::vector<std::string> days;
    for (const auto& day : model.DailyBonusDays) {
        std::string text = std::to_string(static_cast<int>(day->Type())) + ":";
        // The text follows the order in which Rewards() yields its groups, not the order of the
        // reply. The fixture's second day lists "random" before "guaranteed", yet it must come out
        // as "1:0=100 1,1=1 0,80 1,", with group 0 first.
        for (const auto& [group, rewards] : day->Rewards()) {
            text += std::to_string(static_cast<int>(group)) + "=";
            for (const auto& reward : rewards) {
                // Quantity comes before item, so 50 coins read "50 1,". The comma after each
                // reward also separates it from the next group's number.
                text += std::to_string(reward->Quantity()) + " " +
                        std::to_string(static_cast<int>(reward->Item())) + ",";
            }
        }
        days.push_back(text);
    }
    return days;
}

// Counts the dispatches of the two signals. The listeners capture this, so the object must stay
// where it was built while they are connected. The counters are declared before the connections
// and are therefore initialised before a listener is added.
struct Signals {
    explicit Signals(DailyBonusRoot& root)
        : schedule(root.Get<core::ScheduleDailyBonusCheckSignal>()->AddListener(
              [this] { ++scheduled; })),
          ready(root.Get<core::DailyBonusReadySignal>()->AddListener([this] { ++readies; })) {}
    int scheduled = 0;
    int readies = 0;
    engine::Connection schedule;
    engine::Connection ready;
};

TEST(DailyBonusReply, AWeekWithABonusToCollectIsReadyWithoutARecheck) {
    DailyBonusRoot root;
    Signals signals(root);
    // Week(false) carries no "error" key, and that absence is what sets HasBonusToCollect.
    root.Reply(Week(false).dump());
    const auto& model = root.Model();
    EXPECT_TRUE(model.HasBonusToCollect);
    EXPECT_TRUE(model.HasDataToShow);
    EXPECT_EQ(model.ActiveDay, 1);
    EXPECT_EQ(model.ActiveWeek, 3);
    EXPECT_EQ(model.LastProgressiveBonusAwardedTimestamp, 1700000000);
    // NORMAL 0, SPECIAL 1, MEGA 2; GUARANTEED 0, RANDOM 1; SCRATCHES 0, COINS 1.
    EXPECT_THAT(Ladder(model), ElementsAre("0:0=50 1,", "1:0=100 1,1=1 0,80 1,", "2:0=3 0,"));
    // ActiveDay is an index from zero: 1 picks the second day of the ladder, the special one.
    EXPECT_EQ(model.TodayReward()->Type(), DailyBonusDayType::SPECIAL);
    // The scheduling signal goes out for a waiting bonus too. What differs is its effect: no tween
    // is left in the model, as the last check shows.
    EXPECT_EQ(signals.scheduled, 1);
    EXPECT_EQ(signals.readies, 1);
    EXPECT_FALSE(model.ScheduledDailyBonusCheckTween) << "nothing is scheduled while a bonus waits";
}

TEST(DailyBonusReply, EdgeCases) {
    // The replies go to one root in order, and check runs once after the last. The logged text is
    // compared without the command's name, which the loop puts in front; null means that the log
    // is not looked at.
    struct Case {
        const char* what;
        std::vector<std::string> replies;
        std::function<void(const core::DailyBonusModel&, const Signals&)> check;
        const char* logged = nullptr;
    };
    // Starts from the reply with "error", so HasBonusToCollect comes out false unless a case
    // removes that key as well.
    auto without = [](const char* key) {
        Json reply = Week(true);
        reply.erase(key);
        return reply.dump();
    };
    auto changed = [](const std::function<void(Json&)>& change) {
        Json reply = Week(true);
        change(reply);
        return reply.dump();
    };
    // A valid week that differs from the fixture's: one mega day without rewards ("2:"), day 0,
    // week 9. Sent first, it lets a case tell values that were kept from values that were
    // overwritten. The day must be 0, since a one-day week has no other.
    const std::string first = changed([](Json& r) {
        // The outermost braces make the list, the next pair the day's object, and the innermost
        // ones its key and value pairs.
        r["progressive_bonus"] = {{{"bonus_type", "mega"}, {"rewards", Json::object()}}};
        r["active_day"] = 0;
        r["active_week"] = 9;
    });
    const Case cases[] = {
        {"an error with the week",
         {Week(true).dump()},
         [](const auto& m, const auto& s) {
             EXPECT_FALSE(m.HasBonusToCollect);
             EXPECT_TRUE(m.HasDataToShow);
             EXPECT_EQ(m.DailyBonusDays.size(), 3u);
             EXPECT_EQ(s.scheduled, 1);
             EXPECT_EQ(s.readies, 0);
             // Two questions: whether the model holds a tween at all, and whether the handle it
             // holds tests true.
             EXPECT_TRUE(m.ScheduledDailyBonusCheckTween && *m.ScheduledDailyBonusCheckTween);
         }},
        {"two replies of one week",
         {Week(true).dump(), changed([](Json& r) { r["progressive_bonus"].erase(2); })},
         [](const auto& m, const auto& s) {
             // The second reply replaces the days instead of appending to them: three days, then
             // two, leave two and not five. Day 1 is still inside the shorter week.
             EXPECT_THAT(Ladder(m), ElementsAre("0:0=50 1,", "1:0=100 1,1=1 0,80 1,"));
             EXPECT_EQ(s.scheduled, 2);
         }},
        {"no active_day after a week",
         {first, without("active_day")},
         [](const auto& m, const auto& s) {
             // The first reply had set this to true, so a reply that fails halfway also takes the
             // screen's data flag back.
             EXPECT_FALSE(m.HasDataToShow);
             EXPECT_FALSE(m.HasBonusToCollect);
             EXPECT_THAT(Ladder(m), ElementsAre("2:")) << "the days stay";
             EXPECT_EQ(m.ActiveWeek, 9);
             EXPECT_EQ(s.scheduled, 1) << "only for the first";
         }},
        {"no active_week",
         {without("active_week")},
         [](const auto& m, const auto& s) {
             EXPECT_FALSE(m.HasDataToShow);
             // The reply does carry "active_day": 1, but without "active_week" the day is not
             // written either.
             EXPECT_EQ(m.ActiveDay, 0);
             EXPECT_EQ(s.scheduled, 0);
         }},
        {"no week and no error",
         {changed([](Json& r) {
             r.erase("progressive_bonus");
             r.erase("error");
         })},
         [](const auto& m, const auto& s) {
             // With "error" gone the reply counts as offering a bonus, even though it has no week.
             // The flag is thus settled independently of whether the week can be read.
             EXPECT_TRUE(m.HasBonusToCollect) << "the error key is still read";
             EXPECT_FALSE(m.HasDataToShow);
             // The ready signal needs more than a bonus to collect; without a week it stays
             // silent.
             EXPECT_EQ(s.readies, 0);
         }},
        {"the timestamp kept when absent",
         {Week(true).dump(),
          changed([](Json& r) { r.erase("last_progressive_bonus_awarded_timestamp"); })},
         [](const auto& m, const auto&) {
             EXPECT_EQ(m.LastProgressiveBonusAwardedTimestamp, 1700000000);
         }},
        {"unknown wire strings",
         {changed([](Json& r) {
             // Matching is by exact case. "Special" falls back to NORMAL, the group "bonus" to
             // RANDOM, and "gold" and "Coins" to SCRATCHES. The quantity 7.9 becomes 7, and -2 is
             // kept as it is, which gives "0:0=-2 0,1=7 0,".
             r["progressive_bonus"] = {
                 {{"bonus_type", "Special"},
                  {"rewards",
                   {{"bonus", {{{"quantity", 7.9}, {"item", "gold"}}}},
                    {"guaranteed", {{{"quantity", -2}, {"item", "Coins"}}}}}}}};
             // The week has shrunk to one day, so the fixture's day 1 would be out of range.
             r["active_day"] = 0;
         })},
         [](const auto& m, const auto&) {
             EXPECT_THAT(Ladder(m), ElementsAre("0:0=-2 0,1=7 0,"))
                 << "NORMAL, RANDOM and SCRATCHES; quantities cut to whole numbers";
         }},
        {"two keys of one group add up",
         {changed([](Json& r) {
             // "lucky" is an unknown group and counts as random, like the key before it. The two
             // lists are joined in reply order, giving "1 1,2 1,"; the quantities are not summed
             // to 3.
             r["progressive_bonus"] = {{{"bonus_type", "normal"},
                                        {"rewards",
                                         {{"random", {{{"quantity", 1}, {"item", "coins"}}}},
                                          {"lucky", {{{"quantity", 2}, {"item", "coins"}}}}}}}};
             r["active_day"] = 0;
         })},
         [](const auto& m, const auto&) { EXPECT_THAT(Ladder(m), ElementsAre("0:1=1 1,2 1,")); }},
        {"a day without rewards",
         {first, changed([](Json& r) { r["progressive_bonus"][1].erase("rewards"); })},
         [](const auto& m, const auto& s) {
             EXPECT_FALSE(m.HasDataToShow);
             // The broken day is the second one, and the sound day before it is not written
             // either. The week is taken whole or not at all.
             EXPECT_THAT(Ladder(m), ElementsAre("2:")) << "nothing of it is written";
             EXPECT_EQ(m.ActiveWeek, 9);
             EXPECT_EQ(s.scheduled, 1);
         },
         "\"progressive_bonus[1].rewards\" is missing"},
        {"a reward without item",
         {changed(
             [](Json& r) { r["progressive_bonus"][2]["rewards"]["guaranteed"][0].erase("item"); })},
         [](const auto& m, const auto& s) {
             EXPECT_FALSE(m.HasDataToShow);
             // Here the fault sits in the last day, and the model still holds none of the two good
             // days before it.
             EXPECT_THAT(m.DailyBonusDays, IsEmpty());
             EXPECT_EQ(s.scheduled, 0);
         },
         "\"progressive_bonus[2].rewards.guaranteed[0].item\" is missing"},
        {"a quantity given as text",
         {changed([](Json& r) {
             // Text that looks like a number is refused, not converted.
             r["progressive_bonus"][0]["rewards"]["guaranteed"][0]["quantity"] = "50";
         })},
         [](const auto& m, const auto&) { EXPECT_FALSE(m.HasDataToShow); },
         "\"progressive_bonus[0].rewards.guaranteed[0].quantity\" is not a number"},
        {"a week that is no list",
         {changed([](Json& r) { r["progressive_bonus"] = Json::object(); })},
         [](const auto& m, const auto&) { EXPECT_FALSE(m.HasDataToShow); },
         "\"progressive_bonus\" is not an array"},
        {"today before the week",
         {first, changed([](Json& r) { r["active_day"] = -1; })},
         [](const auto& m, const auto& s) {
             EXPECT_FALSE(m.HasDataToShow);
             EXPECT_EQ(s.scheduled, 1);
             // The first reply left day 0 of a one-day week, which would be a valid index. The
             // throw shows that the model no longer holds that pair after the refused reply.
             EXPECT_THROW(m.TodayReward(), std::out_of_range);
         },
         "active day -1 is not a day of the 3-day week"},
        {"today after the week",
         {changed([](Json& r) { r["active_day"] = 3; })},
         [](const auto& m, const auto& s) {
             EXPECT_FALSE(m.HasDataToShow);
             EXPECT_EQ(s.scheduled, 0);
         },
         "active day 3 is not a day of the 3-day week"},
        {"an empty week",
         {changed([](Json& r) { r["progressive_bonus"] = Json::array(); })},
         [](const auto& m, const auto&) { EXPECT_FALSE(m.HasDataToShow); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DailyBonusRoot root;
        // Connected before the first reply, so that the counts cover all replies of the case.
        Signals signals(root);
        testing::LogCapture capture;
        for (const auto& reply : c.replies) {
            root.Reply(reply);
        }
        c.check(root.Model(), signals);
        if (c.logged) {
            EXPECT_TRUE(capture.Contains(std::string("OnGetProgressiveBonusCommand: ") + c.logged))
                << capture.Text();
        }
    }
}

TEST(DailyBonusReply, AReplyThatIsNoObjectChangesNothing) {
    // Some of these do not parse at all, such as the cut-off object and the one with a trailing
    // comma. Others are valid JSON of another kind, such as [] and 7. Both sorts must end in the
    // same log line.
    for (const char* text : {"", "[]", "null", "not_ready", "{\"error\":", "{\"error\":1,}", "7"}) {
        SCOPED_TRACE(text);
        DailyBonusRoot root;
        Signals signals(root);
        // A good week first, so that there is something to lose; it also accounts for the one
        // scheduling counted below.
        root.Reply(Week(true).dump());
        // A reply without "error" would turn this to true, so starting from false exposes a broken
        // text that is taken for such a reply.
        root.Model().HasBonusToCollect = false;
        testing::LogCapture capture;
        root.Reply(text);
        EXPECT_FALSE(root.Model().HasBonusToCollect) << "never read as a reply without error";
        EXPECT_TRUE(root.Model().HasDataToShow);
        EXPECT_EQ(signals.scheduled, 1);
        EXPECT_TRUE(
            capture.Contains("OnGetProgressiveBonusCommand: the reply is not a JSON object"));
    }
}

TEST(DailyBonusCollect, OnlyAnExactOkAnnouncesTheRewards) {
    // The clock set on the next line has to return this same number, since its lambda captures
    // nothing.
    const std::int64_t stamped = 1800000000;
    core::ServerTimeModel::SetLocalClock([] { return std::int64_t{1800000000}; });
    // The expected rewards are written "item:quantity", the reverse of Ladder, so 50 coins are
    // "1:50".
    struct Case {
        const char* reply;
        bool announced;
        std::vector<std::string> rewards;
    };
    // An empty award list still counts as an announcement, while a missing list does not. One
    // reward without its quantity suppresses the whole announcement.
    const Case cases[] = {
        {R"({"status":"OK","awarded_bonuses":[{"item":"coins","quantity":50},)"
         R"({"item":"scratch_cards","quantity":2}]})",
         true,
         {"1:50", "0:2"}},
        {R"({"status":"OK","awarded_bonuses":[]})", true, {}},
        {R"({"status":"ok","awarded_bonuses":[{"item":"coins","quantity":50}]})", false, {}},
        {R"({"status":"Ok","awarded_bonuses":[]})", false, {}},
        {R"({"status":"FAIL"})", false, {}},
        {R"({"awarded_bonuses":[]})", false, {}},
        {R"({"status":"OK"})", false, {}},
        {R"({"status":"OK","awarded_bonuses":[{"item":"coins"}]})", false, {}},
        {"OK", false, {}},
        {R"({"status":"OK","awarded_bonuses":[{"item":"coins","quantity":5)", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        DailyBonusRoot root;
        auto& model = root.Model();
        model.HasBonusToCollect = true;
        // A value the clock never returns, so both a stamp and the lack of one can be seen
        // afterwards.
        model.LocalLastProgressiveBonusAwardedTimestamp = 5;
        // One inner list per dispatch, so the check below also fails when the signal fires twice.
        std::vector<std::vector<std::string>> announced;
        auto l = root.Get<core::ProgressiveBonusCollectedSignal>()->AddListener(
            [&](const std::vector<std::shared_ptr<IDailyBonusReward>>& rewards) {
                std::vector<std::string> list;
                for (const auto& r : rewards) {
                    list.push_back(std::to_string(static_cast<int>(r->Item())) + ":" +
                                   std::to_string(r->Quantity()));
                }
                announced.push_back(list);
            });
        testing::LogCapture capture;
        root.Collected(c.reply);
        // Holds even for the text that breaks off in the middle, so clearing the flag does not
        // depend on parsing.
        EXPECT_FALSE(model.HasBonusToCollect) << "whatever the reply says";
        if (c.announced) {
            EXPECT_THAT(announced, ElementsAre(c.rewards));
            EXPECT_EQ(model.LocalLastProgressiveBonusAwardedTimestamp, stamped);
        } else {
            EXPECT_THAT(announced, IsEmpty());
            EXPECT_EQ(model.LocalLastProgressiveBonusAwardedTimestamp, 5);
        }
    }
    // The clock was set on the class, not on a root, and would stay fixed for later tests.
    core::ServerTimeModel::SetLocalClock({});
}

TEST(DailyBonusConfiguration, TheIntervalComesFromTheConfigurationOrStays) {
    DailyBonusRoot root;
    auto& model = root.Model();
    // One day in seconds, the value in force before a configuration arrives.
    EXPECT_EQ(model.BonusIntervalDuration, 86400);
    root.Configure({{"progressive_bonus", {{"bonus_interval_duration", 3600}}}});
    EXPECT_EQ(model.BonusIntervalDuration, 3600);
    root.Configure({{"coins_bonus_delay", 5}});
    EXPECT_EQ(model.BonusIntervalDuration, 3600) << "no object: kept";
    // Spans the next two documents, one with the interval as text and one without it; both
    // messages are looked for afterwards.
    testing::LogCapture capture;
    root.Configure({{"progressive_bonus", {{"bonus_interval_duration", "7200"}}}});
    EXPECT_EQ(model.BonusIntervalDuration, 3600);
    root.Configure({{"progressive_bonus", Json::object()}});
    EXPECT_EQ(model.BonusIntervalDuration, 3600);
    EXPECT_TRUE(capture.Contains(
        "ParseDailyBonusCommand: \"progressive_bonus.bonus_interval_duration\" is not a number"));
    EXPECT_TRUE(capture.Contains(
        "ParseDailyBonusCommand: \"progressive_bonus.bonus_interval_duration\" is missing"));
    // This is a number, so the type check passes, but a signed 64-bit integer ends near 9.22e18.
    root.Configure({{"progressive_bonus", {{"bonus_interval_duration", 9.9e18}}}});
    EXPECT_EQ(model.BonusIntervalDuration, 3600) << "beyond 64 bits: kept";
}

}  // namespace
}  // namespace baize::rewards
