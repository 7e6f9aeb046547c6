// The recording renderer keeps what was drawn, measures text, and replays it unchanged.
#include <gtest/gtest.h>

#include "engine/draw_replay.h"
#include "engine/font_metrics.h"
#include "engine/renderer.h"
#include "engine/world.h"

namespace qv {
namespace {

// Feeds one frame with each kind of draw call into a recorder, so that tests can look at the kept
// list by index and play it into a second recorder. The order of calls here is the order of the
// list, so adding or moving one shifts the indexes the field test uses. Other tests check clamped
// alpha and text measuring on the recorder alone. The last one lets a world draw into it and
// counts the sprites that come out.
void draw_one_of_each(Renderer& r) {
  View v;
  v.x = 10, v.y = 20, v.w = 400, v.h = 200, v.angle = 2;
  r.begin_frame(v, 800, 400, 0x112233);
  r.sprite(7, 2, 30, 40, -1, 2, 45, 0x00FFFF, 0.5);
  r.sprite_stretched(7, 0, 1, 2, 30, 40, kWhite, 1);
  r.rectangle(90, 80, 10, 5, 1, 2, 3, 4, 0.7, true);  // given backwards
  r.line(1, 2, 3, 4, 5, 0xABCDEF, 0.25);
  r.set_blend(BlendMode::Additive);
  r.begin_screen_space();
  TextStyle style;
  style.font = 2;
  style.halign = HAlign::Center;
  style.valign = VAlign::Bottom;
  style.colours[0] = style.colours[1] = 0xFF;
  style.colours[2] = style.colours[3] = 0xFF0000;
  style.alpha = 0.5;
  r.text(100, 50, "one#two", style);
  r.end_frame();
}

TEST(RecordingRenderer, KeepsEveryCallWithItsFields) {
  RecordingRenderer rec;
  draw_one_of_each(rec);
  const auto& c = rec.last();
  // Beginning and ending the frame add no entries. The five shapes and texts plus the blend and
  // screen-space switches make seven, and the clear colour and view are kept beside the list.
  ASSERT_EQ(c.size(), 7u);
  EXPECT_EQ(rec.clear_colour(), 0x112233u);
  EXPECT_EQ(rec.view().angle, 2);

  EXPECT_EQ(c[0].kind, DrawCall::Sprite);
  EXPECT_EQ(c[0].sprite, 7);
  EXPECT_EQ(c[0].frame, 2);
  EXPECT_EQ(c[0].xscale, -1);
  EXPECT_EQ(c[0].yscale, 2);
  EXPECT_EQ(c[0].angle, 45);
  EXPECT_EQ(c[0].colours[0], 0x00FFFFu);
  EXPECT_EQ(c[0].alpha, 0.5);

  EXPECT_EQ(c[1].kind, DrawCall::SpriteStretched);
  // The size is turned into a far corner: 1 + 30 = 31 and 2 + 40 = 42. Anything reading a
  // stretched sprite back must subtract x and y to get the width and height.
  EXPECT_EQ(c[1].x2, 31);
  EXPECT_EQ(c[1].y2, 42);

  // A rectangle keeps its points and corner colours as given; drawing sorts them out.
  EXPECT_EQ(c[2].kind, DrawCall::Rectangle);
  EXPECT_EQ(c[2].x, 90);
  EXPECT_EQ(c[2].x2, 10);
  EXPECT_EQ(c[2].colours[0], 1u);
  EXPECT_EQ(c[2].colours[3], 4u);
  EXPECT_TRUE(c[2].outline);

  EXPECT_EQ(c[3].kind, DrawCall::Line);
  EXPECT_EQ(c[3].xscale, 5);  // the width
  EXPECT_EQ(c[4].kind, DrawCall::Blend);
  EXPECT_EQ(c[4].blend, BlendMode::Additive);
  // State changes are kept in line with the drawing, because a replay has to switch at the same
  // point for the calls that follow.
  EXPECT_EQ(c[5].kind, DrawCall::ScreenSpace);

  EXPECT_EQ(c[6].kind, DrawCall::Text);
  EXPECT_EQ(c[6].text, "one#two");
  EXPECT_EQ(c[6].font, 2);
  EXPECT_EQ(c[6].halign, HAlign::Center);
  EXPECT_EQ(c[6].valign, VAlign::Bottom);
  EXPECT_EQ(c[6].colours[0], 0xFFu);
  EXPECT_EQ(c[6].colours[3], 0xFF0000u);
}

// The alphas 2, 7, 1.5 and 3 must all be stored as 1. Four different calls are used since each
// could miss the clamp on its own.
TEST(RecordingRenderer, AlphaAboveOneIsKeptAsOpaque) {
  RecordingRenderer rec;
  Renderer& r = rec;
  r.begin_frame(View{}, 800, 400, kBlack);
  r.sprite(1, 0, 0, 0, 1, 1, 0, kWhite, 2);
  r.rectangle(0, 0, 5, 5, kWhite, 7);
  r.line(0, 0, 1, 1, 1, kWhite, 1.5);
  TextStyle style;
  style.alpha = 3;
  r.text(0, 0, "x", style);
  r.end_frame();
  for (const DrawCall& c : rec.last()) EXPECT_EQ(c.alpha, 1) << c.kind;
}

TEST(RecordingRenderer, TextMeasuresTheWidestLineAndCountsLinesAtHash) {
  RecordingRenderer rec;
  for (FontId font : {0, 1, 2}) {
    SCOPED_TRACE(font);
    double line = rec.text_height("x", font);
    // The height of a text depends on its number of lines, not on its letters. An empty text still
    // counts as one line, while its width is 0.
    EXPECT_EQ(line, font_line_skip(font));
    EXPECT_EQ(rec.text_height("a#b#c", font), 3 * line);
    EXPECT_EQ(rec.text_height("", font), line);
    // The widest line decides, here "abcd" and not the sum of the pieces. The closing hash starts
    // an empty line that adds height but no width.
    EXPECT_EQ(rec.text_width("ab#abcd#", font), rec.text_width("abcd", font));
    EXPECT_EQ(rec.text_width("", font), 0);
    EXPECT_GT(rec.text_width("W", font), rec.text_width("i", font));
    // UTF-8 counts by character: "ñ" is one glyph of its own width.
    EXPECT_EQ(rec.text_width("\xC3\xB1", font), glyph_advance(font, U'\u00F1'));
  }
  // Titles are the large font; counters and most texts share the smaller one.
  EXPECT_GT(rec.text_width("menu", 0), rec.text_width("menu", 2));
  EXPECT_EQ(rec.text_width("menu", 1), rec.text_width("menu", 2));
  EXPECT_EQ(rec.text_width("menu", 99), rec.text_width("menu", 0));  // unknown font: font0
}

TEST(DrawReplay, GivesTheSameCallsAgain) {
  RecordingRenderer first, second;
  draw_one_of_each(first);
  // The window size is passed in separately and matches the 800 x 400 of the first recording. The
  // view and clear colour have to be handed over too, as they are not among the calls.
  replay_frame(first.last(), first.view(), 800, 400, first.clear_colour(), second);
  ASSERT_EQ(second.last().size(), first.last().size());
  EXPECT_EQ(second.clear_colour(), first.clear_colour());
  // Compares field by field so that a failure names the field, with the trace giving the index of
  // the call. A new field in the call needs a line here, or a replay could lose it unnoticed.
  for (std::size_t i = 0; i < first.last().size(); ++i) {
    const DrawCall &a = first.last()[i], &b = second.last()[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.sprite, b.sprite);
    EXPECT_EQ(a.frame, b.frame);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.x2, b.x2);
    EXPECT_EQ(a.y2, b.y2);
    EXPECT_EQ(a.xscale, b.xscale);
    EXPECT_EQ(a.yscale, b.yscale);
    EXPECT_EQ(a.angle, b.angle);
    // The colours are an array, so the elements are compared one by one; comparing the arrays
    // directly would not look at their contents.
    EXPECT_TRUE(std::equal(std::begin(a.colours), std::end(a.colours), std::begin(b.colours)));
    EXPECT_EQ(a.alpha, b.alpha);
    EXPECT_EQ(a.outline, b.outline);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.font, b.font);
    EXPECT_EQ(a.halign, b.halign);
    EXPECT_EQ(a.valign, b.valign);
    EXPECT_EQ(a.blend, b.blend);
  }
}

