// scr_p1_step: the player's keys turned into walking, flight, charging, blocking, blasts,
// the combo and cast starts and the item use, once per frame in the player main object.
#pragma once

namespace qv {

class MainObject;

// The player main object's step script. May hand the object over (combo or cast start).
void scr_p1_step(MainObject& m);

}  // namespace qv
