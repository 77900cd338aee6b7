/*
 * Turns the customers' JSON into a CustomerRecords. Load fetches the text of a resource and Parse
 * is given it, and both pass the parse result to FromDocument. That starts from the struct's
 * default values and replaces only what it can read, so one bad entry or field does not spoil the
 * rest.
 */
#include "game/core/CustomerRecords.h"

#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Json.h"

using nlohmann::json;

namespace game {
namespace {

// A missing template, one that is not a string and an empty one all come back as an empty string,
// which FromDocument refuses.
std::string TemplateOf(const json& entry) {
  auto it = entry.find("template");
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An absent list is allowed and stays silent; only a field of the wrong type is logged.
json ListOf(const json& doc, const char* field, std::string_view source) {
  auto it = doc.find(field);
  if (it == doc.end()) return json::array();
  if (it->is_array()) return *it;
  engine::Log::Error(std::string(source) + ": '" + field + "' is not a list; left out");
  return json::array();
}

// A positive number of seconds, or the default (logged) when the field is there but unusable.
void ReadSeconds(const json& doc, const char* field, float& out, std::string_view source) {
  auto it = doc.find(field);
  if (it == doc.end()) return;
  if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() > 0) {
    out = it->get<float>();
    return;
  }
  // Nothing has been written to out on this path, so the message shows the default that stays in
  // force.
  engine::Log::Error(std::string(source) + ": '" + field + "' must be a positive number of seconds; using " +
                     std::to_string(out));
}

CustomerRecords FromDocument(const std::optional<json>& doc, std::string_view source) {
  CustomerRecords records;
  if (!doc) return records;
  if (!doc->is_object()) {
    engine::Log::Error(std::string(source) + ": not an object; no customers");
    return records;
  }
  const json customers = ListOf(*doc, "customers", source);
  for (size_t i = 0; i < customers.size(); ++i) {
    const json& entry = customers[i];
    // An entry that is not an object gets an empty prefab, so the test below rejects it before
    // male is looked at.
    std::string prefab = entry.is_object() ? TemplateOf(entry) : std::string();
    auto male = entry.is_object() ? entry.find("isMale") : entry.end();
    if (prefab.empty() || (male != entry.end() && !male->is_boolean())) {
      // The index is the place in the data, not among the records kept: if entry 0 was left out, a
      // bad entry 1 is still reported as customers[1].
      engine::Log::Error(std::string(source) + ": customers[" + std::to_string(i) +
                         "] needs a 'template' path and a true or false 'isMale'; left out");
      continue;
    }
    // An absent isMale counts as false; a present one has passed the boolean test above, so
    // get<bool> cannot throw.
    records.customerProperties.push_back({prefab, male != entry.end() && male->get<bool>()});
  }
  const json vips = ListOf(*doc, "vipCustomers", source);
  for (size_t i = 0; i < vips.size(); ++i) {
    if (vips[i].is_string() && !vips[i].get<std::string>().empty())
      records.vipCustomers.push_back(vips[i].get<std::string>());
    else
      engine::Log::Error(std::string(source) + ": vipCustomers[" + std::to_string(i) + "] is not a path; left out");
  }
  ReadSeconds(*doc, "customerMoveTime", records.customerMoveTime, source);
  ReadSeconds(*doc, "customerRotateTime", records.customerRotateTime, source);
  ReadSeconds(*doc, "customerServeTime", records.customerServeTime, source);
  return records;
}

}  // namespace

CustomerRecords CustomerRecords::Load(std::string_view resource) {
  auto text = engine::DataPaths::ReadTextResource(resource);
  return FromDocument(text ? engine::ParseJson(*text, 64, resource) : std::nullopt, resource);
}

CustomerRecords CustomerRecords::Parse(std::string_view text, std::string_view source) {
  return FromDocument(engine::ParseJson(text, 64, source), source);
}

}  // namespace game
