/*
 * Turns catalogue JSON into typed record lists. Load fetches a resource's text and Parse takes it
 * directly; both pass through Document and FromDocument, which hands each list item to ReadOne.
 * There the RecordFormat of the record type names the fields in turn and a Reader checks and
 * stores them, gathering faults in one refused flag. A refused record is logged and replaced by a
 * default one at the same index, so the positions of the others, which serve as ids, do not shift.
 * A document without its list gives an empty result.
 */
#include "game/catalogues/CatalogueData.h"

#include <charconv>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Json.h"
#include "game/catalogues/CatalogueIcons.h"

using nlohmann::json;

namespace game {

template <>
struct EnumNames<RevengeType> {
  // The position of a name is the value it stands for, since Reader::Enum casts the index it
  // finds: "HotPepper" becomes 2. The order must therefore match the enum's values.
  static constexpr std::array<std::string_view, 3> names{"None", "Poop", "HotPepper"};
};

namespace CatalogueData {
namespace {

// Accepts a hex string or a list of numbers and answers nullopt for everything else, leaving the
// message to the caller, which knows the field.
std::optional<engine::Color> ParseColour(const json& j) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    // Seven characters are "#rrggbb" and nine are "#rrggbbaa"; the short "#rgb" form is refused.
    // Testing the size first also keeps s[0] off an empty string.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    float c[4] = {1, 1, 1, 1};
    // Pair i starts at character 1 + 2i. With seven characters the loop runs for i = 0, 1 and 2
    // and alpha keeps its 1; with nine it also reads i = 3 into alpha.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      unsigned v = 0;
      auto [end, ec] = std::from_chars(s.data() + 1 + i * 2, s.data() + 3 + i * 2, v, 16);
      // Both tests are needed: from_chars reports no error for "1g", it just stops after the "1",
      // and only the end pointer shows that the pair was not fully read.
      if (ec != std::errc() || end != s.data() + 3 + i * 2) return std::nullopt;
      // "80" is 128, which becomes about 0.502; "ff" becomes exactly 1.
      c[i] = static_cast<float>(v) / 255.0f;
    }
    return engine::Color(c[0], c[1], c[2], c[3]);
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return std::nullopt;
      c[i] = j[i].get<float>();
      // Written as a negated range so that a NaN, which fails every comparison, is refused as
      // well.
      if (!(c[i] >= 0 && c[i] <= 1)) return std::nullopt;
    }
    return engine::Color(c[0], c[1], c[2], c[3]);
  }
  return std::nullopt;
}

// Reads the fields of one record; every failure is logged once with the record's place, and
// marks the record refused. Absent fields keep their defaults.
class Reader {
 public:
  Reader(const json& record, std::string where, std::string iconFolder)
      : j_(record), where_(std::move(where)), iconFolder_(std::move(iconFolder)) {
    // This is the one message for a record that is no object: Find then answers null for each
    // field, so the reads that follow do nothing.
    if (!j_.is_object()) Fail("", "is not an object");
  }
  bool refused() const { return refused_; }

