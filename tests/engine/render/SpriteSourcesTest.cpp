/*
 * Follows a sprite's pixels from each place they can come from: built-in drawing, art files,
 * encoded bytes given to one renderer, and RuntimeTextures, which is shared by all renderers. The
 * tests build small solid surfaces, feed them in by one of these routes, then check rendered
 * pixels and the reported sprite size. The last tests call TextureLoader directly and need no
 * renderer or fonts. Because RuntimeTextures outlives a single renderer, the test that registers a
 * picture there also unregisters it.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/RuntimeTextures.h"
#include "engine/render/TextureLoader.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace baize::engine {
namespace {

// Counts pixels whose fourth byte is 255, so the surface must hold four bytes per pixel with alpha
// last. Rows are stepped by pitch rather than by width, since SDL may pad them.
int OpaquePixels(SDL_Surface* s) {
    int count = 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            count += row[x * 4 + 3] == 255 ? 1 : 0;
        }
    }
    return count;
}

// Encodes in memory through a fixed 1 MiB buffer, which is then cut to the length written. The
// encoded picture has to fit in that buffer, which is ample for the tiny surfaces used here.
std::vector<std::uint8_t> EncodePng(SDL_Surface* surface) {
    std::vector<std::uint8_t> bytes(1 << 20);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The final 0 leaves the stream open after saving, because its position is still needed to
    // learn the size.
    EXPECT_EQ(IMG_SavePNG_RW(surface, out, 0), 0);
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    return bytes;
}

// Builds a fully opaque surface of one colour; the null rectangle makes SDL fill all of it. The
// returned SurfacePtr owns the surface.
SurfacePtr Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    SurfacePtr s = MakeRgbaSurface(w, h);
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    return s;
}

class SpriteSourcesTest : public RenderFixture {};

TEST_F(SpriteSourcesTest, EveryProceduralSpriteIsDrawnTheSameEachTime) {
    for (const std::string& name : ProceduralSprites::Names()) {
        SurfacePtr first = ProceduralSprites::Draw(name, &text);
        SurfacePtr second = ProceduralSprites::Draw(name, &text);
        ASSERT_TRUE(first) << name;
        // Guards against a blank result: more than a quarter of the pixels must be fully opaque.
        EXPECT_GT(OpaquePixels(first.get()), first->w * first->h / 4) << name;
        // The byte sizes must match before memcmp, which would otherwise read past the smaller
        // surface.
        ASSERT_EQ(first->h * first->pitch, second->h * second->pitch);
        EXPECT_EQ(std::memcmp(first->pixels, second->pixels,
                              static_cast<std::size_t>(first->h * first->pitch)),
                  0)
            << name;
    }
    // Names just outside the accepted ones give null instead of a fallback picture: 16, snooker 8,
    // and 01 with its leading zero.
    EXPECT_EQ(ProceduralSprites::Draw("DynamicTextures/Balls/16", &text), nullptr);
    EXPECT_EQ(ProceduralSprites::Draw("DynamicTextures/Balls/snooker/8", &text), nullptr);
    EXPECT_EQ(ProceduralSprites::Draw("DynamicTextures/Balls/01", &text), nullptr);
}

TEST_F(SpriteSourcesTest, BallMapsShowTheirSetsColoursAndNumbers) {
    // Returns red, green and blue without any bounds check, so callers must keep x and y inside
    // the map.
    auto pixel = [](SDL_Surface* s, int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    SurfacePtr solid = ProceduralSprites::Draw("DynamicTextures/Balls/3", &text);
    SurfacePtr stripe = ProceduralSprites::Draw("DynamicTextures/Balls/11", &text);
    SurfacePtr red = ProceduralSprites::Draw("DynamicTextures/Balls/snooker/7", &text);
    ASSERT_EQ(solid->w, 256);
    ASSERT_EQ(solid->h, 128);
    // Near the pole: the solid is red there, the stripe white.
    const auto solidPole = pixel(solid.get(), 128, 6);
    const auto stripePole = pixel(stripe.get(), 128, 6);
    // Red is recognised by its red channel being over twice the green. White has both high, so a
    // green value above 150 identifies it.
    EXPECT_GT(solidPole[0], 2 * solidPole[1]);
    EXPECT_GT(stripePole[1], 150);
    // The stripe's band runs round the equator, between the number patches.
    EXPECT_GT(pixel(stripe.get(), 0, 64)[0], 2 * pixel(stripe.get(), 0, 64)[1]);
    EXPECT_GT(pixel(stripe.get(), 128, 64)[0], 2 * pixel(stripe.get(), 128, 64)[1]);
    // Snooker reds have no number patch.
    const auto face = pixel(red.get(), 64, 64);
    // (64,64) would be the middle of a patch on a numbered ball, so red there means that none was
    // drawn.
    EXPECT_GT(face[0], 2 * face[1]);
    // A number is printed on both faces: the white patches of ball 3 hold dark ink.
    for (const int cx : {64, 192}) {
        int dark = 0;
        // Searches the 16x16 pixels round the patch centre and counts those with red below 80 as
        // ink. More than 5 of the 256 are required, which leaves the digit's exact shape free.
        for (int y = 56; y < 72; ++y) {
            for (int x = cx - 8; x < cx + 8; ++x) {
                dark += pixel(solid.get(), x, y)[0] < 80 ? 1 : 0;
            }
        }
        EXPECT_GT(dark, 5) << cx;
        EXPECT_GT(pixel(solid.get(), cx, 64 - 14)[1], 150) << cx;  // the patch above the digit
    }
}

TEST_F(SpriteSourcesTest, ArtFilesWinOverProceduralDrawing) {
    testing::TempDir art;
    // The sprite's name doubles as its path below the art folder, with .png added. The subfolder
    // has to exist first, as saving a PNG does not create it.
    std::filesystem::create_directories(art.Path() / "Procedural");
    SurfacePtr blue = Solid(8, 8, 0, 0, 255);
    ASSERT_EQ(IMG_SavePNG(blue.get(), (art.Path() / "Procedural/Cloth.png").c_str()), 0);

    OffscreenRenderer renderer(20, 10, &text, art.Path().string());
    DrawList list;
    list.Sprite({.rect = {0, 0, 10, 10}, .sprite = ProceduralSprites::kCloth});
    // This sprite has no file in the art folder, so it shows that drawing in code still works
    // beside a file that replaces another sprite.
    list.Sprite({.rect = {10, 0, 10, 10}, .sprite = ProceduralSprites::kWhite});
    renderer.Render(list);
    EXPECT_EQ(renderer.PixelAt(5, 5), 0x0000FFFFu);
    EXPECT_EQ(renderer.PixelAt(15, 5), 0xFFFFFFFFu);
    // The size is that of the 8x8 file, not of the 10x10 rectangle it was stretched over.
    EXPECT_EQ(renderer.Sprites().Size(ProceduralSprites::kCloth), (std::pair<int, int>{8, 8}));
}

TEST_F(SpriteSourcesTest, PicturesRegisteredFromBytesReplaceSprites) {
    OffscreenRenderer renderer(10, 10, &text, "");
    SurfacePtr green = Solid(4, 4, 0, 255, 0);
    std::string error;
    ASSERT_TRUE(renderer.Sprites().RegisterBytes("Avatars/42", EncodePng(green.get()), &error))
        << error;
    DrawList list;
    list.Sprite({.rect = {0, 0, 10, 10}, .sprite = "Avatars/42"});
    renderer.Render(list);
    EXPECT_EQ(renderer.PixelAt(5, 5), 0x00FF00FFu);

    // Bytes that cannot be decoded are refused, and the reason is returned through the error
    // string.
    EXPECT_FALSE(renderer.Sprites().RegisterBytes("Avatars/43", {1, 2, 3}, &error));
    EXPECT_NE(error.find("not a readable image"), std::string::npos) << error;
}

TEST_F(SpriteSourcesTest, RuntimePicturesReachEveryRendererAndTheirReplacementsToo) {
    const std::string name = "Avatars/runtime-test";
    OffscreenRenderer first(10, 10, &text, "");
    OffscreenRenderer second(10, 10, &text, "");
    DrawList list;
    list.Sprite({.rect = {0, 0, 10, 10}, .sprite = name});

    // Drawn before it exists: nothing, and the name is remembered as missing.
    first.Render(list);
    EXPECT_EQ(first.Sprites().Get(name), nullptr);

    // release() gives up the SurfacePtr's ownership, and the Picture takes over with
    // SDL_FreeSurface as its deleter, so the surface has one owner at a time.
    RuntimeTextures::Picture green(Solid(4, 2, 0, 255, 0).release(), SDL_FreeSurface);
    ASSERT_TRUE(RuntimeTextures::Register(name, green));
    // The two renderers start from different states: the first has already remembered the name as
    // missing, while the second has never looked it up. Registration must reach both.
    for (OffscreenRenderer* renderer : {&first, &second}) {
        renderer->Render(list);
        EXPECT_EQ(renderer->PixelAt(5, 5), 0x00FF00FFu);
        EXPECT_EQ(renderer->Sprites().Size(name), (std::pair<int, int>{4, 2}));
    }

    // The first renderer has already drawn the green 4x2 picture, so seeing blue and 3x3 shows
    // that it does not keep using what it fetched earlier.
    ASSERT_TRUE(RuntimeTextures::Register(
        name, RuntimeTextures::Picture(Solid(3, 3, 0, 0, 255).release(), SDL_FreeSurface)));
    first.Render(list);
    EXPECT_EQ(first.PixelAt(5, 5), 0x0000FFFFu);
    EXPECT_EQ(first.Sprites().Size(name), (std::pair<int, int>{3, 3}));

    RuntimeTextures::Unregister(name);
    testing::LogCapture log;
    // Both renderers have drawn this picture, yet neither may return it once it is unregistered.
    EXPECT_EQ(first.Sprites().Get(name), nullptr);
    EXPECT_EQ(second.Sprites().Get(name), nullptr);

    // A null picture is refused and leaves nothing behind under the name, as the Find below
    // confirms.
    EXPECT_FALSE(RuntimeTextures::Register(name, nullptr));
    EXPECT_FALSE(RuntimeTextures::Register("", green));
    EXPECT_EQ(RuntimeTextures::Find(name), nullptr);
}

TEST_F(SpriteSourcesTest, MissingSpritesAreLoggedOnceAndUnsafeNamesNeverReachTheDisk) {
    testing::TempDir art;
    SurfacePtr red = Solid(2, 2, 255, 0, 0);
    // The picture is placed one level above the renderer's art folder, exactly where "../secret"
    // would lead. A null result therefore means the name was refused, not that the file was
    // absent.
    ASSERT_EQ(IMG_SavePNG(red.get(), (art.Path() / "secret.png").c_str()), 0);
    std::filesystem::create_directories(art.Path() / "art");
    OffscreenRenderer renderer(10, 10, &text, (art.Path() / "art").string());
    testing::LogCapture log;
    EXPECT_EQ(renderer.Sprites().Get("../secret"), nullptr);
    EXPECT_EQ(renderer.Sprites().Get("Missing/One"), nullptr);
    EXPECT_EQ(renderer.Sprites().Get("Missing/One"), nullptr);
    // Three lookups give two lines: one for "../secret" and one for the first "Missing/One". The
    // repeat is silent.
    EXPECT_EQ(log.Lines().size(), 2u) << log.Text();

    // Plain nested names pass. Dot and dot-dot segments, a leading slash and a backslash are
    // refused, even where the dots come after a normal folder, as in "a/../../x".
    const std::pair<const char*, bool> names[] = {
        {"DynamicTextures/Balls/3", true},
        {"a/b/c", true},
        {"../x", false},
        {"a/../../x", false},
        {"/etc/x", false},
        {"a\\b", false},
        {"", false},
        {"./x", false},
    };
    for (const auto& [name, safe] : names) {
        EXPECT_EQ(SpriteStore::IsSafeName(name), safe) << name;
    }
}

TEST(TextureLoaderTest, DecodesImagesAndRefusesBadOnes) {
    SurfacePtr small = Solid(3, 2, 10, 20, 30);
    std::vector<std::uint8_t> png = EncodePng(small.get());
    ImageResult ok = TextureLoader::Decode(png);
    ASSERT_TRUE(ok) << ok.error;
    EXPECT_EQ(ok.surface->w, 3);
    // RGBA32 fixes the byte order in memory as red, green, blue, alpha on any machine, so byte 1
    // of the first pixel is the green value 20.
    EXPECT_EQ(ok.surface->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    EXPECT_EQ(static_cast<const std::uint8_t*>(ok.surface->pixels)[1], 20);

    EXPECT_EQ(TextureLoader::Decode(std::vector<std::uint8_t>{}).error, "no image data");
    const std::vector<std::uint8_t> junk{'<', 'h', 't', 'm', 'l', '>', 0, 1, 2, 3};
    EXPECT_NE(TextureLoader::Decode(junk).error.find("not a readable image"), std::string::npos);
    png.resize(png.size() / 2);  // truncated download
    EXPECT_FALSE(TextureLoader::Decode(png));
}

TEST(TextureLoaderTest, RefusesOversizedImagesFromTheirHeaders) {
    // Headers only: were these decoded, the error would be about broken data, not the size.
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                  'I',  'H', 'D', 'R', 0,    0,    0x4E, 0x20, 0, 0, 0, 16};
    // The PNG header stores its sizes with the high byte first: 0x4E20 is 20000 and 0x10 is 16.
    // The width alone breaks the limit.
    const ImageResult wide = TextureLoader::Decode(png);
    EXPECT_FALSE(wide);
    EXPECT_EQ(wide.error, "image is 20000x16, larger than the 4096x4096 limit");

    std::vector<std::uint8_t> jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0,    4,    0, 0,  0xFF,
                                   0xC0, 0,    11,   8,    0x27, 0x10, 0, 64, 3};
    // JPEG sizes sit in the frame segment, after another segment that has to be skipped, with
    // height before width: 0x2710 is 10000 high, then 64 wide.
    EXPECT_EQ(TextureLoader::PeekSize(jpeg.data(), jpeg.size()), (std::pair<int, int>{64, 10000}));
    EXPECT_NE(TextureLoader::Decode(jpeg).error.find("limit"), std::string::npos);

    std::vector<std::uint8_t> gif{'G', 'I', 'F', '8', '9', 'a', 0x00, 0x20, 0x01, 0x00};
    // GIF stores the low byte first, so 0x00, 0x20 reads as 0x2000, which is 8192.
    EXPECT_EQ(TextureLoader::PeekSize(gif.data(), gif.size()), (std::pair<int, int>{8192, 1}));

    // A real image just over a lowered cap, and one just inside it.
    SurfacePtr picture = Solid(65, 4, 1, 2, 3);
    const std::vector<std::uint8_t> bytes = EncodePng(picture.get());
    // The limit is inclusive: a width of 65 fails against 64 and passes against 65.
    EXPECT_FALSE(TextureLoader::Decode(bytes, 64));
    EXPECT_TRUE(TextureLoader::Decode(bytes, 65));
}

}  // namespace
}  // namespace baize::engine
