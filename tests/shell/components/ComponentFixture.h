/*
 * Gives component tests a headless engine, an injection context with English texts and fonts, and
 * a canvas to hold their objects. The constructor finishes this set-up before a derived fixture's
 * constructor body runs, so that one can add bindings and components at once. Tests build objects
 * with Rect and move time with Wait or the driver.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "shell/localization/FontFallbackService.h"
#include "shell/localization/MemoryAssets.h"
#include "shell/localization/VocabularyService.h"

namespace baize::shell {

// An engine with a root context that has a vocabulary, and a canvas to put components on.
class ComponentFixture : public ::testing::Test {
protected:
    ComponentFixture() {
        assets->AddText("Languages/vocabulary_en_us",
                        "IDS_SKIP=Skip\nIDS_TIPS_0=Chalk your cue|note\nIDS_TIPS_1=Aim low\n"
                        "IDS_CONNECTION_ONLINE=Online\nIDS_CONNECTION_OFFLINE=Offline");
        // The repository must be set before Initialize, which needs the table added above.
        vocabulary->AssetsRepository = assets;
        fonts->AssetsRepository = assets;
        vocabulary->Initialize("en_US");
        auto& injector = context.GetInjector();
        injector.BindValue<IVocabularyService>(
            std::static_pointer_cast<IVocabularyService>(vocabulary), inject::Scope::CrossContext);
        injector.BindValue<FontFallbackService>(fonts, inject::Scope::CrossContext);
        canvas = &engine.GetScene().CreateObject("Canvas");
        canvas->AddRectLayout();
        canvas->AddComponent<engine::Canvas>();
    }

    // A child of the canvas with a centred rectangle of w x h.
    engine::SceneObject& Rect(const std::string& name, float w, float h,
                              engine::SceneObject* parent = nullptr) {
        auto& o = engine.GetScene().CreateObject(name, parent ? parent : canvas);
        o.AddRectLayout().sizeDelta = {w, h};
        return o;
    }
    // Runs one frame that lasts the given time, so Wait(0.25) is a single step of 0.25 s and not
    // many short ones.
    void Wait(double seconds) {
        driver.Script({seconds});
        driver.RunFrame();
    }

    engine::Engine engine;
    // Declared after the engine because it takes a reference to it, and members are built in
    // declaration order.
    engine::HeadlessDriver driver{engine};
    inject::Context context;
    std::shared_ptr<testing::MemoryAssets> assets = std::make_shared<testing::MemoryAssets>();
    std::shared_ptr<VocabularyService> vocabulary = std::make_shared<VocabularyService>();
    std::shared_ptr<FontFallbackService> fonts = std::make_shared<FontFallbackService>();
    // Points to an object of the engine's scene; the fixture does not own it.
    engine::SceneObject* canvas = nullptr;
};

}  // namespace baize::shell
