/*
 * Boots the client's root object on a headless engine and checks what start-up leaves behind: the
 * loading sequences and their frame spacing, the scene objects, and how bindings are shared with
 * child contexts. The fixture owns the platform parts and the engine; a test registers the
 * templates it wants, calls Boot, then advances frames through the driver. RunLoading is the frame
 * loop for tests that wait for loading to end, and it stops once a LoadingFinishedSignal listener
 * sets the caller's flag. Injector() and Root() go through the first context, so they are of use
 * only after a boot. Unregistered templates are a case of their own: they are logged and loading
 * still finishes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/format/ScreenDataModel.h"
#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"
#include "common/time/ApplicationModel.h"
#include "common/time/Globalization.h"
#include "common/time/IRoutineRunner.h"
#include "common/ui/RaycastedObjectsModel.h"
#include "core/assets/AssetBundlesRepository.h"
#include "core/assets/AssetsManager.h"
#include "core/assets/BilliardsAssetManager.h"
#include "core/assets/IAssetsRepository.h"
#include "core/assets/IVocabularyLoader.h"
#include "core/assets/RequiredBundlesService.h"
#include "core/assets/ResourcesRepository.h"
#include "core/loader/AssetPreloader.h"
#include "core/loader/LoadingScreenTemplate.h"
#include "core/models/AchievementsConfigModel.h"
#include "core/models/AndroidBackButtonStateModel.h"
#include "core/models/AppTutorialModel.h"
#include "core/models/AvatarCacheModel.h"
#include "core/models/BlockInputModel.h"
#include "core/models/BonusConfigModel.h"
#include "core/models/ConfigModel.h"
#include "core/models/DailyBonusModel.h"
#include "core/models/FeaturesAvailabilityModel.h"
#include "core/models/GamesInfoModel.h"
#include "core/models/LoginModel.h"
#include "core/models/PendingAchievementsModel.h"
#include "core/models/PlayerFriendsModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/ScratchModel.h"
#include "core/models/ServerTimeModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/net/NetUpdater.h"
#include "core/root/ClientBootstrap.h"
#include "core/root/RootContext.h"
#include "core/root/RootContextView.h"
#include "core/root/UnreachableHost.h"
#include "core/shop/ShopModel.h"
#include "core/signals/AppFlowSignals.h"
#include "core/signals/SessionSignals.h"
#include "core/state/AppStateModel.h"
#include "core/state/ChangeStateSignal.h"
#include "core/tasks/AssetPreloadHolder.h"
#include "core/tasks/AssetsHolderPreloaderTask.h"
#include "engine/audio/SilentSoundPool.h"
#include "engine/device/DesktopDevice.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Scene.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "inject/Context.h"
#include "inject/TypeName.h"
#include "net/vosk/GamestateService.h"
#include "net/vosk/VoskSignals.h"
#include "support/LogCapture.h"

namespace baize::core {
namespace {

// Serves two uses: RegisterTaskTemplates registers each path, and the missing-template test
// expects a log line for each path. A path added here must therefore belong to a template that
// loading really creates.
const char* const kTaskTemplates[] = {
    "Prefabs/Windows/ModalWindowConstructor",
    "Prefabs/GlobalServices",
    "Prefabs/PlayerProfile/PlayerProfile",
    "Prefabs/Shop/ShopScene",
    "Prefabs/Rankings/GlobalRankings",
    "Prefabs/Settings/SettingsCanvas",
    "Prefabs/TopBar/TopBar",
    "Prefabs/FriendsRankings/FriendsRanking",
    "Prefabs/Lobby/LobbyScene",
    "Prefabs/Lobby/ProperLobby/LobbyCardBase",
    "Prefabs/Lobby/ProperLobby/StakeCardBackContent",
    "Prefabs/Lobby/ProperLobby/StakeCardFrontContent",
};

struct NeverBound {};

// Asks for something nothing binds as soon as it is spawned: its template cannot be created.
class NeedsUnbound : public engine::Cloneable<NeedsUnbound, common::InjectedBehaviour>,
                     public common::IForceInject {
public:
    // Get fails for a key without a binding, where TryGet would return null, so the failure arises
    // while the template is being created.
    void Inject(inject::Injector& injector) override { injector.Get<NeverBound>(); }
};

// Remembers the files it was asked to load.
class RecordingSounds : public engine::SilentSoundPool {
public:
    // Notes the path and leaves the id to the silent pool, because the start-up test expects a
    // nonzero id for "click" in the Android dictionary.
    engine::SoundId Load(const std::string& path) override {
        paths.push_back(path);
        return engine::SilentSoundPool::Load(path);
    }
    std::vector<std::string> paths;
};

// Records the frame of each run, as the root sounds' command would map them.
struct SoundMapLog {
    // Static, because the binder is given only the command's type and the command has no way back
    // to the test. The list outlives a test, so the test that reads it clears it first.
    static inline std::vector<std::int64_t> frames;
};
class RecordSoundMapCommand : public inject::Command {
public:
    void Execute() override {
        // Storing the frame and not just a count lets one comparison prove both that the command
        // ran once and in which frame.
        SoundMapLog::frames.push_back(engine::Engine::Current()->GetTime().FrameCount());
    }
};

// A plain child context, as a screen's would be.
class ChildContext final : public inject::Context {
public:
    // Starts at once, so lookups work right after construction. The tests create it after Boot,
    // when the root is already the first context.
    ChildContext() : inject::Context(nullptr) { Start(); }
};

class StartUpTest : public ::testing::Test {
public:
    // Display size and density are set to fixed values, so the tests do not depend on the screen
    // of the machine they run on.
    StartUpTest() : device(engine::DesktopDevice::NoSystemFacts{}), driver(engine) {
        device.SetCurrentDisplay({1280, 800});
        device.SetDpi(96.0f);
    }

    // Each object gets just a camera. That is enough for the tasks to run and lets the start-up
    // test check that a hidden window's camera ends up enabled.
    void RegisterTaskTemplates() {
        for (const char* path : kTaskTemplates) {
            engine.Templates().Register(
                path, [](engine::SceneObject& root) { root.AddComponent<engine::Camera>(); });
        }
    }

    // The null between the two clips is there on purpose: the start-up test expects one warning
    // for it and the clips on both sides of it to load.
    void RegisterHolderTemplate() {
        engine.Templates().Register(
            AssetsHolderPreloaderTask::kTemplate, [](engine::SceneObject& root) {
                auto& holder = root.AddComponent<AssetPreloadHolder>();
                holder.ShopGenericItem = {std::make_shared<SpriteAsset>("gold_pack", nullptr)};
                holder.Sounds = {std::make_shared<AudioClipAsset>("click", ""), nullptr,
                                 std::make_shared<AudioClipAsset>("cheer", "")};
            });
    }

    // Passes the platform parts by address, so they have to outlive the root. Templates must be
    // registered beforehand if loading is to find them; Boot itself registers none.
    engine::SceneObject& Boot(RootBindingExtensions extensions = {}) {
        return ClientBootstrap::CreateRoot(
            engine, RootPlatform{&device, &preferences, &http, &sounds}, std::move(extensions));
    }

    // Dereferences the cast without a check, so it may be called only after Boot, when the first
    // context is the RootContext.
    RootContext& Root() { return *dynamic_cast<RootContext*>(inject::Context::FirstContext()); }

    inject::Injector& Injector() { return inject::Context::FirstContext()->GetInjector(); }

    // Public like the rest of the fixture, as RecordingVocabulary calls it from outside while the
    // texts are being loaded.
    int Screens() { return CountNamed("LoadingScreen(Clone)"); }

    // Compares the whole name, so the "(Clone)" suffix of created objects has to be given.
    // Inactive objects count too, which the checks on the hidden windows depend on.
    int CountNamed(const std::string& name) {
        int count = 0;
        engine.GetScene().ForEachObject([&](engine::SceneObject& o) {
            if (o.Name() == name) {
                ++count;
            }
        });
        return count;
    }

    // Returns the first match in visiting order, or null if there is none. The visit cannot be cut
    // short, so the test on found keeps later matches from replacing the first. Callers that
    // dereference the result need to know that the object exists.
    engine::SceneObject* FindAny(const std::string& name) {
        engine::SceneObject* found = nullptr;
        engine.GetScene().ForEachObject([&](engine::SceneObject& o) {
            if (!found && o.Name() == name) {
                found = &o;
            }
        });
        return found;
    }

    // The platform outlives the engine, whose objects hold it to the end.
    engine::DesktopDevice device;
    engine::MemoryPreferences preferences;
    UnreachableHost http;
    RecordingSounds sounds;
    engine::Engine engine;
    engine::HeadlessDriver driver;
    // Answers waiting requests while the engine runs, so callbacks arrive from a poll and not from
    // within Send. As the last member it is destroyed first, while the engine and the host used by
    // the lambda still exist.
    engine::Connection httpPoller = engine.AddPoller([this] { http.Poll(); });
};

// Frames at which each "Loading sequence started" line appeared, by sequence id.
std::map<int, std::int64_t> RunLoading(engine::Engine& engine, engine::HeadlessDriver& driver,
                                       testing::LogCapture& capture, const bool& finished) {
    std::map<int, std::int64_t> starts;
    const std::string prefix = "Loading sequence started: ";
    // Index of the first log line not yet examined. It is kept across frames so that a line is
    // tied to the frame in which it appeared; lines captured before the loop, such as those from
    // Boot, fall to the first frame run.
    size_t seen = 0;
    // The flag is read anew before each frame through the reference, since the caller's listener
    // sets it during RunFrame. The limit of 200 frames turns a stuck load into a failed
    // expectation instead of an endless loop; whether loading finished is left to the caller to
    // check.
    for (int frame = 0; frame < 200 && !finished; ++frame) {
        driver.RunFrame();
        const auto lines = capture.Lines();
        for (; seen < lines.size(); ++seen) {
            const auto& message = lines[seen].message;
            // Searching backwards from position 0 matches only at the start of the message. What
            // follows is parsed as the id, so "Loading sequence started: 4" stores the current
            // frame under key 4; a repeated id would overwrite the earlier frame.
            if (message.rfind(prefix, 0) == 0) {
                starts[std::stoi(message.substr(prefix.size()))] = engine.GetTime().FrameCount();
            }
        }
    }
    return starts;
}

// Goes through three stages: the state right after Boot, the loading loop with listeners attached,
// and then the scene, sounds and bindings once loading is over.
TEST_F(StartUpTest, StartUpRunsTheLoaderToItsEndAndLeavesTheApplicationInLogin) {
    RegisterTaskTemplates();
    RegisterHolderTemplate();
    // Created before Boot, so that messages logged while the root is being built are captured as
    // well.
    testing::LogCapture capture;
    SoundMapLog::frames.clear();
    RootBindingExtensions extensions;
    // The command has to be bound during the root's own binding, before loading dispatches the
    // signal.
    extensions.Add(RootBindingStep::Commands, [](RootContext& context) {
        context.GetCommandBinder().Bind<MapRootSoundSignal>().To<RecordSoundMapCommand>().Once();
    });
    auto& root = Boot(std::move(extensions));

    // Built within the root object's creation, before any frame ran.
    EXPECT_EQ(engine.TargetFrameRate(), 60);
    EXPECT_TRUE(engine.RunInBackground());
    EXPECT_EQ(engine.Tweens().TweenCapacity(), 2000);
    EXPECT_EQ(engine.Tweens().SequenceCapacity(), 100);
    ASSERT_NE(root.GetComponent<RootContextView>()->GetContext(), nullptr);
    // Stops the test on failure, because the lines below dereference the screen.
    ASSERT_EQ(CountNamed("LoadingScreen(Clone)"), 1);
    auto* screen = FindAny("LoadingScreen(Clone)");
    EXPECT_EQ(screen->Parent(), nullptr);
    EXPECT_EQ(screen->LocalPosition(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(engine::Log::Enabled());

    auto& injector = Injector();
    int started = 0;
    int finishedCount = 0;
    bool finished = false;
    // The connections are kept in locals to hold the listeners for the whole run. They are
    // attached after Boot, and the count still has to reach 1, so the started signal must come
    // from a frame and not from the boot.
    auto c1 = injector.Get<LoadingStartedSignal>()->AddListener([&] { ++started; });
    // The expectations inside the listener check the moment of the signal: loading has started
    // once and the lobby already exists when the end is announced.
    auto c2 = injector.Get<LoadingFinishedSignal>()->AddListener([&] {
        ++finishedCount;
        finished = true;
        EXPECT_EQ(started, 1);
        EXPECT_NE(FindAny("LobbyScene(Clone)"), nullptr);
    });

    const auto starts = RunLoading(engine, driver, capture, finished);
    ASSERT_TRUE(finished) << capture.Text();
    // A few more frames give a second finish signal or a late error the chance to show up in the
    // checks below.
    driver.RunFrames(5);
    int warnings = 0;
    for (const auto& line : capture.Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.message;
        if (line.message == "AssetsHolderPreloaderTask: audio item == null") {
            ++warnings;
        }
    }
    // Sounds holds a single null entry, hence a single warning.
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(finishedCount, 1);
    EXPECT_EQ(CountNamed("LoadingScreen(Clone)"), 0);
    EXPECT_EQ(device.QualityNames().at(device.QualityLevel()), "HD");
    EXPECT_TRUE(device.KeepScreenAwake());

    std::vector<int> ids;
    for (const auto& [id, frame] : starts) {
        ids.push_back(id);
    }
    // The map iterates by id, so this proves which sequences started, with 2 and 3 not among them,
    // but not in what order. The positive gaps checked below prove the order.
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 4, 5, 6, 7, 8}));
    // Each sequence starts on the frame after the previous one completed: most tasks wait one
    // frame after their load, the global services one more, the asset holder none.
    const std::map<int, std::int64_t> gaps{{4, 3}, {5, 1}, {6, 2}, {7, 2}, {8, 2}};
    // Sequence 0 also waits for the content host's answer.
    EXPECT_GE(starts.at(1) - starts.at(0), 2);
    ASSERT_FALSE(http.urls.empty());
    EXPECT_TRUE(http.urls[0].ends_with("versions.json")) << http.urls[0];
    // Begins at index 2 because the step from sequence 0 to 1 has only a lower bound. A gap is
    // keyed by the later id: the first one checked is starts.at(4) - starts.at(1), which must be 3
    // frames.
    for (size_t i = 2; i < ids.size(); ++i) {
        EXPECT_EQ(starts.at(ids[i]) - starts.at(ids[i - 1]), gaps.at(ids[i]))
            << "sequence " << ids[i];
    }
    // The asset holder filled the facade; its empty sound entry was skipped.
    auto assets = injector.Get<BilliardsAssetManager>();
    EXPECT_EQ(assets->shopSpriteDictionary.count("gold_pack"), 1u);
    EXPECT_EQ(assets->audioClipsDictionary.size(), 2u);
    ASSERT_EQ(sounds.paths.size(), 2u);
    EXPECT_TRUE(sounds.paths[0].ends_with("Sounds/click.mp3")) << sounds.paths[0];
    EXPECT_TRUE(sounds.paths[1].ends_with("Sounds/cheer.mp3")) << sounds.paths[1];
    EXPECT_NE(assets->androidAudioClipsDictionary.at("click"), 0);
    // The root sounds were mapped once, in the frame sequence 4 ran.
    EXPECT_EQ(SoundMapLog::frames, (std::vector<std::int64_t>{starts.at(4)}));

    auto* state = injector.Get<AppStateModel>().get();
    EXPECT_EQ(state->FSM().CurrentState(), AppStates::LOGIN);

    struct Expected {
        const char* name;
        bool active;
    };
    const Expected objects[] = {
        {"PlayerProfile(Clone)", false},  {"ShopScene(Clone)", false},
        {"GlobalRankings(Clone)", false}, {"FriendsRanking(Clone)", false},
        {"SettingsCanvas(Clone)", true},  {"TopBar(Clone)", true},
        {"GlobalServices(Clone)", true},  {"LobbyScene(Clone)", true},
    };
    // Each name must occur exactly once, so a template created twice fails here even if the first
    // object is in order.
    for (const auto& expected : objects) {
        auto* object = FindAny(expected.name);
        ASSERT_NE(object, nullptr) << expected.name;
        EXPECT_EQ(CountNamed(expected.name), 1) << expected.name;
        EXPECT_EQ(object->ActiveSelf(), expected.active) << expected.name;
        EXPECT_EQ(object->Parent(), nullptr) << expected.name;
    }
    // The bar is active at this point but placed far from the origin, unlike the profile and shop
    // windows, which are inactive.
    EXPECT_EQ(FindAny("TopBar(Clone)")->LocalPosition(),
              (engine::Vector3{10000.0f, 10000.0f, 0.0f}));
    auto* dialogs = FindAny("ModalWindowConstructor(Clone)");
    ASSERT_NE(dialogs, nullptr);
    // The dialogs hang under the root object, while the objects in the table above have no parent.
    EXPECT_EQ(dialogs->Parent(), &root);
    // The hidden windows get their cameras back for when they are opened.
    auto* profile = FindAny("PlayerProfile(Clone)");
    EXPECT_TRUE(profile->GetComponent<engine::Camera>()->Enabled());

    // The profile is visible to every context, the shop scene only to the root.
    ChildContext child;
    EXPECT_EQ(child.GetInjector().TryGet<engine::SceneObject>("PlayerProfile").get(), profile);
    // TryGet gives null for a key the child cannot see, so the absence can be checked without a
    // failure.
    EXPECT_EQ(child.GetInjector().TryGet<engine::SceneObject>("ShopScene"), nullptr);
    EXPECT_EQ(child.GetInjector().TryGet<MapRootSoundSignal>(), nullptr);
    EXPECT_EQ(injector.TryGet<engine::SceneObject>("ShopScene").get(), FindAny("ShopScene(Clone)"));
}

// Registers nothing, so the tasks find none of their templates. Each path must be reported, and
// the loader must still signal its end exactly once and take its screen away.
TEST_F(StartUpTest, MissingTemplatesAreLoggedAndLoadingStillFinishesOnce) {
    testing::LogCapture capture;
    Boot();
    int finishedCount = 0;
    bool finished = false;
    auto c = Injector().Get<LoadingFinishedSignal>()->AddListener([&] {
        ++finishedCount;
        finished = true;
    });
    RunLoading(engine, driver, capture, finished);
    driver.RunFrames(3);
    EXPECT_EQ(finishedCount, 1);
    for (const char* path : kTaskTemplates) {
        EXPECT_TRUE(capture.Contains(std::string("template not found: ") + path)) << path;
    }
    EXPECT_EQ(CountNamed("LoadingScreen(Clone)"), 0);
}

TEST_F(StartUpTest, ATemplateThatFailsToBuildIsLoggedByNameAndLoadingGoesOn) {
    RegisterTaskTemplates();
    // Registering the same path again has to replace the earlier template; otherwise the plain
    // camera version would be created and nothing would fail.
    engine.Templates().Register("Prefabs/Rankings/GlobalRankings", [](engine::SceneObject& root) {
        root.AddComponent<NeedsUnbound>();
    });
    testing::LogCapture capture;
    Boot();
    bool finished = false;
    auto c = Injector().Get<LoadingFinishedSignal>()->AddListener([&] { finished = true; });
    RunLoading(engine, driver, capture, finished);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(capture.Contains("creating template Prefabs/Rankings/GlobalRankings failed"))
        << capture.Text();
    // The lobby still appears, so one failed template does not end the run.
    EXPECT_NE(FindAny("LobbyScene(Clone)"), nullptr);
}

TEST_F(StartUpTest, TheBarAndTheTextFollowTheTasksProgress) {
    RegisterTaskTemplates();
    Boot();
    auto* loader = FindAny("LoadingScreen(Clone)")->GetComponent<AssetPreloader>();
    // The reference turns false once the component is destroyed, whereas the raw pointer would
    // dangle. For that reason the loop tests alive before it touches loader.
    engine::Ref<AssetPreloader> alive = loader;
    float previous = 0.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 100 && alive; ++frame) {
        driver.RunFrame();
        // Has to be tested again after the frame, which may have destroyed the loader. A loader
        // without a manager has no progress to compare yet, so such frames are passed over.
        if (!alive || !loader->Manager()) {
            continue;
        }
        const float fill = loader->loadingBar->FillAmount();
        // The bar may stand still between frames but must not fall back.
        EXPECT_GE(fill, previous);
        // The text is computed from the same fill as the bar, so the two cannot drift apart. This
        // test binds no vocabulary, and the key itself then serves as the text.
        EXPECT_EQ(loader->loadingText->GetText(),
                  AssetPreloader::ProgressText(AssetPreloader::kLoadingKey, fill));
        previous = fill;
        highest = std::max(highest, fill);
    }
    EXPECT_FALSE(alive);
    // The background-hiding task loads nothing, so the bar never reaches its end.
    EXPECT_GT(highest, 0.5f);
    EXPECT_LT(highest, 1.0f);
}

// Records each load of the texts with the number of loading screens at that moment.
class RecordingVocabulary : public IVocabularyLoader {
public:
    explicit RecordingVocabulary(StartUpTest& test) : test_(test) {}
    void Initialize(const std::string& language) override {
        // The screen count shows when the load happened: 0 means that no loading screen existed
        // yet.
        loads.push_back({language, test_.Screens()});
    }
    // Translates the loading key alone and returns other keys unchanged, so a translated text on
    // the screen proves that the vocabulary was asked.
    std::string GetIDS(const std::string& key) const override {
        return key == AssetPreloader::kLoadingKey ? "Chargement" : key;
    }
    std::vector<std::pair<std::string, int>> loads;

private:
    StartUpTest& test_;
};

// The extensions are added with commands first and services second, yet must run the other way
// round: the step decides when one runs, not the order of adding.
TEST_F(StartUpTest, LaterFoldersBindAtTheirStepAndTheTextsLoadBeforeTheLoadingScreen) {
    RegisterTaskTemplates();
    auto vocabulary = std::make_shared<RecordingVocabulary>(*this);
    RootBindingExtensions extensions;
    std::vector<std::string> order;
    extensions.Add(RootBindingStep::Commands, [&](RootContext& root) {
        order.push_back("commands");
        // The signals are all bound by now.
        EXPECT_TRUE(root.GetInjector().HasBinding<LoadingFinishedSignal>());
    });
    extensions.Add(RootBindingStep::Services, [&](RootContext& root) {
        order.push_back("services");
        // Cross-context scope is what lets the child context below resolve the vocabulary too.
        root.GetInjector().BindValue<IVocabularyLoader>(
            std::static_pointer_cast<IVocabularyLoader>(vocabulary), inject::Scope::CrossContext);
    });
    Boot(std::move(extensions));
    EXPECT_EQ(order, (std::vector<std::string>{"services", "commands"}));
    const auto locale = common::Globalization::GetLocale();
    ASSERT_EQ(vocabulary->loads.size(), 1u);
    EXPECT_EQ(vocabulary->loads[0], (std::pair<std::string, int>{locale, 0}));
    ChildContext child;
    EXPECT_EQ(child.GetInjector().TryGet<IVocabularyLoader>(), vocabulary);

    // The loading text is the vocabulary's text of its key, not the key.
    driver.RunFrame();
    auto* screen = FindAny("LoadingScreen(Clone)");
    ASSERT_NE(screen, nullptr);
    // The trailing space belongs to the check, since the progress follows the text after it.
    EXPECT_EQ(
        screen->GetComponent<AssetPreloader>()->loadingText->GetText().rfind("Chargement ", 0), 0u);

    // The bundles task loads the texts again once the (here unreachable) bundles are done.
    bool finished = false;
    auto c = Injector().Get<LoadingFinishedSignal>()->AddListener([&] { finished = true; });
    testing::LogCapture capture;
    RunLoading(engine, driver, capture, finished);
    EXPECT_TRUE(finished);
    ASSERT_EQ(vocabulary->loads.size(), 2u);
    EXPECT_EQ(vocabulary->loads[1].first, locale);
}

// The device pointer in the platform may be null. No templates are registered either, so the run
// has to cope with both at once.
TEST_F(StartUpTest, WithoutADeviceLoadingStillFinishes) {
    ClientBootstrap::CreateRoot(engine, RootPlatform{nullptr, &preferences, &http, &sounds});
    bool finished = false;
    auto c = Injector().Get<LoadingFinishedSignal>()->AddListener([&] { finished = true; });
    testing::LogCapture capture;
    RunLoading(engine, driver, capture, finished);
    EXPECT_TRUE(finished);
}

// Boot has already put up the loading screen. Dispatching the start signal by hand must not create
// a second one.
TEST_F(StartUpTest, RootStartRunsOnlyOnce) {
    Boot();
    Injector().Get<RootStartSignal>()->Dispatch();
    EXPECT_EQ(CountNamed("LoadingScreen(Clone)"), 1);
}

// Pausing and resuming must leave the flag alone. Quit sets it at once, without a frame having to
// run.
TEST_F(StartUpTest, QuitIsRecordedForTheConnectionCommands) {
    Boot();
    auto application = Injector().Get<common::ApplicationModel>();
    EXPECT_FALSE(application->AppIsTerminate);
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    EXPECT_FALSE(application->AppIsTerminate);
    engine.Quit();
    EXPECT_TRUE(application->AppIsTerminate);
}

TEST_F(StartUpTest, TheRootObjectPollsTheGameStateConnectionFromTheFirstFrame) {
    auto& root = Boot();
    auto* updater = root.GetComponent<NetUpdater>();
    ASSERT_NE(updater, nullptr);
    auto service = Injector().Get<net::GamestateService>();
    // The launcher is still null after Boot and set after one frame, so the updater does its
    // wiring when it first runs and not when the root is created.
    EXPECT_EQ(service->CorutineLauncher(), nullptr);
    driver.RunFrame();
    EXPECT_EQ(updater->Vosk.get(), static_cast<net::IMessageHandler*>(service.get()));
    EXPECT_NE(service->CorutineLauncher(), nullptr);
}

TEST_F(StartUpTest, GameStateConnectionIsOneObjectUnderBothKeysInEveryContext) {
    Boot();
    auto handler = Injector().Get<net::IMessageHandler>();
    auto service = Injector().Get<net::GamestateService>();
    // The service is converted to its base before the comparison, because a base part may lie at a
    // different address than the whole object.
    EXPECT_EQ(handler.get(), static_cast<net::IMessageHandler*>(service.get()));
    ChildContext child;
    EXPECT_EQ(child.GetInjector().Get<net::GamestateService>(), service);
    EXPECT_EQ(child.GetInjector().Get<net::IMessageHandler>(), handler);
    EXPECT_EQ(child.GetInjector().Get<RootContext>().get(), &Root());
}

// The fold over the comma operator calls the lambda once for each type. The null check comes first
// because two null results would compare equal, and the type name in the message tells which entry
// of a long list failed.
template <class... T>
void ExpectSharedSingles(inject::Injector& root, inject::Injector& child) {
    (
        [&] {
            auto fromRoot = root.Get<T>();
            EXPECT_NE(fromRoot, nullptr) << inject::TypeName<T>();
            EXPECT_EQ(child.Get<T>(), fromRoot) << inject::TypeName<T>();
        }(),
        ...);
}

// A type belongs in this list only if its binding gives one shared instance to both contexts.
// IAssetsRepository would fail here, as each lookup of it yields a new object.
TEST_F(StartUpTest, TheModelsAndServicesResolveToOneInstanceInEveryContext) {
    Boot();
    ChildContext child;
    ExpectSharedSingles<
        common::RaycastedObjectsModel, AppStateModel, LoginModel, GamesInfoModel,
        PlayerGamestateModel, AvatarCacheModel, common::ApplicationModel, PlayerFriendsModel,
        AchievementsConfigModel, common::ScreenDataModel, BonusConfigModel, ServerTimeModel,
        PendingAchievementsModel, BlockInputModel, ShopModel, AppTutorialModel,
        AndroidBackButtonStateModel, DailyBonusModel, FeaturesAvailabilityModel,
        TableConnectionModel, ConfigModel, ScratchModel, BilliardsAssetManager,
        common::IRoutineRunner, AssetBundlesRepository, ResourcesRepository, RequiredBundlesService,
        LoadingStartedSignal, ChangeStateSignal, net::VoskConnectedSignal,
        ReconnectToTournamentSignal, ParseGamestateGameResultsSignal, LoadedPlayerProfileSignal>(
        Injector(), child.GetInjector());
}

// Two lookups in the root and one in the child must differ, so a new facade is made even within
// the same context.
TEST_F(StartUpTest, EveryHolderOfTheAssetsRepositoryGetsItsOwnFacade) {
    Boot();
    ChildContext child;
    auto first = Injector().Get<IAssetsRepository>();
    auto second = Injector().Get<IAssetsRepository>();
    auto third = child.GetInjector().Get<IAssetsRepository>();
    EXPECT_NE(first, second);
    EXPECT_NE(first, third);
    EXPECT_NE(dynamic_cast<AssetsManager*>(third.get()), nullptr);
    // The facades share the single repositories behind them.
    EXPECT_EQ(Injector().Get<ResourcesRepository>(),
              child.GetInjector().Get<ResourcesRepository>());
}

// The old instances come partly from the root and partly from the child, and each replacement is
// then looked up in the opposite context. This shows that the reset reaches both.
TEST_F(StartUpTest, SessionResetGivesLaterInjectionsNewInstancesAndLeavesHoldersTheirs) {
    Boot();
    ChildContext child;
    auto config = Injector().Get<ConfigModel>();
    auto table = child.GetInjector().Get<TableConnectionModel>();
    auto scratch = Injector().Get<ScratchModel>();
    auto shop = Injector().Get<ShopModel>();
    EXPECT_EQ(child.GetInjector().Get<ConfigModel>(), config);

    Root().ResetSessionModelsBindings();

    auto newConfig = child.GetInjector().Get<ConfigModel>();
    auto newTable = Injector().Get<TableConnectionModel>();
    EXPECT_NE(newConfig, config);
    EXPECT_NE(newTable, table);
    EXPECT_NE(child.GetInjector().Get<ScratchModel>(), scratch);
    EXPECT_EQ(child.GetInjector().Get<ShopModel>(), shop) << "the catalogue outlives a session";
    // The replacement is shared again: the root resolves the same new object that the child
    // received.
    EXPECT_EQ(Injector().Get<ConfigModel>(), newConfig);
    // An object built at boot that kept the old config would raise this count and fail the test.
    EXPECT_EQ(config.use_count(), 1);  // only this test still holds the old one
    // Models outside the session are untouched.
    EXPECT_EQ(child.GetInjector().Get<AppStateModel>(), Injector().Get<AppStateModel>());
}

}  // namespace
}  // namespace baize::core
