#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSurface.h"

namespace {

using engine::Color32;
using engine::PixelRect;

constexpr int kNoContext = 2;
// What the first surface says of a context made but held by another thread.
constexpr const char* kNotCurrent = "the headless context could not be made current";

// Makes a 4 x 4 surface, clears it to a known colour and reads a pixel back
// on the calling thread: 0 when the colour comes back, kNoContext when this
// machine has no headless context, 1 otherwise.
int DrawAndReadBack() {
    std::string error;
    const std::shared_ptr<engine::RenderSurface> surface = engine::RenderSurface::CreateHeadless(4, 4, &error);
    if (!surface) {
        // A context that exists but is not ours to use is the fault looked for, not a missing driver.
        return error == kNotCurrent ? 1 : kNoContext;
    }
    if (!surface->MakeCurrent()) return 1;
    const std::unique_ptr<engine::GraphicsDevice> device = engine::GraphicsDevice::Create(&error);
    if (!device) return 1;
    device->BeginTarget(surface->framebuffer(), 4, 4);
    const Color32 colour(10, 20, 30, 255);
    device->Clear(PixelRect{0, 0, 4, 4}, &colour, true);
    std::vector<Color32> pixels;
    device->ReadPixels(PixelRect{1, 1, 1, 1}, pixels);
    return pixels.size() == 1 && pixels[0].r == 10 && pixels[0].g == 20 && pixels[0].b == 30 ? 0 : 1;
}

bool DrewOrHasNoContext(int status) {
    return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == kNoContext);
}

// In a fresh process, as a program starts: the context is made on the start
// thread and must reach the first surface current on the main thread.
TEST(HeadlessStartConcurrency, TheContextStartedOnItsOwnThreadDrawsOnTheMainThread) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            engine::RenderSurface::PrepareHeadless();
            std::exit(DrawAndReadBack());
        },
        DrewOrHasNoContext, "");
}

} // namespace
