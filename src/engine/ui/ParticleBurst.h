#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Vector.h"
#include "engine/ui/Graphic.h"

namespace baize::engine {

// A one-shot burst of small sprites flying out from the centre of the rectangle, slowing,
// shrinking and fading until they are gone. Play() starts it over; it plays once when its object
// is enabled if playOnEnable is set. Directions, speeds and sizes come from `seed`, so every
// burst of one component looks the same.
class ParticleBurst : public Cloneable<ParticleBurst, Graphic> {
public:
    ParticleBurst() { SetRaycastTarget(false); }

    int count = 16;
    float lifetime = 0.8f;  // seconds
    float speed = 220.0f;   // canvas units a second at the start
    float size = 22.0f;     // canvas units at the start
    std::string sprite;     // empty: a round dot
    std::uint32_t seed = 1;
    bool playOnEnable = true;

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    float Elapsed() const { return elapsed_; }

    struct Particle {
        Vector2 position;  // from the centre, canvas units
        float size = 0.0f;
        float alpha = 0.0f;
    };
    // The particles as they are now; none when not playing.
    std::vector<Particle> Particles() const;

    void Draw(const UiDrawContext& context) const override;
    bool Raycast(Vector2 localPoint) const override;

protected:
    void OnEnable() override;
    void Update() override;
    void PopulateMesh(UiMesh& mesh) const override;
    std::string MainTexture() const override;

private:
    struct Flight {
        Vector2 direction;
        float speedScale = 1.0f;
        float sizeScale = 1.0f;
    };

    std::vector<Flight> flights_;
    float elapsed_ = 0.0f;
    bool playing_ = false;
};

}  // namespace baize::engine
