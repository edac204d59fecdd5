/*
 * Blends a row of three-byte pixels with SSE2, sixteen pixels to a step, and finishes the
 * remainder one pixel at a time. A step looks at its alphas first: solid groups are copied, clear
 * ones skipped, and mixed ones widened to 16-bit lanes, where each channel is weighed by its
 * pixel's alpha. The vector and the single-pixel arithmetic give the same bytes, so a pixel's
 * place in the row does not change its result.
 */
#include "resources/imaging/blend_row.h"

#include <emmintrin.h>

#include <cstring>

namespace qx::imaging {
namespace {

// Sixteen pixels fill three vectors exactly.
constexpr int kGroup = 16;
constexpr int kAllLanes = 0xFFFF;

void BlendPixel(uint8_t* target, const uint8_t* colour, int alpha) {
  if (alpha == 0) return;
  // With alpha 128, a target of 200 and a colour of 100 give (200 * 127 + 100 * 128) >> 8 = 149.
  // At 255 the weight of 256 makes the shift return the colour itself.
  const int weight = alpha == 255 ? 256 : alpha;
  for (int i = 0; i < 3; ++i) {
    target[i] = static_cast<uint8_t>((target[i] * (255 - alpha) + colour[i] * weight) >> 8);
  }
}

inline __m128i LoadVector(const uint8_t* bytes) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// Works on eight 16-bit lanes. Raising a weight of 255 to 256 makes alpha 0 and 255 exact without a branch.
inline __m128i Mix(__m128i target, __m128i colour, __m128i alpha) {
  const __m128i full = _mm_set1_epi16(255);
  const auto weigh = [full](__m128i value, __m128i weight) {
    return _mm_mullo_epi16(value, _mm_sub_epi16(weight, _mm_cmpeq_epi16(weight, full)));
  };
  // The two weights add up to 255 or 256, so a sum is at most 255 * 256 = 65280 and fits an
  // unsigned 16-bit lane.
  return _mm_srli_epi16(_mm_add_epi16(weigh(target, _mm_xor_si128(alpha, full)), weigh(colour, alpha)), 8);
}

// Blends sixteen bytes, given the alphas of the first and of the second eight.
inline void BlendVector(uint8_t* target, const uint8_t* colours, __m128i first, __m128i second) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i under = LoadVector(target);
  const __m128i over = LoadVector(colours);
  const __m128i low = Mix(_mm_unpacklo_epi8(under, zero), _mm_unpacklo_epi8(over, zero), first);
  const __m128i high = Mix(_mm_unpackhi_epi8(under, zero), _mm_unpackhi_epi8(over, zero), second);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(target), _mm_packus_epi16(low, high));
}

template <int kLow, int kHigh>
inline __m128i ShuffleHalves(__m128i lanes) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(lanes, kLow), kHigh);
}

// These three spread eight alphas over the 24 channels of their pixels: 00011122, 23334445 and 55666777.
inline __m128i SpreadFirst(__m128i alphas) {
  return ShuffleHalves<_MM_SHUFFLE(1, 0, 0, 0), _MM_SHUFFLE(2, 2, 1, 1)>(_mm_unpacklo_epi64(alphas, alphas));
}

inline __m128i SpreadSecond(__m128i alphas) {
  return ShuffleHalves<_MM_SHUFFLE(3, 3, 3, 2), _MM_SHUFFLE(1, 0, 0, 0)>(alphas);
}

inline __m128i SpreadThird(__m128i alphas) {
  return ShuffleHalves<_MM_SHUFFLE(2, 2, 1, 1), _MM_SHUFFLE(3, 3, 3, 2)>(_mm_unpackhi_epi64(alphas, alphas));
}

inline bool AllEqual(__m128i bytes, uint8_t value) {
  return _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(value)))) == kAllLanes;
}

inline void BlendGroup(uint8_t* target, const uint8_t* colours, __m128i alphas) {
  const __m128i low = _mm_unpacklo_epi8(alphas, _mm_setzero_si128());
  const __m128i high = _mm_unpackhi_epi8(alphas, _mm_setzero_si128());
  // The 48 bytes are cut every 16, inside a pixel: the first vector ends with one channel of pixel
  // 5, and the second begins with its other two. Pixel 8 starts at byte 24, so the middle vector
  // takes alphas from both halves.
  BlendVector(target, colours, SpreadFirst(low), SpreadSecond(low));
  BlendVector(target + 16, colours + 16, SpreadThird(low), SpreadFirst(high));
  BlendVector(target + 32, colours + 32, SpreadSecond(high), SpreadThird(high));
}

}  // namespace

void BlendRow(uint8_t* target, const uint8_t* colours, const uint8_t* alphas, int count) {
  int x = 0;
  // Most of a skin's pixels are either solid or clear.
  for (; x <= count - kGroup; x += kGroup) {
    const __m128i group = LoadVector(alphas + x);
    if (AllEqual(group, 255)) {
      std::memcpy(target + 3 * x, colours + 3 * x, 3 * kGroup);
    } else if (!AllEqual(group, 0)) {
      BlendGroup(target + 3 * x, colours + 3 * x, group);
    }
  }
  for (; x < count; ++x) BlendPixel(target + 3 * x, colours + 3 * x, alphas[x]);
}

}  // namespace qx::imaging
