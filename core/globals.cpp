/*
 * Writes the globals as JSON from the same list that declares them.
 */
#include "core/globals.h"

namespace qv {

void Globals::write_json(JsonWriter& w) const {
#define QV_GLOBAL(type, name, start) w.field(detail::global_name(#name), name);
#include "core/globals.def"
#undef QV_GLOBAL
}

}  // namespace qv