  // A wrong type refuses the record and leaves out as it was. Bool, Int, Float and Enum follow the
  // same pattern.
  void Text(const char* field, std::string& out) {
    if (const json* v = Find(field)) {
      if (v->is_string())
        out = v->get<std::string>();
      else
        Fail(field, "is not a text");
    }
  }
  void Bool(const char* field, bool& out) {
    if (const json* v = Find(field)) {
      if (v->is_boolean())
        out = v->get<bool>();
      else
        Fail(field, "is not true or false");
    }
  }
  void Int(const char* field, int& out) {
    if (const json* v = Find(field)) {
      // The range is tested as long long before the value is narrowed to int, so a huge number is
      // refused rather than wrapped. A number written with a decimal point, such as 5.0, is not an
      // integer to the parser and is refused too.
      if (v->is_number_integer() && v->get<long long>() >= 0 && v->get<long long>() <= 1000000)
        out = v->get<int>();
      else
        Fail(field, "is not a whole number from 0 to 1000000");
    }
  }
  void Float(const char* field, float& out) {
    if (const json* v = Find(field)) {
      // Whole numbers pass here as well, so 2 and 2.0 are both accepted.
      if (v->is_number() && v->get<double>() >= 0 && v->get<double>() <= 1000)
        out = v->get<float>();
      else
        Fail(field, "is not a number from 0 to 1000");
    }
  }
  template <class E>
  void Enum(const char* field, E& out) {
    // The name must match exactly, including case, and its index in EnumNames becomes the value.
    // An absent field keeps the default without a message.
    const json* v = Find(field);
    if (!v) return;
    if (v->is_string()) {
      const auto& names = EnumNames<E>::names;
      for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == v->get_ref<const std::string&>()) {
          out = static_cast<E>(i);
          return;
        }
    }
    // Reached by an unknown name and by a value that is no string at all; dump puts either into
    // the message as it stands in the document.
    Fail(field, v->dump() + " is not one of its names");
  }
  // The type of record index, which must be index + 1: the icon of a type is looked up there.
  template <class E>
  void OrderedType(const char* field, E& out, int index) {
    // An absent field goes through the order check too, with the default type the record started
    // with.
    Enum(field, out);
    // Record 0 must carry value 1, record 1 value 2 and so on, so value 0 never passes. The check
    // is skipped once anything in the record has failed, because after a failed Enum the type is
    // still the default and says nothing about order. In the message, a list longer than the enum
    // has no name for the expected type: with 3 names, record 2 would need value 3, so the fixed
    // text is used instead of an index past the end.
    if (!refused_ && static_cast<int>(out) != index + 1)
      Fail(field,
           "is " + std::string(EnumNames<E>::names[static_cast<size_t>(out)]) + ", out of type order: record " +
               std::to_string(index) + " must carry " +
               (index + 1 < static_cast<int>(EnumNames<E>::names.size()) ? std::string(EnumNames<E>::names[index + 1])
                                                                         : "a type past the last"));
  }
  void Colour(const char* field, engine::Color& out) {
    if (const json* v = Find(field)) ColourOf(field, *v, out);
  }
  void Colours(const char* field, std::vector<engine::Color>& out) {
    const json* v = Find(field);
    if (!v) return;
    if (!v->is_array()) return Fail(field, "is not a list of colours");
    // The document's list replaces a default list rather than adding to it. A bad colour further
    // on leaves the list half filled, which does no harm because ReadOne discards a refused record
    // whole.
    out.clear();
    for (const json& c : *v) {
      engine::Color colour;
      if (!ColourOf(field, c, colour)) return;
      out.push_back(colour);
    }
  }
  // A list of colours, spread evenly from 0 to 1.
  void Gradient(const char* field, engine::Gradient& out) {
    std::vector<engine::Color> colours;
    Colours(field, colours);
    // An absent field and an empty list both keep the default gradient.
    if (colours.empty()) return;
    std::vector<engine::GradientColorKey> keys;
    // Three colours land at 0, 0.5 and 1. A single colour is put at 0, since the division would
    // otherwise be by zero.
    for (size_t i = 0; i < colours.size(); ++i)
      keys.push_back({colours[i], colours.size() == 1 ? 0.0f : static_cast<float>(i) / (colours.size() - 1)});
    out = engine::Gradient(keys);
  }
  void Texture(const char* field, std::shared_ptr<engine::Texture2D>& out) {
    std::string path;
    Text(field, path);
    // Unlike the plain fields, this overwrites a default: with no path given the texture becomes
    // null.
    out = TextureAt(field, path);
  }
  void Material(const char* field, LiquidMaterial& out) {
    if (const json* v = Find(field)) MaterialOf(field, *v, out);
  }
  void Materials(const char* field, std::vector<LiquidMaterial>& out) {
    const json* v = Find(field);
    if (!v) return;
    if (!v->is_array()) return Fail(field, "is not a list of materials");
    // Replaces the default list, as Colours does, and stops at the first material that fails.
    out.clear();
    for (const json& m : *v) {
      LiquidMaterial material;
      if (!MaterialOf(field, m, material)) return;
      out.push_back(material);
    }
  }
  // {"shape", "variant", "colours"}: painted as "Icons/<folder>/<name>".
  void IconField(const char* field, Icon& out, const std::string& name) {
    // The name becomes the last part of the icon's path, so each Read must fetch "name" before it
    // calls this.
    const json* v = Find(field);
    if (!v) return;
    if (!v->is_object()) return Fail(field, "is not an icon look");
    IconLook look;
    // The look is an object of its own and gets its own Reader, whose place ends in the field
    // name, so a fault reads like "[3].icon.shape". Its refused flag is separate and has to be
    // carried over by hand below.
    Reader inner(*v, where_ + "." + field, iconFolder_);
    inner.Text("shape", look.shape);
    inner.Text("variant", look.variant);
    inner.Colours("colours", look.colours);
    if (inner.refused()) {
      refused_ = true;
      return;
    }
    // Nothing is painted for a record that will be dropped: one already refused, or one without a
    // name, which ReadOne refuses later.
    if (name.empty() || refused_) return;
    std::string path = "Icons/" + iconFolder_ + "/" + name;
    out = CatalogueIcons::Paint(path, look);
    // An unknown shape is logged but does not refuse the record; its other fields stay and only
    // the picture is replaced.
    if (!out) {
      engine::Log::Error(Place(field) + ": no painter knows the shape '" + look.shape + "' variant '" + look.variant +
                         "'; the icon is the missing-picture one");
      out = engine::Assets<engine::Sprite>::Fallback();
    }
  }

 private:
  // Returns a pointer into the document, or null when the field is absent. A field written as null
  // is present, so it fails its type check instead of counting as absent.
  const json* Find(const char* field) const {
    if (!j_.is_object()) return nullptr;
    auto it = j_.find(field);
    return it == j_.end() ? nullptr : &*it;
  }
  // An empty field name stands for the record itself, as the constructor uses it.
  std::string Place(const char* field) const { return *field ? where_ + "." + field : where_; }
  // Marks the record but does not stop the reading, so several faults of one record can be logged
  // in a single load.
  void Fail(const char* field, const std::string& why) {
    engine::Log::Error(Place(field) + " " + why + "; the record keeps its place with defaults");
    refused_ = true;
  }
  // Serves single colours and list items alike. For an item the message names the list's field and
  // shows the value, not its position.
  bool ColourOf(const char* field, const json& v, engine::Color& out) {
    auto c = ParseColour(v);
    if (!c) {
      Fail(field, v.dump() + " is not a colour (\"#rrggbb\", \"#rrggbbaa\" or 3 or 4 numbers from 0 to 1)");
      return false;
    }
    out = *c;
    return true;
  }
  bool MaterialOf(const char* field, const json& v, LiquidMaterial& out) {
    if (!v.is_object()) {
      Fail(field, "is not a material");
      return false;
    }
    // The nested Reader reports its own faults with the longer place, so only the flag is passed
    // up here.
    Reader inner(v, Place(field), iconFolder_);
    inner.Colour("colour", out.colour);
    inner.Texture("texture", out.texture);
    if (inner.refused()) refused_ = true;
    return !inner.refused();
  }
  // An empty path means no texture and is silent. A path that finds nothing is logged and gets the
  // fallback picture, without refusing the record.
  std::shared_ptr<engine::Texture2D> TextureAt(const char* field, const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto t = engine::Assets<engine::Texture2D>::Find(path)) return t;
    engine::Log::Error(Place(field) + ": no texture at '" + path + "'; the missing-picture one is used");
    return engine::Assets<engine::Texture2D>::Fallback();
  }

  // Held by reference, so the parsed document must outlive the Reader. ReadOne keeps to this by
  // using the Reader only within its own call.
  const json& j_;
  std::string where_;
  std::string iconFolder_;
  // Nothing sets this back to false: one fault decides the fate of the whole record.
  bool refused_ = false;
};

