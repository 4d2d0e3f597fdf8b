/*
 * Checks textures on the CPU side: painting and applying, building from raw pixels, decoding PNG
 * data and loading from the assets folder. A version number tells when painted pixels are ready
 * for the renderer, and only Apply moves it on. The decoder is tested against files written by
 * ScreenCapture, and also with junk and oversized headers. Loading depends on a World having been
 * built with the assets folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/World.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty result,
// which the caller then sees as a failed decode.
std::vector<uint8_t> ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TextureTest, PaintedPixelsStayOnTheCpuUntilApplied) {
    auto t = Texture::Solid(4, 2, Color::White());
    ASSERT_NE(t, nullptr);
    const uint64_t before = t->version();
    t->SetPixel(3, 1, Color(1, 0, 0, 1));
    EXPECT_EQ(t->GetPixel(3, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(t->version(), before);  // the renderer would not upload yet
    t->Apply();
    EXPECT_GT(t->version(), before);
    // Outside the image: ignored on write, clear on read.
    t->SetPixel(4, 0, Color::Black());
    t->SetPixel(-1, 0, Color::Black());
    // Columns of a 4 pixel wide image run from 0 to 3, so the write to x = 4 was already outside,
    // like the one to -1.
    EXPECT_EQ(t->GetPixel(9, 9), Color::Clear());
}

TEST(TextureTest, FromPixelsCopiesAndRefusesEmptySizes) {
    std::vector<uint8_t> px = {10, 20, 30, 40, 50, 60, 70, 80};
    auto t = Texture::FromPixels(2, 1, px.data());
    ASSERT_NE(t, nullptr);
    // Changing the source afterwards shows that the texture holds its own copy.
    px[0] = 99;
    EXPECT_EQ(t->pixels()[0], 10);
    // The size must be refused before the pixels are looked at, since the pointer is null.
    EXPECT_EQ(Texture::FromPixels(0, 4, nullptr), nullptr);
    EXPECT_EQ(Texture::FromPixels(4, -1, nullptr), nullptr);
}

TEST(TextureTest, PngWrittenByTheScreenCaptureDecodesToTheSamePixels) {
    fs::path file =
        fs::temp_directory_path() / ("roadside-texture-test-" + std::to_string(::getpid())) / "round.png";
    std::vector<uint8_t> px;
    // Red grows with x and green with y, both from 0 to 200, so a flipped or transposed picture
    // cannot pass as equal.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) px.insert(px.end(), {uint8_t(x * 50), uint8_t(y * 100), 7, 255});
    std::string error;
    ASSERT_TRUE(ScreenCapture::WritePng(file.string(), 5, 3, px, &error)) << error;
    auto bytes = ReadFile(file);
    auto t = Texture::Decode(bytes.data(), bytes.size(), &error);
    ASSERT_NE(t, nullptr) << error;
    EXPECT_EQ(t->width(), 5);
    EXPECT_EQ(t->height(), 3);
    EXPECT_EQ(t->pixels(), px);
    fs::remove_all(file.parent_path());
}

TEST(TextureTest, DecodeRefusesGarbageAndHugeImagesWithoutReadingThem) {
    std::string error;
    const uint8_t junk[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(Texture::Decode(junk, sizeof junk, &error), nullptr);
    EXPECT_FALSE(error.empty());
    // PNG headers that claim huge pictures and bring no pixels.
    for (uint32_t side : {9000u, 100000u}) {
        std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                    0,    0,   0,   13,  'I',  'H',  'D',  'R'};
        // Writes the side twice, as width and height, highest byte first: 9000 becomes 0, 0, 35,
        // 40.
        for (int k = 0; k < 2; ++k)
            for (int s = 24; s >= 0; s -= 8) png.push_back(static_cast<uint8_t>(side >> s));
        png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
        // The message of an earlier failure would otherwise satisfy the check below.
        error.clear();
        EXPECT_EQ(Texture::Decode(png.data(), png.size(), &error), nullptr) << side;
        EXPECT_FALSE(error.empty());
    }
}

TEST(TextureTest, LoadReadsOnlyInsideTheAssetsFolder) {
    fs::path dir = fs::temp_directory_path() / ("roadside-texture-assets-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    // A sibling of the assets folder: a real, readable picture, so a null result below comes from
    // where it lies.
    const fs::path outside = dir.string() + "-outside.png";
    std::vector<uint8_t> px(2 * 2 * 4, 200);
    std::string error;
    // Also creates the textures folder, which was not made above.
    ASSERT_TRUE(ScreenCapture::WritePng((dir / "textures" / "a.png").string(), 2, 2, px, &error)) << error;
    ASSERT_TRUE(ScreenCapture::WritePng(outside.string(), 2, 2, px, &error)) << error;
    WorldOptions o;
    o.assetsDir = dir.string();
    // Texture::Load is given no world, so this one must be built first for its assets folder to
    // apply.
    World w(o);
    auto a = Texture::Load("textures/a.png");
    ASSERT_NE(a, nullptr);
    // The second load returns the same texture object, so painting on it would show for everyone
    // who loaded that name.
    EXPECT_EQ(Texture::Load("textures/a.png"), a);
    EXPECT_EQ(Texture::Load("../" + outside.filename().string()), nullptr);
    EXPECT_EQ(Texture::Load(outside.string()), nullptr);
    EXPECT_EQ(Texture::Load("textures/none.png"), nullptr);
    fs::remove_all(dir);
    // This file lies beside dir, so removing dir does not take it along.
    fs::remove(outside);
}

}  // namespace
}  // namespace engine
