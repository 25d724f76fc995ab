#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/Asset.h"

namespace baize::core {

// A downloaded bundle: a zip archive whose files are assets, all decoded into memory when it is
// opened. Only data is read from it; nothing in a bundle is ever executed or written to disk.
class AssetBundle {
public:
    struct Entry {
        std::string path;  // the archive path, as stored
        std::string stem;  // path without its extension
        std::shared_ptr<Asset> asset;
    };

    // Null (and `error` set) when the file is not a readable zip archive.
    static std::shared_ptr<AssetBundle> Open(const std::filesystem::path& file, std::string& error);

    // Whether an asset of the bundle goes by `name`: its archive path, that path without
    // extension, or its file name without extension.
    bool Contains(const std::string& name) const;
    // The first asset of the type going by `name`, null when none.
    std::shared_ptr<Asset> Load(const std::string& name, const AssetType& type) const;
    // Every asset of the type, in archive order.
    std::vector<std::shared_ptr<Asset>> LoadAll(const AssetType& type) const;

    const std::vector<Entry>& Entries() const { return entries_; }

private:
    static bool GoesBy(const Entry& entry, const std::string& name);
    std::vector<Entry> entries_;
};

}  // namespace baize::core