// Per record type: its file, list field, icon folder and fields in declaration order.
template <class R>
struct RecordFormat;

template <>
struct RecordFormat<IngredientProperties> {
  static constexpr std::string_view file = "catalogues/ingredients.json";
  static constexpr const char* list = "ingredientProperties";
  static constexpr const char* icons = "Ingredients";
  static void Read(Reader& in, IngredientProperties& r, int index) {
    in.Text("name", r.name);
    // The scoop-level record stands alone and arrives with index -1, so its type is checked by
    // name only.
    if (index >= 0)
      in.OrderedType("ingredientType", r.ingredientType, index);
    else
      in.Enum("ingredientType", r.ingredientType);
    in.Text("ingredientPrefab", r.ingredientPrefab);
    in.IconField("icon", r.icon, r.name);
    in.Int("dayToUnlock", r.dayToUnlock);
    in.Bool("isRV", r.isRV);
    in.Bool("isVIP", r.isVIP);
    in.Bool("defaultUnlock", r.defaultUnlock);
    in.Bool("dailyUnlock", r.dailyUnlock);
    in.Enum("revengeType", r.revengeType);
  }
};

template <>
struct RecordFormat<LiquidProperties> {
  static constexpr std::string_view file = "catalogues/liquids.json";
  static constexpr const char* list = "liquidProperties";
  static constexpr const char* icons = "Liquids";
  static void Read(Reader& in, LiquidProperties& r, int index) {
    in.Text("name", r.name);
    // Because of the order check, a new liquid has to be inserted where its enum value puts it;
    // swapping two entries in the file refuses both.
    in.OrderedType("liquidType", r.liquidType, index);
    in.IconField("icon", r.icon, r.name);
    in.Int("dayToUnlock", r.dayToUnlock);
    in.Bool("isRV", r.isRV);
    in.Bool("isVIP", r.isVIP);
    in.Enum("revengeType", r.revengeType);
    in.Texture("bottleTexture", r.bottleTexture);
    in.Material("liquidOnGroundMaterial", r.liquidOnGroundMaterial);
    // The minimum and maximum gradients are read independently and may have different numbers of
    // colours.
    in.Gradient("liquidMinGradient", r.liquidMinGradient);
    in.Gradient("liquidMaxGradient", r.liquidMaxGradient);
    in.Material("liquidMixMaterial", r.liquidMixMaterial);
    in.Colour("liquidStartColour", r.liquidStartColour);
    in.Colour("liquidEndColour", r.liquidEndColour);
    in.Materials("pilingMaterial", r.pilingMaterial);
    in.Colour("pilingStartColour", r.pilingStartColour);
    in.Colour("pilingEndColour", r.pilingEndColour);
    in.Materials("smashingMaterial", r.smashingMaterial);
  }
};

