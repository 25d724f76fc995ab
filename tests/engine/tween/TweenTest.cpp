/*
 * Drives tweens, delayed calls and sequences in fixed frames of 0.1 s and checks on which frame
 * their callbacks run and what values they leave. Note makes callbacks that write a name and the
 * frame number into a log, so one comparison covers both order and timing. Creating a tween only
 * schedules it; the driver's frames advance it, while Kill and Complete act at once. The later
 * tests cover who may end a tween, what happens when its owner goes away, and how handles behave
 * once their tween is over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/tween/CatmullRomPath.h"
#include "support/LogCapture.h"

namespace baize::engine {
namespace {

using ::testing::ElementsAre;

class TweenTest : public ::testing::Test {
protected:
    Engine engine;
    HeadlessDriver driver{engine, 0.1};
    TweenManager& tweens = engine.Tweens();
    std::vector<std::string> log;

    // The text is copied into the callback, but the frame is read when the callback runs: one that
    // fires in the third frame writes "name@3".
    std::function<void()> Note(const std::string& what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(Frame())); };
    }
    long Frame() { return static_cast<long>(engine.GetTime().FrameCount()); }
};

TEST_F(TweenTest, ZeroDelayCallRunsNextFrameNeverWithinTheCall) {
    tweens.DelayedCall(0.0f, Note("zero"));
    // A negative delay behaves like zero, and calls due in the same frame run in the order they
    // were made.
    tweens.DelayedCall(-1.0f, Note("negative"));
    EXPECT_TRUE(log.empty());
    driver.RunFrame();
    EXPECT_THAT(log, ElementsAre("zero@1", "negative@1"));

    // Made during the tween pass itself: still the next frame.
    tweens.DelayedCall(0.0f, [this] { tweens.DelayedCall(0.0f, Note("chained")); });
    driver.RunFrames(3);
    EXPECT_THAT(log, ElementsAre("zero@1", "negative@1", "chained@3"));
}

TEST_F(TweenTest, ZeroDelayCallFromAComponentUpdateRunsNextFrame) {
    struct Scheduler : Cloneable<Scheduler> {
        std::function<void()> fire;
        bool done = false;
        void Update() override {
            // Without this flag every update would schedule another call and the log would hold
            // more than one entry.
            if (!done) {
                done = true;
                GetEngine().Tweens().DelayedCall(0.0f, fire);
            }
        }
    };
    engine.GetScene().CreateObject("s").AddComponent<Scheduler>().fire = Note("fired");
    driver.RunFrames(2);
    EXPECT_THAT(log, ElementsAre("fired@2"));
}

TEST_F(TweenTest, DelayedCallsRealTimeIgnoreTimeScaleScaledOnesDoNot) {
    engine.GetTime().SetTimeScale(0.0f);
    tweens.DelayedCall(0.3f, Note("real"));
    // The last argument makes this call follow the time scale; the call above leaves it out and
    // runs in real time. Five frames at scale 0 add nothing to the scaled one, so its 0.3 s are
    // used up in frames 6 to 8.
    tweens.DelayedCall(0.3f, Note("scaled"), false);
    driver.RunFrames(5);
    EXPECT_THAT(log, ElementsAre("real@3"));
    engine.GetTime().SetTimeScale(1.0f);
    driver.RunFrames(3);
    EXPECT_THAT(log, ElementsAre("real@3", "scaled@8"));
}

TEST_F(TweenTest, ValueTweenIsFrameExactAndCapturesStartAfterDelay) {
    float value = 0.0f;
    std::vector<float> seen;
    Tween t = tweens.To<float>([&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.4f)
                  .SetEase(Ease::Linear)
                  .SetDelay(0.2f)
                  .OnStart(Note("start"))
                  .OnUpdate([&] { seen.push_back(value); })
                  .OnComplete(Note("complete"))
                  .OnKill(Note("kill"));
    value = 2.0f;  // changed before the tween starts: the tween starts from here
    driver.RunFrames(8);
    // The delay ends in frame 2, which already reports an update at the starting value. From there
    // 2 to 10 in 0.4 s is 2 per frame, so five updates are seen and the last falls in frame 6.
    EXPECT_THAT(seen, ElementsAre(2.0f, 4.0f, 6.0f, 8.0f, 10.0f));
    // The kill callback also runs after a normal completion, in the same frame and behind the
    // complete callback.
    EXPECT_THAT(log, ElementsAre("start@2", "complete@6", "kill@6"));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ValueTypesInterpolate) {
    int i = 0;
    Vector3 v;
    // The struct is local to this test, so the tween has to work from its r, g, b and a members
    // and not from a known type.
    struct Rgba {
        float r = 0, g = 0, b = 0, a = 0;
    } c;
    tweens.To<int>([&] { return i; }, [&](int x) { i = x; }, 10, 0.4f).SetEase(Ease::Linear);
    tweens.To<Vector3>([&] { return v; }, [&](Vector3 x) { v = x; }, Vector3{4, 8, 0}, 0.4f)
        .SetEase(Ease::Linear);
    tweens.To<Rgba>([&] { return c; }, [&](Rgba x) { c = x; }, Rgba{1, 1, 1, 1}, 0.4f)
        .SetEase(Ease::Linear);
    // One frame is a quarter of the 0.4 s: 8 * 0.25 = 2 for y and 1 * 0.25 for the alpha.
    driver.RunFrames(1);
    EXPECT_EQ(i, 3);  // 2.5 rounds away from zero
    EXPECT_FLOAT_EQ(v.y, 2.0f);
    EXPECT_FLOAT_EQ(c.a, 0.25f);
    driver.RunFrames(3);
    EXPECT_EQ(i, 10);
    EXPECT_EQ(v, (Vector3{4, 8, 0}));
    EXPECT_FLOAT_EQ(c.g, 1.0f);
}

TEST_F(TweenTest, YoyoRestartAndEndlessLoops) {
    float yoyo = 0, restart = 0, endless = 0;
    int steps = 0;
    std::vector<float> yoyoSeen, restartSeen;
    tweens.To<float>([&] { return yoyo; }, [&](float v) { yoyo = v; }, 1.0f, 0.2f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnUpdate([&] { yoyoSeen.push_back(yoyo); })
        .OnComplete(Note("yoyo-done"));
    tweens.To<float>([&] { return restart; }, [&](float v) { restart = v; }, 1.0f, 0.2f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Restart)
        .OnStepComplete([&] { ++steps; })
        .OnUpdate([&] { restartSeen.push_back(restart); });
    Tween forever =
        tweens.To<float>([&] { return endless; }, [&](float v) { endless = v; }, 1.0f, 0.2f)
            .SetLoops(-1)
            .OnComplete(Note("never"));
    driver.RunFrames(8);
    // One cycle lasts two frames. The second runs backwards, so a yoyo with two loops ends at the
    // value it started from.
    EXPECT_THAT(yoyoSeen, ElementsAre(0.5f, 1.0f, 0.5f, 0.0f));
    // On a cycle boundary the value already belongs to the next cycle and reads 0; the end value 1
    // shows up only after the last cycle.
    EXPECT_THAT(restartSeen, ElementsAre(0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f));
    // The step callback counts the final cycle too.
    EXPECT_EQ(steps, 3);
    EXPECT_THAT(log, ElementsAre("yoyo-done@4"));
    EXPECT_TRUE(forever.IsPlaying());
    forever.Kill();
    EXPECT_FALSE(forever.IsActive());
    driver.RunFrame();
    EXPECT_THAT(log, ElementsAre("yoyo-done@4"));
}

TEST_F(TweenTest, SequenceAppendJoinInsertIntervalAndCallbacks) {
    float a = 0, b = 0, c = 0;
    auto tweenOf = [&](float& x, float d) {
        return tweens.To<float>([&x] { return x; }, [&x](float v) { x = v; }, 1.0f, d)
            .SetEase(Ease::Linear);
    };
    Sequence seq = tweens.CreateSequence();
    seq.AppendCallback(Note("begin"))
        .Append(tweenOf(a, 0.2f).OnComplete(Note("a-done")))
        .Join(tweenOf(b, 0.4f).OnComplete(Note("b-done")))
        .AppendInterval(0.1f)
        .AppendCallback(Note("after-interval"))
        .Insert(0.1f, tweenOf(c, 0.1f).OnStart(Note("c-start")))
        .InsertCallback(0.3f, Note("at-0.3"))
        .OnComplete(Note("seq-done"));
    // b ends at 0.4 s and the interval adds 0.1 s. Callbacks take no time.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    driver.RunFrames(6);
    // Times map straight to frames, 0.3 s being frame 3. In frame 5 the callback placed at the
    // very end still runs before the sequence completes.
    EXPECT_THAT(log, ElementsAre("begin@1", "c-start@1", "a-done@2", "at-0.3@3", "b-done@4",
                                 "after-interval@5", "seq-done@5"));
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(c, 1.0f);
}

TEST_F(TweenTest, SequenceLoopsReplayChildrenFromTheirStart) {
    float x = 0;
    int calls = 0;
    std::vector<float> seen;
    Sequence seq = tweens.CreateSequence();
    seq.Append(tweens.To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.2f)
                   .SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .SetLoops(2)
        .OnUpdate([&] { seen.push_back(x); });
    driver.RunFrames(5);
    // On a cycle boundary the next cycle has begun.
    EXPECT_THAT(seen, ElementsAre(0.5f, 0.0f, 0.5f, 1.0f));
    // The callback sits at the end of the cycle and must run in both, also when the frame has
    // already moved on to the next one.
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, RestartedSequenceShowsItsFirstTweenNotALaterOnesStart) {
    // Fade out, then in, on one value: a restart must show the fade-out's start (1), not the
    // fade-in's (0), and each half must begin from where the other left the value.
    float alpha = 1.0f;
    std::vector<float> seen;
    auto fadeTo = [&](float end) {
        return tweens.To<float>([&] { return alpha; }, [&](float v) { alpha = v; }, end, 0.2f)
            .SetEase(Ease::Linear);
    };
    Sequence seq = tweens.CreateSequence();
    seq.Append(fadeTo(0.0f)).Append(fadeTo(1.0f)).SetLoops(-1).OnUpdate([&] {
        seen.push_back(alpha);
    });
    driver.RunFrames(10);
    ASSERT_GE(seen.size(), 8u);
    // Each half lasts two frames, so the pattern repeats every four updates and the index modulo 4
    // selects the expected value.
    const std::vector<float> cycle{0.5f, 0.0f, 0.5f, 1.0f};
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i], cycle[i % 4], 1e-5f) << "update " << i;
    }

    // A nested sequence restarted by its parent is rewound the same way.
    float inner = 1.0f;
    // Separate variables are needed here, because the endless sequence above is still running and
    // keeps writing to its own.
    std::vector<float> innerSeen;
    auto innerTo = [&](float end) {
        return tweens.To<float>([&] { return inner; }, [&](float v) { inner = v; }, end, 0.2f)
            .SetEase(Ease::Linear);
    };
    Sequence child = tweens.CreateSequence();
    child.Append(innerTo(0.0f)).Append(innerTo(1.0f));
    Sequence parent = tweens.CreateSequence();
    // Two cycles of 0.4 s give eight updates; the ninth frame shows that none follows once the
    // sequence is done.
    parent.Append(child).SetLoops(2).OnUpdate([&] { innerSeen.push_back(inner); });
    driver.RunFrames(9);
    EXPECT_THAT(innerSeen, ::testing::Pointwise(
                               ::testing::FloatNear(1e-5f),
                               std::vector<float>{0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}));
}

TEST_F(TweenTest, NestedSequenceAndKillingASequenceKillsItsTweens) {
    float x = 0, y = 0;
    Sequence inner = tweens.CreateSequence();
    inner.AppendInterval(0.1f).Append(
        tweens.To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.1f)
            .SetEase(Ease::Linear));
    Sequence outer = tweens.CreateSequence();
    outer.Append(inner).AppendCallback(Note("inner-done")).OnComplete(Note("outer-done"));
    // The inner sequence counts with its full length, 0.1 s of waiting and 0.1 s of movement.
    EXPECT_FLOAT_EQ(outer.Duration(), 0.2f);
    driver.RunFrames(2);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_THAT(log, ElementsAre("inner-done@2", "outer-done@2"));

    Tween child = tweens.To<float>([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f)
                      .OnKill(Note("child-kill"));
    Sequence seq = tweens.CreateSequence();
    seq.Append(child);
    child.Kill();  // owned by the sequence: only the sequence can end it
    EXPECT_TRUE(child.IsActive());
    driver.RunFrame();
    // The kill reaches the child, whose own kill callback still runs. It had one frame of its 1 s,
    // so y stops partway and is not moved to the end.
    seq.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_THAT(log, ElementsAre("inner-done@2", "outer-done@2", "child-kill@3"));
    EXPECT_GT(y, 0.0f);
    EXPECT_LT(y, 1.0f);
}

TEST_F(TweenTest, KillWithoutAndWithCompletion) {
    float x = 0, y = 0;
    Tween plain = tweens.To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f)
                      .OnComplete(Note("x-complete"))
                      .OnKill(Note("x-kill"));
    Tween completed = tweens.To<float>([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f)
                          .OnComplete(Note("y-complete"));
    driver.RunFrame();
    // A plain kill leaves the value where it is and skips the completion callback. Complete, on
    // the next line, sets the end value first and then reports it.
    plain.Kill();
    completed.Complete();
    EXPECT_THAT(log, ElementsAre("x-kill@1", "y-complete@1"));
    EXPECT_LT(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    // Asking for completion makes no difference once the tween is dead: x stays partway and the
    // log does not grow.
    plain.Kill(true);  // already dead: nothing
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenTest, KillByOwnerAndByTarget) {
    Lifetime owner;
    int target = 0;
    tweens.DelayedCall(0.1f, Note("owned")).SetOwner(owner.Watch());
    tweens.DelayedCall(0.1f, Note("owned-complete")).SetOwner(owner.Watch());
    tweens.DelayedCall(0.1f, Note("targeted")).SetTarget(&target);
    tweens.DelayedCall(0.1f, Note("other"));
    // Targets are matched by address, and the result is the number of tweens killed.
    EXPECT_EQ(tweens.KillByTarget(&target), 1);
    EXPECT_EQ(tweens.KillByOwner(owner.Watch(), false), 2);
    // The owner is still alive, but its calls were removed by the line above and are not counted a
    // second time.
    EXPECT_EQ(tweens.KillByOwner(owner.Watch(), true), 0);
    driver.RunFrames(2);
    EXPECT_THAT(log, ElementsAre("other@1"));

    tweens.DelayedCall(0.5f, Note("completed-now")).SetOwner(owner.Watch());
    // With true the pending call is completed instead of dropped, so it runs inside this call. The
    // log shows frame 2, although the delay had 0.5 s to go.
    EXPECT_EQ(tweens.KillByOwner(owner.Watch(), true), 1);
    EXPECT_THAT(log, ElementsAre("other@1", "completed-now@2"));
}

// A component that schedules work on itself and is destroyed before it runs.
struct Popup : Cloneable<Popup> {
    // Points to a list the component does not own. It has to be set before Show, as the callbacks
    // use it unchecked.
    std::vector<std::string>* log = nullptr;
    float alpha = 1.0f;
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
    // The callbacks capture this, so none may run once the component is gone. The delayed call is
    // tied to it through SetOwner, and the fade through the object it is given to animate.
    void Show() {
        auto& tw = GetEngine().Tweens();
        tw.DelayedCall(0.2f, [this] {
              log->push_back("delayed on " + Object().Name());
          }).SetOwner(Watch());
        tw.To(*this, &Popup::Alpha, &Popup::SetAlpha, 0.0f, 0.5f)
            .OnComplete([this] { log->push_back("faded " + Object().Name()); })
            .OnKill([this] { log->push_back("kill on " + Object().Name()); });
    }
};

TEST_F(TweenTest, OwnerOrTargetEndingKillsWithoutAnyCallback) {
    auto& obj = engine.GetScene().CreateObject("popup");
    auto& popup = obj.AddComponent<Popup>();
    popup.log = &log;
    popup.Show();
    driver.RunFrame();
    EXPECT_LT(popup.alpha, 1.0f);
    EXPECT_EQ(tweens.ActiveTweens(), 2);
    engine.GetScene().DestroyImmediate(obj);
    // Ten frames go well past the 0.2 s and 0.5 s that were scheduled, so anything left over would
    // show up in the log. Unlike an explicit kill, the end of the owner does not run the kill
    // callback either, since that would use the destroyed component.
    driver.RunFrames(10);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tweens.ActiveTweens(), 0);
}

TEST_F(TweenTest, OwnerLifetimeOfANonComponentOwner) {
    struct Context {
        Lifetime lifetime;
        // Offering Watch is what lets a type that is not a component be passed to KillByOwner
        // directly.
        LifetimeWatch Watch() const { return lifetime.Watch(); }
    };
    auto context = std::make_unique<Context>();
    tweens.DelayedCall(0.0f, Note("context call")).SetOwner(context->Watch());
    tweens.DelayedCall(0.5f, Note("kept"));
    EXPECT_EQ(tweens.KillByOwner(*context), 1);
    tweens.DelayedCall(0.0f, Note("context call 2")).SetOwner(context->Watch());
    // Ends the lifetime with a call still pending. Nobody kills that call by hand; it is dropped
    // because its watch reports the owner gone.
    context.reset();
    driver.RunFrames(6);
    EXPECT_THAT(log, ElementsAre("kept@5"));
}

TEST_F(TweenTest, SceneObjectTweensReachTheirTargets) {
    auto& obj = engine.GetScene().CreateObject("obj");
    tweens.MoveLocal(obj, {1, 2, 3}, 0.2f);
    tweens.MoveAnchoredX(obj, 50.0f, 0.2f);
    tweens.ScaleTo(obj, 2.0f, 0.2f);
    tweens.RotateLocalAxis(obj, Vector3::Forward(), 90.0f, 0.2f);
    // The four tweens drive different properties of one object, so they run side by side without
    // overwriting each other.
    driver.RunFrames(2);
    EXPECT_EQ(obj.LocalPosition(), (Vector3{1, 2, 3}));
    EXPECT_FLOAT_EQ(obj.Layout().anchoredPosition.x, 50.0f);
    EXPECT_EQ(obj.LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_NEAR(obj.LocalEulerAngles().z, 90.0f, 1e-3f);

    auto& parent = engine.GetScene().CreateObject("parent");
    parent.SetLocalPosition({10, 0, 0});
    auto& child = engine.GetScene().CreateObject("child", &parent);
    tweens.MoveX(child, 15.0f, 0.1f);
    tweens.Rotate(child, {0, 0, 45}, 0.1f);
    driver.RunFrame();
    EXPECT_NEAR(child.Position().x, 15.0f, 1e-4f);
    // The target is a world position: 15 minus the parent's 10 leaves 5 locally.
    EXPECT_NEAR(child.LocalPosition().x, 5.0f, 1e-4f);
    EXPECT_NEAR(child.EulerAngles().z, 45.0f, 1e-3f);

    EXPECT_EQ(tweens.MoveLocal(obj, {}, 1.0f).IsActive(), true);
    // Just the move created on the line above is counted; the four finished ones no longer belong
    // to the object.
    EXPECT_EQ(tweens.KillByTarget(&obj), 1);
}

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherCoordinates) {
    // A parent offset tells world moves from local ones.
    auto& parent = engine.GetScene().CreateObject("parent");
    parent.SetLocalPosition({10, 20, 0});
    struct Case {
        const char* name;
        std::function<void(TweenManager&, SceneObject&)> move;
        Vector3 expectedLocal;
    };
    // The parent sits at (10, 20, 0). A world x of 5 is therefore 5 - 10 = -5 locally, and a world
    // y of -5 is -5 - 20 = -25, while the local moves set the number as given. The other
    // coordinates keep the 1, 2 and 3 assigned below.
    const Case cases[] = {
        {"MoveX", [](TweenManager& t, SceneObject& o) { t.MoveX(o, 5.0f, 0.1f); }, {-5, 2, 3}},
        {"MoveY", [](TweenManager& t, SceneObject& o) { t.MoveY(o, -5.0f, 0.1f); }, {1, -25, 3}},
        {"MoveLocalX",
         [](TweenManager& t, SceneObject& o) { t.MoveLocalX(o, 5.0f, 0.1f); },
         {5, 2, 3}},
        {"MoveLocalY",
         [](TweenManager& t, SceneObject& o) { t.MoveLocalY(o, -5.0f, 0.1f); },
         {1, -5, 3}},
    };
    for (const Case& c : cases) {
        auto& obj = engine.GetScene().CreateObject(c.name, &parent);
        obj.SetLocalPosition({1, 2, 3});
        c.move(tweens, obj);
        // Each move lasts 0.1 s, so a single frame finishes it.
        driver.RunFrame();
        EXPECT_NEAR(obj.LocalPosition().x, c.expectedLocal.x, 1e-4f) << c.name;
        EXPECT_NEAR(obj.LocalPosition().y, c.expectedLocal.y, 1e-4f) << c.name;
        EXPECT_NEAR(obj.LocalPosition().z, c.expectedLocal.z, 1e-4f) << c.name;
    }
}

TEST_F(TweenTest, ShakeIsSeededAndReturnsToStart) {
    auto run = [&](std::uint32_t seed) {
        // Each run gets an engine of its own, so that nothing but the seed can make two runs
        // differ.
        Engine e;
        HeadlessDriver d(e, 0.05);
        e.Tweens().SetRandomSeed(seed);
        auto& obj = e.GetScene().CreateObject("o");
        obj.SetLocalPosition({5, 5, 0});
        e.Tweens().ShakePosition(obj, 0.5f, {1, 2, 0}, 10, 90.0f);
        std::vector<Vector3> path;
        // Ten frames of 0.05 s cover the 0.5 s exactly, which makes the last recorded point the
        // one after the shake has ended.
        for (int i = 0; i < 10; ++i) {
            d.RunFrame();
            path.push_back(obj.LocalPosition());
        }
        return path;
    };
    const auto a = run(7), b = run(7), c = run(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a.back(), (Vector3{5, 5, 0}));
    for (const auto& p : a) {
        // The strength is given per axis and limits the distance from the start: 1 in x and 2 in
        // y.
        EXPECT_LE(std::abs(p.x - 5), 1.0f + 1e-4f);
        EXPECT_LE(std::abs(p.y - 5), 2.0f + 1e-4f);
    }
}

TEST_F(TweenTest, PathTweenFollowsSplineAtConstantSpeed) {
    auto& obj = engine.GetScene().CreateObject("o");
    // The path begins at the object's position, the origin, so it is 4 units long and each of the
    // four frames covers 1. The last segment is twice as long as the others; giving each segment
    // equal time would leave the object near 1.5 after two frames instead of at 2.
    tweens.MovePath(obj, {{1, 0, 0}, {2, 0, 0}, {4, 0, 0}}, 0.4f);
    driver.RunFrame();
    EXPECT_NEAR(obj.Position().x, 1.0f, 0.02f);
    driver.RunFrame();
    EXPECT_NEAR(obj.Position().x, 2.0f, 0.02f);
    driver.RunFrames(2);
    EXPECT_NEAR(obj.Position().x, 4.0f, 1e-4f);

    CatmullRomPath curve({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    EXPECT_NEAR(curve.Evaluate(0.5f).y, 1.0f, 0.01f);  // passes through its points
    // Two straight lines through the three points measure 2 * sqrt(2), about 2.83, and no curve
    // through them can be shorter.
    EXPECT_GT(curve.Length(), 2.0f * std::sqrt(2.0f) - 0.01f);
}

TEST_F(TweenTest, CapacityIsPreallocatedAndGrowsWithAWarning) {
    tweens.SetCapacity(2000, 100);
    EXPECT_EQ(tweens.TweenCapacity(), 2000);
    EXPECT_EQ(tweens.SequenceCapacity(), 100);
    ::baize::testing::LogCapture capture;
    float sink = 0;
    // Fills the capacity exactly, which must not warn yet. The next tween, created after the
    // check, is the first that needs more room.
    for (int i = 0; i < 2000; ++i) {
        tweens.To<float>([&] { return sink; }, [&](float v) { sink = v; }, 1.0f, 1.0f);
    }
    for (int i = 0; i < 100; ++i) {
        // Sequences have a capacity of their own and an interval takes no tween, so the count of
        // active tweens stays at 2000.
        tweens.CreateSequence().AppendInterval(1.0f);
    }
    EXPECT_FALSE(capture.Contains("capacity"));
    EXPECT_EQ(tweens.ActiveTweens(), 2000);
    tweens.DelayedCall(0.0f, [] {});
    EXPECT_TRUE(capture.Contains("capacity"));
    EXPECT_GT(tweens.TweenCapacity(), 2000);
    tweens.KillAll();
    driver.RunFrame();
    EXPECT_EQ(tweens.ActiveTweens(), 0);
    EXPECT_EQ(tweens.ActiveSequences(), 0);
}

TEST_F(TweenTest, StaleHandleNeverTouchesAReusedSlot) {
    // This call is finished after one frame, so its storage is free for the next one while the
    // handle still exists.
    Tween old = tweens.DelayedCall(0.0f, Note("old"));
    driver.RunFrame();
    Tween fresh = tweens.DelayedCall(0.5f, Note("fresh"));
    old.Kill();
    // Setting a callback through the dead handle must have no effect either; if it reached the new
    // call, "hijack" would appear in the log.
    old.OnComplete(Note("hijack"));
    EXPECT_TRUE(fresh.IsActive());
    driver.RunFrames(5);
    EXPECT_THAT(log, ElementsAre("old@1", "fresh@6"));
}

// Pairs a curve with its value halfway through, the point at which most of the curves tested here
// can be told apart.
struct EaseCase {
    Ease ease;
    float atHalf;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, EndsAtZeroAndOneWithKnownMidpoint) {
    const auto& c = GetParam();
    EXPECT_NEAR(EvaluateEase(c.ease, 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(EvaluateEase(c.ease, 1.0f), 1.0f, 1e-5f);
    // The in and out forms mirror each other, so their midpoints add up to 1: 0.29289 + 0.70711
    // for sine, 0.234375 + 0.765625 for bounce. The InOut forms pass through 0.5.
    EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-4f);
}

// The back curves leave the range from 0 to 1 on purpose: -0.0877 and 1.0877 are their midpoints.
// Code that uses an eased value must therefore not assume it stays within that range.
INSTANTIATE_TEST_SUITE_P(
    AllEases, EaseTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InSine, 0.29289f},
                      EaseCase{Ease::OutSine, 0.70711f}, EaseCase{Ease::InOutSine, 0.5f},
                      EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                      EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::InOutCubic, 0.5f},
                      EaseCase{Ease::InBack, -0.0877f}, EaseCase{Ease::OutBack, 1.0877f},
                      EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::InBounce, 0.234375f},
                      EaseCase{Ease::OutBounce, 0.765625f}, EaseCase{Ease::InOutBounce, 0.5f},
                      EaseCase{Ease::InCirc, 0.13397f}, EaseCase{Ease::OutCirc, 0.86603f},
                      EaseCase{Ease::InOutCirc, 0.5f}));

}  // namespace
}  // namespace baize::engine
