// Character select: 44 faces on four pages of twelve in display order, locked faces, the two
// previews, and Done in one turn (tournament, online) or two (quick match, practice).
#pragma once

#include <array>

#include "core/type_table.h"
#include "frontend/menu_button.h"

namespace qv {

inline constexpr int kFacesPerPage = 12;
inline constexpr int kFaceCount = 44;

// scr_char_ord: display position 1..44 -> fighter number; entry 0 holds 0.
using CharOrder = std::array<int, kFaceCount + 1>;
const CharOrder& scr_char_ord();

// The face picture of fighter `fighter`, or kNone for a number with no fighter.
SpriteId face_sprite(const Game& game, int fighter);

// o_sel_up / o_sel_down: page arrows. `pagina` is the current page (each arrow keeps a copy).
class PageArrow final : public MenuButton {
 public:
  using MenuButton::MenuButton;
  double pagina = 1, paginas = 4;
  CharOrder charord = scr_char_ord();  // read by the face buttons from o_sel_up
  void on_draw() override;
  void visit_vars(VarVisitor& v) override;
};

// o_button_go: Done. `turno` 1 picks the player's fighter, 2 the opponent's; `ready` once the
// side of the turn has a fighter.
class DoneButton final : public MenuButton {
 public:
  using MenuButton::MenuButton;
  double turno = 1, ready = 0;
  void on_step() override;
  void visit_vars(VarVisitor& v) override;
};

// o_boton_personaje: one face. `char` is its display position in character select (the room's
// creation value; paging moves it by 12), or a fighter number elsewhere.
class FaceButton final : public GameBehaviour {
 public:
  double char_ = 0;
  void on_create() override;
  void on_step() override;
  void on_release(const Touch&) override;
  void on_draw() override;
  void visit_vars(VarVisitor& v) override;

 private:
  int fighter() const;  // the fighter shown, 0 for none
};

// Adds and binds the arrows, the face button, Done and both previews.
void char_select_types(TypeTables& tables);

}  // namespace qv
