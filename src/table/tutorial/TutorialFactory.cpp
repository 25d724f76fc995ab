/*
 * Writes a snooker lesson as lists of actions and hands it to the engine component. OnStart leads:
 * it reads whether the tutorial was finished before, builds the steps, listens for state changes,
 * then injects the engine, sets its steps and starts it, in that order. BuildSteps joins the
 * injected models, the ball set-ups and the scene's hint objects into actions. Update passes
 * touches to the aim and tap actions through two signals they share with the factory.
 */
#include "table/tutorial/TutorialFactory.h"

#include "core/models/AppTutorialModel.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "inject/Injector.h"
#include "table/models/PowerUpModel.h"
#include "table/models/PreciseAimingModel.h"
#include "table/models/SpinAimModel.h"
#include "table/models/StrengthMetterModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/tutorial/TapIndicator.h"
#include "table/tutorial/TutorialEngine.h"
#include "table/tutorial/TutorialTableDescription.h"

namespace baize::table {

namespace {

// The id of the red in set-ups 0, 1 and 3. Set-up 2 has no ball 1, and its step has no aim or pot
// action.
constexpr int kBallToPot = 1;
constexpr float kHintPulseAlpha = 0.5f;
constexpr float kHintPulseTime = 1.0f;
constexpr float kMarkerMoveTime = 1.0f;
constexpr float kThankYouWait = 2.0f;

}  // namespace

// Copies the scene references and the failure limit. The injected models stay null until Inject
// runs, and the touch signals come from their default initialisers, so a copy gets its own pair
// and does not share touches with the source. A new scene field must be added to this list by
// hand.
TutorialFactory::TutorialFactory(const TutorialFactory& other)
    : Cloneable(other),
      tutorialEngine(other.tutorialEngine),
      maxFailedAttemts(other.maxFailedAttemts),
      fadeOverlay(other.fadeOverlay),
      tutorialStepIndicators(other.tutorialStepIndicators),
      thirdStepTappingPosition(other.thirdStepTappingPosition),
      welcomeNotification(other.welcomeNotification),
      thankYouNotification(other.thankYouNotification) {}

// OnStart and BuildSteps use these pointers without a check, so injection has to come before the
// start.
void TutorialFactory::Inject(inject::Injector& injector) {
    Injector = injector.Get<inject::Injector>();
    AppStateModel = injector.Get<core::AppStateModel>();
    PhysicsEngine = injector.Get<table::PhysicsEngine>();
    AppTutorialModel = injector.Get<core::AppTutorialModel>();
    StrengthMetterModel = injector.Get<table::StrengthMetterModel>();
    PreciseAimingModel = injector.Get<table::PreciseAimingModel>();
    PowerUpModel = injector.Get<table::PowerUpModel>();
    SpinAimModel = injector.Get<table::SpinAimModel>();
}

// Covers each Ref field of the class, the hints entry by entry. A new Ref field needs a line here
// too.
void TutorialFactory::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(tutorialEngine);
    map.Remap(fadeOverlay);
    for (auto& hint : tutorialStepIndicators) {
        map.Remap(hint);
    }
    map.Remap(thirdStepTappingPosition);
    map.Remap(welcomeNotification);
    map.Remap(thankYouNotification);
}

// One set-up per step, in step order, because BuildSteps takes entry n for step n. The first two
// have the same balls and differ only in Alpha.
std::vector<HistoryData> TutorialFactory::SetUps(int ballCount) {
    const TutorialBallDescription cue0{0, -0.7415012001991272, 0.1188787579536438};
    const TutorialBallDescription red0{1, 1.247430443763733, -0.6064481139183044};
    const TutorialBallDescription cue2{0, -0.7453276515007019, -0.2566583752632141};
    const TutorialBallDescription b11{11, -1.1974968910217285, -0.4964902997016907};
    const TutorialBallDescription b20{20, -0.9291429905891418, -0.4701635723114014};
    const TutorialBallDescription red3{1, -1.2474497556686401, -0.6093988418579102};
    auto make = [ballCount](double alpha, std::vector<TutorialBallDescription> balls) {
        HistoryData data;
        data.Alpha = alpha;
        data.tableDescription = TutorialTableDescription(ballCount, std::move(balls)).ToJson();
        return data;
    };
    return {make(0.447202527480163, {cue0, red0}), make(0.347202527480163, {cue0, red0}),
            make(-0.47594213485717773, {cue2, b11, b20}),
            make(2.48384119969446, {cue2, red3, b11, b20})};
}

