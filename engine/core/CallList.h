// Components the frame calls at one point (OnFrame, OnLateFrame, ...), in the order they joined.
// Leaving clears a slot at once; the list closes up between passes, never during one.
#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Component;

class CallList {
 public:
  // `which` picks the component's slot for this list.
  explicit CallList(int which) : which_(which) {}

  void Add(Component* c);
  void Remove(Component* c);
  bool Contains(const Component* c) const;
  // May hold null slots of leavers until Compact.
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  Component* operator[](size_t i) const { return items_[i]; }
  void Compact();
  // Into creation order, which is the order the whole scene was once walked in.
  void SortByCreation();

 private:
  void Renumber();
  std::vector<Component*> items_;
  size_t holes_ = 0;
  int which_;
};

}  // namespace engine
