// GIF files written by two independent encoders (see data/gif/make_fixtures.sh), decoded
// pixel for pixel as those tools decode them: full LZW tables without a clear code,
// interlaced and not, with transparency, 2 to 256 colours.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/ImageLib.h"

namespace Vela {
namespace {

using ImagePtr = std::unique_ptr<ImageLib::Image>;

std::string Fixture(const std::string& name) {
    return std::string(SALTREACH_TEST_DIR) + "graphics/data/gif/" + name;
}

class GifEncoders : public ::testing::TestWithParam<const char*> {};

TEST_P(GifEncoders, DecodeLikeTheEncoderThatWroteThem) {
    const std::string name = GetParam();
    ImagePtr gif(ImageLib::GetGIFImage(Fixture(name + ".gif")));
    ImagePtr expected(ImageLib::GetPNGImage(Fixture(name + ".png")));
    ASSERT_NE(gif, nullptr);
    ASSERT_NE(expected, nullptr);
    ASSERT_EQ(gif->GetWidth(), expected->GetWidth());
    ASSERT_EQ(gif->GetHeight(), expected->GetHeight());
    const int count = gif->GetWidth() * gif->GetHeight();
    int wrong = 0;
    int firstWrong = -1;
    for (int i = 0; i < count; ++i) {
        uint32_t want = expected->GetBits()[i];
        uint32_t got = gif->GetBits()[i];
        // A transparent pixel's colour bits mean nothing; only its alpha must match.
        bool same = (want >> 24) == 0 ? (got >> 24) == 0 : got == want;
        if (!same && wrong++ == 0)
            firstWrong = i;
    }
    EXPECT_EQ(wrong, 0) << "first wrong pixel at (" << firstWrong % gif->GetWidth() << ", "
                        << firstWrong / gif->GetWidth() << ")";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GifEncoders,
                         ::testing::Values("pil_noise256", "pil_noise256_interlaced",
                                           "pil_2colours_transparent",
                                           "pil_16colours_transparent_interlaced", "im_noise256",
                                           "im_noise256_interlaced", "im_4colours_transparent"));

}  // namespace
}  // namespace Vela
