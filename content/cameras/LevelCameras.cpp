// The shots of the "Level" scene by index, the main camera that the brain moves between them,
// and the lights. Each index frames what the stage that activates it shows.
#include <cmath>
#include <string>

#include "content/cameras/LevelLayout.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/VirtualCamera.h"
#include "game/core/CameraManager.h"
#include "game/core/CameraScreenResolution.h"

using namespace engine;
namespace L = content::layout;

namespace {

struct Shot {
  const char* name;
  Vec3 position;
  Vec3 lookAt;
  float horizontalFov;  // degrees; the vertical field of view follows from each screen shape
};

// A point of the regular level's shots, given from its board.
constexpr Vec3 R(float x, float y, float z) { return {x, y + L::kRegularBoard, z}; }

const Shot kCounter{"Counter", {0, 2.2f, -7.5f}, {0, 0.4f, 3}, 50};

// Indices 1-4, 7 and 13 are not switched to; they show the counter. A shot that faces the counter
// frames the customer behind it whole, head and all, above the work; the end screen's shows the
// dessert from above its rim in the middle band its buttons leave free, the customer's face over it.
const Shot kShots[] = {
    kCounter,                                             // 0 the day starts, a level ends
    {"Spare 1", kCounter.position, kCounter.lookAt, 50},  // 1
    {"Spare 2", kCounter.position, kCounter.lookAt, 50},  // 2
    {"Spare 3", kCounter.position, kCounter.lookAt, 50},  // 3
    {"Spare 4", kCounter.position, kCounter.lookAt, 50},  // 4
    {"Regular Cups", R(0, 4.0f, -3.6f), L::kRegularCupSpot + Vec3(0, 2.1f, -0.1f), 40},  // 5 scrape or roll done
    {"Regular Scrape", R(4.5f, 3.8f, 0.8f), R(0, 0, 0.8f), 55},                         // 6 scrape or roll starts
    {"Spare 7", kCounter.position, kCounter.lookAt, 50},                                // 7
    {"Regular Pour", R(4.2f, 3.0f, 0), R(0, 0.2f, 0), 45},                              // 8 ingredient loaded, pouring
    {"Regular Spread", R(3.2f, 4.2f, 0), L::kRegularWorkSpot, 45},                      // 9 spreading starts
    {"Regular Spread Done", R(3.8f, 5.2f, 0), L::kRegularWorkSpot, 45},                 // 10 spreading ends
    {"Regular Opening", R(3.8f, 2.0f, 0), R(0, 0.4f, 0), 45},                           // 11 ingredient loaded
    {"Popsicle", {0, 3.0f, -4.2f}, {0, 0.3f, 0}, 45},                                   // 12 popsicle level starts
    {"Spare 13", kCounter.position, kCounter.lookAt, 50},                               // 13
    {"Topping From Above", {0, 3.8f, -3.0f}, {0, 0.9f, 1.0f}, 45},                      // 14 toppings, waffle stacking
    {"End Screen", {0, 4.6f, -2.8f}, L::kServeSpot + Vec3(0, 0.4f, 0.8f), 48},          // 15 end of level
    {"Cone Filling", {0, 2.6f, -3.4f}, {0, 1.0f, 0}, 45},                               // 16
    {"Cone Topping", {0, 4.0f, -3.2f}, {0, 1.1f, 1.0f}, 45},                            // 17
    {"Cone Level", {0, 2.4f, -4.4f}, {0, 0.6f, 0}, 45},                                 // 18 cone level loaded
    {"Revenge Left", {-5, 1.5f, -0.5f}, L::kCustomerSpot + Vec3(0, 3.8f, 0), 50},       // 19
    {"Scoop", {0, 3.4f, -3.6f}, {0, 0.45f, 0.85f}, 45},                                 // 20 scoop level loaded
    {"Revenge Right", {5, 1.5f, -0.5f}, L::kCustomerSpot + Vec3(0, 3.8f, 0), 50},       // 21
    {"Revenge Close", {0, 1.6f, -1.5f}, L::kCustomerSpot + Vec3(0, 4.2f, 0), 40},       // 22
    {"Waffle", {0, 3.2f, -4.0f}, {0, 0.2f, 0}, 45},                                     // 23 waffle level loaded
    {"Waffle Cream", {0, 3.0f, -3.2f}, {0, 0.7f, 1.0f}, 40},                            // 24
    {"Snow Cone", {0.6f, 3.2f, -4.2f}, {0.6f, 0.2f, 0}, 50},                            // 25 snow-cone level loaded
    {"Snow Cone To Blender", {1.2f, 3.0f, -3.8f}, {1.2f, 0.5f, 0}, 45},                 // 26 scooper moves back
    {"Snow Cone Blend", {1.0f, 2.4f, -3.0f}, L::kBlenderSpot + Vec3(-0.45f, 0.8f, 0), 40},  // 27
    {"Snow Cone Syrup", {3.3f, 3.1f, 0}, {0, 0.4f, 0}, 40},                                 // 28 the syrup bottle
};

// The vertical field of view that keeps the horizontal one on a screen of the aspect.
float VerticalFov(float horizontalDegrees, float aspect) {
  float h = horizontalDegrees * Mathf::Deg2Rad;
  return 2 * std::atan(std::tan(h / 2) / aspect) * Mathf::Rad2Deg;
}

// Typical screens of each field-of-view class: 9:19.5, 9:16 and 3:4.
constexpr float kTallPhone = 9.0f / 19.5f, kPhone = 9.0f / 16.0f, kTablet = 3.0f / 4.0f;

GameObject* BuildCameras() {
  RenderSettings::SetAmbientLight({0.45f, 0.42f, 0.46f, 1});
  GameObject* root = GameObject::Create("Cameras");

  GameObject* shots = GameObject::Create("Virtual Cameras", root->transform());
  GameObject* main = GameObject::Create("CameraManager", root->transform());
  main->tag = "MainCamera";
  auto* camera = main->AddComponent<Camera>();
  camera->backgroundColor = {0.99f, 0.88f, 0.82f, 1};
  camera->nearClipPlane = 0.1f;
  camera->farClipPlane = 100;
  auto* brain = main->AddComponent<CameraBrain>();
  brain->defaultBlend = {CameraBlendStyle::EaseInOut, 1};
  main->AddComponent<AudioListener>();
  auto* manager = main->AddComponent<game::CameraManager>();
  manager->brain = brain;
  auto* fit = main->AddComponent<game::CameraScreenResolution>();

  int index = 0;
  for (const Shot& s : kShots) {
    GameObject* go = GameObject::Create("CM vcam " + std::to_string(index) + " " + s.name, shots->transform());
    go->transform()->SetPosition(s.position);
    go->transform()->LookAt(s.lookAt);
    auto* vcam = go->AddComponent<VirtualCamera>();
    vcam->lens.nearClipPlane = 0.1f;
    vcam->lens.farClipPlane = 100;
    vcam->lens.fieldOfView = VerticalFov(s.horizontalFov, kPhone);
    // The counter shot is live from the start, so the first frame needs no blend.
    go->SetActive(index == 0);
    manager->vCams.emplace_back(vcam);
    fit->vCam.push_back({s.name, vcam, VerticalFov(s.horizontalFov, kTallPhone), VerticalFov(s.horizontalFov, kPhone),
                         VerticalFov(s.horizontalFov, kTablet)});
    ++index;
  }
  main->transform()->SetPosition(kCounter.position);
  main->transform()->LookAt(kCounter.lookAt);
  camera->fieldOfView = VerticalFov(kCounter.horizontalFov, kPhone);

  GameObject* lights = GameObject::Create("Lights", root->transform());
  GameObject* sun = GameObject::Create("Directional Light", lights->transform());
  // From above the player's side, so both families of shots see lit faces.
  sun->transform()->SetEulerAngles({50, -45, 0});
  auto* key = sun->AddComponent<Light>();
  key->color = {1, 0.96f, 0.9f, 1};
  GameObject* fillObject = GameObject::Create("Fill Light", lights->transform());
  fillObject->transform()->SetEulerAngles({30, 135, 0});
  auto* fillLight = fillObject->AddComponent<Light>();
  fillLight->intensity = 0.3f;
  manager->lights = {key, fillLight};
  return root;
}

const bool registered = [] {
  Prefabs::Register("LevelScene/Cameras", BuildCameras);
  return true;
}();

}  // namespace