template <>
struct RecordFormat<CutTypeProperties> {
  static constexpr std::string_view file = "catalogues/cut_types.json";
  static constexpr const char* list = "cutTypeProperties";
  static constexpr const char* icons = "CutTypes";
  // The index is left unnamed because these records may stand in any type order; the type only has
  // to be a known name. The same holds for the other formats that leave it unnamed.
  static void Read(Reader& in, CutTypeProperties& r, int) {
    in.Text("name", r.name);
    in.Enum("cutType", r.cutType);
    in.IconField("icon", r.icon, r.name);
    in.Int("dayToUnlock", r.dayToUnlock);
    in.Bool("isRV", r.isRV);
    in.Bool("isVIP", r.isVIP);
    in.Bool("defaultUnlock", r.defaultUnlock);
    in.Enum("revengeType", r.revengeType);
  }
};

template <>
struct RecordFormat<ToppingProperties> {
  static constexpr std::string_view file = "catalogues/toppings.json";
  static constexpr const char* list = "toppingProperties";
  static constexpr const char* icons = "Toppings";
  static void Read(Reader& in, ToppingProperties& r, int) {
    in.Text("name", r.name);
    in.Enum("toppingType", r.toppingType);
    in.Text("toppingPrefab", r.toppingPrefab);
    // Zero is within the accepted range, so a topping with no pieces loads without a message.
    in.Int("toppingAmount", r.toppingAmount);
    in.Colours("colours", r.colours);
    in.IconField("icon", r.icon, r.name);
    in.Bool("randomRotation", r.randomRotation);
    in.Enum("rotateAxis", r.rotateAxis);
    in.Texture("containerTexture", r.containerTexture);
    // The limits of Float apply: 0 to 1000, fractions allowed.
    in.Float("spawnDelay", r.spawnDelay);
    in.Int("dayToUnlock", r.dayToUnlock);
    in.Bool("isRV", r.isRV);
    in.Bool("isVIP", r.isVIP);
    // This flag and revengeType are read separately and nothing here compares them.
    in.Bool("isNewRevenge", r.isNewRevenge);
    in.Enum("revengeType", r.revengeType);
  }
};

template <>
struct RecordFormat<ScoopProperties> {
  static constexpr std::string_view file = "catalogues/scoops.json";
  static constexpr const char* list = "scoopProperties";
  // No icon is read for scoops, but ReadOne hands this folder to the Reader for every record type,
  // so the constant has to exist.
  static constexpr const char* icons = "Scoops";
  static void Read(Reader& in, ScoopProperties& r, int) {
    in.Text("name", r.name);
    in.Enum("scoopType", r.scoopType);
    in.Material("scoopMaterial", r.scoopMaterial);
    in.Texture("smashingTexture", r.smashingTexture);
    in.Texture("pilingTexture", r.pilingTexture);
  }
};

