// The sprite manifest: every row well formed, the geometry rules that fights rely on, and
// every number that the fighter data refers to present.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "art/painter.h"
#include "engine/sprite_table.h"
#include "tests/support/manifest_check.h"

namespace qv {
namespace {

using test::manifest_sprites;

// The sprites each fighter's data record names: face, hurt, blast, idle aura, charging aura,
// cast, then the skill's head, body and back (1053 is the empty picture).
struct RecordSprites {
  // This number goes into the failure messages, and the value 24 selects a different stand name in
  // the last walk over the records.
  int fighter;
  // The middle part of the fighter's sprite names: "arvel" gives "s_arvel_face" and
  // "s_arvel_stand". The face found by that name must have the number in sprites[0], so a stem on
  // the wrong row fails.
  const char* stem;
  // The order must match kRecordFields, because one index reads both arrays: index 5 is the cast
  // picture in both.
  int sprites[9];
};
// Fighters may share skill pictures: 973, 972 and 971 serve fighters 1, 7 and 8, among others. A
// skill drawn with a body alone has 1053 as head and back, as fighter 3 has around 977.
constexpr RecordSprites kRecords[] = {
    {1, "arvel", {0, 13, 4, 2, 3, 22, 973, 972, 971}},
    {2, "braskel", {23, 35, 26, 25, 24, 43, 976, 975, 974}},
    {3, "corvane", {44, 56, 47, 45, 46, 64, 1053, 977, 1053}},
    {4, "dumarc", {65, 77, 68, 66, 67, 84, 970, 969, 968}},
    {5, "elkor", {85, 96, 87, 1053, 86, 103, 1053, 977, 1053}},
    {6, "fenwold", {105, 116, 107, 1053, 106, 125, 982, 981, 980}},
    {7, "galveth", {126, 138, 127, 128, 129, 145, 973, 972, 971}},
    {8, "hesmond", {146, 157, 148, 1053, 147, 164, 973, 972, 971}},
    {9, "istvar", {165, 177, 167, 1053, 166, 184, 988, 987, 986}},
    {10, "jorvale", {186, 201, 190, 188, 189, 207, 1053, 989, 1053}},
    {11, "kalmet", {208, 220, 210, 1053, 209, 227, 992, 991, 990}},
    {12, "lorvish", {228, 241, 230, 1053, 229, 250, 995, 994, 993}},
    {13, "mirdane", {251, 264, 252, 253, 254, 271, 998, 997, 996}},
    {14, "nolvek", {272, 284, 273, 1053, 274, 291, 1053, 999, 1053}},
    {15, "orthel", {292, 305, 294, 1053, 293, 312, 1053, 1012, 1053}},
    {16, "pellar", {313, 326, 316, 314, 315, 334, 985, 984, 983}},
    {17, "quenvol", {336, 349, 338, 1053, 337, 357, 1053, 977, 1053}},
    {18, "rathmoor", {358, 370, 360, 1053, 359, 379, 982, 981, 980}},
    {19, "sevrin", {380, 392, 382, 1053, 381, 400, 1002, 1001, 1000}},
    {20, "tolvard", {401, 413, 403, 1053, 402, 421, 1053, 989, 1053}},
    {21, "ulmark", {422, 435, 424, 1053, 423, 443, 1053, 979, 1053}},
    {22, "vandrel", {444, 456, 446, 1053, 445, 463, 982, 981, 980}},
    {23, "wexton", {467, 477, 465, 1053, 464, 484, 973, 972, 971}},
    {24, "xandor", {485, 506, 487, 1053, 486, 519, 1053, 999, 1053}},
    {25, "yesmar", {520, 533, 523, 521, 522, 540, 982, 981, 980}},
    {26, "zelbrin", {541, 554, 544, 542, 543, 564, 982, 981, 980}},
    {27, "aldmoor", {565, 578, 567, 1053, 566, 589, 1005, 1004, 1003}},
    {28, "bextor", {590, 602, 592, 1053, 591, 610, 1008, 1007, 1006}},
    {29, "cyrell", {611, 622, 613, 1053, 612, 631, 1011, 1010, 1009}},
    {30, "dovrin", {632, 643, 634, 1053, 633, 652, 1053, 1022, 1053}},
    {31, "embrin", {653, 665, 656, 654, 655, 673, 1015, 1014, 1013}},
    {32, "falmor", {741, 753, 744, 742, 743, 763, 1018, 1017, 1016}},
    {33, "gorvath", {674, 685, 676, 1053, 675, 694, 1015, 1014, 1013}},
    {34, "harlen", {695, 707, 698, 696, 697, 716, 1015, 1014, 1013}},
    {35, "ilvane", {717, 730, 720, 718, 719, 740, 973, 972, 971}},
    {36, "jasmor", {764, 776, 767, 765, 766, 787, 1021, 1020, 1019}},
    {37, "korlin", {788, 800, 791, 789, 790, 809, 1025, 1024, 1023}},
    {38, "lothmar", {810, 821, 812, 1053, 811, 829, 1053, 1026, 1053}},
    {39, "mavren", {830, 841, 831, 1053, 832, 849, 992, 991, 990}},
    {40, "nerrick", {872, 884, 873, 1053, 874, 892, 1053, 1027, 1053}},
    {41, "ostrel", {851, 862, 852, 1053, 853, 871, 973, 972, 971}},
    {42, "pardun", {893, 905, 896, 894, 895, 914, 973, 972, 971}},
    {43, "quorvan", {915, 927, 918, 916, 917, 935, 1018, 1017, 1016}},
    {44, "rembric", {936, 949, 939, 937, 938, 957, 1021, 1020, 1019}},
};
// Labels for the failure messages, parallel to RecordSprites::sprites. A new picture in the record
// needs an entry here at the same index, and the loop bound of 9 has to follow.
constexpr const char* kRecordFields[9] = {"face",       "sprhurt",    "bolaspr",
                                          "spraura1",   "spraura2",   "cast",
                                          "skill head", "skill body", "skill back"};

// Gives the part of the look before the first colon, so "beam:body" becomes "beam". Without a
// colon, find returns npos and substr keeps the whole text, so "empty" stays "empty".
std::string look_kind(const SpriteInfo& s) {
  return s.look.substr(0, s.look.find(':'));
}
// A placeholder counts as a fighter picture too, so it has to keep the same box and origin as the
// painted poses.
bool is_fighter(const SpriteInfo& s) {
  std::string k = look_kind(s);
  return k == "pose" || k == "teleport" || k == "placeholder";
}
// The size test must come first: the sizes are unsigned, and a tail longer than s would make the
// subtraction wrap to a huge start position, for which compare throws.
bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(SpriteManifest, RowsAreWellFormedAndNamesUnique) {
  const auto& all = manifest_sprites().all();
  // Stops the test on an empty or cut-off table, for which the loop below would pass without
  // checking much.
  ASSERT_GT(all.size(), 1000u);
  std::set<std::string> names;
  for (const SpriteInfo& s : all) {
    SCOPED_TRACE(std::to_string(s.number) + " " + s.name);
    EXPECT_GE(s.number, 0);
    EXPECT_GE(s.frames, 1);
    EXPECT_GE(s.width, 1);
    EXPECT_GE(s.height, 1);
    EXPECT_TRUE(look_is_known(s.look)) << s.look;
    EXPECT_FALSE(s.name.empty());
    // insert reports false in second when the set already holds the name, so the failure appears
    // at the later of the two rows.
    EXPECT_TRUE(names.insert(s.name).second) << "name appears twice";
    EXPECT_EQ(s.speed, 1) << "a new instance plays one frame per game frame";
    // Equal edges are allowed here, since this check covers every kind of sprite. The tests below
    // demand exact box sizes for the kinds that fight.
    EXPECT_LE(s.box_left, s.box_right);
    EXPECT_LE(s.box_top, s.box_bottom);
  }
  // Records use 1053 where a fighter has no picture of some kind, so this number has to stay with
  // the empty sprite. A renumbered manifest would otherwise show some other picture in those
  // places.
  const SpriteInfo* empty = manifest_sprites().find(1053);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->name, "s_empty");
}

// One walk over every fighter picture: the shared box, feet on the origin, centre 26 px up.
TEST(SpriteManifest, EveryFighterPictureSharesTheFighterBox) {
  // Counts the rows that pass the filter. If the look kinds were renamed, no row would match and
  // the loop would check nothing; the count at the end catches that.
  int count = 0;
  for (const SpriteInfo& s : manifest_sprites().all()) {
    if (!is_fighter(s)) continue;
    ++count;
    SCOPED_TRACE(std::to_string(s.number) + " " + s.name);
    // Edges are subtracted without adding one, so a box from 20 to 44 is 24 wide. Its centre is
    // (20 + 44) / 2 = 32, which then has to be the x origin.
    EXPECT_EQ(s.box_right - s.box_left, 24);
    EXPECT_EQ(s.box_bottom - s.box_top, 52);
    EXPECT_EQ((s.box_left + s.box_right) / 2, s.xorigin) << "box centred on the feet";
    EXPECT_EQ(s.box_bottom, s.yorigin) << "feet on the origin";
    // With the y origin at 60 the box runs from 8 to 60. Its centre is 34, and 60 - 34 gives the
    // 26 px.
    EXPECT_EQ(s.yorigin - (s.box_top + s.box_bottom) / 2, 26) << "body centre 26 px up";
    // The four checks from here keep the box inside the picture. The right and bottom edges may
    // equal the width and height.
    EXPECT_GE(s.box_left, 0);
    EXPECT_LE(s.box_right, s.width);
    EXPECT_GE(s.box_top, 0);
    EXPECT_LE(s.box_bottom, s.height);
    if (ends_with(s.name, "_hurt")) {
      EXPECT_EQ(s.frames, 3) << "level, falling, rising";
    }
  }
  // 44 fighters: 10 poses, hurt and cast each, the left-facing set and the combo pictures.
  EXPECT_GT(count, 44 * 12 + 9);
}

// Each row is tested only against the rules of its own kind; a row of a kind not named here passes
// through unchecked.
TEST(SpriteManifest, ProjectileBeamAndInterfaceGeometry) {
  for (const SpriteInfo& s : manifest_sprites().all()) {
    SCOPED_TRACE(std::to_string(s.number) + " " + s.name);
    const std::string kind = look_kind(s);
    if (kind == "blast" || kind == "blast2") {
      EXPECT_EQ(s.box_right - s.box_left, 16);
      EXPECT_EQ(s.box_bottom - s.box_top, 16);
      // Dividing by 2.0 keeps the half of an odd size: a width of 15 needs an origin of 7.5, where
      // whole-number division would ask for 7.
      EXPECT_EQ(s.xorigin, s.width / 2.0);
      EXPECT_EQ(s.yorigin, s.height / 2.0);
      EXPECT_EQ((s.box_left + s.box_right) / 2, s.xorigin);
    }
    // rfind with start position 0 can match only at the beginning, so this is a prefix test. It
    // accepts looks with more text after "beam:body".
    if (s.look.rfind("beam:body", 0) == 0) {
      EXPECT_EQ(s.width, 1) << "a horizontal scale of length spans length px";
      EXPECT_EQ(s.xorigin, 0);
      // Heights from 26 to 30 pass, but the y origin has to be exactly half of the height chosen.
      EXPECT_NEAR(s.height, 28, 2);
      EXPECT_EQ(s.yorigin, s.height / 2.0);
      // Back, body and head are consecutive numbers.
      const SpriteInfo* back = manifest_sprites().find(s.number - 1);
      // The records show the same order: fighter 1 has back 971, body 972 and head 973.
      const SpriteInfo* head = manifest_sprites().find(s.number + 1);
      // Both pointers are read below, so a missing neighbour has to end the test here.
      ASSERT_TRUE(back && head);
      EXPECT_EQ(back->look.rfind("beam:back", 0), 0u);
      EXPECT_EQ(head->look.rfind("beam:head", 0), 0u);
      // The duel start length: heads 40 wide with their x origin at 8.
      EXPECT_EQ(head->width, 40);
      EXPECT_EQ(head->xorigin, 8);
    }
    // Banners and buttons have two frames, except the selector and the looks that begin with
    // "button:maps". Those two reach none of the frame checks below.
    const bool two_frames = kind == "banner" || (kind == "button" && s.look != "button:selector" &&
                                                 s.look.rfind("button:maps", 0) != 0);
    if (kind == "keys") {
      EXPECT_EQ(s.frames, 12) << "Z X C A S left up right down Q W E";
    } else if (two_frames) {
      EXPECT_EQ(s.frames, 2) << "normal and pressed";
    } else if (kind == "floor") {
      EXPECT_EQ(s.yorigin, 0) << "origin on the top edge";
    }
  }
}

TEST(SpriteManifest, ParallaxLayersAreWiderThanTheWidestFightView) {
  // 21:9 at 400 rows gives a 933 px view; map rooms are 1600 wide.
  for (const char* name : {"s_bk_1b", "s_bk_1c", "s_bk_4b", "s_bk_4c", "s_bk_2a", "s_bk_clouds"}) {
    // The string_view makes this a lookup by name; other tests pass find a number.
    const SpriteInfo* s = manifest_sprites().find(std::string_view(name));
    ASSERT_NE(s, nullptr) << name;
    EXPECT_GE(s->width, 933) << name;
    EXPECT_LE(s->width, 1600) << name;
  }
  // These two numbers are pinned because the next test lists 1113 and 1115 as fixed pictures.
  // Moving either sprite to another row number fails here with its name.
  EXPECT_EQ(manifest_sprites().number_of("s_bk_2a"), 1113);
  EXPECT_EQ(manifest_sprites().number_of("s_bk_clouds"), 1115);
}

TEST(SpriteManifest, EverySpriteTheFighterDataNamesExists) {
  // Every number is collected with a label first and checked in one call at the end. The label
  // tells who needs a missing picture, as a bare number would not.
  std::vector<test::SpriteRef> refs;
  for (const RecordSprites& r : kRecords) {
    for (int i = 0; i < 9; ++i) {
      // Shared pictures are added once for each fighter and field that names them, so each use
      // keeps its own label.
      refs.push_back(
          {r.sprites[i], "fighter " + std::to_string(r.fighter) + " " + kRecordFields[i]});
    }
    // Fighter 24 has separate right-facing and left-facing pictures, so its stand name ends in
    // "_stand_r" instead of "_stand".
    std::string stand = std::string("s_") + r.stem + (r.fighter == 24 ? "_stand_r" : "_stand");
    refs.push_back({manifest_sprites().number_of(stand), stand});
    std::string face = std::string("s_") + r.stem + "_face";
    // Ties the name to the number: a record that points at another fighter's face fails even
    // though that picture exists.
    EXPECT_EQ(manifest_sprites().number_of(face), r.sprites[0]) << face;
  }
  // Both ends are included and 978 is left out, which makes 59 numbers. They are required even
  // where no record above names them.
  for (int n = 968; n <= 1027; ++n) {
    if (n != 978) refs.push_back({n, "skill picture"});
  }
  for (int n = 1096; n <= 1103; ++n) refs.push_back({n, "seed picture"});
  for (int n : {1053, 1113, 1115}) refs.push_back({n, "fixed picture"});
  EXPECT_TRUE(test::all_referenced_sprites_exist(refs));
}

TEST(SpriteManifest, ReferenceCheckNamesWhatIsMissing) {
  // A table with the single sprite 5 tests the check itself, independent of the real manifest.
  SpriteTable t;
  t.parse_tsv(
      "number\tname\tframes\twidth\theight\txorigin\tyorigin\tbox_left\tbox_top\tbox_right\t"
      "box_bottom\tspeed\tlook\n5\ts_a\t1\t1\t1\t0\t0\t0\t0\t1\t1\t1\tempty\n",
      "test");
  // kNone stands for "no sprite" and passes, so optional references can be handed in without
  // filtering.
  EXPECT_TRUE(test::all_referenced_sprites_exist(t, {{5, "a"}, {kNone, "none"}}));
  // The result is kept because its message is tested as well: it has to hold both the number and
  // the label of the missing entry.
  auto r = test::all_referenced_sprites_exist(t, {{5, "a"}, {6, "fighter 9 face"}});
  EXPECT_FALSE(r);
  EXPECT_NE(std::string(r.message()).find("6 (fighter 9 face)"), std::string::npos);
}

}  // namespace
}  // namespace qv
