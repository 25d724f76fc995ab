/*
 * Checks the settings model on its own: which changes lead to an upload, when it goes out and what
 * string it carries. The fixture binds a recording player service, so a test can change a value,
 * let frames run through Wait and read the uploads kept there. The last test uses the same model
 * to choose between two templates and to mirror a view.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/spawn/TemplateSpawner.h"
#include "core/services/IPlayerService.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "inject/Injector.h"
#include "shell/RecordingPlayerService.h"
#include "shell/settings/LeftHandInitializer.h"
#include "shell/settings/SettingsModel.h"

namespace baize::shell {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SettingsModelTest : public ::testing::Test {
protected:
    SettingsModelTest() {
        injector->BindValue<engine::TweenManager>(engine.Tweens());
        injector->BindValue<core::IPlayerService>(service);
        // A singleton binding, so the hooks injected in the last test read the very model whose
        // values the tests set.
        injector->BindSingleton<SettingsModel>();
        model = injector->Get<SettingsModel>();
    }
    // Frames of 0.5 s; the upload delay ignores the time scale, so slow motion changes nothing.
    void Wait(double seconds) { driver.RunFor(seconds); }

    engine::Engine engine;
    engine::HeadlessDriver driver{engine, 0.5};
    std::shared_ptr<RecordingPlayerService> service = std::make_shared<RecordingPlayerService>();
    std::shared_ptr<inject::Injector> injector = inject::Injector::CreateRoot();
    std::shared_ptr<SettingsModel> model;
};

TEST_F(SettingsModelTest, StartsWithTheDefaultsAndNeverOffersMouseAiming) {
    EXPECT_TRUE(model->MusicEnabled);
    EXPECT_TRUE(model->SoundEnabled);
    EXPECT_TRUE(model->ChatEnabled);
    EXPECT_TRUE(model->AutoReconnectEnabled);
    EXPECT_FALSE(model->LeftHand);
    EXPECT_FALSE(model->WebAiming);
    EXPECT_FALSE(model->SettingsDisplayed);
    // The stored flag alone does not decide: set to true, it still leaves aiming unavailable.
    model->WebAiming.SetValue(true);
    EXPECT_FALSE(model->IsCanWebAiming());
}

TEST_F(SettingsModelTest, ABurstOfChangesUploadsOnceTwoSecondsAfterTheLast) {
    model->ChatEnabled.SetValue(false);
    Wait(1.0);
    // The second change at 1.0 s restarts the two-second wait, which moves the upload from 2.0 s
    // to 3.0 s. Against the defaults 111100, the third digit falls for chat and the fifth rises
    // for the left hand.
    model->LeftHand.SetValue(true);
    Wait(1.5);
    EXPECT_THAT(service->uploads, IsEmpty())
        << "2 s after the first change, 1.5 s after the second";
    Wait(0.5);
    EXPECT_THAT(service->uploads, ElementsAre("110110"));
    Wait(5.0);
    EXPECT_THAT(service->uploads, ElementsAre("110110"));
}

TEST_F(SettingsModelTest, ChangedAndChangedBackStillUploadsTheUnchangedValues) {
    // A change starts the wait even when a later one undoes it; the values are not compared with
    // the defaults before they go out.
    model->SoundEnabled.SetValue(false);
    model->SoundEnabled.SetValue(true);
    Wait(2.0);
    EXPECT_THAT(service->uploads, ElementsAre("111100"));
}

TEST_F(SettingsModelTest, OpeningTheWindowOrSettingAnEqualValueUploadsNothing) {
    model->SettingsDisplayed.SetValue(true);
    // Both values equal the defaults, so they count as no change; three seconds would have covered
    // the delay.
    model->MusicEnabled.SetValue(true);
    model->LeftHand.SetValue(false);
    Wait(3.0);
    EXPECT_THAT(service->uploads, IsEmpty());
}

TEST_F(SettingsModelTest, TheDelayIgnoresTheTimeScale) {
    // At scale 0 a delay on scaled time would never end.
    engine.GetTime().SetTimeScale(0.0f);
    model->WebAiming.SetValue(true);
    Wait(2.0);
    EXPECT_THAT(service->uploads, ElementsAre("111101"));
}

TEST_F(SettingsModelTest, LeftHandHooksPickTheVariantAndMirrorTheView) {
    // The builders are empty because the templates are only compared by address; nothing is
    // instantiated from them here.
    auto& left = engine.Templates().Register("Prefabs/Test/Left", [](engine::SceneObject&) {});
    auto& right = engine.Templates().Register("Prefabs/Test/Right", [](engine::SceneObject&) {});
    for (bool leftHanded : {false, true}) {
        model->LeftHand.SetValue(leftHanded);
        // New objects on each pass, so the mirror starts from an unflipped scale and is not
        // applied twice.
        auto& holder = engine.GetScene().CreateObject("Holder");
        auto& spawner = holder.AddComponent<common::TemplateSpawner>();
        auto& chooser = holder.AddComponent<LeftHandInitializer>();
        chooser.Left = &left;
        chooser.Right = &right;
        chooser.InjectWith(*injector);
        chooser.Apply();
        EXPECT_EQ(spawner.TemplateToInstantiate(), leftHanded ? &left : &right);

        auto& view = engine.GetScene().CreateObject("View");
        auto& mirror = view.AddComponent<LeftHandRevertViewInitializer>();
        mirror.InjectWith(*injector);
        mirror.Apply();
        EXPECT_FLOAT_EQ(view.LocalScale().x, leftHanded ? -1.0f : 1.0f);
        EXPECT_FLOAT_EQ(view.LocalScale().y, 1.0f);
        EXPECT_FLOAT_EQ(view.LocalScale().z, 1.0f);
    }
    engine.GetScene().DestroyAll();
}

}  // namespace
}  // namespace baize::shell