template <>
struct RecordFormat<IceCreamConeProperties> {
  static constexpr std::string_view file = "catalogues/ice_cream_cones.json";
  static constexpr const char* list = "coneProperties";
  static constexpr const char* icons = "IceCreamCones";
  static void Read(Reader& in, IceCreamConeProperties& r, int index) {
    in.Text("name", r.name);
    in.OrderedType("coneType", r.coneType, index);
    // Plain Enum, so several cones may share a mold type, while the order check above gives each
    // cone type just one record.
    in.Enum("moldType", r.moldType);
    in.Text("coneMold", r.coneMold);
    in.Text("cone", r.cone);
    in.Texture("dipNormalMap", r.dipNormalMap);
    in.IconField("icon", r.icon, r.name);
    in.Int("dayToUnlock", r.dayToUnlock);
    // No isRV or revengeType is read for cones. A field that Read does not ask for is ignored
    // without a message, so adding one to the file alone has no effect.
    in.Bool("isVIP", r.isVIP);
    in.Bool("defaultUnlock", r.defaultUnlock);
  }
};

template <>
struct RecordFormat<IceCreamLiquidProperties> {
  static constexpr std::string_view file = "catalogues/ice_cream_liquids.json";
  // Liquids and popsicle syrups use the same list name; the file and the record type tell them
  // apart.
  static constexpr const char* list = "liquidProperties";
  static constexpr const char* icons = "IceCreamLiquids";
  static void Read(Reader& in, IceCreamLiquidProperties& r, int index) {
    in.Text("name", r.name);
    in.OrderedType("liquidType", r.liquidType, index);
    in.IconField("icon", r.icon, r.name);
    in.Int("dayToUnlock", r.dayToUnlock);
    in.Bool("isRV", r.isRV);
    in.Bool("isVIP", r.isVIP);
    in.Enum("revengeType", r.revengeType);
    in.Gradient("liquidMinGradient", r.liquidMinGradient);
    in.Gradient("liquidMaxGradient", r.liquidMaxGradient);
    in.Material("liquidOnGroundMaterial", r.liquidOnGroundMaterial);
  }
};

template <>
struct RecordFormat<IceCreamFillingProperties> {
  static constexpr std::string_view file = "catalogues/ice_cream_fillings.json";
  static constexpr const char* list = "fillingProperties";
  static constexpr const char* icons = "IceCreamFillings";
  static void Read(Reader& in, IceCreamFillingProperties& r, int index) {
    in.Text("name", r.name);
    in.OrderedType("fillingType", r.fillingType, index);
    in.IconField("icon", r.icon, r.name);
    in.Int("dayToUnlock", r.dayToUnlock);
    in.Bool("isRV", r.isRV);
    in.Bool("isVIP", r.isVIP);
    in.Enum("revengeType", r.revengeType);
    // One bad colour in this list refuses the whole filling, not just that colour.
    in.Colours("fillingColours", r.fillingColours);
  }
};

template <>
struct RecordFormat<IceCreamDipProperties> {
  static constexpr std::string_view file = "catalogues/ice_cream_dips.json";
  static constexpr const char* list = "dipProperties";
  static constexpr const char* icons = "IceCreamDips";
  static void Read(Reader& in, IceCreamDipProperties& r, int) {
    in.Text("name", r.name);
    // Not tied to the index, so nothing here stops two dips from naming the same liquid type.
    in.Enum("liquidType", r.liquidType);
    in.Material("dipMaterial", r.dipMaterial);
  }
};

template <>
struct RecordFormat<SnowConeSyrupProperties> {
  static constexpr std::string_view file = "catalogues/snow_cone_syrups.json";
  static constexpr const char* list = "properties";
  static constexpr const char* icons = "SnowConeSyrups";
  static void Read(Reader& in, SnowConeSyrupProperties& r, int) {
    in.Text("name", r.name);
    in.Enum("syrupType", r.syrupType);
    in.IconField("icon", r.icon, r.name);
    in.Int("dayToUnlock", r.dayToUnlock);
    in.Bool("isRV", r.isRV);
    in.Bool("isVIP", r.isVIP);
    // A plain flag here, where many other kinds read a revengeType name; a name such as "Poop" in
    // this field would refuse the record.
    in.Bool("isRevenge", r.isRevenge);
    in.Texture("bottleTexture", r.bottleTexture);
    in.Material("syrupMaterial", r.syrupMaterial);
    in.Gradient("syrupMinGradient", r.syrupMinGradient);
    in.Gradient("syrupMaxGradient", r.syrupMaxGradient);
  }
};

