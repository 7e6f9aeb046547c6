// The fighter main object: one data row per fighter and side, served by one behaviour class.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/fighter/fighter_state.h"

namespace qv {

enum class MainTemplate { Player, Computer, AirIdleComputer };

// What a flying main object does on touching a solid (on foot every main object lands).
enum class FlyingSolidContact { Nothing, StopAllMotion };

struct PoseSprites {
  SpriteId stand, move, jump, fall, charge, airstand, airmove, shoot, block, dead;
};

// One form change of a main object's step.
struct TransformEdge {
  enum class Key { Q, W, KiKey };  // player up, player down, computer up
  Key key;
  int target_fighter;      // fighter number whose data script runs first
  TypeId target_object;    // that form's main object on this side
  bool needs_full_energy;  // energy >= maximum - 2, then emptied; else any, kept
};

struct MainObjectRow {
  TypeId number;
  std::string name;
  Side side;
  MainTemplate tmpl;
  double spd;  // walking and flying step, px per frame
  PoseSprites poses;
  TypeId objcombo;             // first combo step
  SpriteId lightning = kNone;  // lightning overlay sprite, kNone for none
  FlyingSolidContact flying_contact = FlyingSolidContact::Nothing;
  std::vector<TransformEdge> edges;  // in step order: up before down
  // Poses shown while facing left (all but `dead`), chosen at the end of every Step; none: the
  // same poses both ways.
  std::optional<PoseSprites> left_poses = std::nullopt;
};

class MainObject : public FighterState {
 public:
  // `row` must outlive the object (a static row).
  explicit MainObject(const MainObjectRow& row) : FighterState(row.side), row_(row) {}
  // A registered row, kept alive by every object it serves.
  explicit MainObject(std::shared_ptr<const MainObjectRow> row)
      : FighterState(row->side), keep_(std::move(row)), row_(*keep_) {}
  const MainObjectRow& row() const { return row_; }

  void on_create() override;
  void on_timer(int k) override;
  void on_step() override;
  void visit_vars(VarVisitor& v) override;

  // Gravity on foot (0.5 while free below, falls at most 12 px per frame): what the step
  // scripts do first, and all a main object does while no step script is plugged in.
  void fall_on_foot();
  // Runs one transform edge if its key and energy allow; true when it handed over.
  bool try_transform(const TransformEdge& edge);

  // Creation values (see the row for what each means).
  double spd = 0, gofly = 0, objcombo = kNone;
  double sprstand = 0, sprmove = 0, sprjump = 0, sprfall = 0, sprcharge = 0, sprairstand = 0,
         sprairmove = 0, sprshoot = 0, sprblock = 0, sprdead = 0;
  // Computer only: the current action and the virtual keys of its decisions.
  double acc = 0, lkey = 0, rkey = 0, ukey = 0, dkey = 0, kikey = 0, punchkey = 0, shoot = 0,
         blockkey = 0, skillkey = 0;

 protected:
  void on_solid(Instance& solid) override;
  bool carries_attack_fields() const override { return row_.tmpl == MainTemplate::Player; }

 private:
  bool is_player() const { return row_.tmpl == MainTemplate::Player; }
  void create_companions();
  // The nine poses of the facing, from a row with a left-facing set.
  void poses_by_facing();
  void set_poses(const PoseSprites& p);
  std::shared_ptr<const MainObjectRow> keep_;
  const MainObjectRow& row_;
};

}  // namespace qv
