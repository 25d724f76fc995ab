/*
 * Exercises avatar pictures from download to display: fetching by user and address, naming a
 * picture for the renderers, and cropping it into an image. The fixture gives a real asset manager
 * the harness's routine runner and HTTP client, while a local content host supplies the replies. A
 * network reply reaches a fetch only while frames run, so FetchOnce starts the fetch and then
 * drives the harness until the callback comes. Its result has two levels: an empty optional means
 * no callback came, a null texture inside means the callback came without a picture.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AssetHarness.h"
#include "ContentHost.h"
#include "common/ui/AvatarRawImage.h"
#include "core/assets/AvatarPicture.h"
#include "core/assets/BilliardsAssetManager.h"
#include "core/models/AvatarCacheModel.h"
#include "engine/render/RuntimeTextures.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace baize::core {
namespace {

// Encodes a blank surface as a BMP file in memory. The buffer starts with 1024 spare bytes for
// headers plus 4 bytes per pixel, so 6 by 4 gives 1024 + 96 = 1120 bytes, and is then cut to what
// was written.
std::string BmpBytes(int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    std::string bytes(1024 + static_cast<std::size_t>(width) * height * 4, '\0');
    SDL_RWops* mem = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The last argument 0 keeps the stream open after saving, because its position is still needed
    // as the length of the file.
    SDL_SaveBMP_RW(surface, mem, 0);
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(mem)));
    SDL_RWclose(mem);
    SDL_FreeSurface(surface);
    return bytes;
}

// The texture carries SDL_FreeSurface as its deleter, so tests never free the surface themselves.
Texture Picture(int width, int height) {
    return Texture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
                   SDL_FreeSurface);
}

class AvatarPictureTest : public ::testing::Test {
protected:
    AvatarPictureTest() {
        assets.AvatarCacheModel = std::make_shared<AvatarCacheModel>();
        assets.RoutineRunner = harness.routines;
        assets.Http = harness.http;
        assets.DefalutAvatar = Picture(1, 1);
    }

    // Runs the fetch to its callback; none when it never came.
    std::optional<Texture> FetchOnce(int userId, const std::string& url) {
        // Stays empty until the callback runs, so a delivered null texture also ends the wait
        // below.
        std::optional<Texture> got;
        AvatarPicture::Fetch(assets, userId, url, [&](Texture t) { got = std::move(t); });
        if (!harness.RunUntil([&] { return got.has_value(); })) {
            return std::nullopt;
        }
        return got;
    }

    // Members are destroyed in reverse order: the manager, then the harness with its client, and
    // last the host that answers it.
    testing::ContentHost host;
    testing::AssetHarness harness;
    BilliardsAssetManager assets;
};

// The scheme is compared without regard to case and must be followed by a full "://": one slash, a
// longer scheme name, a leading space or no scheme at all is refused.
TEST(AvatarAddressTest, OnlyHttpAndHttpsInAnyCaseAreFetchable) {
    const std::pair<const char*, bool> cases[] = {
        {"http://example.org/a.png", true},
        {"HTTPS://example.org/a.png", true},
        {"Http://x", true},
        {"https:/x", false},
        {"httpx://x", false},
        {"ftp://example.org/a.png", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"//example.org/a.png", false},
        {"", false},
        {" http://x", false},
    };
    for (const auto& [url, fetchable] : cases) {
        EXPECT_EQ(AvatarPicture::IsFetchableAddress(url), fetchable) << url;
    }
}

// The second fetch must return the very same surface, as the pointers are compared, and the hit
// count of 1 shows that it came from the cache. The body is a BMP although it is labelled
// image/png, so the label need not match the encoding.
TEST_F(AvatarPictureTest, APictureComesOnceAndIsCachedForTheUser) {
    host.Serve("/a.png", BmpBytes(6, 4), "image/png");
    const auto first = FetchOnce(7, host.Url("/a.png"));
    ASSERT_TRUE(first.has_value());
    ASSERT_NE(*first, nullptr);
    EXPECT_EQ((*first)->w, 6);
    EXPECT_EQ((*first)->h, 4);
    const auto again = FetchOnce(7, host.Url("/a.png"));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *first);
    EXPECT_EQ(host.Hits("/a.png"), 1);
}

// Failure is still an answer: in every case the callback must come, with a null texture.
TEST_F(AvatarPictureTest, RefusedAddressesAndBadRepliesGiveNoPicture) {
    host.Serve("/big.bmp", BmpBytes(4097, 1), "image/bmp");
    host.Serve("/page", "<html></html>", "text/html");
    host.Serve("/broken.png", "not a picture at all", "image/png");
    host.Serve("/ok.png", BmpBytes(2, 2), "image/png");
    std::string ftp = host.Url("/ok.png");
    // Swaps the four characters of "http" for "ftp". The address still names a path the host
    // serves, so a request made in spite of the scheme would have a real target.
    ftp.replace(0, 4, "ftp");
    struct Case {
        const char* what;
        std::string url;
    };
    const Case cases[] = {
        {"over the size cap", host.Url("/big.bmp")},
        {"no image", host.Url("/page")},
        {"does not decode", host.Url("/broken.png")},
        {"not found", host.Url("/missing.png")},
        {"not http", ftp},
        {"no address", ""},
    };
    int user = 100;
    for (const Case& c : cases) {
        // Each case gets its own user, from 101 up, so nothing kept for one user can answer the
        // next case.
        const auto got = FetchOnce(++user, c.url);
        ASSERT_TRUE(got.has_value()) << c.what;
        EXPECT_EQ(*got, nullptr) << c.what;
    }
    // The refused address was never asked for.
    EXPECT_EQ(host.Hits("/ok.png"), 0);
}

TEST_F(AvatarPictureTest, PicturesGetStableNamesTheRenderersResolve) {
    const Texture wide = Picture(200, 100);
    const Texture square = Picture(50, 50);
    const std::string wideName = AvatarPicture::TextureName(wide);
    // Finding the prefix at position 0 makes this a "starts with" check.
    EXPECT_EQ(wideName.rfind(AvatarPicture::kNamePrefix, 0), 0u) << wideName;
    EXPECT_EQ(AvatarPicture::TextureName(wide), wideName);
    const std::string squareName = AvatarPicture::TextureName(square);
    EXPECT_NE(squareName, wideName);
    ASSERT_NE(engine::RuntimeTextures::Find(wideName), nullptr);
    EXPECT_EQ(engine::RuntimeTextures::Find(wideName)->picture, wide);
    EXPECT_EQ(AvatarPicture::TextureName(nullptr), "");
    EXPECT_EQ(AvatarPicture::TextureName(Picture(0, 0)), "");

    // A name unregistered elsewhere is registered again, under a new name.
    engine::RuntimeTextures::Unregister(squareName);
    const std::string renamed = AvatarPicture::TextureName(square);
    EXPECT_NE(renamed, squareName);
    EXPECT_NE(engine::RuntimeTextures::Find(renamed), nullptr);
}

TEST_F(AvatarPictureTest, ShowingCropsToTheCentreAndNoneLeavesTheImage) {
    engine::Engine engine;
    engine::SceneObject& object = engine.GetScene().CreateObject("Avatar");
    auto& image = object.AddComponent<common::AvatarRawImage>();
    image.SetCenterTexture("Default/Avatar", 10, 10);

    EXPECT_FALSE(AvatarPicture::Show(image, nullptr));
    EXPECT_EQ(image.Texture(), "Default/Avatar");

    const Texture wide = Picture(200, 100);
    ASSERT_TRUE(AvatarPicture::Show(image, wide));
    EXPECT_EQ(image.Texture(), AvatarPicture::TextureName(wide));
    // A 200 by 100 picture keeps its middle 100 columns: width 100 / 200 = 0.5, left edge (1 -
    // 0.5) / 2 = 0.25, at full height.
    EXPECT_EQ(image.GetUvRect(), (engine::UvRect{0.25f, 0, 0.5f, 1}));
}

}  // namespace
}  // namespace baize::core