// Three instances differ in their sprite: 5 is in the table, 999 is not, and kNone means no
// sprite. The world must skip the last two without failing and still draw the first.
TEST(WorldDrawing, AnInstanceWithAnInvalidSpriteDrawsNothing) {
  SpriteTable sprites;
  SpriteInfo known;
  known.number = 5;
  known.width = known.height = 8;
  sprites.add(known);
  ObjectRegistry types;
  auto add_type = [&](TypeId n, const char* name, SpriteId sprite) {
    ObjectType t;
    t.number = n;
    t.name = name;
    t.sprite = sprite;
    types.add(t);
  };
  add_type(0, "o_known", 5);
  add_type(1, "o_unknown", 999);
  add_type(2, "o_none", kNone);
  RoomOrder rooms;
  RoomDef room;
  room.name = "rm_test";
  // Each entry starts with the type number and the position. The three positions differ, so the x
  // and y checks below also tell which instance was drawn.
  room.instances = {{0, 10, 20, {}}, {1, 30, 40, {}}, {2, 50, 60, {}}};
  rooms.add(room);
  RecordingRenderer rec;
  // The renderer is the one service supplied; the other three are null, and starting and stepping
  // this room has to work without them.
  World world(types, rooms, sprites, WorldServices{&rec, nullptr, nullptr, nullptr});
  world.start();
  world.step_frame();
  int sprite_calls = 0;
  for (const DrawCall& c : rec.last()) {
    // The frame may hold other kinds of calls, which say nothing about the instances.
    if (c.kind != DrawCall::Sprite) continue;
    ++sprite_calls;
    EXPECT_EQ(c.sprite, 5);
    EXPECT_EQ(c.x, 10);
    EXPECT_EQ(c.y, 20);
  }
  // Needed because the loop above would also pass if nothing had been drawn at all.
  EXPECT_EQ(sprite_calls, 1);
}

}  // namespace
}  // namespace qv
