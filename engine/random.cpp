/*
 * Supplies unit draws from a seeded engine or a scripted queue, and scales them to whole numbers.
 */
#include "engine/random.h"

#include <algorithm>
#include <cmath>

namespace qv {

double SeededSource::next_unit() {
  // 53 random bits give every double in [0, 1) on the grid 2^-53.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

double ScriptedSource::next_unit() {
  if (!values_.empty()) {
    last_ = values_.front();
    values_.pop_front();
  }
  // A scripted 1.0 becomes the largest double below 1.
  return std::clamp(last_, 0.0, std::nextafter(1.0, 0.0));
}

Random::Random(std::unique_ptr<RandomSource> source) : source_(std::move(source)) {}

long long Random::integer(long long max) {
  if (max <= 0) return 0;
  // With max 5, a draw of 0.5 gives floor(3.0) = 3.
  auto v = static_cast<long long>(std::floor(unit() * static_cast<double>(max + 1)));
  // Rounding can lift the product to max + 1.
  return std::min(v, max);
}

long long Random::integer_range(long long lo, long long hi) {
  if (hi < lo) std::swap(lo, hi);
  return lo + integer(hi - lo);
}

}  // namespace qv
