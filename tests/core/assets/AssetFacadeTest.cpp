/*
 * Tests asset access through the injector, over packaged files and downloaded bundles. SetUp
 * writes a resource folder with a table of contents and binds the repositories, and AddBundle
 * serves an archive and loads it. AssetsManager looks in the bundles first and in the packaged
 * files second, while BilliardsAssetManager adds cue sprites with a default, cached avatars and
 * plain downloads. Asynchronous answers need the harness to run, so tests drive it before they
 * read what the callbacks captured.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "AssetHarness.h"
#include "ContentHost.h"
#include "core/assets/AssetBundlesRepository.h"
#include "core/assets/AssetsManager.h"
#include "core/assets/BilliardsAssetManager.h"
#include "core/assets/BundleCache.h"
#include "core/assets/ResourcesRepository.h"
#include "core/models/AvatarCacheModel.h"
#include "inject/Injector.h"
#include "support/TempDir.h"

namespace baize::core {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, because an ofstream does not and would fail without a sign.
// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// repository can read it.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A small picture encoded as BMP (decoded by the same loader as any downloaded picture).
std::string PictureBytes(int width) {
    // The height is fixed at 2 and the width serves as the mark by which tests tell one picture
    // from another.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, 2, 32, SDL_PIXELFORMAT_RGBA32);
    // Leaves ample room for header and pixels. For width 3 the buffer has 1024 + 192 = 1216 bytes,
    // while two rows at four bytes a pixel take 24.
    std::string bytes(1024 + width * 64, '\0');
    SDL_RWops* mem = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_SaveBMP_RW(surface, mem, 0);
    // The 0 passed to the save call keeps the stream open, so its position still marks the end of
    // the picture. The unused zeros behind it are cut off.
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(mem)));
    SDL_RWclose(mem);
    SDL_FreeSurface(surface);
    return bytes;
}

// The facade wired the way the root context binds it: the two repositories shared, a new
// AssetsManager per injection.
class AssetFacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = dir.Path() / "resources";
        // Entries have no extension and use backslashes, while files and most lookups use forward
        // slashes, so the repository has to match the two forms.
        WriteFile(root / "toc.txt",
                  "DynamicTextures\\Cues\\CUE_0\nDynamicTextures\\Cues\\CUE_5\nTexts\\hello");
        WriteFile(root / "DynamicTextures/Cues/CUE_0.bmp", PictureBytes(3));
        WriteFile(root / "DynamicTextures/Cues/CUE_5.bmp", PictureBytes(5));
        WriteFile(root / "Texts/hello.txt", "packaged");
        WriteFile(dir.Path() / "outside.bmp", PictureBytes(7));

        injector->BindValue<common::IRoutineRunner>(
            std::static_pointer_cast<common::IRoutineRunner>(harness.routines),
            inject::Scope::CrossContext);
        injector->BindValue<engine::IHttpClient>(
            std::static_pointer_cast<engine::IHttpClient>(harness.http),
            inject::Scope::CrossContext);
        injector->BindValue<ResourceFolder>(std::make_shared<ResourceFolder>(ResourceFolder{root}),
                                            inject::Scope::CrossContext);
        injector->BindValue<BundleCache>(std::make_shared<BundleCache>(dir.Path() / "cache"),
                                         inject::Scope::CrossContext);
        injector->BindSingleton<AvatarCacheModel>(inject::Scope::CrossContext);
        // As singletons, the repositories are shared with managers handed out before a bundle is
        // loaded, so AddBundle takes effect for those too.
        injector->BindSingleton<AssetBundlesRepository>(inject::Scope::CrossContext);
        injector->BindSingleton<ResourcesRepository>(inject::Scope::CrossContext);
        injector->BindNew<IAssetsRepository, AssetsManager>(inject::Scope::CrossContext);
        injector->BindSingleton<BilliardsAssetManager>(inject::Scope::CrossContext);
    }

    void AddBundle(const std::map<std::string, std::string>& files) {
        // The counter gives each archive an address of its own, so version 1 of a second bundle
        // cannot be answered from the cache entry of the first.
        const std::string path = "/b" + std::to_string(++bundles);
        host.Serve(path, testing::MakeZip(files), "application/zip");
        // A failed ASSERT returns from this helper only; the calling test goes on without the
        // bundle.
        ASSERT_TRUE(
            harness.Run(injector->Get<AssetBundlesRepository>()->LoadByURL(host.Url(path), 1)));
    }

    testing::ContentHost host;
    testing::TempDir dir;
    fs::path root;
    testing::AssetHarness harness;
    std::shared_ptr<inject::Injector> injector = inject::Injector::CreateRoot();
    int bundles = 0;
};

TEST_F(AssetFacadeTest, EveryInjectionGetsItsOwnManagerOverTheSameRepositories) {
    auto one = std::dynamic_pointer_cast<AssetsManager>(injector->Get<IAssetsRepository>());
    auto two = std::dynamic_pointer_cast<AssetsManager>(injector->Get<IAssetsRepository>());
    ASSERT_TRUE(one && two);
    EXPECT_NE(one, two);
    EXPECT_EQ(one->ResourcesRepository, two->ResourcesRepository);
    EXPECT_EQ(one->AssetsBundlesRepository, two->AssetsBundlesRepository);
    // Constructed repositories read the table of contents at once.
    EXPECT_TRUE(one->AssetExists("DynamicTextures/Cues/CUE_0"));
}

TEST_F(AssetFacadeTest, BundleReplacesThePackagedAssetAndPackagedIsTheFallback) {
    auto assets = injector->Get<IAssetsRepository>();
    EXPECT_EQ(assets->GetByName<TextAsset>("Texts/hello")->text, "packaged");
    AddBundle({{"Texts/hello.txt", "from bundle"}, {"Only/inbundle.txt", "x"}});
    // The same manager gave the packaged text a moment ago, so a lookup must ask the repositories
    // afresh and not reuse an earlier answer.
    EXPECT_EQ(assets->GetByName<TextAsset>("Texts/hello")->text, "from bundle");
    EXPECT_TRUE(assets->AssetExists("Only/inbundle"));

    std::vector<std::string> got;
    int failures = 0;
    auto record = [&](std::shared_ptr<TextAsset> t) { got.push_back(t->text); };
    assets->GetByNameAsync<TextAsset>("Texts/hello", record, [&] { ++failures; });
    assets->GetByNameAsync<TextAsset>("Texts/nowhere", record, [&] { ++failures; });
    harness.Frames(4);
    EXPECT_EQ(got, std::vector<std::string>{"from bundle"});
    // The name is in neither source, yet the failure callback runs once for the whole lookup and
    // not once per source.
    EXPECT_EQ(failures, 1);
}

TEST_F(AssetFacadeTest, CueSpritesUseOnlySafeIdsAndFallBackToTheDefault) {
    auto facade = injector->Get<BilliardsAssetManager>();
    ASSERT_NE(facade->DefalutCueSprite, nullptr);
    ASSERT_NE(facade->DefalutCueSprite->image, nullptr);
    // Width 3 identifies the packaged CUE_0, which is in place as soon as the facade has been
    // injected.
    EXPECT_EQ(facade->DefalutCueSprite->image->w, 3);
    EXPECT_TRUE(facade->ContainsCueAsset("CUE_5"));
    EXPECT_FALSE(facade->ContainsCueAsset("CUE_6"));

    std::map<std::string, std::shared_ptr<SpriteAsset>> got;
    for (const std::string id : {"CUE_5", "CUE_6", "../../outside", "a/b", "", "CUE 5", "x;y"}) {
        // The callback runs in a later frame, when the loop variable is gone, so it holds its own
        // copy of the id.
        facade->GetCueSpriteForCueIdAsync(
            id, [&got, id](std::shared_ptr<SpriteAsset> s) { got[id] = s; });
    }
    harness.Frames(4);
    // Refused ids are answered as well, so a caller waiting for a sprite always gets its callback
    // for these seven.
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got["CUE_5"]->image->w, 5);
    for (const std::string id : {"CUE_6", "../../outside", "a/b", "", "CUE 5", "x;y"}) {
        EXPECT_EQ(got[id], facade->DefalutCueSprite) << id;
        EXPECT_FALSE(facade->ContainsCueAsset(id)) << id;
    }
    EXPECT_TRUE(BilliardsAssetManager::IsSafeAssetId("Cue-12_b"));
}

TEST_F(AssetFacadeTest, AvatarIsDownloadedOnceAndFallsBackWhenTheReplyIsNoStillPicture) {
    auto facade = injector->Get<BilliardsAssetManager>();
    // The surface is handed over together with its release function, so the last owner frees it.
    // Fallbacks are recognised below by comparing this pointer.
    facade->DefalutAvatar = Texture(
        SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    host.Serve("/avatar.png", PictureBytes(4), "image/png");
    // This reply and the next carry the same bytes as the accepted avatar, so only the declared
    // content type can turn them down.
    host.Serve("/untyped", PictureBytes(4), "");
    host.Serve("/anim", PictureBytes(4), "image/gif");
    host.Serve("/page", "<html/>", "text/html");

    Texture got;
    ASSERT_TRUE(
        harness.Run(facade->GetAvatar(1, host.Url("/avatar.png"), [&](Texture t) { got = t; })));
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->w, 4);
    Texture again;
    ASSERT_TRUE(
        harness.Run(facade->GetAvatar(1, host.Url("/avatar.png"), [&](Texture t) { again = t; })));
    // The same pointer and a single hit show that the second call for user 1 was served from
    // memory.
    EXPECT_EQ(again, got);
    EXPECT_EQ(host.Hits("/avatar.png"), 1);

    int user = 10;
    for (const char* path : {"/untyped", "/anim", "/page", "/missing"}) {
        Texture fallback;
        // The user id goes up for each path, from 11 to 14, so no picture kept for an earlier user
        // can hide a failed download.
        ASSERT_TRUE(harness.Run(facade->GetAvatar(++user, host.Url(path), [&](Texture t) {
            fallback = t;
        }))) << path;
        EXPECT_EQ(fallback, facade->DefalutAvatar) << path;
    }
}

TEST_F(AssetFacadeTest, DownloadsDeliverTextOrPictureOrNone) {
    auto facade = injector->Get<BilliardsAssetManager>();
    host.Serve("/offer.txt", "offer text", "text/plain");
    host.Serve("/offer.png", PictureBytes(2), "image/png");
    // The outer optional tells whether the callback has run and the inner one holds its answer.
    // That keeps "no text" apart from "no answer yet".
    std::optional<std::optional<std::string>> text;
    std::optional<std::optional<std::string>> missing;
    std::optional<Texture> picture;
    std::optional<Texture> noPicture;
    facade->DownloadText(host.Url("/offer.txt"), [&](std::optional<std::string> t) { text = t; });
    facade->DownloadText(host.Url("/none"), [&](std::optional<std::string> t) { missing = t; });
    facade->DownloadImage(host.Url("/offer.png"), [&](Texture t) { picture = t; });
    // The download succeeds, but the text cannot be decoded as a picture, so the callback gets a
    // null texture.
    facade->DownloadImage(host.Url("/offer.txt"), [&](Texture t) { noPicture = t; });
    // Waits for all four callbacks and relies on no order among them; a null picture or absent
    // text still counts as an answer.
    ASSERT_TRUE(harness.RunUntil([&] { return text && missing && picture && noPicture; }));
    EXPECT_EQ(text->value_or("-"), "offer text");
    EXPECT_FALSE(missing->has_value());
    ASSERT_NE(*picture, nullptr);
    EXPECT_EQ((*picture)->w, 2);
    EXPECT_EQ(*noPicture, nullptr);
}

}  // namespace
}  // namespace baize::core
