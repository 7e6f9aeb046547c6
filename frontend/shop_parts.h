// What the two shops share: the page controller's fields, the slot's fields and drawing, the
// two page arrows, and the shop choice's buttons.
#pragma once

#include <string>

#include "core/game_behaviour.h"
#include "core/type_table.h"
#include "engine/geometry.h"
#include "engine/renderer.h"
#include "qv_sprite_ids.h"

namespace qv {

inline constexpr int kSlotsPerPage = 10;

// o_shop_char_list / o_shop_item_list: a page of ten slots. Timer 0 fills the page.
class ShopPages : public GameBehaviour {
 public:
  double page = 0;      // current page, 0 = first
  double maxpages = 0;  // number of the last page
  void on_draw() override {}
  void visit_vars(VarVisitor& v) override;
};

// A slot of either shop: what it shows, its pressed picture, and its captions.
class ShopSlot : public GameBehaviour {
 public:
  double itemnum = 0;  // slot number 0..9 on the page, from the room
  double item = -1;    // what it shows; -1 empty
  double itemspr = 0, itemprice = 0;
  std::string itemdesc;

  void on_create() override;
  void on_press(const Touch&) override;
  void on_release_anywhere(const Touch&) override;
  void visit_vars(VarVisitor& v) override;

 protected:
  bool empty() const { return item == -1 || itemspr == spr::s_empty; }
  // The slot's picture and the shown picture at its foot, both at the slot's frame.
  void draw_pictures();
  // `text` with its black copy at the aligned place and the coloured copy 1 px left and up.
  void draw_label(double x, double y, const std::string& text, Colour colour, HAlign h, VAlign v);
  double width() const;
  double height() const;
  // Where the slot's picture lies, by its origin: the captions stand at these edges, the shown
  // picture at the slot's position plus its height.
  Box edges() const;
};

// Sets every slot's refresh timer (timer 0) to one frame.
void refresh_slots(World& world, TypeId slot_type);

// Adds and binds the page arrows and the shop choice's two buttons.
void shop_part_types(TypeTables& tables);

}  // namespace qv
