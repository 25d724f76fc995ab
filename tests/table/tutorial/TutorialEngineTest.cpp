/*
 * Unit tests for the smaller parts of the table tutorial, run without opening a table scene: the
 * JSON list of ball positions, the step made of actions, the engine that moves from step to step,
 * the rule on valid balls and the progress dots. Fields are assigned by hand instead of being
 * injected. Scripted actions and steps do nothing until the test ends them, so the test decides
 * the order of events and then reads it back from a log that the callbacks share.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "table/tutorial/GhostBallWrongTutorial.h"
#include "table/tutorial/SequenceTutorialStep.h"
#include "table/tutorial/TableTutorialModel.h"
#include "table/tutorial/TutorialEngine.h"
#include "table/tutorial/TutorialSignals.h"
#include "table/tutorial/TutorialStepIndicator.h"
#include "table/tutorial/TutorialTableDescription.h"

namespace baize::table {
namespace {

// The list has as many entries as the larger of the count and the highest id plus one. With count
// 3 and ids 0 and 5 that is max(3, 6) = 6 entries, the four ids between them marked as under the
// table, while ball_count stays 3.
TEST(TutorialTableDescriptionTest, PrintsEveryBallInOrderWithTheUnlistedUnderTheTable) {
    const struct {
        int count;
        std::vector<TutorialBallDescription> balls;
        std::string json;
    } cases[] = {
        {3,
         {{0, -0.5, 0.25}, {5, 1.0, -0.125}},
         R"({"ball_count":3,"balls":[{"x":-0.5,"y":0.25,"on_table":1},{"under_table":1},)"
         R"({"under_table":1},{"under_table":1},{"under_table":1},)"
         R"({"x":1.0,"y":-0.125,"on_table":1}]})"},
        // The highest id equal to the count still gets its entry.
        {3,
         {{3, 0.5, 0.5}},
         R"({"ball_count":3,"balls":[{"under_table":1},{"under_table":1},{"under_table":1},)"
         R"({"x":0.5,"y":0.5,"on_table":1}]})"},
        {2, {}, R"({"ball_count":2,"balls":[{"under_table":1},{"under_table":1}]})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TutorialTableDescription(c.count, c.balls).ToJson(), c.json);
    }
}

// An action the test ends by hand.
class ScriptedAction : public ATutorialAction {
public:
    // The log is held by reference, so it must outlive the action. The fixture declares its log
    // before the actions for this reason.
    explicit ScriptedAction(std::vector<std::string>& log, std::string name)
        : log_(log), name_(std::move(name)) {}
    // Performing only records the name and leaves the action running. Succeed and Fault then end
    // it through the inherited Finish and Fail.
    void Perform() override { log_.push_back(name_); }
    void Succeed() { Finish(); }
    void Fault() { Fail(); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class SequenceTutorialStepTest : public ::testing::Test {
protected:
    SequenceTutorialStepTest() {
        a = std::make_shared<ScriptedAction>(log, "a");
        b = std::make_shared<ScriptedAction>(log, "b");
        step = std::make_unique<SequenceTutorialStep>(
            std::vector<std::shared_ptr<ITutorialAction>>{a, b});
        // The step and the test share one signal object, so the listener below counts what the
        // step dispatches.
        step->TutorialFailingSignal = failing;
        connection = failing->AddListener([this] { ++failingSignals; });
        step->SetFinished([this](ITutorialStep&) { log.push_back("done"); });
    }

    std::vector<std::string> log;
    std::shared_ptr<ScriptedAction> a, b;
    std::unique_ptr<SequenceTutorialStep> step;
    std::shared_ptr<TutorialFailingSignal> failing = std::make_shared<TutorialFailingSignal>();
    engine::Connection connection;
    int failingSignals = 0;
};

// Start performs a, its success performs b, and b's failure goes back to a instead of trying b
// again. That gives a, b, a, b in the log before the finished callback adds "done".
TEST_F(SequenceTutorialStepTest, ActionsRunInOrderAndAFailureStartsOverFromTheFirst) {
    step->Start();
    a->Succeed();
    EXPECT_EQ(step->CurrentStepAction(), b.get());
    b->Fault();
    EXPECT_EQ(step->CurrentStepAction(), a.get());
    a->Succeed();
    b->Succeed();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "b", "done"}));
    EXPECT_EQ(step->CurrentStepAction(), nullptr);
    // A finished action calling again does nothing.
    a->Succeed();
    // Had the late call been heard, an action's name would stand after "done".
    EXPECT_EQ(log.back(), "done");
}

TEST_F(SequenceTutorialStepTest, TheFailingSignalGoesOutAtTheThirdFailureOnly) {
    // The limit belongs to the class and not to this one step. It is set before Start so that the
    // first failure is already counted against it.
    SequenceTutorialStep::MaximumFailedAttemtps = 3;
    step->Start();
    // The signal fires when the count reaches 3 and not again at 4 or 5, so the expected total
    // stays at 1.
    const int expected[] = {0, 0, 1, 1, 1};
    for (int i = 0; i < 5; ++i) {
        // Each failure makes a the current action again, which is why the same action can fail
        // five times in a row.
        a->Fault();
        EXPECT_EQ(step->FailedAttempts(), i + 1);
        EXPECT_EQ(failingSignals, expected[i]) << "failure " << i + 1;
    }
    // A restart after finishing keeps the count.
    a->Succeed();
    b->Succeed();
    step->Start();
    // This is the sixth failure: five from the loop and one after the restart. As the count was
    // not reset, it is already past 3 and no second signal goes out.
    a->Fault();
    EXPECT_EQ(step->FailedAttempts(), 6);
    EXPECT_EQ(failingSignals, 1);
}

TEST_F(SequenceTutorialStepTest, AStoppedStepHearsNothingMore) {
    step->Start();
    step->Stop();
    // On a running step this success would perform b and log it, and the failure after it would
    // raise the count.
    a->Succeed();
    a->Fault();
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    EXPECT_EQ(step->FailedAttempts(), 0);
}

// A step that finishes when told.
class ScriptedStep : public ITutorialStep {
public:
    const Callback& Finished() const override { return finished_; }
    void SetFinished(Callback callback) override { finished_ = std::move(callback); }
    void Start() override { ++starts; }
    void Stop() override { ++stops; }
    void Reset() override {}
    void Done() {
        // A copy of the callback is called, so the handler may replace the stored one through
        // SetFinished while it runs. Without a callback nothing happens.
        if (auto callback = finished_) {
            callback(*this);
        }
    }
    int starts = 0;
    int stops = 0;

private:
    Callback finished_;
};

class TutorialEngineTest : public ::testing::Test {
protected:
    TutorialEngineTest() {
        auto& object = engine.GetScene().CreateObject("Tutorial");
        tutorial = &object.AddComponent<TutorialEngine>();
        tutorial->TableTutorialModel = model;
        tutorial->TutorialStepEndedSignal = stepEnded;
        tutorial->TutorialEndedSignal = ended;
        for (int i = 0; i < 4; ++i) {
            steps.push_back(std::make_shared<ScriptedStep>());
        }
        // The engine gets the same step objects that the fixture keeps, so a test can end them and
        // read their counters.
        tutorial->SetSteps({steps.begin(), steps.end()});
        connections += stepEnded->AddListener([this](int n) { log.push_back(n); });
        // The value -100 marks the end of the tutorial in the log and cannot be confused with the
        // step numbers 0 to 3.
        connections += ended->AddListener([this] { log.push_back(-100); });
    }
    // The destructor body runs before the members are destroyed, so the scene is cleared while the
    // model, signals and steps still exist.
    ~TutorialEngineTest() override { engine.GetScene().DestroyAll(); }

    engine::Engine engine;
    TutorialEngine* tutorial = nullptr;
    std::shared_ptr<TableTutorialModel> model = std::make_shared<TableTutorialModel>();
    std::shared_ptr<TutorialStepEndedSignal> stepEnded =
        std::make_shared<TutorialStepEndedSignal>();
    std::shared_ptr<TutorialEndedSignal> ended = std::make_shared<TutorialEndedSignal>();
    std::vector<std::shared_ptr<ScriptedStep>> steps;
    std::vector<int> log;
    engine::ConnectionSet connections;
};

TEST_F(TutorialEngineTest, SetupStartsTheAskedStepOrTheFirstWhenOutOfRange) {
    const struct {
        // With four steps the valid numbers are 0 to 3. Both -1 and 4, just outside either end,
        // fall back to step 0.
        int asked, started;
    } cases[] = {{-1, 0}, {0, 0}, {2, 2}, {3, 3}, {4, 0}, {9, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        for (auto& s : steps) {
            // The cases share the same steps, so the counters are cleared to let each Setup be
            // checked for exactly one start.
            s->starts = 0;
        }
        tutorial->Setup(c.asked);
        EXPECT_EQ(tutorial->CurrentStepIndex(), c.started);
        EXPECT_EQ(model->TutorialStep(), c.started);
        EXPECT_EQ(steps[static_cast<size_t>(c.started)]->starts, 1);
    }
}

// Ending a step makes the engine stop it, report its index and move on. The last step, index 3, is
// not reported: the end signal comes in its place, so the log reads 0, 1, 2, -100.
TEST_F(TutorialEngineTest, EveryStepButTheLastReportsItsEndThenTheTutorialEnds) {
    tutorial->Setup(0);
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(model->TutorialStep(), static_cast<int>(i));
        steps[i]->Done();
        EXPECT_EQ(steps[i]->stops, 1);
    }
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, -100}));
}

TEST(GhostBallWrongTutorialTest, OnlyTheBallTheLessonWaitsForIsValid) {
    auto model = std::make_shared<TableTutorialModel>();
    GhostBallWrongTutorial rule;
    rule.TableTutorialModel = model;
    const struct {
        int asked;
        int ball;
        bool valid;
    } cases[] = {{4, 4, true}, {4, 3, false}, {4, 0, false}, {-1, 0, false}, {-1, 1, false}};
    for (const auto& c : cases) {
        model->SetCurrentBallToPot(c.asked);
        if (c.asked == -1) {
            // The rows with -1 check a cleared model, in which no ball is awaited and even ball 0
            // is refused.
            model->Clear();
        }
        EXPECT_EQ(rule.IsMoveValid(c.ball), c.valid) << c.asked << " " << c.ball;
    }
}

TEST(TutorialStepIndicatorTest, DotsAreLitUpToTheRunningStep) {
    engine::Engine engine;
    auto model = std::make_shared<TableTutorialModel>();
    auto& object = engine.GetScene().CreateObject("Dots");
    auto& indicator = object.AddComponent<TutorialStepIndicator>();
    indicator.TableTutorialModel = model;
    std::vector<engine::Image*> dots;
    for (int i = 0; i < 4; ++i) {
        auto& dot = engine.GetScene().CreateObject("Dot", &object).AddComponent<engine::Image>();
        dots.push_back(&dot);
        indicator.steps.emplace_back(dot);
    }
    const engine::Color lit{1, 1, 1, 1};
    const engine::Color dim{0.7f, 0.7f, 0.7f, 1};
    // At step 2 the dots 0, 1 and 2 are lit and dot 3 is dim. At -1 no step is running and all
    // four are dim.
    for (int step : {-1, 0, 2, 3}) {
        model->SetTutorialStep(step);
        indicator.Refresh();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(dots[static_cast<size_t>(i)]->GetColor() == lit, i <= step)
                << step << " " << i;
            // Checking for the dim colour as well catches a dot that is neither lit nor properly
            // dimmed.
            EXPECT_EQ(dots[static_cast<size_t>(i)]->GetColor() == dim, i > step)
                << step << " " << i;
        }
    }
    engine.GetScene().DestroyAll();
}

}  // namespace
}  // namespace baize::table
