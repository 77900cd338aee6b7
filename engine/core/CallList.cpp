/*
 * Keeps an ordered list of component pointers in which each component stores its own index, so
 * membership tests and removal take constant time. A removed entry stays as a null until Compact
 * closes the gaps and renumbers.
 */
#include "engine/core/CallList.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

void CallList::Add(Component* c) {
  if (Contains(c)) return;
  c->callSlots_[which_] = items_.size();
  items_.push_back(c);
}

bool CallList::Contains(const Component* c) const { return c->callSlots_[which_] != Component::kNotListed; }

void CallList::Remove(Component* c) {
  size_t& slot = c->callSlots_[which_];
  if (slot == Component::kNotListed) return;
  items_[slot] = nullptr;
  slot = Component::kNotListed;
  ++holes_;
}

void CallList::Compact() {
  if (holes_ == 0) return;
  holes_ = 0;
  std::erase(items_, nullptr);
  Renumber();
}

void CallList::SortByCreation() {
  Compact();
  // The comparator dereferences each pointer, so the nulls had to go first.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Component* a, const Component* b) { return a->instanceId() < b->instanceId(); });
  Renumber();
}

void CallList::Renumber() {
  for (size_t i = 0; i < items_.size(); ++i) items_[i]->callSlots_[which_] = i;
}

}  // namespace engine
