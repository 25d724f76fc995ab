/*
 * Reads a zip archive completely into decoded assets and answers lookups from that list. Open
 * walks the archive once, hands each file's bytes to DecodeAsset and closes the archive before
 * returning, so later lookups touch no file. Lookups scan the entries in archive order, which
 * decides between assets that share a name.
 */
#include "core/assets/AssetBundle.h"

#include <zip.h>

#include "engine/log/Log.h"

namespace baize::core {

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::filesystem::path& file,
                                               std::string& error) {
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
    if (archive == nullptr) {
        zip_error_t zerror;
        zip_error_init_with_code(&zerror, code);
        error = zip_error_strerror(&zerror);
        zip_error_fini(&zerror);
        return nullptr;
    }
    auto bundle = std::make_shared<AssetBundle>();
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        // Entries without a known name or size are skipped, and the rest of the archive still
        // loads.
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
            (stat.valid & ZIP_STAT_NAME) == 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
            continue;
        }
        std::string path = stat.name;
        if (path.empty() || path.back() == '/') {
            continue;  // a folder
        }
        zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (entry == nullptr) {
            // The message belongs to the archive, so it is copied into `error` before zip_discard
            // frees it.
            error = zip_strerror(archive);
            zip_discard(archive);
            return nullptr;
        }
        std::string bytes;
        char buffer[64 * 1024];
        zip_int64_t got = 0;
        while ((got = zip_fread(entry, buffer, sizeof buffer)) > 0) {
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        // zip_fread gives 0 at the end of the entry and a negative value on failure, so the sign
        // left after the loop tells a complete file from a broken one. One unreadable entry
        // rejects the whole bundle.
        const bool failed = got < 0;
        zip_fclose(entry);
        if (failed) {
            error = "cannot read " + path;
            zip_discard(archive);
            return nullptr;
        }
        const auto dot = path.rfind('.');
        const auto slash = path.rfind('/');
        // The dot must come after the last slash to count: "v1.2/readme" has no extension, while
        // "ui/icon.png" has "png" and the stem "ui/icon".
        const bool hasExtension =
            dot != std::string::npos && (slash == std::string::npos || dot > slash);
        const std::string extension = hasExtension ? path.substr(dot + 1) : std::string();
        auto asset = DecodeAsset(ReduceToAssetName(path), extension, std::move(bytes));
        // Files of unknown extension and undecodable pictures leave no entry, so Contains does not
        // find them either.
        if (asset) {
            bundle->entries_.push_back(
                Entry{path, hasExtension ? path.substr(0, dot) : path, std::move(asset)});
        }
    }
    // The archive was opened read-only and has nothing to write back, so discarding is enough to
    // close it.
    zip_discard(archive);
    return bundle;
}

bool AssetBundle::GoesBy(const Entry& entry, const std::string& name) {
    return entry.path == name || entry.stem == name || entry.asset->name == name;
}

bool AssetBundle::Contains(const std::string& name) const {
    for (const auto& entry : entries_) {
        if (GoesBy(entry, name)) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<Asset> AssetBundle::Load(const std::string& name, const AssetType& type) const {
    for (const auto& entry : entries_) {
        // A name match of another type does not end the search: with "a.txt" before "a.png",
        // asking for a SpriteAsset named "a" passes the text and returns the picture.
        if (GoesBy(entry, name) && type.Matches(entry.asset.get())) {
            return entry.asset;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<Asset>> AssetBundle::LoadAll(const AssetType& type) const {
    std::vector<std::shared_ptr<Asset>> all;
    for (const auto& entry : entries_) {
        if (type.Matches(entry.asset.get())) {
            all.push_back(entry.asset);
        }
    }
    return all;
}

}  // namespace baize::core
