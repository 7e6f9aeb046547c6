#include "engine/dump.h"

#include "engine/behaviour.h"
#include "engine/var_visitor.h"

namespace qv {
namespace {

class JsonVars final : public VarVisitor {
 public:
  explicit JsonVars(JsonWriter& w) : w_(w) {}
  void number(std::string_view name, double& value) override { w_.field(name, value); }
  void text(std::string_view name, std::string& value) override {
    w_.field(name, std::string_view(value));
  }

 private:
  JsonWriter& w_;
};

}  // namespace

std::string dump_world_json(World& world, const std::function<void(JsonWriter&)>& write_globals) {
  JsonWriter w;
  w.begin_object();
  w.field("frame", static_cast<double>(world.frame()));
  w.field("room", std::string_view(world.room_def().name));
  // The view maps onto the whole display, so a display point is view-relative room px scaled.
  const View& view = world.view();
  w.key("view");
  w.begin_object();
  w.field("x", view.x);
  w.field("y", view.y);
  w.field("w", view.w);
  w.field("h", view.h);
  w.end_object();
  w.key("globals");
  w.begin_object();
  if (write_globals) write_globals(w);
  w.end_object();
  w.key("instances");
  w.begin_array();
  for (Instance* i : world.all_instances()) {
    w.begin_object();
    w.field("id", static_cast<double>(i->id.value));
    w.field("object", world.types().name_of(i->type));
    w.field("x", i->x);
    w.field("y", i->y);
    w.field("sprite", static_cast<double>(i->sprite_index));
    w.field("image_xscale", i->image_xscale);
    w.field("hspeed", i->hspeed());
    w.field("vspeed", i->vspeed());
    // The box a tap or a collision tests, in room px (empty for an instance without a mask).
    const Box box = world.shape_of(*i).bounds;
    w.key("bbox");
    w.begin_array();
    for (double v : {box.left, box.top, box.right, box.bottom}) w.value(v);
    w.end_array();
    w.field("visible", i->visible);
    w.key("vars");
    w.begin_object();
    JsonVars vars(w);
    i->behaviour()->visit_vars(vars);
    w.end_object();
    w.end_object();
  }
  w.end_array();
  w.end_object();
  return w.str();
}

}  // namespace qv
