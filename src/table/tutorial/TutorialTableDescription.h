#pragma once

#include <string>
#include <vector>

namespace baize::table {

// One ball of a tutorial set-up, in the physics library's table units.
struct TutorialBallDescription {
    int id = 0;
    double x = 0.0;
    double y = 0.0;
};

// A tutorial ball set-up as the physics library's ball-positions text: every ball up to the
// larger of the count and the highest listed id + 1, the unlisted ones under the table.
class TutorialTableDescription {
public:
    TutorialTableDescription(int ballCount, std::vector<TutorialBallDescription> balls)
        : ballCount_(ballCount), balls_(std::move(balls)) {}

    std::string ToJson() const;

private:
    int ballCount_;
    std::vector<TutorialBallDescription> balls_;
};

}  // namespace baize::table
