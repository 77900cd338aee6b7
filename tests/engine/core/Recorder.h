// A component that writes every lifecycle callback it gets into a shared journal.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace testing_support {

// Entries read "who.what" in the order of the calls, so writers that share a journal can be
// checked against each other as well as alone.
struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& who, const std::string& what) { lines.push_back(who + "." + what); }
  // Lines of one writer, in order.
  std::vector<std::string> Of(const std::string& who) const {
    std::vector<std::string> out;
    // The dot belongs to the prefix, so "a" does not pick up "ab.start"; the + 1 then drops it,
    // and "a.start" gives "start".
    for (auto& l : lines)
      if (l.rfind(who + ".", 0) == 0) out.push_back(l.substr(who.size() + 1));
    return out;
  }
};

class Recorder : public engine::Component {
 public:
  Recorder(Journal* j, std::string id) : journal(j), who(std::move(id)) {}
  // Not owned: it must outlive the component, whose OnDestroyed still writes to it.
  Journal* journal;
  std::string who;
  void OnCreated() override { journal->Add(who, "created"); }
  void OnEnabled() override { journal->Add(who, "enabled"); }
  void OnStart() override { journal->Add(who, "start"); }
  void OnFrame() override { journal->Add(who, "frame"); }
  void OnLateFrame() override { journal->Add(who, "late"); }
  void OnDisabled() override { journal->Add(who, "disabled"); }
  void OnDestroyed() override { journal->Add(who, "destroyed"); }
};

}  // namespace testing_support
