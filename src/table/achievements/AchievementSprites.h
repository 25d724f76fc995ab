#pragma once

#include <string>
#include <vector>

namespace baize::table {

// The pictures of one achievement, one sprite name per level index.
struct AchievementSprites {
    std::vector<std::string> sprites;
};

}  // namespace baize::table
