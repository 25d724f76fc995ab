#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace baize::engine {

// Opens fonts by name ("DejaVuSans", "DejaVuSans-Bold") at a pixel size and keeps them open.
// A name is looked up as <dir>/<name>.ttf in each search folder in turn.
class FontLibrary {
public:
    static constexpr const char* kDefaultFont = "DejaVuSans";
    static constexpr int kMaxOpenFonts = 64;

    // The packaged resources/fonts folder first, then the system's DejaVu folder.
    static std::vector<std::string> DefaultSearchDirs();

    explicit FontLibrary(std::vector<std::string> searchDirs = DefaultSearchDirs());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font at a size of 1 or more (smaller sizes are raised to 1). An empty name is the
    // default font. Throws std::runtime_error when no folder holds the font.
    TTF_Font* Get(const std::string& name, int size);

    // Full path of a font file, empty when not found.
    std::string Find(const std::string& name) const;

private:
    std::vector<std::string> searchDirs_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
};

}  // namespace baize::engine
