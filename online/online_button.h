// The buttons of the server list and the lobby: pressed picture on a press, normal picture on
// any release, the action on a release over the button. Each is a row of data.
#pragma once

#include <span>
#include <string>

#include "core/game_behaviour.h"
#include "core/type_table.h"

namespace qv {

class OnlineButton;

// Where global.usemenu is tested: nowhere, on the press and the release, on the release only.
enum class OnlineGate { None, PressAndRelease, ReleaseOnly };

struct OnlineButtonRow {
  TypeId type;
  const char* name;
  SpriteId sprite;  // two frames: normal, pressed
  OnlineGate gate;
  bool click;           // sn_click at priority 1000 before the action
  const char* caption;  // text key by global.lang, fixed at creation; "" picture only
  void (*action)(OnlineButton&);
};

class OnlineButton : public GameBehaviour {
 public:
  explicit OnlineButton(const OnlineButtonRow* row) : row_(row) {}
  void on_create() override;
  void on_press(const Touch&) override;
  void on_release(const Touch&) override;
  void on_release_anywhere(const Touch&) override;
  void on_draw() override;

 private:
  bool gate_closed(bool press) const;
  const OnlineButtonRow* row_;
  std::string caption_;
};

// The caption at (x, y), centred, white over a black copy 2 px right and down, in font2.
void draw_online_caption(World& w, double x, double y, const std::string& text);

// Adds each row's type and binds an OnlineButton over it.
void add_online_buttons(TypeTables& tables, std::span<const OnlineButtonRow> rows);

}  // namespace qv
