// The fighter data table: one row per fighter, the values its data script writes.
#pragma once

#include <array>
#include <string_view>

#include "core/fighter_row.h"
#include "qv_sprite_ids.h"  // qv::spr, from data/sprites.tsv

namespace qv {

// Holds the fixed per-fighter values in one compile-time table and offers two ways into it: by
// stem while compiling, by number at compile time or run time. Both lean on one rule, that the row
// at index i carries number i + 1. A consteval check walks the whole table and a static_assert
// runs it wherever this header is included, so a misplaced or half-filled row stops the build. The
// constant here sets both the table's size and the upper bound of the number lookup, so a new
// fighter needs it raised together with a row appended at the end.
inline constexpr int kFighterCount = 44;

// Column labels shorten the field names: bdmg boladmg, bspd bolaspd, hurt sprhurt, bspr bolaspr,
// aur1 and aur2 spraura1 and spraura2, skdmg to cost skill1dmg to skill1cost, cast sprcastskill1,
// head, body and back sprskill1head, -body and -back, snd skill1sound, csnd skill1chargesound.
// clang-format off
inline constexpr std::array<FighterRow, kFighterCount> kFighterTable = {{
//    N  stem        charname   object           maxhp  maxki  dmg  bdmg  bspd  face  hurt  bspr  aur1  aur2  skdmg  tipo  dist  spd  cost  cast  head  body  back  snd  csnd  preview              regen
    { 1, "arvel",    "",        "arvel",          2300,   375,  33,   16,   15,    0,   13,    4,    2,    3,   375,    1,  600,  10,  100,   22,  973,  972,  971,  15,   19, spr::s_arvel_stand,       false},
    { 2, "braskel",  "",        "braskel",        2500,   200,  33,   16,   16,   23,   35,   26,   25,   24,   400,    1,  600,  10,  100,   43,  976,  975,  974,  14,   18, spr::s_braskel_stand,     false},
    { 3, "corvane",  "",        "corvane",        2150,   225,  32,   16,   15,   44,   56,   47,   45,   46,   400,    2,  600,   9,  100,   64, 1053,  977, 1053,  16,   18, spr::s_corvane_stand,     false},
    { 4, "dumarc",   "",        "dumarc",         2150,   200,  33,   16,   15,   65,   77,   68,   66,   67,   375,    1,  600,  10,  100,   84,  970,  969,  968,  15,   19, spr::s_dumarc_stand,      false},
    { 5, "elkor",    "",        "elkor",          2500,   200,  35,   17,   16,   85,   96,   87, 1053,   86,   425,    2,  600,   9,  100,  103, 1053,  977, 1053,  16,   18, spr::s_elkor_stand,       false},
    { 6, "fenwold",  "",        "fenwold",        1700,   200,  27,   14,   14,  105,  116,  107, 1053,  106,   350,    1,  600,  10,  100,  125,  982,  981,  980,  14,   18, spr::s_fenwold_stand,      true},
    { 7, "galveth",  "",        "galveth",        2400,   425,  34,   16,   15,  126,  138,  127,  128,  129,   400,    1,  600,   9,  100,  145,  973,  972,  971,  15,   19, spr::s_galveth_stand,     false},
    { 8, "hesmond",  "",        "hesmond",        2250,   200,  33,   16,   15,  146,  157,  148, 1053,  147,   400,    1,  600,   9,  100,  164,  973,  972,  971,  15,   19, spr::s_hesmond_stand,     false},
    { 9, "istvar",   "",        "istvar",         2100,   200,  32,   15,   15,  165,  177,  167, 1053,  166,   375,    1,  600,   9,  100,  184,  988,  987,  986,  14,   18, spr::s_istvar_stand,      false},
    {10, "jorvale",  "",        "jorvale",        2100,   225,  32,   15,   15,  186,  201,  190,  188,  189,   375,    2,  600,  10,  100,  207, 1053,  989, 1053,  16,   18, spr::s_jorvale_stand,     false},
    {11, "kalmet",   "",        "kalmet",         2000,   225,  30,   15,   15,  208,  220,  210, 1053,  209,   375,    1,  600,  10,  100,  227,  992,  991,  990,  15,   19, spr::s_kalmet_stand,       true},
    {12, "lorvish",  "",        "lorvish",        2150,   200,  33,   16,   15,  228,  241,  230, 1053,  229,   375,    1,  600,   9,  100,  250,  995,  994,  993,  15,   19, spr::s_lorvish_stand,     false},
    {13, "mirdane",  "",        "mirdane",        2300,   225,  34,   16,   15,  251,  264,  252,  253,  254,   385,    1,  600,  10,  100,  271,  998,  997,  996,  15,   19, spr::s_mirdane_stand,     false},
    {14, "nolvek",   "",        "nolvek",         1700,   200,  27,   14,   14,  272,  284,  273, 1053,  274,   350,    2,  600,  10,  100,  291, 1053,  999, 1053,  15,   19, spr::s_nolvek_stand,       true},
    {15, "orthel",   "",        "orthel",         2100,   225,  33,   16,   15,  292,  305,  294, 1053,  293,   375,    2,  600,  10,  100,  312, 1053, 1012, 1053,  14,   18, spr::s_orthel_stand,       true},
    {16, "pellar",   "",        "pellar",         2500,   450,  35,   17,   16,  313,  326,  316,  314,  315,   400,    1,  600,  10,  100,  334,  985,  984,  983,  15,   19, spr::s_pellar_stand,      false},
    {17, "quenvol",  "",        "quenvol",        2100,   200,  32,   16,   15,  336,  349,  338, 1053,  337,   375,    2,  600,   9,  100,  357, 1053,  977, 1053,  16,   18, spr::s_quenvol_stand,     false},
    {18, "rathmoor", "",        "rathmoor",       1900,   200,  30,   15,   15,  358,  370,  360, 1053,  359,   375,    1,  600,   9,  100,  379,  982,  981,  980,  14,   18, spr::s_rathmoor_stand,    false},
    {19, "sevrin",   "",        "sevrin",         2200,   200,  33,   16,   15,  380,  392,  382, 1053,  381,   375,    1,  600,   9,  100,  400, 1002, 1001, 1000,  14,   18, spr::s_sevrin_stand,      false},
    {20, "tolvard",  "",        "tolvard",        1850,   200,  29,   14,   14,  401,  413,  403, 1053,  402,   350,    2,  600,  10,  100,  421, 1053,  989, 1053,  16,   18, spr::s_tolvard_stand,     false},
    {21, "ulmark",   "",        "ulmark",         2000,   200,  30,   15,   15,  422,  435,  424, 1053,  423,   350,    2,  600,   9,  100,  443, 1053,  979, 1053,  16,   18, spr::s_ulmark_stand,      false},
    {22, "vandrel",  "",        "vandrel",        2300,   225,  34,   16,   16,  444,  456,  446, 1053,  445,   400,    1,  600,  10,  100,  463,  982,  981,  980,  15,   19, spr::s_vandrel_stand,     false},
    {23, "wexton",   "",        "wexton",         2200,   200,  33,   16,   15,  467,  477,  465, 1053,  464,   375,    1,  600,  10,  100,  484,  973,  972,  971,  14,   18, spr::s_wexton_stand,      false},
    {24, "xandor",   "",        "xandor",         2400,   250,  35,   16,   16,  485,  506,  487, 1053,  486,   425,    2,  600,   9,  100,  519, 1053,  999, 1053,  15,   19, spr::s_xandor_stand_r,    false},
    {25, "yesmar",   "",        "yesmar",         2500,   225,  36,   16,   15,  520,  533,  523,  521,  522,   425,    1,  600,  10,  100,  540,  982,  981,  980,  15,   19, spr::s_yesmar_stand,      false},
    {26, "zelbrin",  "",        "zelbrin",        2000,   225,  33,   15,   15,  541,  554,  544,  542,  543,   375,    1,  600,  10,  100,  564,  982,  981,  980,  14,   18, spr::s_zelbrin_stand,     false},
    {27, "aldmoor",  "Aldmoor", "aldmoor_intro",  2200,   200,  33,   16,   15,  565,  578,  567, 1053,  566,   375,    1,  600,   9,  100,  589, 1005, 1004, 1003,  15,   19, spr::s_aldmoor_stand,     false},
    {28, "bextor",   "Bextor",  "bextor_intro",   2200,   200,  33,   16,   15,  590,  602,  592, 1053,  591,   375,    1,  600,   9,  100,  610, 1008, 1007, 1006,  15,   19, spr::s_bextor_stand,      false},
    {29, "cyrell",   "Cyrell",  "cyrell",         2200,   200,  33,   16,   15,  611,  622,  613, 1053,  612,   375,    1,  600,   9,  100,  631, 1011, 1010, 1009,  15,   19, spr::s_cyrell_stand,      false},
    {30, "dovrin",   "",        "dovrin",         1800,   200,  27,   14,   14,  632,  643,  634, 1053,  633,   350,    2,  600,  10,  100,  652, 1053, 1022, 1053,  14,   18, spr::s_dovrin_stand,      false},
    {31, "embrin",   "",        "embrin",         1900,   225,  28,   14,   14,  653,  665,  656,  654,  655,   360,    1,  600,  10,  100,  673, 1015, 1014, 1013,  15,   19, spr::s_embrin_stand,      false},
    {32, "falmor",   "",        "falmor",         2150,   325,  31,   16,   15,  741,  753,  744,  742,  743,   375,    1,  600,  10,  100,  763, 1018, 1017, 1016,  15,   19, spr::s_falmor_stand,      false},
    {33, "gorvath",  "",        "gorvath",        2000,   250,  29,   14,   14,  674,  685,  676, 1053,  675,   365,    1,  600,  10,  100,  694, 1015, 1014, 1013,  15,   19, spr::s_gorvath_stand,     false},
    {34, "harlen",   "",        "harlen",         2050,   275,  29,   14,   14,  695,  707,  698,  696,  697,   365,    1,  600,  10,  100,  716, 1015, 1014, 1013,  15,   19, spr::s_harlen_stand,      false},
    {35, "ilvane",   "",        "ilvane",         2100,   300,  30,   15,   15,  717,  730,  720,  718,  719,   375,    1,  600,  10,  100,  740,  973,  972,  971,  15,   19, spr::s_ilvane_stand,      false},
    {36, "jasmor",   "",        "jasmor",         2250,   350,  32,   16,   15,  764,  776,  767,  765,  766,   375,    1,  600,  10,  100,  787, 1021, 1020, 1019,  15,   19, spr::s_jasmor_stand,      false},
    {37, "korlin",   "",        "korlin",         2350,   400,  34,   16,   15,  788,  800,  791,  789,  790,   375,    1,  600,  10,  100,  809, 1025, 1024, 1023,  15,   19, spr::s_korlin_stand,      false},
    {38, "lothmar",  "",        "lothmar",        2000,   225,  30,   15,   15,  810,  821,  812, 1053,  811,   375,    2,  600,  10,  100,  829, 1053, 1026, 1053,  15,   19, spr::s_lothmar_stand,     false},
    {39, "mavren",   "",        "mavren",         2000,   200,  30,   15,   15,  830,  841,  831, 1053,  832,   375,    1,  600,   9,  100,  849,  992,  991,  990,  14,   18, spr::s_mavren_stand,      false},
    {40, "nerrick",  "",        "nerrick",        2450,   450,  35,   15,   15,  872,  884,  873, 1053,  874,   400,    2,  600,  12,  110,  892, 1053, 1027, 1053,  16,   18, spr::s_nerrick_stand,     false},
    {41, "ostrel",   "",        "ostrel",         2100,   300,  32,   15,   15,  851,  862,  852, 1053,  853,   375,    1,  600,  10,  100,  871,  973,  972,  971,  15,   19, spr::s_ostrel_stand,      false},
    {42, "pardun",   "",        "pardun",         2450,   225,  35,   18,   16,  893,  905,  896,  894,  895,   400,    1,  600,  10,  100,  914,  973,  972,  971,  15,   19, spr::s_pardun_stand,      false},
    {43, "quorvan",  "",        "quorvan",        2050,   190,  31,   16,   15,  915,  927,  918,  916,  917,   375,    1,  600,  10,  100,  935, 1018, 1017, 1016,  15,   19, spr::s_quorvan_stand,     false},
    {44, "rembric",  "",        "rembric",        2100,   200,  32,   16,   15,  936,  949,  939,  937,  938,   375,    1,  600,  10,  100,  957, 1021, 1020, 1019,  15,   19, spr::s_rembric_stand,     false},
}};
// clang-format on

// The fighter number of a stem ("nerrick" is 40); a compile error for an unknown stem.
consteval int fighter_number(std::string_view stem) {
  // A plain scan from the first row is enough, since it costs nothing at run time. The first match
  // wins, so each stem has to stay unique; with a repeated one the later row could not be found by
  // name.
  for (const FighterRow& row : kFighterTable) {
    // The whole stem must match, case included: "nerrick" is found, while "Nerrick" or "nerr" runs
    // on to the throw. The number comes from the row itself and not from its position.
    if (row.stem == stem) return row.number;
  }
  // Nothing is thrown while the program runs. A consteval call has to be a constant expression,
  // and reaching a throw means it is not one, so the compiler rejects the call that passed the
  // wrong stem.
  throw "no fighter has this stem";
}

// Row of fighter `fighter`; nullptr outside 1..44.
constexpr const FighterRow* fighter_row(int fighter) {
  // The test has to come before the cast below: 0 would give -1, which turns into a huge unsigned
  // index, and 45 would point one past the last row. Callers whose number can be 0 or out of range
  // must test the result before reading through it.
  if (fighter < 1 || fighter > kFighterCount) return nullptr;
  // Numbers start at 1 and indices at 0, so fighter 40 reads index 39, the nerrick row. This
  // direct index is right only while the rows stand in number order. The pointer refers to the
  // table itself, so it stays valid for the whole run and must not be freed.
  return &kFighterTable[static_cast<std::size_t>(fighter - 1)];
}

namespace detail {
// Goes through the rows in order and gives up at the first broken rule. The result is a bare yes
// or no, so a failed build does not say which row is at fault; look first at the rows last edited.
consteval bool fighter_table_is_well_formed() {
  // The index is needed as well as the row, because the first rule compares a row's number with
  // its place.
  for (int i = 0; i < kFighterCount; ++i) {
    const FighterRow& r = kFighterTable[static_cast<std::size_t>(i)];
    // Swapping rows 32 and 33 fails here at i = 31, where number 33 meets the expected 32. The
    // fighter definitions and their transform rows write these same numbers by hand, so
    // renumbering a fighter means changing them too. charname is left out of the test because most
    // rows have it empty, and object may differ from the stem, as with aldmoor_intro.
    if (r.number != i + 1 || r.stem.empty() || r.object.empty()) return false;
    // With other values ruled out here, "not a shot" can be read as "a beam" in the tests that
    // follow.
    if (r.skill1tipo != 1 && r.skill1tipo != 2) return false;
    // A shot has no tip or origin picture; a beam's three pictures are consecutive.
    bool shot = r.skill1tipo == 2;
    // 1053 is the number the table writes where a row has no picture. The body is not tested,
    // since a shot does have one: corvane's row has 1053, 977, 1053.
    if (shot && (r.sprskill1head != 1053 || r.sprskill1back != 1053)) return false;
    // The pictures count upward from back through body to head, while the columns run head, body,
    // back, so a correct row reads downward: arvel has 973, 972, 971. Entering them in ascending
    // order across the row fails here.
    if (!shot && (r.sprskill1back != r.sprskill1body - 1 || r.sprskill1head != r.sprskill1body + 1))
      return false;
    // Only the second aura picture is required. spraura1 may be 1053, as in elkor's row, where
    // spraura2 is 86.
    if (r.spraura2 == 1053) return false;
  }
  return true;
}
}  // namespace detail
// Covers order, required names and the picture rules, but not the balance values such as health,
// damage or speed; a mistyped one of those still builds.
static_assert(detail::fighter_table_is_well_formed(), "a fighter row breaks the table's rules");
// Tries the stem lookup on one known row near the end of the table, so the build also stops if
// nerrick is renamed or moved from 40.
static_assert(fighter_number("nerrick") == 40);

}  // namespace qv
