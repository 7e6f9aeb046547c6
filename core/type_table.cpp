/*
 * Collects rows, behaviour bindings and contact lists from the areas, checks them as a whole, then
 * turns each row into an ObjectType for the registry. Adding only appends to three lists and
 * judges nothing, so a binding may come before its row. Both install methods run problems() first
 * and throw before the registry is touched if it reports anything. Only then are the rows joined
 * with their bindings and contacts by number, in to_type, and handed over in ascending number
 * order.
 */
#include "core/type_table.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log.h"

namespace qv {
namespace {

std::string describe(std::string_view name, TypeId number) {
  return std::string(name) + " (" + std::to_string(number) + ")";
}

}  // namespace

void TypeTables::rows(std::string_view area, std::span<const TypeRow> rows) {
  for (const TypeRow& r : rows) row(area, r);
}

void TypeTables::row(std::string_view area, const TypeRow& row) {
  Entry e{std::string(area), std::string(row.name), row};
  e.row.name = {};  // the copy in `name` is the one that lives
  entries_.push_back(std::move(e));
}

// A second binding for a number is kept rather than replacing the first, so that binding_count can
// see it and problems() can report it.
void TypeTables::bind(TypeId number, BehaviourFactory make) {
  bindings_.push_back({number, std::move(make)});
}

void TypeTables::bind(std::span<const TypeBinding> bindings) {
  for (const TypeBinding& b : bindings) bind(b.number, b.make);
}

void TypeTables::contacts(TypeId number, std::vector<TypeId> with) {
  contacts_.emplace_back(number, std::move(with));
}

// The pointer leads into entries_, so it holds only until the next row is added.
const TypeTables::Entry* TypeTables::entry(TypeId number) const {
  for (const Entry& e : entries_)
    if (e.row.number == number) return &e;
  return nullptr;
}

int TypeTables::binding_count(TypeId number) const {
  return static_cast<int>(std::count_if(bindings_.begin(), bindings_.end(),
                                        [&](const TypeBinding& b) { return b.number == number; }));
}

// With `existing` null, the tables are checked only against themselves.
std::vector<std::string> TypeTables::problems(const ObjectRegistry* existing,
                                              bool standing_in) const {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    const std::string me = describe(e.name, e.row.number) + " of " + e.area;
    if (e.row.number < 0) out.push_back(me + ": a number below 0");
    const ObjectType* held = existing ? existing->find(e.row.number) : nullptr;
    // A row standing in skips the check of its name against the registry too, as it may carry the
    // held row's name.
    if (held && standing_in) {
      // a fixture's row standing in for the one held under its number
    } else if (held)
      out.push_back(me + ": number taken by " + std::string(existing->name_of(e.row.number)));
    else if (existing && existing->find(std::string_view(e.name)) &&
             existing->number_of(e.name) != e.row.number)
      out.push_back(me + ": name taken by number " + std::to_string(existing->number_of(e.name)));
    // Looking only at earlier rows reports each clashing pair once, at the later row: three rows
    // numbered 7 give 1 + 2 = 3 lines. A pair sharing both number and name gives just the number
    // line.
    for (std::size_t j = 0; j < i; ++j) {
      const Entry& o = entries_[j];
      if (o.row.number == e.row.number)
        out.push_back(me + ": number taken by " + describe(o.name, o.row.number) + " of " + o.area);
      else if (o.name == e.name)
        out.push_back(me + ": name taken by " + describe(o.name, o.row.number) + " of " + o.area);
    }
    if (e.row.parent != kNone && !entry(e.row.parent) &&
        !(existing && existing->find(e.row.parent)))
      out.push_back(me + ": parent " + std::to_string(e.row.parent) + " has no row");
    // A row marked kNoEvents but bound twice gets two lines, one for the count and one for the
    // mark.
    const int bound = binding_count(e.row.number);
    const bool none_meant = (e.row.flags & kNoEvents) != 0;
    if (bound > 1) out.push_back(me + ": bound " + std::to_string(bound) + " times");
    if (bound == 0 && !none_meant)
      out.push_back(me + ": no behaviour bound and not marked kNoEvents");
    if (bound > 0 && none_meant) out.push_back(me + ": bound, but marked kNoEvents");
  }
  for (const TypeBinding& b : bindings_) {
    if (!entry(b.number))
      out.push_back("binding of " + std::to_string(b.number) + ": no row has this number");
    else if (!b.make)
      out.push_back("binding of " + std::to_string(b.number) + ": an empty factory");
  }
  // The type that owns the contacts needs a row in these tables; the types it touches may also be
  // in the registry already.
  for (const auto& [number, with] : contacts_) {
    if (!entry(number)) out.push_back("contacts of " + std::to_string(number) + ": no row");
    for (TypeId t : with)
      if (!entry(t) && !(existing && existing->find(t)))
        out.push_back("contacts of " + std::to_string(number) + ": " + std::to_string(t) +
                      " has no row");
  }
  return out;
}

void TypeTables::install(ObjectRegistry& types) const {
  const std::vector<std::string> faults = problems(&types);
  if (!faults.empty()) {
    for (const std::string& f : faults) log_error("types", f);
    throw std::logic_error("the object type tables have " + std::to_string(faults.size()) +
                           " problem(s): " + faults.front());
  }
  for (const Entry* e : sorted_entries()) types.add(to_type(*e));
}

void TypeTables::install_standing_in(ObjectRegistry& types) const {
  const std::vector<std::string> faults = problems(&types, true);
  if (!faults.empty()) throw std::logic_error("the fixture's tables: " + faults.front());
  for (const Entry* e : sorted_entries()) {
    const ObjectType* held = types.find(e->row.number);
    if (!held) {
      types.add(to_type(*e));
    } else if (!types.stand_in(to_type(*e))) {
      throw std::logic_error("the fixture's row " + e->name + " cannot take its number");
    }
  }
}

// Numbers are unique once problems() has passed, so the order is fully determined, whatever order
// the areas were added in.
std::vector<const TypeTables::Entry*> TypeTables::sorted_entries() const {
  std::vector<const Entry*> sorted;
  for (const Entry& e : entries_) sorted.push_back(&e);
  std::sort(sorted.begin(), sorted.end(),
            [](const Entry* a, const Entry* b) { return a->row.number < b->row.number; });
  return sorted;
}

// Takes the name from the entry, since the row's own view was emptied. Flags 5 (kPersistent and
// kHidden) give persistent true, solid false, visible false.
ObjectType TypeTables::to_type(const Entry& e) const {
  const TypeRow& r = e.row;
  ObjectType t;
  t.number = r.number;
  t.name = e.name;
  t.parent = r.parent;
  t.sprite = r.sprite;
  t.depth = r.depth;
  t.persistent = (r.flags & kPersistent) != 0;
  t.solid = (r.flags & kSolid) != 0;
  t.visible = (r.flags & kHidden) == 0;
  // At most one binding matches after the check; a kNoEvents row matches none and keeps the
  // default `make`.
  for (const TypeBinding& b : bindings_)
    if (b.number == r.number) t.make = b.make;
  // Several contacts() calls for one number add up here.
  for (const auto& [number, with] : contacts_)
    if (number == r.number) t.collides_with.insert(t.collides_with.end(), with.begin(), with.end());
  return t;
}

}  // namespace qv
