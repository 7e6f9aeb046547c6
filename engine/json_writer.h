// A small streaming JSON writer for dumps and tool output.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

class JsonWriter {
 public:
  void begin_object();
  void end_object();
  void begin_array();
  void end_array();
  void key(std::string_view k);
  void value(double v);  // whole numbers without decimals; NaN and infinities as null
  void value(std::string_view v);
  void value(const char* v) { value(std::string_view(v)); }
  void value(bool v);
  void value(const std::vector<double>& v);
  template <typename T>
  void field(std::string_view k, const T& v) {
    key(k);
    value(v);
  }
  const std::string& str() const { return out_; }

 private:
  void comma();
  void write_string(std::string_view v);
  std::string out_;
  std::vector<bool> first_;  // per open container: nothing written yet
  bool after_key_ = false;
};

}  // namespace qv