template <>
struct RecordFormat<MoldProperties> {
  static constexpr std::string_view file = "catalogues/popsicle_molds.json";
  static constexpr const char* list = "moldProperties";
  static constexpr const char* icons = "PopsicleMolds";
  static void Read(Reader& in, MoldProperties& r, int index) {
    in.Text("name", r.name);
    // Mold types are ordered like liquids: the record at index 4 must carry the type of value 5.
    in.OrderedType("moldType", r.moldType, index);
    in.Text("moldPrefab", r.moldPrefab);
    in.IconField("icon", r.icon, r.name);
    in.Int("dayToUnlock", r.dayToUnlock);
    in.Bool("isVIP", r.isVIP);
    in.Bool("defaultUnlock", r.defaultUnlock);
  }
};

template <>
struct RecordFormat<PopsicleIngredientProperties> {
  static constexpr std::string_view file = "catalogues/popsicle_ingredients.json";
  static constexpr const char* list = "ingredientProperties";
  static constexpr const char* icons = "PopsicleIngredients";
  static void Read(Reader& in, PopsicleIngredientProperties& r, int index) {
    in.Text("name", r.name);
    in.OrderedType("ingredientType", r.ingredientType, index);
    in.Text("ingredientPrefab", r.ingredientPrefab);
    in.Colours("colours", r.colours);
    in.IconField("icon", r.icon, r.name);
    in.Int("dayToUnlock", r.dayToUnlock);
    // Checked by Int alone, so 0 passes and a negative count refuses the record.
    in.Int("count", r.count);
    in.Bool("isRV", r.isRV);
    in.Bool("isVIP", r.isVIP);
    in.Enum("revengeType", r.revengeType);
  }
};

template <>
struct RecordFormat<PopsicleLiquidProperties> {
  static constexpr std::string_view file = "catalogues/popsicle_syrups.json";
  static constexpr const char* list = "liquidProperties";
  static constexpr const char* icons = "PopsicleSyrups";
  static void Read(Reader& in, PopsicleLiquidProperties& r, int index) {
    in.Text("name", r.name);
    in.OrderedType("liquidType", r.liquidType, index);
    in.IconField("icon", r.icon, r.name);
    in.Int("dayToUnlock", r.dayToUnlock);
    in.Bool("isRV", r.isRV);
    in.Bool("isVIP", r.isVIP);
    in.Enum("revengeType", r.revengeType);
    // A material object may leave out its colour or texture: the colour then keeps its default and
    // the texture is null.
    in.Material("popsicleLiquidMaterial", r.popsicleLiquidMaterial);
  }
};

template <>
struct RecordFormat<PopsicleToppingProperties> {
  static constexpr std::string_view file = "catalogues/popsicle_toppings.json";
  static constexpr const char* list = "toppingProperties";
  static constexpr const char* icons = "PopsicleToppings";
  static void Read(Reader& in, PopsicleToppingProperties& r, int) {
    in.Text("name", r.name);
    in.Enum("toppingType", r.toppingType);
    in.Text("toppingPrefab", r.toppingPrefab);
    // No dayToUnlock is read for these toppings, so that member, if a record has one, stays at its
    // default.
    in.Int("toppingAmount", r.toppingAmount);
    in.Bool("randomRotation", r.randomRotation);
    in.Enum("rotateAxis", r.rotateAxis);
    in.Colours("colours", r.colours);
    in.IconField("icon", r.icon, r.name);
    in.Texture("containerTexture", r.containerTexture);
    in.Bool("isRV", r.isRV);
    in.Bool("isVIP", r.isVIP);
    in.Enum("revengeType", r.revengeType);
  }
};

template <>
struct RecordFormat<WaffleIngredientProperties> {
  static constexpr std::string_view file = "catalogues/waffle_ingredients.json";
  static constexpr const char* list = "ingredientProperties";
  static constexpr const char* icons = "WaffleIngredients";
  static void Read(Reader& in, WaffleIngredientProperties& r, int) {
    in.Text("name", r.name);
    in.Enum("ingredientType", r.ingredientType);
    // Both prefab texts are stored as written. Nothing is looked up at load time, so a misspelt
    // one is not reported here.
    in.Text("ingredient", r.ingredient);
    in.Text("ingredientPieces", r.ingredientPieces);
    in.Int("amount", r.amount);
    in.Enum("rotateAxis", r.rotateAxis);
    in.Material("mixMaterial", r.mixMaterial);
    in.IconField("icon", r.icon, r.name);
    in.Bool("isVIP", r.isVIP);
  }
};

