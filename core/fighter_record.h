// A side's fighter data record among the globals: its fields by name, for both sides.
#pragma once

#include <array>
#include <string_view>

#include "core/globals.h"
#include "core/side.h"

namespace qv {

struct RecordField {
  std::string_view name;  // field name without the side: "maxhp"
  double Globals::*p1;    // global.p1<name>
  double Globals::*pc;    // global.pc<name>
  double Globals::*of(Side side) const { return side == Side::Player ? p1 : pc; }
};

// The 22 number fields in the order a data script writes them.
inline constexpr std::array kRecordFields = {
#define QV_RECORD_FIELD(field, start) RecordField{#field, &Globals::p1##field, &Globals::pc##field},
#include "core/fighter_record_fields.def"
#undef QV_RECORD_FIELD
};
static_assert(kRecordFields.size() == 22);

constexpr std::string Globals::*charname_of(Side side) {
  return side == Side::Player ? &Globals::p1charname : &Globals::pccharname;
}

}  // namespace qv
