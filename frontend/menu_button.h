// The menu button: the one behaviour of every clickable button of the menus. Press shows the
// pressed picture, any release the normal one, a release over the button runs its action
// (with the click first, as a rule). Each button is a ButtonRow of data; the few that keep
// state of their own (character select's arrows and Done) add it in a subclass.
#pragma once

#include <span>
#include <string>

#include "core/game_behaviour.h"
#include "core/type_table.h"

namespace qv {

class MenuButton;

// Where global.usemenu is tested: nowhere, on the press and the release, on the release only.
enum class Gate { None, PressAndRelease, ReleaseOnly };
// The click on a release over the button: sn_click at priority 1000 before the action, none,
// or played by the action itself on the paths that want it.
enum class Click { Always, None, ByAction };
// What is drawn: the picture with the caption centred over it, or the picture only.
enum class Look { Caption, PictureOnly };

struct ButtonRow {
  TypeId type;       // object number (front_end_types.def)
  const char* name;  // o_...
  SpriteId sprite;   // two frames: normal, pressed
  Gate gate;
  Click click;
  Look look;
  const char* caption;          // text key chosen by global.lang at creation; "" none
  void (*action)(MenuButton&);  // on a release over the button, after gate and click
  std::string (*live_caption)(MenuButton&) = nullptr;  // the caption, recomputed every step
  double (*alpha)(MenuButton&) = nullptr;              // the picture's alpha, every begin step
};

class MenuButton : public GameBehaviour {
 public:
  explicit MenuButton(const ButtonRow* row) : row_(row) {}

  std::string txt;  // the caption drawn over the picture

  void on_create() override;
  void on_begin_step() override;
  void on_step() override;
  void on_press(const Touch&) override;
  void on_release(const Touch&) override;
  void on_release_anywhere(const Touch&) override;
  void on_draw() override;
  void visit_vars(VarVisitor& v) override;

  const ButtonRow& row() const { return *row_; }
  // sn_click at priority 1000, once.
  void click();
  // Sets the picture's alpha from the row's rule (begin step does it every frame).
  void take_alpha();

 private:
  bool gate_closed() const;
  const ButtonRow* row_;
};

// Draws `text` centred on (x, y) in the button font, white over a black copy 2 px right and
// down, fully opaque.
void draw_caption(World& world, double x, double y, const std::string& text);

// Adds the row's type and binds `make` to it (a MenuButton subclass over the row).
void add_button_row(TypeTables& tables, const ButtonRow& row, BehaviourFactory make);
// The same for plain MenuButtons, one per row.
void add_button_rows(TypeTables& tables, std::span<const ButtonRow> rows);

}  // namespace qv