template <>
struct RecordFormat<WaffleMoldProperties> {
  static constexpr std::string_view file = "catalogues/waffle_molds.json";
  static constexpr const char* list = "moldProperties";
  static constexpr const char* icons = "WaffleMolds";
  static void Read(Reader& in, WaffleMoldProperties& r, int) {
    in.Text("name", r.name);
    in.Enum("moldType", r.moldType);
    // The three texts may each be absent; only an empty name refuses a record for missing text.
    in.Text("waffleMold", r.waffleMold);
    in.Text("waffle", r.waffle);
    in.Text("spread", r.spread);
    in.IconField("icon", r.icon, r.name);
    in.Int("dayToUnlock", r.dayToUnlock);
    in.Bool("isVIP", r.isVIP);
  }
};

template <>
struct RecordFormat<WaffleSpreadProperties> {
  static constexpr std::string_view file = "catalogues/waffle_spreads.json";
  static constexpr const char* list = "spreadProperties";
  static constexpr const char* icons = "WaffleSpreads";
  static void Read(Reader& in, WaffleSpreadProperties& r, int) {
    in.Text("name", r.name);
    in.Enum("spreadType", r.spreadType);
    // A fault inside the material, such as a bad colour, refuses the whole spread.
    in.Material("spreadMaterial", r.spreadMaterial);
    in.IconField("icon", r.icon, r.name);
    in.Bool("isVIP", r.isVIP);
  }
};

template <>
struct RecordFormat<WaffleWhippedCreamProperties> {
  static constexpr std::string_view file = "catalogues/waffle_creams.json";
  static constexpr const char* list = "whippedCreamProperties";
  // Passed along but not used for a path, since creams read no icon.
  static constexpr const char* icons = "WaffleWhippedCreams";
  static void Read(Reader& in, WaffleWhippedCreamProperties& r, int) {
    in.Text("name", r.name);
    in.Enum("creamType", r.creamType);
    in.Material("creamMaterial", r.creamMaterial);
  }
};

std::optional<json> Document(const std::optional<std::string>& text, std::string_view source) {
  // Absent text passes through as no document, for which FromDocument and ScoopLevelFrom return
  // their empty result without a message of their own.
  return text ? engine::ParseJson(*text, 64, source) : std::nullopt;
}

// One record read field by field; a refused record comes back as a default one. index < 0: a
// record outside the list (no type order).
template <class R>
R ReadOne(const json& j, const std::string& where, int index, bool& refused) {
  // Starts from the struct's own defaults, which is what an absent field keeps.
  R r;
  Reader in(j, where, RecordFormat<R>::icons);
  RecordFormat<R>::Read(in, r, index);
  refused = in.refused();
  // The name is required because it is the key of the record. A record already refused is not
  // reported a second time for it.
  if (!refused && r.name.empty()) {
    engine::Log::Error(where + ".name is empty; the record keeps its place with defaults");
    refused = true;
  }
  // A fresh default replaces the refused record, so values read before the fault do not leak out
  // in a half-filled one.
  return refused ? R{} : r;
}

// The result has one entry for each item of the list, in the same order, whether or not the item
// was accepted.
template <class R>
std::vector<R> FromDocument(const std::optional<json>& doc, std::string_view source) {
  std::vector<R> out;
  if (!doc) return out;
  const char* list = RecordFormat<R>::list;
  // The contains test must come before the lookup: operator[] on a const document may not be used
  // with a key that is missing.
  if (!doc->is_object() || !doc->contains(list) || !(*doc)[list].is_array()) {
    engine::Log::Error(std::string(source) + ": no list '" + list + "'");
    return out;
  }
  const json& items = (*doc)[list];
  // Names are keys: the first record with a name keeps it.
  std::map<std::string, size_t> firstWithName;
  for (size_t i = 0; i < items.size(); ++i) {
    std::string where = std::string(source) + ": " + list + "[" + std::to_string(i) + "]";
    bool refused = false;
    R r = ReadOne<R>(items[i], where, static_cast<int>(i), refused);
    // Refused records do not claim a name, so a later record with the same name is still accepted.
    if (!refused) {
      // emplace leaves an existing entry alone. If records 0 and 4 share a name, record 0 keeps
      // it, record 4 becomes a default one and the message points back to 0.
      auto [it, fresh] = firstWithName.emplace(r.name, i);
      if (!fresh) {
        engine::Log::Error(where + ".name '" + r.name + "' is already the name of record " +
                           std::to_string(it->second) +
                           " (names are the store keys); the record keeps its place "
                           "with defaults");
        r = R{};
      }
    }
    // Pushed in every case, because skipping a refused item would move all later records to a
    // lower index.
    out.push_back(std::move(r));
  }
  return out;
}

