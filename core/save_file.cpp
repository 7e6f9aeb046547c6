/*
 * Joins save folder and file name into a path and opens the store on it.
 */
#include "core/save_file.h"

#include "core/game.h"
#include "engine/log.h"

namespace qv {

std::string save_file_path(const Game& game) {
  if (game.save_dir.empty() || game.g.savename.empty()) return {};
  return game.save_dir + "/" + game.g.savename;
}

SaveAccess::SaveAccess(const Game& game) {
  std::string path = save_file_path(game);
  if (path.empty()) {
    log_warn_limited("save", "nofolder", "no save folder: progress is not kept");
    return;
  }
  store_.open(path);
}

void save_write(const Game& game, const SaveKey& key, double value) {
  // Its destructor closes the store when this function returns, and that close writes the value
  // out.
  SaveAccess access(game);
  access.write(key, value);
}

}  // namespace qv
