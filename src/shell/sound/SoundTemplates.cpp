/*
 * Registers a builder that fills an asset holder with one clip for each packaged sound, under the
 * template name of the preloading task.
 */
#include "shell/sound/SoundTemplates.h"

#include <memory>

#include "core/tasks/AssetPreloadHolder.h"
#include "core/tasks/AssetsHolderPreloaderTask.h"
#include "engine/template/TemplateRegistry.h"

namespace baize::shell {

// The length is part of the type, so a new name means changing 13 here and in the header. With
// fewer names than that, the remaining entries would be null pointers and would still be handed to
// AudioClipAsset.
const std::array<const char*, 13> SoundTemplates::kSoundNames = {
    "ball_hits_ball", "ball_hits_ramp", "ball_sunk",       "chat_pop",     "click",
    "cue_hits_ball",  "defeat",         "game_start",      "players_turn", "power_activate",
    "time_ticking",   "victory",        "player_level_up",
};

void SoundTemplates::Register(engine::TemplateRegistry& templates) {
    templates.Register(core::AssetsHolderPreloaderTask::kTemplate, [](engine::SceneObject& root) {
        auto& holder = root.AddComponent<core::AssetPreloadHolder>();
        for (const char* name : kSoundNames) {
            // The bytes stay in the file: the native player loads it by name.
            holder.Sounds.push_back(std::make_shared<core::AudioClipAsset>(name, ""));
        }
    });
}

}  // namespace baize::shell
