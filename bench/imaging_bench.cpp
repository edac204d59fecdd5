// Times drawing into an 800 x 600 back buffer, as ratios to pixman and memcpy in the same run.
#include <pixman.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "bench/report.h"
#include "resources/imaging/draw.h"

namespace qx {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr PixelRect kWholeBuffer{0, 0, kWidth, kHeight};

using PixmanImage = std::shared_ptr<pixman_image_t>;

Picture Noise(int width, int height, bool translucent = false) {
  std::mt19937 random;
  Picture picture(width, height, Picture::kTrueColour);
  std::generate_n(picture.Row(0), picture.pixel_bytes(), std::ref(random));
  if (translucent) {
    picture.AddAlphaPlane();
    std::generate_n(picture.AlphaRow(0), width * height, [&] { return random() % 254 + 1; });
  }
  return picture;
}

// pixman gets the form that suits it best: 32 bits, premultiplied.
PixmanImage ToPixman(const Picture& picture) {
  const pixman_format_code_t format = picture.is_opaque() ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8;
  PixmanImage image(pixman_image_create_bits(format, picture.width(), picture.height(), nullptr, 0),
                    pixman_image_unref);
  auto* next = reinterpret_cast<uint8_t*>(pixman_image_get_data(image.get()));
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const uint8_t alpha = picture.is_opaque() ? 255 : picture.AlphaRow(y)[x];
      for (int i = 0; i < 3; ++i) *next++ = static_cast<uint8_t>(picture.Row(y)[3 * x + i] * alpha / 255);
      *next++ = alpha;
    }
  }
  return image;
}

class Bench {
 public:
  Work Ours(decltype(BlendToBits)* draw, Picture picture) {
    return [=, this] {
      draw(picture, {buffer_.Row(0), kWidth, kHeight}, kWholeBuffer,
           {0, 0, picture.width(), picture.height()});
    };
  }

  // Scales the picture to the buffer, if their sizes differ.
  Work Pixman(pixman_op_t op, const Picture& picture) {
    const PixmanImage source = ToPixman(picture);
    pixman_transform_t scale;
    pixman_transform_init_scale(&scale, pixman_int_to_fixed(picture.width()) / kWidth,
                                pixman_int_to_fixed(picture.height()) / kHeight);
    pixman_image_set_transform(source.get(), &scale);
    pixman_image_set_filter(source.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
    const PixmanImage target(
        pixman_image_create_bits(PIXMAN_r8g8b8, kWidth, kHeight, reinterpret_cast<uint32_t*>(buffer_.Row(0)),
                                 static_cast<int>(buffer_.stride())),
        pixman_image_unref);
    return [=] {
      pixman_image_composite32(op, source.get(), nullptr, target.get(), 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    };
  }

  Work Memcpy() {
    return [this, source = buffer_] { std::memcpy(buffer_.Row(0), source.Row(0), source.pixel_bytes()); };
  }

 private:
  Picture buffer_ = Noise(kWidth, kHeight);
};

void Run() {
  Bench bench;
  const Picture glass = Noise(kWidth, kHeight, true);
  const Picture small = Noise(64, 64);
  Report("blend, alpha 1 to 254", bench.Ours(BlendToBits, glass), "pixman OVER",
         bench.Pixman(PIXMAN_OP_OVER, glass), 0.5);
  // A copy of the same output is the floor that the stretch nears, and what it is judged by. pixman's own
  // time moves too much from run to run for a fixed fraction of it to be a target.
  Report("opaque stretch from 64 x 64", bench.Ours(StretchToBits, small), "memcpy", bench.Memcpy(), 3);
  Report("opaque stretch from 64 x 64", bench.Ours(StretchToBits, small), "pixman nearest",
         bench.Pixman(PIXMAN_OP_SRC, small), std::nullopt);
  Report("opaque tile of 1 x 64", bench.Ours(TileToBits, Noise(1, 64)), "memcpy", bench.Memcpy(), 3);
  Report("opaque tile of 1 x 600", bench.Ours(TileToBits, Noise(1, kHeight)), "memcpy", bench.Memcpy(), 3);
}

}  // namespace
}  // namespace qx

int main() { qx::Run(); }