// Reads the one ingredient record that sits beside the list under its own key. A missing document
// or key gives a default record.
IngredientProperties ScoopLevelFrom(const std::optional<json>& doc, std::string_view source) {
  const char* key = "scoopIngredientProperties";
  if (!doc) return {};
  if (!doc->is_object() || !doc->contains(key)) {
    engine::Log::Error(std::string(source) + ": no record '" + key + "'");
    return {};
  }
  // ReadOne needs the flag, but it is not looked at here: a refused record already comes back as a
  // default one.
  bool refused = false;
  return ReadOne<IngredientProperties>((*doc)[key], std::string(source) + ": " + key, -1, refused);
}

}  // namespace

// Gives callers the file that belongs to a record type, as RecordFormat itself is private to this
// source.
template <class R>
std::string_view FileOf() {
  return RecordFormat<R>::file;
}

template <class R>
std::vector<R> Load(std::string_view resource) {
  // The resource name is also the source shown at the front of each message.
  return FromDocument<R>(Document(engine::DataPaths::ReadTextResource(resource), resource), resource);
}

template <class R>
std::vector<R> Parse(std::string_view text, std::string_view source) {
  // Takes the same path as Load from Document onwards, so both apply identical checks; source only
  // labels the text.
  return FromDocument<R>(Document(std::string(text), source), source);
}

IngredientProperties LoadScoopLevel(std::string_view resource) {
  // The resource may be the one the ingredient list is loaded from, since each reader looks only
  // at its own key.
  return ScoopLevelFrom(Document(engine::DataPaths::ReadTextResource(resource), resource), resource);
}

IngredientProperties ParseScoopLevel(std::string_view text, std::string_view source) {
  return ScoopLevelFrom(Document(std::string(text), source), source);
}

// The templates are defined in this source, so other sources can link only to the record types
// instantiated here. A new record type needs both a RecordFormat above and a line below; without
// the line its callers fail to link.
#define DESSERT_CATALOGUE_RECORD(R)                  \
  template std::string_view FileOf<R>();             \
  template std::vector<R> Load<R>(std::string_view); \
  template std::vector<R> Parse<R>(std::string_view, std::string_view);
DESSERT_CATALOGUE_RECORD(IngredientProperties)
DESSERT_CATALOGUE_RECORD(LiquidProperties)
DESSERT_CATALOGUE_RECORD(CutTypeProperties)
DESSERT_CATALOGUE_RECORD(ToppingProperties)
DESSERT_CATALOGUE_RECORD(ScoopProperties)
DESSERT_CATALOGUE_RECORD(IceCreamConeProperties)
DESSERT_CATALOGUE_RECORD(IceCreamLiquidProperties)
DESSERT_CATALOGUE_RECORD(IceCreamFillingProperties)
DESSERT_CATALOGUE_RECORD(IceCreamDipProperties)
DESSERT_CATALOGUE_RECORD(SnowConeSyrupProperties)
DESSERT_CATALOGUE_RECORD(MoldProperties)
DESSERT_CATALOGUE_RECORD(PopsicleIngredientProperties)
DESSERT_CATALOGUE_RECORD(PopsicleLiquidProperties)
DESSERT_CATALOGUE_RECORD(PopsicleToppingProperties)
DESSERT_CATALOGUE_RECORD(WaffleIngredientProperties)
DESSERT_CATALOGUE_RECORD(WaffleMoldProperties)
DESSERT_CATALOGUE_RECORD(WaffleSpreadProperties)
DESSERT_CATALOGUE_RECORD(WaffleWhippedCreamProperties)
#undef DESSERT_CATALOGUE_RECORD

}  // namespace CatalogueData
}  // namespace game