// A last finished step of 1 gives 2, and -1 gives 0. A result of 4 is out of range for four steps,
// so the engine's Setup turns it into 0.
int TutorialFactory::StartStep(bool finishedBefore, int lastFinishedStep) {
    return finishedBefore ? 0 : lastFinishedStep + 1;
}

// An index past the list gives null, which BuildSteps passes on as an empty Ref.
engine::SceneObject* TutorialFactory::Hint(size_t index) const {
    return index < tutorialStepIndicators.size() ? tutorialStepIndicators[index].Get() : nullptr;
}

void TutorialFactory::OnStart() {
    // The limit is static, so it holds for every SequenceTutorialStep and not just for the steps
    // built here.
    SequenceTutorialStep::MaximumFailedAttemtps = maxFailedAttemts;
    AppStateModel->SetCurrentGame(core::GameTypes::Snooker);
    // Read once, so that the choice of notices and the choice of the first step rest on the same
    // answer.
    const bool finishedBefore = AppTutorialModel->TutorialFinished();
    auto steps = BuildSteps(finishedBefore);
    TutorialEngine* engineComponent = tutorialEngine.Get();
    // The handler is stored in the state model's own FSM. A strong pointer to that model inside it
    // would keep the model alive through itself, so both are held weakly.
    std::weak_ptr<core::AppStateModel> state = AppStateModel;
    std::weak_ptr<core::AppTutorialModel> tutorial = AppTutorialModel;
    Connections() += AppStateModel->FSM().StateChanged.Subscribe(
        [state, tutorial](core::AppFSM&, const core::AppFSM::Args& args) {
            auto s = state.lock();
            auto t = tutorial.lock();
            if (!s || !t) {
                return;
            }
            const bool snooker = s->CurrentGame() == core::GameTypes::Snooker;
            // GAME_SELECT counts whatever the current game is, GAME_MODE_SELECT only while it is
            // snooker, which OnStart has set above.
            if (args.CurrentState == core::AppStates::GAME_SELECT ||
                (args.CurrentState == core::AppStates::GAME_MODE_SELECT && snooker)) {
                t->FinishTutorial();
            }
        });
    // The subscription above is already in place, so leaving the table still finishes the tutorial
    // when there is no engine.
    if (!engineComponent) {
        engine::Log::Error("The tutorial has no engine to run it");
        return;
    }
    // The engine may start after this component: it needs its signals now.
    engineComponent->InjectWith(*Injector);
    engineComponent->SetSteps(std::move(steps));
    engineComponent->Setup(StartStep(finishedBefore, AppTutorialModel->LastFinishedStep()));
}

