// The game's seeded random numbers: one gameplay stream and a separate cosmetic one.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <random>

namespace qv {

// A source of uniform numbers in [0, 1). Tests inject a scripted one.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual double next_unit() = 0;
  virtual void seed(std::uint64_t) {}
};

// Mersenne twister, the default.
class SeededSource final : public RandomSource {
 public:
  explicit SeededSource(std::uint64_t seed = 1) : engine_(seed) {}
  double next_unit() override;
  void seed(std::uint64_t s) override { engine_.seed(s); }

 private:
  std::mt19937_64 engine_;
};

// Gives the queued values in order, then repeats the last one (0 when none was queued).
class ScriptedSource final : public RandomSource {
 public:
  ScriptedSource(std::initializer_list<double> values = {}) : values_(values) {}
  void push(double unit) { values_.push_back(unit); }
  double next_unit() override;

 private:
  std::deque<double> values_;
  double last_ = 0;
};

// Uniform draws on top of a source.
class Random {
 public:
  explicit Random(std::unique_ptr<RandomSource> source = std::make_unique<SeededSource>());
  void set_source(std::unique_ptr<RandomSource> source) { source_ = std::move(source); }
  void seed(std::uint64_t s) { source_->seed(s); }

  double unit() { return source_->next_unit(); }                          // [0, 1)
  double real(double max) { return unit() * max; }                        // [0, max)
  double range(double lo, double hi) { return lo + unit() * (hi - lo); }  // [lo, hi)
  long long integer(long long max);                                       // 0..max inclusive
  long long integer_range(long long lo, long long hi);                    // lo..hi inclusive
  template <typename T>
  T choose(std::initializer_list<T> values) {
    auto i = static_cast<std::size_t>(integer(static_cast<long long>(values.size()) - 1));
    return values.begin()[i];
  }

 private:
  std::unique_ptr<RandomSource> source_;
};

}  // namespace qv
