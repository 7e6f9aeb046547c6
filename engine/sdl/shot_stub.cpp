// Stand-in until the SDL renderer lands.
#include "engine/log.h"
#include "engine/sdl/shot.h"

namespace qv {

bool write_shot_png(const std::vector<DrawCall>&, const View&, int, int, const SpriteTable&,
                    const std::string& path) {
  log_warn("shot", "screenshots are not built yet: " + path);
  return false;
}

}  // namespace qv
