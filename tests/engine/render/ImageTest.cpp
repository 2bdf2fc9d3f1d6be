/*
 * Checks that pixels survive PNG encoding, files, texture upload and read-back. The PNG tests need
 * no graphics context, while the texture tests use GlTest and follow the order Begin, Clear,
 * Submit, End, ReadPixels. Pattern supplies images whose rows and channels differ, so misplaced
 * data is noticed.
 */
#include "GlTestContext.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Every pixel different, alpha included, so a swapped channel or a flipped row shows.
Image Pattern(int w, int h, bool opaque) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The casts wrap at 256: at x = 36, y = 20 red is 272, stored as 16. Alpha starts at
            // 40, so no pixel is fully transparent.
            image.Set(x, y, {static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 11), static_cast<uint8_t>(x * y),
                             static_cast<uint8_t>(opaque ? 255 : 40 + (x + y) % 200)});
        }
    }
    return image;
}

TEST(Image, PngRoundTripKeepsEveryPixel) {
    const Image original = Pattern(37, 21, false);
    const std::vector<uint8_t> png = original.EncodePng();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    std::optional<Image> decoded = Image::DecodePng(png);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->Width(), 37);
    ASSERT_EQ(decoded->Height(), 21);
    // Four bytes a pixel, so the comparison covers alpha as well as colour.
    EXPECT_TRUE(std::equal(original.Pixels(), original.Pixels() + 37 * 21 * 4, decoded->Pixels()));

    const std::string path = OutputPath("round-trip.png");
    ASSERT_TRUE(original.WritePng(path));
    std::optional<Image> loaded = Image::LoadPng(path);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(std::equal(original.Pixels(), original.Pixels() + 37 * 21 * 4, loaded->Pixels()));
}

TEST(Image, BrokenBytesAreRefusedWithAReason) {
    // Begins like a PNG signature and then goes wrong, so looking at the first four bytes alone
    // would not be enough to refuse it.
    const uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    std::string error;
    EXPECT_FALSE(Image::DecodePng(junk, &error));
    EXPECT_NE(error.find("not a readable PNG"), std::string::npos);
    EXPECT_FALSE(Image::LoadPng(OutputPath("missing.png"), &error));
    EXPECT_EQ(error, "cannot be read");
    EXPECT_FALSE(Image().WritePng(OutputPath("empty.png")));
}

// Upload, draw one texel per pixel, read back: the image must come back unchanged and the right way up.
TEST_F(GlTest, TextureDrawnOneToOneReadsBackUnchanged) {
    // Opaque, because textures store premultiplied colour and a lower alpha would round the
    // channels on the way through.
    const Image original = Pattern(40, 24, true);
    Texture texture = Texture::FromImage(original);
    RenderTarget target = RenderTarget::Create(40, 24);
    ASSERT_TRUE(target.Valid());
    renderer->Begin(Camera2D::Canvas(40, 24, 1), &target);
    renderer->Clear(Color::Clear());
    SpriteItem sprite;
    sprite.region = TextureRegion::Whole(texture, 1, {0, 0});
    renderer->Submit(sprite);
    renderer->End();
    const Image back = target.ReadPixels();
    ASSERT_EQ(back.Width(), 40);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(back.At(x, y), original.At(x, y)) << x << "," << y;
        }
    }
}

TEST_F(GlTest, TexturesStorePremultipliedAlpha) {
    const uint8_t halfRed[4] = {255, 0, 0, 128};
    Texture texture = Texture::FromPixels(1, 1, halfRed);
    RenderTarget target = RenderTarget::Create(4, 4);
    renderer->Begin(Camera2D::Canvas(4, 4, 1), &target);
    renderer->Clear({0, 0, 1, 1});
    SpriteItem sprite;
    sprite.region = TextureRegion::Whole(texture, 1, {0, 0});
    sprite.size = {4, 4};
    renderer->Submit(sprite);
    renderer->End();
    const Rgba8 blended = target.ReadPixels().At(2, 2);
    // Red is stored as 255 * 128 / 255 = 128, and the blue behind it is scaled by 1 - 128 / 255,
    // which leaves 127.
    EXPECT_NEAR(blended.r, 128, 1);
    EXPECT_EQ(blended.g, 0);
    EXPECT_NEAR(blended.b, 127, 1);
}

} // namespace
} // namespace engine::test
