#include "roster/roster.h"

namespace qv {

void register_roster(ObjectRegistry& types) {
  register_arvel(types);
}

}  // namespace qv
