/*
 * Checks the screenshot queue and the pixel helpers beside it: Capture adds a request,
 * TakeRequests hands over what is queued, WritePng stores pixels in a file and Enlarge scales
 * them. The queue and its availability flag belong to no World, so they outlive each test and the
 * fixture resets both. Relative names resolve against the data folder of the World made at the
 * start of a test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/World.h"
#include "engine/render/ScreenCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ScreenCaptureTest : public ::testing::Test {
  protected:
    void TearDown() override {
        ScreenCapture::SetAvailable(false);
        // Empties whatever a test left queued, so a later test that expects no requests does not
        // receive it.
        ScreenCapture::TakeRequests();
    }
};

TEST_F(ScreenCaptureTest, NamesLandInTheDataFolderAndMayNotLeaveIt) {
    WorldOptions o;
    o.dataDir = "/tmp/roadside-data";
    World w(o);
    ScreenCapture::SetAvailable(true);
    ScreenCapture::Capture("Image 1.png");
    ScreenCapture::Capture("shots/Image 2.png");
    ScreenCapture::Capture("../escape.png");
    // One folder down and two up ends outside the data folder, although the name begins like an
    // allowed one.
    ScreenCapture::Capture("shots/../../escape.png");
    ScreenCapture::Capture("/etc/escape.png");
    ScreenCapture::Capture("");
    auto req = ScreenCapture::TakeRequests();
    ASSERT_EQ(req.size(), 2u);
    EXPECT_EQ(fs::path(req[0].path), fs::path("/tmp/roadside-data/Image 1.png"));
    EXPECT_EQ(fs::path(req[1].path), fs::path("/tmp/roadside-data/shots/Image 2.png"));
    EXPECT_TRUE(ScreenCapture::TakeRequests().empty());
}

TEST_F(ScreenCaptureTest, WithoutAWindowNothingIsQueued) {
    World w;
    ScreenCapture::Capture("Image 1.png");
    EXPECT_TRUE(ScreenCapture::TakeRequests().empty());
}

TEST_F(ScreenCaptureTest, WritePngRefusesTooFewPixelsAndLeavesNoPartialFile) {
    fs::path dir = fs::temp_directory_path() / ("roadside-capture-test-" + std::to_string(::getpid()));
    std::string error;
    // 4 by 4 pixels at four bytes each need 64 bytes, and only 10 are given.
    EXPECT_FALSE(ScreenCapture::WritePng((dir / "a.png").string(), 4, 4, std::vector<uint8_t>(10), &error));
    EXPECT_FALSE(fs::exists(dir / "a.png"));
    // Nothing here creates dir or deep, so WritePng has to make the missing folders itself.
    ASSERT_TRUE(ScreenCapture::WritePng((dir / "deep" / "b.png").string(), 1, 1, {1, 2, 3, 255}, &error))
        << error;
    EXPECT_TRUE(fs::exists(dir / "deep" / "b.png"));
    EXPECT_FALSE(fs::exists(dir / "deep" / "b.png.part"));
    fs::remove_all(dir);
}

}  // namespace
TEST_F(ScreenCaptureTest, ScaleTravelsWithTheRequestWithinItsRange) {
    World w;
    ScreenCapture::SetAvailable(true);
    for (int scale : {4, 1, 0, 99}) ScreenCapture::Capture("Image.png", scale);
    std::vector<int> scales;
    for (auto& r : ScreenCapture::TakeRequests()) scales.push_back(r.scale);
    // 0 is raised to 1 and 99 lowered to kMaxScale; values in range pass unchanged.
    EXPECT_EQ(scales, (std::vector<int>{4, 1, 1, ScreenCapture::kMaxScale}));
}

TEST_F(ScreenCaptureTest, EnlargeKeepsFlatColoursAndBlendsEdges) {
    // Two pixels: black, white.
    std::vector<uint8_t> px = {0, 0, 0, 255, 255, 255, 255, 255};
    auto big = ScreenCapture::Enlarge(px, 2, 1, 4);
    ASSERT_EQ(big.size(), 8u * 4u * 4u);
    EXPECT_EQ(big[0], 0);              // far left stays black
    EXPECT_EQ(big[(8 - 1) * 4], 255);  // far right stays white
    // Byte 16 is the red of pixel 4, just right of the middle of the 8-pixel row.
    EXPECT_GT(big[4 * 4], 0);          // the middle is blended
    EXPECT_LT(big[4 * 4], 255);
    EXPECT_EQ(big[3], 255);  // alpha kept
    EXPECT_EQ(ScreenCapture::Enlarge(px, 2, 1, 1), px);
}

}  // namespace engine
