/*
 * Appends JSON text straight to one string, with a stack of flags, one per open container,
 * deciding where commas go. Values, keys and opening brackets first pass through comma(), which
 * writes a separator unless the item is the first in its container or follows a key. Calls must
 * nest properly, since nothing checks the order and each end pops the flag its begin pushed.
 */
#include "engine/json_writer.h"

#include <cmath>
#include <cstdio>

namespace qv {

void JsonWriter::comma() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (!first_.empty()) {
    if (!first_.back()) out_ += ',';
    first_.back() = false;
  }
}

void JsonWriter::begin_object() {
  comma();
  out_ += '{';
  first_.push_back(true);
}
void JsonWriter::end_object() {
  out_ += '}';
  first_.pop_back();
}
void JsonWriter::begin_array() {
  comma();
  out_ += '[';
  first_.push_back(true);
}
void JsonWriter::end_array() {
  out_ += ']';
  first_.pop_back();
}

void JsonWriter::key(std::string_view k) {
  comma();
  write_string(k);
  out_ += ':';
  after_key_ = true;
}

void JsonWriter::value(double v) {
  comma();
  if (!std::isfinite(v)) {
    out_ += "null";
    return;
  }
  char buf[32];
  // Whole values below 1e15 print as plain digits, 3.0 as 3; 17 digits let other finite doubles
  // read back exactly.
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", v);
  } else {
    std::snprintf(buf, sizeof buf, "%.17g", v);
  }
  out_ += buf;
}

void JsonWriter::value(std::string_view v) {
  comma();
  write_string(v);
}

void JsonWriter::write_string(std::string_view v) {
  out_ += '"';
  for (char c : v) {
    switch (c) {
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      case '\n':
        out_ += "\\n";
        break;
      case '\r':
        out_ += "\\r";
        break;
      case '\t':
        out_ += "\\t";
        break;
      default:
        // The cast keeps UTF-8 bytes from 0x80 up, negative where char is signed, out of this
        // branch.
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out_ += buf;
        } else {
          out_ += c;
        }
    }
  }
  out_ += '"';
}

void JsonWriter::value(bool v) {
  comma();
  out_ += v ? "true" : "false";
}

void JsonWriter::value(const std::vector<double>& v) {
  begin_array();
  for (double d : v) value(d);
  end_array();
}

}  // namespace qv
