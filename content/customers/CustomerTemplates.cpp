// The customer templates: six ordinary customers (three women, three men), two VIP customers with
// crowns, and the givers and receivers of the revenge levels. data/customers/customers.json and
// data/progression/revenge_levels.json name them by these paths.
#include "content/customers/CustomerFigure.h"
#include "engine/core/Prefab.h"

using namespace engine;

namespace content::customers {
namespace {

// These colours stand above kTemplates because the table copies them while static objects are
// being set up, and within one file that happens from top to bottom.
const Color kLightSkin{1.0f, 0.84f, 0.72f, 1};
const Color kTanSkin{0.87f, 0.65f, 0.5f, 1};
const Color kBrownSkin{0.58f, 0.4f, 0.28f, 1};
const Color kDarkSkin{0.42f, 0.28f, 0.2f, 1};

// Fills in what each customer states and leaves the rest at Look's defaults: the shoes' colour,
// short sleeves and no accessories. A table row that wants more passes the result through With.
Look Person(bool male, Color skin, Color hair, Hair style, Color top, Color bottom, bool skirt) {
  Look l;
  l.male = male;
  l.skin = skin;
  l.hair = hair;
  l.hairStyle = style;
  l.top = top;
  l.bottom = bottom;
  l.skirt = skirt;
  return l;
}

Look Woman(Color skin, Color hair, Hair style, Color top, Color bottom, bool skirt) {
  return Person(false, skin, hair, style, top, bottom, skirt);
}

// Passes false for the skirt, so the bottom colour becomes trousers unless an edit in With says
// otherwise.
Look Man(Color skin, Color hair, Hair style, Color top, Color bottom) {
  return Person(true, skin, hair, style, top, bottom, false);
}

// Takes the look by value, changes that copy and returns it, so a row with extras remains a single
// expression inside the table. For Woman3, Woman gives a look with bag false, the edit sets it to
// true, and the changed copy lands in the row.
template <class Edit>
Look With(Look l, Edit edit) {
  edit(l);
  return l;
}

// The path is both the key the prefab is registered under and the source of the figure's name. It
// points at a string literal, which lasts as long as the program.
struct Template {
  const char* path;
  Look look;
};

const Template kTemplates[] = {
    {"Customers/Woman1",
     Woman(kLightSkin, {0.45f, 0.26f, 0.12f, 1}, Hair::Long, {0.9f, 0.3f, 0.35f, 1}, {0.25f, 0.35f, 0.65f, 1}, true)},
    {"Customers/Woman2",
     Woman(kBrownSkin, {0.95f, 0.8f, 0.4f, 1}, Hair::Bun, {0.3f, 0.7f, 0.45f, 1}, {0.3f, 0.7f, 0.45f, 1}, true)},
    {"Customers/Woman3",
     With(Woman(kTanSkin, {0.1f, 0.08f, 0.1f, 1}, Hair::Ponytail, {0.6f, 0.35f, 0.8f, 1}, {0.3f, 0.4f, 0.6f, 1}, false),
          [](Look& l) { l.bag = true; })},
    {"Customers/Man1",
     Man(kLightSkin, {0.12f, 0.1f, 0.1f, 1}, Hair::Short, {0.3f, 0.55f, 0.9f, 1}, {0.75f, 0.65f, 0.45f, 1})},
    {"Customers/Man2",
     With(Man(kLightSkin, {0.85f, 0.42f, 0.15f, 1}, Hair::Quiff, {1.0f, 0.6f, 0.2f, 1}, {0.2f, 0.25f, 0.4f, 1}),
          [](Look& l) {
            l.longSleeves = true;
            l.bag = true;
          })},
    {"Customers/Man3",
     With(Man(kDarkSkin, {0.15f, 0.1f, 0.08f, 1}, Hair::Bald, {0.35f, 0.65f, 0.3f, 1}, {0.45f, 0.3f, 0.2f, 1}),
          [](Look& l) { l.beard = true; })},

    {"Customers/VIPWoman", With(Woman(kLightSkin, {0.95f, 0.92f, 0.85f, 1}, Hair::Bob, {0.95f, 0.75f, 0.25f, 1},
                                      {0.95f, 0.75f, 0.25f, 1}, true),
                                [](Look& l) { l.crown = true; })},
    {"Customers/VIPMan",
     With(Man(kTanSkin, {0.5f, 0.5f, 0.52f, 1}, Hair::Short, {0.45f, 0.2f, 0.55f, 1}, {0.25f, 0.12f, 0.3f, 1}),
          [](Look& l) {
            l.crown = true;
            l.jacket = l.tie = l.longSleeves = true;
          })},

    // The ex: she orders, he gets the dessert.
    {"Customers/RevengeGiverEx",
     Woman(kLightSkin, {0.75f, 0.22f, 0.12f, 1}, Hair::Long, {1.0f, 0.55f, 0.7f, 1}, {0.95f, 0.95f, 0.95f, 1}, true)},
    {"Customers/RevengeReceiverEx",
     With(Man(kTanSkin, {0.3f, 0.2f, 0.12f, 1}, Hair::Quiff, {0.15f, 0.15f, 0.17f, 1}, {0.25f, 0.35f, 0.6f, 1}),
          [](Look& l) { l.longSleeves = true; })},
    // The boss: a worker who was fired, and the bald boss in a suit.
    {"Customers/RevengeGiverBoss",
     With(Man(kBrownSkin, {0.2f, 0.14f, 0.1f, 1}, Hair::Short, Color(0.92f, 0.92f, 0.88f, 1), {0.45f, 0.45f, 0.5f, 1}),
          [](Look& l) { l.tie = true; })},
    {"Customers/RevengeReceiverBoss",
     With(Man(kLightSkin, {0.55f, 0.55f, 0.55f, 1}, Hair::Bald, {0.22f, 0.24f, 0.3f, 1}, {0.22f, 0.24f, 0.3f, 1}),
          [](Look& l) {
            l.jacket = l.tie = l.longSleeves = true;
            l.glasses = l.moustache = true;
          })},
    // The nerds: she was laughed at, he laughed.
    {"Customers/RevengeGiverNerd",
     Woman(kDarkSkin, {0.08f, 0.06f, 0.06f, 1}, Hair::Bob, {1.0f, 0.85f, 0.3f, 1}, {0.2f, 0.22f, 0.45f, 1}, true)},
    {"Customers/RevengeReceiverNerd",
     With(Man(kLightSkin, {0.55f, 0.38f, 0.2f, 1}, Hair::Spiky, {0.3f, 0.55f, 0.35f, 1}, {0.4f, 0.35f, 0.3f, 1}),
          [](Look& l) {
            l.glasses = l.jacket = true;
            l.longSleeves = true;
          })},
};

// The lambda runs for its side effect while static objects are set up, so the templates are
// registered before a scene asks for them. It reads kTemplates and must stay below it.
const bool registered = [] {
  for (const Template& t : kTemplates) {
    std::string path = t.path;
    Look look = t.look;
    // The builder holds its own copies of path and look, since the locals end with each pass of
    // the loop; the figure is built only when the builder is called. For "Customers/Woman1" the
    // slash is at index 9, so substr(10) names the figure "Woman1".
    Prefabs::Register(path, [path, look] { return BuildCustomer(path.substr(path.find('/') + 1), look); });
  }
  return true;
}();

}  // namespace
}  // namespace content::customers