// Small lambdas make one injected action each, and the script below reads as a table of them. They
// capture locals by reference, which holds because they are called only inside this function.
std::vector<std::shared_ptr<ITutorialStep>> TutorialFactory::BuildSteps(bool finishedBefore) {
    auto& injector = *Injector;
    const auto setUps = SetUps(static_cast<int>(PhysicsEngine->Balls.size()));
    // The cast to the interface gives all actions one type. The conditionals that choose between
    // EmptyAction and another kind need that to compile.
    auto inject = [&injector](auto action) {
        return std::static_pointer_cast<ITutorialAction>(
            TutorialExtensions::Inject(std::move(action), injector));
    };
    auto show = [&](engine::SceneObject* object, bool status) {
        return inject(std::make_shared<SetObjectActiveAction>(
            engine::Ref<engine::SceneObject>(object), status));
    };
    auto hint = [&](size_t n, bool status) { return show(Hint(n), status); };
    // On a repeat an EmptyAction takes the notice's place, so the script keeps the same shape for
    // both cases.
    auto notice = [&](const engine::Ref<engine::SceneObject>& object) {
        return finishedBefore ? inject(std::make_shared<EmptyAction>()) : show(object.Get(), true);
    };
    auto setup = [&](size_t n) { return inject(std::make_shared<SetupTableAction>(setUps[n])); };
    // The list holds raw pointers into the models, which the factory's shared pointers keep alive.
    auto flags = [&](bool value, std::vector<common::NotifiableValue<bool>*> list) {
        return inject(std::make_shared<SetActiveAction>(value, std::move(list)));
    };
    auto fadeIn = [&] { return inject(std::make_shared<FadeInAction>(fadeOverlay)); };
    auto fadeOut = [&] { return inject(std::make_shared<FadeOutAction>(fadeOverlay)); };
    auto aim = [&](size_t n) {
        return inject(std::make_shared<AimOnBallAction>(TouchUp, TouchDown, kBallToPot,
                                                        engine::Ref<engine::SceneObject>(Hint(n))));
    };
    auto pot = [&](size_t n) {
        return inject(
            std::make_shared<PotBallAction>(kBallToPot, engine::Ref<engine::SceneObject>(Hint(n))));
    };
    // Looked up once, because both taps and the move in script[2] must work on the same marker. It
    // is null when hint 2 is missing or holds no marker.
    TapIndicator* marker = Hint(2) ? Hint(2)->GetComponentInChildren<TapIndicator>(true) : nullptr;
    auto tap = [&] {
        return inject(
            std::make_shared<TapAction>(TouchUp, TouchDown, engine::Ref<TapIndicator>(marker)));
    };
    auto& meterVisible = StrengthMetterModel->IsVisible;
    auto& meterActive = StrengthMetterModel->IsActive;
    auto& precise = PreciseAimingModel->IsVisible;
    auto& powerUps = PowerUpModel->IsVisible;
    auto& spin = SpinAimModel->IsVisible;
    engine::Vector3 tapTarget{};
    // The position is read once while building, so moving the object later does not change the
    // target.
    if (auto* position = thirdStepTappingPosition.Get()) {
        tapTarget = position->Position();
    }

    // Indexes 0 to 3 are filled below. Another step needs a higher kStepCount, a further set-up
    // and another dot in the scene.
    std::vector<std::vector<std::shared_ptr<ITutorialAction>>> script(kStepCount);
    // Aiming alone: all four control values are set to false.
    script[0] = {notice(welcomeNotification),
                 setup(0),
                 hint(0, true),
                 flags(false, {&meterVisible, &precise, &powerUps, &spin}),
                 aim(0),
                 fadeOut(),
                 hint(0, false)};
    // Potting with the strength meter. Its two values are left out of the first flags call and set
    // to true after the fade-in.
    script[1] = {setup(1),       flags(false, {&precise, &powerUps, &spin}),
                 fadeIn(),       flags(true, {&meterVisible, &meterActive}),
                 hint(1, true),  pot(1),
                 hint(1, false), fadeOut()};
    // Two taps on one marker: the first where it starts, the second after the move to tapTarget.
    script[2] = {setup(2),
                 flags(false, {&meterVisible, &precise, &powerUps, &spin}),
                 hint(2, true),
                 fadeIn(),
                 tap(),
                 inject(std::make_shared<FadeOutToValueForTimeAction>(
                     engine::Ref<engine::SceneObject>(Hint(2)), kHintPulseAlpha, kHintPulseTime)),
                 inject(std::make_shared<MoveToAction>(
                     marker ? engine::Ref<engine::SceneObject>(marker->Object())
                            : engine::Ref<engine::SceneObject>(),
                     tapTarget, kMarkerMoveTime)),
                 tap(),
                 hint(2, false),
                 fadeOut()};
    // Both skills together. The aim comes with the meter off and hint 3 showing, then the meter is
    // turned on and hint 4 goes with the pot. On a repeat the notice and the wait are empty
    // actions, so nothing delays the end after the pot.
    script[3] = {setup(3),
                 flags(false, {&meterVisible, &meterActive, &powerUps, &spin}),
                 hint(4, false),
                 fadeIn(),
                 flags(true, {&precise}),
                 hint(3, true),
                 aim(3),
                 hint(3, false),
                 flags(true, {&meterVisible, &meterActive}),
                 hint(4, true),
                 pot(4),
                 notice(thankYouNotification),
                 finishedBefore ? inject(std::make_shared<EmptyAction>())
                                : inject(std::make_shared<WaitAction>(kThankYouWait)),
                 hint(4, false)};
    std::vector<std::shared_ptr<ITutorialStep>> steps;
    // The loop variable is not const, so each list can be moved into its step; script is not read
    // again.
    for (auto& actions : script) {
        steps.push_back(TutorialExtensions::Inject(
            std::make_shared<SequenceTutorialStep>(std::move(actions)), injector));
    }
    return steps;
}

void TutorialFactory::Update() {
    // When press and release fall in the same frame, the release is dispatched first.
    if (engine::Input::GetMouseButtonUp(0)) {
        TouchUp->Dispatch();
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        TouchDown->Dispatch();
    }
}

void TutorialFactory::OnEnd() {
    // Ends the state subscription, so a later state change no longer finishes the tutorial through
    // this factory.
    Connections().Clear();
}

}  // namespace baize::table
