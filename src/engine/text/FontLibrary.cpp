/*
 * Finds font files by name and keeps opened fonts in a cache keyed by name and size. Get checks
 * the cache first, then uses Find to locate the file, and opens it only on a miss. The library
 * owns each font it returns; the pointer lasts until the cache is emptied or the library is
 * destroyed.
 */
#include "engine/text/FontLibrary.h"

#include <filesystem>
#include <stdexcept>

namespace baize::engine {

std::vector<std::string> FontLibrary::DefaultSearchDirs() {
    std::vector<std::string> dirs;
    dirs.push_back("resources/fonts");
    dirs.push_back("/usr/share/fonts/truetype/dejavu");
    return dirs;
}

FontLibrary::FontLibrary(std::vector<std::string> searchDirs) : searchDirs_(std::move(searchDirs)) {
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("font engine failed to start: ") + TTF_GetError());
    }
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while the font engine is still running, so TTF_Quit comes last.
    for (auto& [key, font] : open_) {
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

std::string FontLibrary::Find(const std::string& name) const {
    const std::string file = (name.empty() ? std::string(kDefaultFont) : name) + ".ttf";
    // Names are plain file names; anything with a path separator would leave the font folders.
    if (file.find('/') != std::string::npos || file.find('\\') != std::string::npos) {
        return {};
    }
    for (const std::string& dir : searchDirs_) {
        std::error_code error;
        const std::filesystem::path path = std::filesystem::path(dir) / file;
        // The error_code overload reports a missing or unreadable folder as false instead of
        // throwing, so the search moves on to the next folder.
        if (std::filesystem::is_regular_file(path, error)) {
            return path.string();
        }
    }
    return {};
}

TTF_Font* FontLibrary::Get(const std::string& name, int size) {
    if (size < 1) {
        size = 1;
    }
    // An empty name becomes the default name before the lookup, so both spellings share one cache
    // entry.
    const std::string key = name.empty() ? std::string(kDefaultFont) : name;
    auto it = open_.find({key, size});
    if (it != open_.end()) {
        return it->second;
    }
    const std::string path = Find(key);
    if (path.empty()) {
        throw std::runtime_error("font not found: " + key);
    }
    // Reached only on a miss whose file was found, so neither a cached font nor an unknown name
    // empties the cache.
    if (open_.size() >= static_cast<std::size_t>(kMaxOpenFonts)) {
        // Callers never keep a font across calls, so the whole set may go.
        for (auto& [k, font] : open_) {
            TTF_CloseFont(font);
        }
        open_.clear();
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (font == nullptr) {
        throw std::runtime_error("font " + path + " failed to open: " + TTF_GetError());
    }
    open_[{key, size}] = font;
    return font;
}

}  // namespace baize::engine
