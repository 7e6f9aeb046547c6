// Named access to an instance's own variables: creation values, the dump, tests.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// A behaviour lists its variables by name; a visitor reads or writes them.
// Every game number is a double; flags are 0 or 1.
class VarVisitor {
 public:
  virtual ~VarVisitor() = default;
  virtual void number(std::string_view name, double& value) = 0;
  virtual void text(std::string_view name, std::string& value) = 0;
  void operator()(std::string_view name, double& value) { number(name, value); }
  void operator()(std::string_view name, std::string& value) { text(name, value); }
};

}  // namespace qv
