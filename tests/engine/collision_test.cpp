// Collisions, parent types and the geometry queries.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/geometry.h"
#include "tests/support/headless_world.h"

namespace qv::test {
namespace {

// Sets up tiny worlds and checks how instances find and touch each other: queries by type that
// include descendants, collision events, box and rotated mask overlap, contact moves, directions
// and motion. A test registers types and hooks first, starts the world, places instances at chosen
// coordinates, then asks the world directly or runs frames so that events fire. Hooks report back
// through captured locals. Most numbers rest on two masks: sprite 1 spans 12 px to each side of x
// and 48 px up from y, sprite 2 spans 64 px right and 16 px down from its origin.
TEST(Parents, QueriesAndCollisionsIncludeDescendants) {
  HeadlessWorld h;
  TypeId parent = h.add_type("o_parent");
  TypeId child = h.add_type("o_child", parent, 1);
  TypeId grandchild = h.add_type("o_grandchild", child, 1);
  TypeId other = h.add_type("o_other", kNone, 1);
  TypeId hunter = h.add_type("o_hunter", kNone, 1, {parent});
  std::vector<InstanceId> hits;
  h.hooks(hunter).collision = [&](Instance&, Instance& o, TypeId with) {
    // The handler is told the type named in the hunter's collision list, not the actual type of
    // the instance it touched.
    EXPECT_EQ(with, parent);
    hits.push_back(o.id);
  };
  World& w = h.start();
  Instance* c = w.create(child, 100, 100);
  Instance* g = w.create(grandchild, 110, 100);
  w.create(other, 100, 100);
  // The box [93, 117) overlaps all three others, so o_other stays out of hits because of its type
  // and not its place.
  w.create(hunter, 105, 100);
  EXPECT_EQ(w.count(parent), 2);
  EXPECT_EQ(w.count(child), 2);
  EXPECT_EQ(w.count(grandchild), 1);
  EXPECT_TRUE(w.exists(parent));
  EXPECT_EQ(w.first(parent), c);
  // g stands 2 px from the point and c 12 px.
  EXPECT_EQ(w.nearest(parent, 112, 100), g);
  h.run(1);
  EXPECT_EQ(hits, (std::vector<InstanceId>{c->id, g->id}));
}

// Queries look at each type's own list, so the answers must still come in creation order
// across a family, skip the destroyed and the frozen, and keep the oldest of equals.
TEST(Parents, QueriesByTypeAnswerInCreationOrderAcrossTheFamily) {
  HeadlessWorld h;
  TypeId parent = h.add_type("o_parent");
  TypeId a = h.add_type("o_a", parent, 1);
  TypeId b = h.add_type("o_b", parent, 1);
  TypeId a_child = h.add_type("o_a_child", a, 1);
  TypeId other = h.add_type("o_other", kNone, 1);
  World& w = h.start();
  Instance* b1 = w.create(b, 100, 100);
  Instance* a1 = w.create(a, 300, 100);
  w.create(other, 100, 100);
  Instance* c1 = w.create(a_child, 200, 100);
  Instance* b2 = w.create(b, 400, 100);
  Instance* a2 = w.create(a, 400, 100);  // where b2 stands, and as far from any point
  using List = std::vector<Instance*>;
  EXPECT_EQ(w.all_of(parent), (List{b1, a1, c1, b2, a2}));
  EXPECT_EQ(w.all_of(a), (List{a1, c1, a2}));
  // The point lies in the boxes of both b2 and a2, [388, 412) x [52, 100), so the older one has to
  // win.
  EXPECT_EQ(w.instance_position(400, 80, parent), b2);
  EXPECT_EQ(w.nearest(parent, 400, 0), b2);
  // a2 is asked about its own place and must not find itself.
  EXPECT_EQ(w.instance_place(*a2, 400, 100, parent), b2);

  w.destroy(*b1);  // gone from every query at once, before the frame sweeps it
  w.destroy(*b2);
  EXPECT_EQ(w.first(parent), a1);
  EXPECT_EQ(w.count(parent), 3);
  EXPECT_EQ(w.instance_position(400, 80, parent), a2);
  h.run(1);
  Instance* b3 = w.create(b, 0, 0);
  // b3 comes last although two older instances were swept: a freed place in the list must not be
  // filled by a newcomer, or creation order is lost.
  EXPECT_EQ(w.all_of(parent), (List{a1, c1, a2, b3}));
  w.deactivate_all();
  EXPECT_FALSE(w.exists(parent));
  EXPECT_EQ(w.nearest(parent, 0, 0), nullptr);
  w.activate_all();
  EXPECT_EQ(w.nearest(parent, 0, 0), b3);
  EXPECT_EQ(w.count(b), 1);
}

// Ancestry as a table: every pair of a small tree, unknown numbers and a cycle in the data.
TEST(Parents, IsAHoldsForEachAncestorAndNothingElse) {
  ObjectRegistry reg;
  auto row = [](TypeId number, TypeId parent) {
    ObjectType t;
    t.number = number;
    t.name = "o_" + std::to_string(number);
    t.parent = parent;
    return t;
  };
  // 0 <- 1 <- 3, 0 <- 2, 4 alone; 6 -> 5 -> 6 a cycle; 7's parent is unknown.
  for (auto [number, parent] :
       {std::pair{0, kNone}, {1, 0}, {2, 0}, {3, 1}, {4, kNone}, {5, 6}, {6, 5}, {7, 40}}) {
    reg.add(row(number, parent));
  }
  // The pairs that must hold: each registered type with itself, then parents, then the one
  // grandparent pair, 3 with 0.
  const std::vector<std::pair<int, int>> ancestry = {{0, 0}, {1, 1}, {2, 2}, {3, 3},
                                                     {4, 4}, {1, 0}, {2, 0}, {3, 1},
                                                     {3, 0}, {5, 5}, {6, 6}, {7, 7}};
  // The range runs past both ends of the registered numbers 0 to 7, so unknown numbers are asked
  // about on either side; they are not even their own ancestor.
  for (int t = -1; t <= 9; ++t) {
    for (int anc = -1; anc <= 9; ++anc) {
      const bool want =
          std::find(ancestry.begin(), ancestry.end(), std::pair{t, anc}) != ancestry.end();
      if (t >= 5 && t <= 6 && anc >= 5 && anc <= 6) continue;  // a cycle only has to end
      EXPECT_EQ(reg.is_a(t, anc), want) << t << " is a " << anc;
    }
  }
  reg.add(row(8, 3));  // a later row is seen
  // The chain is 8, 3, 1, 0. It was added after the queries above, so answers worked out earlier
  // must not hide it; 2 is on another branch.
  EXPECT_TRUE(reg.is_a(8, 0));
  EXPECT_FALSE(reg.is_a(8, 2));
}

TEST(Collisions, EachTouchingPairRunsOncePerSideAndSkipsTheDead) {
  HeadlessWorld h;
  TypeId p1 = h.add_type("o_side1", kNone, 1);
  TypeId p2 = h.add_type("o_side2", kNone, 1);
  // Each side lists the other's parent type, so one touching pair yields two events, one for a and
  // one for b.
  TypeId a = h.add_type("o_a", p1, 1, {p2});
  TypeId b = h.add_type("o_b", p2, 1, {p1});
  int a_hits = 0, b_hits = 0;
  bool kill_on_hit = false;
  h.hooks(a).collision = [&](Instance&, Instance& other, TypeId) {
    ++a_hits;
    // The flag is captured by reference, so the same hook only counts in the first frame and also
    // destroys b in the second. a was created first and is handled first, which leaves b dead
    // before its own turn.
    if (kill_on_hit) h.world().destroy(other);
  };
  h.hooks(b).collision = [&](Instance&, Instance&, TypeId) { ++b_hits; };
  World& w = h.start();
  w.create(a, 100, 100);
  w.create(b, 110, 100);
  h.run(1);
  EXPECT_EQ(a_hits, 1);
  EXPECT_EQ(b_hits, 1);
  kill_on_hit = true;
  h.run(1);
  EXPECT_EQ(a_hits, 2);
  EXPECT_EQ(b_hits, 1) << "a destroyed instance gets no collision event";
}

TEST(Collisions, TouchingASolidRestoresThePreviousPositionFirst) {
  HeadlessWorld h;
  TypeId wall = h.add_type("o_wall", kNone, 2, {}, true);
  TypeId faller = h.add_type("o_faller", kNone, 1, {wall});
  double y_in_handler = -1;
  h.hooks(faller).collision = [&](Instance& self, Instance&, TypeId) {
    y_in_handler = self.y;
    self.set_vspeed(0);
  };
  World& w = h.start();
  w.create(wall, 0, 200);
  Instance* f = w.create(faller, 30, 196);
  // One step would take the feet from 196 to 204, 4 px into the wall whose top is at 200. The
  // handler must already see 196 again.
  f->set_vspeed(8);
  h.run(1);
  EXPECT_DOUBLE_EQ(y_in_handler, 196);
  EXPECT_DOUBLE_EQ(f->y, 196);
  // From there the fighter's own code moves into contact.
  EXPECT_DOUBLE_EQ(w.move_contact_solid(*f, 270, 12), 4);
  // The 4 px gap is closed and the rest of the allowed 12 px is not used.
  EXPECT_DOUBLE_EQ(f->y, 200);
}

TEST(Geometry, BoxesAreHalfOpenAndOnlyAnAwakeSolidBlocks) {
  HeadlessWorld h;
  TypeId wall = h.add_type("o_wall", kNone, 2, {}, true);
  TypeId body = h.add_type("o_body", kNone, 1);
  World& w = h.start();
  w.create(wall, 0, 200);
  Instance* b = w.create(body, 30, 200);
  EXPECT_TRUE(w.place_free(*b, 30, 200)) << "flush on the floor is free";
  EXPECT_FALSE(w.place_free(*b, 30, 201)) << "1 px lower is not";
  // At x 76 the body's left edge is exactly 64, where the wall ends. At y 210 the two overlap
  // vertically, so x alone decides; half a pixel further left they touch.
  EXPECT_TRUE(w.place_free(*b, 64 + 12, 210)) << "right edge of the floor is open";
  EXPECT_FALSE(w.place_free(*b, 64 + 11.5, 210));
  EXPECT_TRUE(w.place_meeting(*b, 30, 201, wall));
  EXPECT_FALSE(w.place_meeting(*b, 30, 200, wall));
  // This freezes the body as well, yet it can still be passed to place_free; only the state of the
  // obstacle counts.
  w.deactivate_all();
  EXPECT_TRUE(w.place_free(*b, 30, 201)) << "a frozen floor is no obstacle";
  w.activate_all();
  EXPECT_FALSE(w.place_free(*b, 30, 201)) << "woken, it is one again";
}

TEST(Geometry, MoveContactStopsAtTheSolidAndRespectsTheMaximum) {
  HeadlessWorld h;
  TypeId wall = h.add_type("o_wall", kNone, 2, {}, true);
  TypeId body = h.add_type("o_body", kNone, 1);
  World& w = h.start();
  w.create(wall, 0, 200);
  Instance* b = w.create(body, 30, 150);
  EXPECT_DOUBLE_EQ(w.move_contact_solid(*b, 270, 12), 12);
  EXPECT_DOUBLE_EQ(b->y, 162);
  // From 162 there are 38 px left to the wall's top at 200, so the result is the distance moved,
  // not the 100 asked for. A second call from there moves 0.
  EXPECT_DOUBLE_EQ(w.move_contact_solid(*b, 270, 100), 38);
  EXPECT_DOUBLE_EQ(b->y, 200);
  EXPECT_DOUBLE_EQ(w.move_contact_solid(*b, 270, 100), 0);
}

TEST(Geometry, RotatedThinMaskDoesNotCollideWhereItsBoundingBoxWould) {
  HeadlessWorld h;
  TypeId rod = h.add_type("o_rod", kNone, 4);
  TypeId body = h.add_type("o_body", kNone, 1);
  World& w = h.start();
  Instance* r = w.create(rod, 100, 100);
  r->image_angle = 45;                               // from (100, 100) up and to the right
  Instance* near_corner = w.create(body, 165, 100);  // inside the box, below the rod
  Instance* on_rod = w.create(body, 140, 85);
  Shape s = w.shape_of(*r);
  ASSERT_TRUE(s.corners.has_value());
  // Makes sure the bounding boxes do overlap; without this the next check could pass merely
  // because the body is too far away. The 45 degree line crosses x 153, the body's left edge, at y
  // 47, above its top at 52.
  EXPECT_TRUE(overlaps(s.bounds, w.shape_of(*near_corner).bounds));
  EXPECT_FALSE(w.place_meeting(*near_corner, near_corner->x, near_corner->y, rod));
  EXPECT_EQ(w.instance_place(*r, r->x, r->y, body), on_rod);
  r->image_xscale = -1;  // mirrored: points up and to the left now
  // Both bodies lie wholly to the right of x 128, so a rod turned to the left finds neither. The
  // shape must follow the new scale at once.
  EXPECT_EQ(w.instance_place(*r, r->x, r->y, body), nullptr);
}

TEST(Geometry, PointQueriesAndDistances) {
  HeadlessWorld h;
  TypeId body = h.add_type("o_body", kNone, 1);
  TypeId bare = h.add_type("o_bare");
  World& w = h.start();
  Instance* a = w.create(body, 100, 100);  // box [88,112) x [52,100)
  Instance* b = w.create(body, 150, 100);  // box [138,162) x [52,100)
  EXPECT_EQ(w.instance_position(100, 60, body), a);
  EXPECT_EQ(w.instance_position(112, 60, body), nullptr);
  // The gap between the facing edges: 138 - 112.
  EXPECT_DOUBLE_EQ(w.distance_between(*a, *b), 26);
  // a is itself an o_body; counting it would give 0.
  EXPECT_DOUBLE_EQ(w.distance_to_object(*a, body), 26);
  b->x = 105;
  EXPECT_DOUBLE_EQ(w.distance_between(*a, *b), 0) << "overlap is 0";
  EXPECT_EQ(w.instance_position(0, 0, bare), nullptr) << "no mask, no hit";
  // Every target lies 10 px from the origin, so lengthdir with 10 must lead back to it. y grows
  // downwards, which makes 90 point to negative y.
  struct Case {
    double x1, y1, x2, y2, dir;
  } cases[] = {{0, 0, 10, 0, 0}, {0, 0, 0, -10, 90}, {0, 0, -10, 0, 180}, {0, 0, 0, 10, 270}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(point_direction(c.x1, c.y1, c.x2, c.y2), c.dir);
    // The expected zeros are exact: EXPECT_DOUBLE_EQ grants no useful tolerance around 0, so a
    // tiny remainder from a cosine of 90 degrees would fail.
    EXPECT_DOUBLE_EQ(lengthdir_x(10, c.dir), c.x2);
    EXPECT_DOUBLE_EQ(lengthdir_y(10, c.dir), c.y2);
  }
}

TEST(Motion, SpeedAndDirectionStayConsistentAndGravityPulls) {
  HeadlessWorld h;
  TypeId body = h.add_type("o_body", kNone, 1);
  World& w = h.start();
  Instance* i = w.create(body, 100, 100);
  i->set_motion(3, -4);
  EXPECT_DOUBLE_EQ(i->speed(), 5);
  // Doubling the speed from 5 to 10 scales (3, -4) to (6, -8).
  i->set_speed(10);
  EXPECT_NEAR(i->hspeed(), 6, 1e-9);
  EXPECT_NEAR(i->vspeed(), -8, 1e-9);
  i->set_speed(0);
  i->set_speed(2);
  EXPECT_NEAR(i->hspeed(), 1.2, 1e-9) << "direction survives speed 0";
  i->set_motion(0, 0);
  i->gravity = 0.5;
  h.run(2);
  EXPECT_DOUBLE_EQ(i->vspeed(), 1);
  // Gravity is added before the move: frame 1 gives speed 0.5 and y 100.5, frame 2 gives speed 1
  // and y 101.5.
  EXPECT_DOUBLE_EQ(i->y, 101.5);
  EXPECT_DOUBLE_EQ(i->yprevious, 100.5);
}

TEST(Motion, OutsideRoomFiresOnLeaving) {
  HeadlessWorld h;
  TypeId body = h.add_type("o_body", kNone, 1);
  int outside = 0;
  h.hooks(body).outside = [&](Instance&) { ++outside; };
  World& w = h.start();
  Instance* i = w.create(body, 630, 100);  // box [618, 642)
  i->set_hspeed(10);
  h.run(1);
  EXPECT_EQ(outside, 0) << "still partly inside";
  // The room is 640 wide. The box's left edge goes 628, 638, 648, 658 over the four frames, so it
  // leaves in the third, and the fourth must not report it again.
  h.run(3);
  EXPECT_EQ(outside, 1);
}

}  // namespace
}  // namespace qv::test
