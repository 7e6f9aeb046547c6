// The fighter shop, the item shop, the money display and the rewarded video, walked by taps.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "core/items/item_types.h"
#include "core/items/seed_items.h"
#include "core/match/match_types.h"
#include "core/object_numbers.h"
#include "core/save_file.h"
#include "engine/input.h"
#include "engine/prompt/scripted_prompts.h"
#include "engine/services/achievements.h"
#include "engine/services/adverts.h"
#include "frontend/fighter_shop.h"
#include "frontend/front_end_numbers.h"
#include "frontend/item_shop.h"
#include "frontend/menu_text.h"
#include "frontend/money_display.h"
#include "frontend/money_popup.h"
#include "qv_build_settings.h"
#include "tests/frontend/menu_fixture.h"
#include "tests/frontend/menu_shots.h"

namespace qv::test {
namespace {

using namespace obj;

class ShopGame : public MenuGame {
 public:
  using MenuGame::MenuGame;
  // Main menu, Shop, one of the shops; the page filled and its slots refreshed.
  void enter(TypeId shop_button, double money) {
    start_in_menu();
    g().money = money;
    tap(o_button_shop);
    tap(shop_button);
    run(2);
  }
  template <typename Slot>
  Slot& slot_showing(TypeId type, double item) {
    for (int page = 0; page < 5; ++page) {
      for (Instance* i : w().all_of(type))
        if (auto* s = w().behaviour_of<Slot>(i); s && s->item == item) return *s;
      tap(o_button_shop_right);
      run(2);
    }
    throw std::runtime_error("no slot shows item " + std::to_string(item));
  }
  void tap_slot(ShopSlot& s) { tap_at(screen_point(w(), s.self())); }
  double saved(const SaveKey& k) {
    SaveAccess a(game);
    return a.read(k, -1);
  }
  int buys() const {
    int n = 0;
    for (const auto& p : audio.history()) n += p.sound == snd::sn_buy;
    return n;
  }
  // From the main menu: Quick match with `fighter` on both sides, on the first map.
  void quick_match_with(int fighter) {
    tap(o_button_quickmatch);
    const CharOrder& order = scr_char_ord();
    const auto pos = std::find(order.begin() + 1, order.end(), fighter) - order.begin();
    while (w().first_behaviour<PageArrow>(o_sel_up)->pagina < 1 + (pos - 1) / kFacesPerPage) {
      tap(o_sel_down);
    }
    tap_face(double(pos));
    EXPECT_EQ(g().p1obj, main_object(fighter, Side::Player));
    tap(o_button_go);
    tap_face(double(pos));  // the computer takes it too
    tap(o_button_go);
    tap(o_button_map_sel_go);
    ASSERT_EQ(room(), "rm_map_1");
  }
  // Whether the last frame drew anything at the slot's place (its picture or a caption).
  bool drawn_at(const Instance& slot) {
    for (const DrawCall& c : renderer.last())
      if (c.x >= slot.x - 1 && c.x <= slot.x + 1 && c.y >= slot.y - 1 && c.y <= slot.y + 1)
        return true;
    return false;
  }
  // The top colour of the last frame's text `text`, if it was drawn.
  std::optional<Colour> text_colour(const std::string& text) {
    std::optional<Colour> out;
    for (const DrawCall& c : renderer.last())
      if (c.kind == DrawCall::Text && c.text == text) out = c.colours[0];
    return out;
  }
  std::vector<double> items_on_page(TypeId type) {
    std::vector<double> out;
    for (Instance* i : w().all_of(type)) out.push_back(w().behaviour_of<ShopSlot>(i)->item);
    return out;
  }
};

TEST(FighterShop, PagesFollowTheDisplayOrder) {
  ShopGame f;
  f.enter(o_button_shop_char, 500);
  EXPECT_EQ(f.items_on_page(o_shop_char_slot),
            (std::vector<double>{30, 31, 33, 34, 35, 32, 36, 1, 37, 7}));
  EXPECT_EQ(f.nth(o_button_shop_left).image_alpha, 0.5);
  EXPECT_EQ(f.w().behaviour_of<FighterShopSlot>(&f.nth(o_shop_char_slot, 7))->bought, 1)
      << "fighter 1 is owned from the start";
  f.run(1);
  EXPECT_EQ(f.text_colour("BOUGHT"), std::optional<Colour>(kCyan));
  for (int k = 0; k < 4; ++k) f.tap(o_button_shop_right);
  f.run(2);
  EXPECT_EQ(f.items_on_page(o_shop_char_slot),
            (std::vector<double>{24, 27, 28, 29, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(f.w().behaviour_of<FighterShopSlot>(&f.nth(o_shop_char_slot, 1))->itemdesc, "Aldmoor");
  EXPECT_EQ(f.nth(o_button_shop_right).image_alpha, 0.5);
  ASSERT_TRUE(f.drawn_at(f.nth(o_shop_char_slot, 3)));
  for (int k = 4; k < 10; ++k) EXPECT_FALSE(f.drawn_at(f.nth(o_shop_char_slot, k))) << "slot " << k;
  f.tap_at(screen_point(f.w(), f.nth(o_shop_char_slot, 5)));
  EXPECT_EQ(f.g().money, 500) << "an empty slot sells nothing";
  EXPECT_EQ(f.buys(), 0);
  const int clicks = f.clicks();
  f.tap(o_button_shop_right);
  EXPECT_EQ(f.clicks(), clicks + 1) << "a dim arrow only clicks";
  EXPECT_EQ(f.w().first_behaviour<FighterShopPages>(o_shop_char_list)->page, 4);
}

// The shop table by fighter number: the player's stand picture and the price; only 27 to 29
// carry a display name. Anything else is the empty row.
TEST(FighterShop, TableByFighter) {
  HeadlessGame f;
  // clang-format off
  const int pictures[] = {
      5,   27,  48,  69,  88,  108, 130, 149, 169, 191, 211, 232, 255, 275, 296,
      317, 340, 361, 383, 404, 426, 447, 468, 490, 524, 546, 570, 594, 614, 635,
      657, 745, 677, 699, 722, 768, 792, 813, 833, 875, 854, 897, 919, 941};
  const double prices[] = {
      650, 300, 350, 300, 300, 300, 750, 300, 300, 350, 350, 300, 350, 300, 350,
      800, 300, 300, 300, 300, 300, 350, 300, 400, 350, 350, 300, 300, 300, 300,
      350, 550, 400, 450, 500, 600, 700, 400, 300, 400, 300, 350, 300, 300};
  // clang-format on
  for (int n = 1; n <= kFaceCount; ++n) {
    const ShopFighter row = scr_shop_char_list(f.game, n);
    EXPECT_EQ(row.picture, pictures[n - 1]) << "fighter " << n;
    EXPECT_EQ(row.price, prices[n - 1]) << "fighter " << n;
    const char* name = n == 27 ? "Aldmoor" : n == 28 ? "Bextor" : n == 29 ? "Cyrell" : "";
    EXPECT_EQ(row.name, name) << "fighter " << n;
  }
  for (double other : {-1.0, 0.0, 45.0, 2.5}) {
    const ShopFighter row = scr_shop_char_list(f.game, other);
    EXPECT_EQ(row.picture, spr::s_empty) << other;
    EXPECT_EQ(row.price, 0) << other;
    EXPECT_EQ(row.name, "") << other;
  }
}

// (money, bought before) -> money after, owned, saved, buy sounds. Fighter 2 costs 300.
TEST(FighterShop, BuyingTable) {
  struct Case {
    double money;
    bool owned_before;
    double money_after;
    bool owned_after;
    int buy_sounds;
  };
  const Case cases[] = {
      {1000, false, 700, true, 1},
      {300, false, 0, true, 1},  // exactly the price leaves 0
      {299, false, 299, false, 0},
      {1000, true, 1000, true, 0},  // a bought fighter does not sell again
  };
  for (const Case& c : cases) {
    ShopGame f;
    f.start_in_menu();
    if (c.owned_before) save_write(f.game, save::chars(2), 1);
    f.g().char_[2] = c.owned_before;
    f.g().money = c.money;
    f.tap(o_button_shop);
    f.tap(o_button_shop_char);
    f.run(2);
    f.tap_slot(f.slot_showing<FighterShopSlot>(o_shop_char_slot, 2));
    EXPECT_EQ(f.g().money, c.money_after) << c.money;
    EXPECT_EQ(f.g().char_[2], c.owned_after ? 1 : 0) << c.money;
    EXPECT_EQ(f.saved(save::chars(2)), c.owned_after ? 1 : -1) << c.money;
    EXPECT_EQ(f.buys(), c.buy_sounds) << c.money;
    if (c.buy_sounds) {
      EXPECT_EQ(f.saved(save::kMoney), c.money_after);
    }
  }
}

// A save that cannot be written takes neither the money nor gives the fighter.
TEST(FighterShop, AFailedSaveLeavesMoneyAndOwnershipAsTheyWere) {
  ShopGame f;
  f.enter(o_button_shop_char, 1000);
  FighterShopSlot& slot = f.slot_showing<FighterShopSlot>(o_shop_char_slot, 2);
  const std::filesystem::path file = save_file_path(f.game);
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);  // the save file can no longer be written
  f.tap_slot(slot);
  EXPECT_EQ(f.g().money, 1000);
  EXPECT_EQ(f.g().char_[2], 0);
  EXPECT_EQ(slot.bought, 0);
  EXPECT_EQ(f.buys(), 0);
}

// Buy fighter 2, pick it in character select and fight with it.
TEST(FighterShop, ABoughtFighterIsPickedAndFights) {
  ShopGame f;
  f.enter(o_button_shop_char, 500);
  f.tap_slot(f.slot_showing<FighterShopSlot>(o_shop_char_slot, 2));
  f.tap(o_button_back);
  ASSERT_NO_FATAL_FAILURE(f.quick_match_with(2));
  f.run(2);
  EXPECT_TRUE(f.w().exists(main_object(2, Side::Player)));
}

TEST(ItemShop, BuyUseAndDetails) {
  ShopGame f("", "pt");
  f.enter(o_button_shop_items, 25);
  EXPECT_EQ(f.items_on_page(o_shop_item_slot),
            (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, -1, -1}));
  auto& seed1 = *f.w().behaviour_of<ItemShopSlot>(&f.nth(o_shop_item_slot, 0));
  auto& seed2 = *f.w().behaviour_of<ItemShopSlot>(&f.nth(o_shop_item_slot, 1));
  ASSERT_TRUE(f.drawn_at(f.nth(o_shop_item_slot, 7)));
  for (int k : {8, 9}) {
    EXPECT_FALSE(f.drawn_at(f.nth(o_shop_item_slot, k))) << "slot " << k;
    f.tap_at(screen_point(f.w(), f.nth(o_shop_item_slot, k)));
  }
  EXPECT_EQ(f.buys(), 0) << "the empty slots sell nothing";
  EXPECT_FALSE(f.text_colour("x1"));
  f.tap_slot(seed1);
  f.tap_slot(seed1);  // 0 money left: nothing
  EXPECT_EQ(f.g().money, 0);
  EXPECT_EQ(seed1.cantidad, 1);
  EXPECT_EQ(f.g().objitem[1], 1);
  EXPECT_EQ(f.saved(save::objitems(1)), 1);
  EXPECT_EQ(f.saved(save::kMoney), 0);
  EXPECT_EQ(f.buys(), 1);
  f.run(1);
  EXPECT_EQ(f.text_colour("x1"), std::optional<Colour>(kWhite));

  int clicks = f.clicks();
  f.tap(o_shop_item_action);  // use
  EXPECT_EQ(f.clicks(), clicks + 1);
  f.tap_slot(seed2);  // no stock: not equipped
  EXPECT_EQ(f.g().p1inventoryslot, 0);
  f.tap_slot(seed1);
  EXPECT_EQ(f.g().p1inventoryslot, 1);
  EXPECT_EQ(f.g().p1inventoryspr, spr::s_semilla_curacion_diminuta);
  EXPECT_EQ(f.saved(save::kCurrentItem), 1);
  EXPECT_EQ(seed1.enuso, 1);
  EXPECT_EQ(seed1.txtuso, "EM USO");

  f.tap(o_shop_item_action);  // details
  f.tap_slot(*f.w().behaviour_of<ItemShopSlot>(&f.nth(o_shop_item_slot, 3)));
  auto& prompts = dynamic_cast<ScriptedPrompts&>(f.prompts());
  ASSERT_FALSE(prompts.records().empty());
  EXPECT_EQ(prompts.records().back().caption,
            "Semente de energia. (Encha sua barra de energia completamente");
  clicks = f.clicks();
  f.tap(o_shop_item_action);
  EXPECT_EQ(f.clicks(), clicks + 1);
  EXPECT_EQ(f.nth(o_shop_item_action).image_index, 0) << "three presses lead back to buy";
}

// Buy the strength seed, equip it, take it into a quick match and use it with E: the raise
// comes one frame later, and the save file holds the spent stock and no equipped item.
TEST(ItemShop, ABoughtSeedIsEquippedAndUsedInAQuickMatch) {
  ShopGame f;
  f.enter(o_button_shop_items, 500);
  auto& seed = f.slot_showing<ItemShopSlot>(o_shop_item_slot, 7);
  f.tap_slot(seed);
  f.tap(o_shop_item_action);  // use
  f.tap_slot(seed);
  ASSERT_EQ(f.g().p1inventoryslot, 7);
  EXPECT_EQ(f.saved(save::kCurrentItem), 7);
  EXPECT_EQ(f.saved(save::objitems(7)), 1);
  f.tap(o_button_back);
  ASSERT_NO_FATAL_FAILURE(f.quick_match_with(1));
  f.run(200);  // past the start banner
  ASSERT_EQ(f.g().itemusado, 0);
  const double base = f.g().p1dmg;
  f.audio.clear_history();
  f.w().input().key_event(key::kE, true);
  f.run(1);
  f.w().input().key_event(key::kE, false);
  f.run(1);
  EXPECT_EQ(f.g().itemusado, 1);
  EXPECT_EQ(f.g().objitem[7], 0);
  EXPECT_EQ(f.g().p1inventoryslot, 0) << "the last one used leaves nothing equipped";
  EXPECT_TRUE(f.w().exists(o_semilla_aumentar_fuerza));
  EXPECT_TRUE(f.w().exists(o_semilla_aura));
  EXPECT_DOUBLE_EQ(f.g().p1dmg, base + strength_raise(base));
  int seeds = 0;
  for (const auto& p : f.audio.history()) seeds += p.sound == snd::sn_seed;
  EXPECT_EQ(seeds, 1);
  EXPECT_EQ(f.saved(save::objitems(7)), 0);
  EXPECT_EQ(f.saved(save::kCurrentItem), 0);
  EXPECT_EQ(f.saved(save::kMoney), 425);
}

// IN USE is exclusive; buying has no stock limit.
TEST(ItemShop, InUseIsExclusiveAndStockHasNoLimit) {
  ShopGame f;
  f.enter(o_button_shop_items, 10000);
  auto slot = [&](int k) { return f.w().behaviour_of<ItemShopSlot>(&f.nth(o_shop_item_slot, k)); };
  for (int n = 0; n < 40; ++n) f.tap_slot(*slot(2));
  f.tap_slot(*slot(3));
  EXPECT_EQ(slot(2)->cantidad, 40);
  EXPECT_EQ(f.g().money, 10000 - 40 * 100 - 100);
  f.tap(o_shop_item_action);
  f.tap_slot(*slot(2));
  f.tap_slot(*slot(3));
  for (int k = 0; k < 10; ++k) EXPECT_EQ(slot(k)->enuso, k == 3 ? 1 : 0) << "slot " << k;
  EXPECT_EQ(slot(3)->txtuso, "IN USE");
}

// In every language each caption a slot can show fits inside the slot, and no two slots touch.
TEST(ShopLayout, CaptionsFitTheirSlots) {
  for (const char* lang : {"en", "es", "pt"}) {
    for (TypeId shop : {o_button_shop_char, o_button_shop_items}) {
      ShopGame f("", lang);
      f.enter(shop, 500);
      const TypeId slot_type = shop == o_button_shop_char ? o_shop_char_slot : o_shop_item_slot;
      for (int page = 0; page < (shop == o_button_shop_char ? 5 : 1); ++page) {
        std::vector<Box> boxes;
        for (Instance* i : f.w().all_of(slot_type)) {
          const Box b = f.w().shape_of(*i).bounds;
          for (const Box& o : boxes)
            EXPECT_TRUE(b.right < o.left || o.right < b.left || b.bottom < o.top ||
                        o.bottom < b.top)
                << lang << " slots at x " << b.left << " and " << o.left;
          boxes.push_back(b);
          const auto* slot = f.w().behaviour_of<ShopSlot>(i);
          if (slot->item == -1 || slot->itemspr == spr::s_empty) continue;
          std::vector<std::string> captions = {"$ " + money_text(slot->itemprice)};
          if (const auto* c = f.w().behaviour_of<FighterShopSlot>(i)) {
            captions.push_back(c->txtcomprado);
            captions.push_back(c->itemdesc);
          } else if (const auto* it = f.w().behaviour_of<ItemShopSlot>(i)) {
            captions.push_back(it->txtuso);
          }
          // The coloured copy stands 1 px left of the black one.
          for (const std::string& text : captions)
            EXPECT_LE(f.renderer.text_width(text, 2) + 1, b.right - b.left)
                << lang << " \"" << text << "\" on page " << page;
        }
        f.tap(o_button_shop_right);
        f.run(2);
      }
    }
  }
}

// Each seed or fighter is drawn above its slot's caption line (the price, or the bought mark),
// so the caption never runs over the picture: on every page of both shops.
TEST(ShopLayout, ThePicturesStandClearOfTheCaptions) {
  for (TypeId shop : {o_button_shop_items, o_button_shop_char}) {
    ShopGame f;
    f.enter(shop, 500);
    const bool fighters = shop == o_button_shop_char;
    const TypeId slot_type = fighters ? o_shop_char_slot : o_shop_item_slot;
    int pictures = 0;
    for (int page = 0; page < (fighters ? 5 : 1); ++page) {
      f.run(1);
      for (Instance* i : f.w().all_of(slot_type)) {
        const auto* slot = f.w().behaviour_of<ShopSlot>(i);
        if (slot->item == -1 || slot->itemspr == spr::s_empty) continue;
        const SpriteInfo* picture = f.sprites().find(static_cast<SpriteId>(slot->itemspr));
        ASSERT_NE(picture, nullptr);
        const Box box = f.w().shape_of(*i).bounds;
        const auto* fighter = f.w().behaviour_of<FighterShopSlot>(i);
        const std::string caption = fighter && fighter->bought == 1
                                        ? fighter->txtcomprado
                                        : "$ " + money_text(slot->itemprice);
        const double caption_top = box.bottom - f.renderer.text_height(caption, 2);
        bool drawn = false;
        for (const DrawCall& c : f.renderer.last()) {
          if (c.kind != DrawCall::Sprite || c.sprite != picture->number ||
              c.x != (box.left + box.right) / 2)
            continue;
          drawn = true;
          EXPECT_LE(c.y - picture->yorigin + picture->height, caption_top)
              << "item " << slot->item << " under \"" << caption << "\"";
        }
        EXPECT_TRUE(drawn) << "item " << slot->item;
        ++pictures;
      }
      f.tap(o_button_shop_right);
      f.run(2);
    }
    EXPECT_EQ(pictures, fighters ? 44 : 8);
  }
}

// Both shops in each language, the item shop with a seed bought and in use.
TEST(ShopPictures, BothShopsInTheThreeLanguages) {
  MenuShots shots;
  for (const char* lang : {"en", "es", "pt"}) {
    ShopGame f("", lang);
    f.enter(o_button_shop_char, 500);
    f.tap_slot(f.slot_showing<FighterShopSlot>(o_shop_char_slot, 2));
    f.run(2);
    shots.take(f, std::string("fighter_shop_") + lang);
    f.tap(o_button_back);
    f.tap(o_button_shop);
    f.tap(o_button_shop_items);
    f.run(2);
    auto& seed = f.slot_showing<ItemShopSlot>(o_shop_item_slot, 5);
    f.tap_slot(seed);
    f.tap(o_shop_item_action);  // use
    f.tap_slot(seed);
    f.run(2);
    EXPECT_EQ(seed.enuso, 1) << lang;
    shots.take(f, std::string("item_shop_") + lang);
  }
}

TEST(MoneyDisplay, PostsTheMoneyAchievementsEvery500Frames) {
  ShopGame f;
  f.start_in_menu();
  f.g().money = 5000;
  f.tap(o_button_shop);
  f.run(1);  // the display's first post comes one frame after the room starts
  auto posts = [&](AchievementKey a) {
    const auto* r = f.achievements().find(a.id.empty() ? a.name : a.id);
    return r ? r->posts : 0;
  };
  EXPECT_EQ(posts(build::kAchMoney5000), 1);
  f.run(500);
  EXPECT_EQ(posts(build::kAchMoney5000), 2);
  EXPECT_EQ(posts(build::kAchMoney10000), 0);
}

// Sums are written out in full, round ones too.
TEST(MoneyDisplay, WritesSumsInFull) {
  const std::pair<double, const char*> sums[] = {
      {0, "0"},           {25, "25"},           {1234, "1234"},
      {100000, "100000"}, {2000000, "2000000"}, {-300, "-300"}};
  for (auto [amount, text] : sums) EXPECT_EQ(money_text(amount), text) << amount;
}

// The amount stands at the display's own place: four black copies a pixel off each way, then
// yellow over orange; the coin sits to its left.
TEST(MoneyDisplay, DrawsTheAmountAtItsPlace) {
  ShopGame f;
  f.start_in_menu();
  f.g().money = 1234.75;
  f.tap(o_button_shop);
  f.run(1);
  const Instance& display = f.nth(o_hud_money);
  std::vector<DrawCall> texts;
  for (const DrawCall& c : f.renderer.last())
    if (c.kind == DrawCall::Text && c.text == "1234") texts.push_back(c);
  ASSERT_EQ(texts.size(), 5u);
  const double offsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(texts[k].x, display.x + offsets[k][0]) << k;
    EXPECT_EQ(texts[k].y, display.y + offsets[k][1]) << k;
    EXPECT_EQ(texts[k].colours[0], kBlack) << k;
  }
  EXPECT_EQ(texts[4].x, display.x);
  EXPECT_EQ(texts[4].y, display.y);
  EXPECT_EQ(texts[4].colours[0], 0x00FFFFu);  // yellow
  EXPECT_EQ(texts[4].colours[3], 0x40A0FFu);  // orange
  const SpriteInfo* coin = f.sprites().find(spr::s_hud_money);
  ASSERT_NE(coin, nullptr);
  EXPECT_LE(coin->width, coin->xorigin) << "the coin is drawn left of the amount";
}

// Only whole rewards of 1..1000 pay, once per event however many receivers stand.
TEST(RewardedVideo, PaysValidRewardsOnce) {
  ShopGame f;
  f.enter(o_button_shop_char, 100);
  f.w().create(o_b_reward, 0, 0);  // a second receiver
  SocialEvents video;
  f.w().add_async_source(&video);
  for (double reward : {125.0, 0.0, -5.0, 1001.0, 12.5}) video.inject_video_watched(reward);
  f.run(1);
  f.w().remove_async_source(&video);
  EXPECT_EQ(f.g().money, 225);
  EXPECT_EQ(f.saved(save::kMoney), 225);
  ASSERT_EQ(f.w().count(o_hud_add_money), 1);
  EXPECT_EQ(f.w().first_behaviour<MoneyPopupFields>(o_hud_add_money)->txt, 125);
}

}  // namespace
}  // namespace qv::test
