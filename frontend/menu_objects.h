// What every menu visit needs: the menu music and view, and the room title.
#pragma once

#include <string>

#include "core/game_behaviour.h"

namespace qv {

// o_menu_config: at creation starts the menu music unless it plays already (so it runs on
// unbroken from one menu room to the next) and sets the menus' 800 by 400 view.
class MenuConfig final : public GameBehaviour {
 public:
  void on_create() override;
};

// o_txt_menu: the room's title, centred on the room's width at the object's y. The room's
// creation value gives `title`, a text key; `txt` is that text in the game's language.
class RoomTitle final : public GameBehaviour {
 public:
  std::string title, txt;
  void on_room_start() override;
  void on_draw() override;
  void visit_vars(VarVisitor& v) override;
};

}  // namespace qv
