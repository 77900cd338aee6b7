#include "app/Shots.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <SDL2/SDL.h>

#include "app/autoplay/GameState.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/store/Files.h"
#include "engine/ui/Button.h"
#include "game/levels/kinds/IceCreamLevelManager.h"
#include "game/levels/kinds/PopsicleLevelManager.h"
#include "game/levels/kinds/SnowConeLevelManager.h"
#include "game/levels/kinds/WaffleLevelManager.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/ui/UIController.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using game::LevelType;
using game::UIController;

// Seconds after a stage or a screen begins before it has slid in and settled, and after a
// stage's dot is ticked (the work still in view, before the camera moves on).
constexpr float kSettleSeconds = 1.0f;
constexpr float kScreenSeconds = 0.8f;
constexpr float kShopSeconds = 1.5f;  // the shop is a scene of its own, after a fade
constexpr float kDoneSeconds = 0.4f;
// While a stage still wants its last picture, a frame is drawn and kept this often: the dot is
// ticked as the camera starts to move on, so the picture is the last one kept before it.
constexpr float kKeepSeconds = 0.5f;
constexpr int kSheetScale = 4, kSmallScale = 2, kSmallShades = 32, kSheetColumns = 6, kSheetGap = 4;

std::string Group() {
  switch (autoplay::GameState::LevelKind()) {
    case LevelType::Regular: return autoplay::GameState::ScoopLevel() ? "scoop" : "regular";
    case LevelType::Popsicle: return "popsicle";
    case LevelType::IceCreamCone: return "cone";
    case LevelType::SnowCone: return "snowcone";
    case LevelType::Waffle: return "waffle";
    case LevelType::None: break;
  }
  return "";
}

template <size_t N>
std::string Named(const char* const (&names)[N], int state) {
  return state > 0 && static_cast<size_t>(state) < N ? names[state] : "";
}

// The stage the current level's flow is in, by its own state; empty outside one.
std::string Stage() {
  static const char* const kRegular[] = {"",          "opening", "pouring",  "smashing", "piling",
                                         "spreading", "cutting", "scraping", "serving",  "topping"};
  static const char* const kPopsicle[] = {"", "ingredients", "syrup", "freeze", "toppings", "dip", "serving"};
  static const char* const kCone[] = {"", "pouring", "pressing", "rolling", "dipping", "filling", "topping", "serving"};
  static const char* const kSnowCone[] = {"", "scoop", "blend", "syrup"};
  static const char* const kWaffle[] = {"", "ingredient", "mixing", "iron", "spreading", "cream", "topping", "serving"};
  auto state = [](auto* manager) { return manager ? static_cast<int>(manager->currentLevelState) : 0; };
  switch (autoplay::GameState::LevelKind()) {
    case LevelType::Regular: return Named(kRegular, state(game::IngredientLevelManager::Instance()));
    case LevelType::Popsicle: return Named(kPopsicle, state(game::PopsicleLevelManager::Instance()));
    case LevelType::IceCreamCone: return Named(kCone, state(game::IceCreamLevelManager::Instance()));
    case LevelType::Waffle: return Named(kWaffle, state(game::WaffleLevelManager::Instance()));
    case LevelType::SnowCone: {
      game::SnowConeLevelManager* snow = game::SnowConeLevelManager::Instance();
      return Named(kSnowCone, snow ? static_cast<int>(snow->currentState) : 0);
    }
    case LevelType::None: break;
  }
  return "";
}

using autoplay::GameState::Open;

// The stage dots ticked so far: one more each time a stage is done, the last one too (its row
// is hidden in the same frame, so the dots are counted shown or not).
int TickedDots(UIController* ui) {
  if (!ui || !ui->completedStageSprite) return 0;
  int n = 0;
  for (const auto& dot : ui->stages)
    if (dot && dot->gameObject()->activeSelf() && dot->sprite == ui->completedStageSprite) ++n;
  return n;
}

bool Unlocking(UIController* ui) {
  return Open(ui->EndScreen) && ui->finishButton && ui->finishButton->gameObject()->activeInHierarchy();
}

// The screens, by what shows them; perKind ones go with the level kind just played.
struct Screen {
  const char* what;
  bool perKind;
  bool (*open)(UIController* ui);
};

const std::vector<Screen>& Screens() {
  static const std::vector<Screen> screens = {
      // The start screen alone, not under a screen that opened over it.
      {"start", false,
       [](UIController* ui) {
         return Open(ui->StartScreen) && !Open(ui->GameplayMenu) && !Open(ui->DailyRewardScreen) &&
                !Open(ui->UpgradeShopScreen) && !Open(ui->SettingsMenu) && !Open(ui->RateUsRewardScreen);
       }},
      {"first-start", false, [](UIController* ui) { return Open(ui->FirstLevelStartScreen); }},
      {"kinds", false, [](UIController* ui) { return Open(ui->GameplayMenu); }},
      {"upgrades", false, [](UIController* ui) { return Open(ui->UpgradeShopScreen); }},
      {"daily", false, [](UIController* ui) { return Open(ui->DailyRewardScreen); }},
      {"settings", false, [](UIController* ui) { return Open(ui->SettingsMenu); }},
      {"gallery", false, [](UIController* ui) { return Open(ui->screenshotScreen); }},
      {"rate-us", false, [](UIController* ui) { return Open(ui->RateUsRewardScreen); }},
      {"end", true, [](UIController* ui) { return Open(ui->EndScreen) && !Unlocking(ui); }},
      {"unlock", true, Unlocking},
  };
  return screens;
}

std::string PanelName(UIController* ui) { return ui && Open(ui->currentPanel) ? ui->currentPanel->name.str() : ""; }

// A box-filtered copy, `scale` times smaller on each side.
engine::Texture2D Shrunk(const engine::Texture2D& big, int scale) {
  const int w = std::max(big.width() / scale, 1), h = std::max(big.height() / scale, 1);
  engine::Texture2D out(w, h);
  const auto& src = big.pixels();
  auto& dst = out.pixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0, n = 0;
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx) {
            const int sx = x * scale + dx, sy = y * scale + dy;
            if (sx >= big.width() || sy >= big.height()) continue;
            sum += src[(static_cast<size_t>(sy) * big.width() + sx) * 4 + c];
            ++n;
          }
        dst[(static_cast<size_t>(y) * w + x) * 4 + c] = static_cast<std::uint8_t>(n ? sum / n : 0);
      }
  out.Apply();
  return out;
}

// Fewer shades per channel, so the small pictures of the README compress to a few tens of KB.
engine::Texture2D Posterized(engine::Texture2D picture, int levels) {
  const int step = 256 / levels;
  for (std::uint8_t& v : picture.pixels()) v = static_cast<std::uint8_t>(std::min(255, v / step * step + step / 2));
  picture.Apply();
  return picture;
}

// The frames in a grid, first at the top left, row by row.
engine::Texture2D Sheet(const std::vector<engine::Texture2D>& frames) {
  const int tw = frames.front().width(), th = frames.front().height();
  const int count = static_cast<int>(frames.size());
  const int cols = std::min(count, kSheetColumns), rows = (count + cols - 1) / cols;
  const int w = cols * tw + (cols + 1) * kSheetGap, h = rows * th + (rows + 1) * kSheetGap;
  engine::Texture2D sheet(w, h, engine::Color{0.15f, 0.15f, 0.17f, 1});
  for (int i = 0; i < count; ++i) {
    const engine::Texture2D& f = frames[static_cast<size_t>(i)];
    const int left = kSheetGap + (i % cols) * (tw + kSheetGap);
    // Textures keep the bottom row first: row 0 of the grid is the highest.
    const int bottom = h - (i / cols + 1) * (th + kSheetGap);
    for (int y = 0; y < std::min(th, f.height()); ++y)
      std::copy_n(&f.pixels()[static_cast<size_t>(y) * f.width() * 4], std::min(tw, f.width()) * 4,
                  &sheet.pixels()[(static_cast<size_t>(bottom + y) * w + left) * 4]);
  }
  sheet.Apply();
  return sheet;
}

class Watch {
 public:
  Watch(fs::path dir, float frameTime) : dir_(std::move(dir)), frameTime_(frameTime) {}

  // Whether frame (about to be stepped) must be drawn: a picture is due after it, or a camera
  // that renders into a texture (the gallery's photo of the dessert) is on.
  bool WantsDraw(long frame) const {
    for (const Pending& p : pending_)
      if (p.frame <= frame) return true;
    if (Keeping() && frame % std::max(std::lround(kKeepSeconds / frameTime_), 1L) == 0) return true;
    if (engine::RenderSystem* render = engine::RenderSystem::Current())
      for (engine::Camera* camera : render->cameras)
        if (camera->targetTexture) return true;
    return false;
  }

  // Looks at what the frame just stepped shows, and saves the pictures due.
  void AfterFrame(long frame, engine::GlWindow& window, bool drawn) {
    UIController* ui = UIController::Instance();
    const std::string group = Group();
    const std::string stage = Stage();
    const int ticked = TickedDots(ui);
    const bool changed = group != group_ || stage != stage_;
    // A stage is done when its dot is ticked, or at the latest when the flow moves on (some
    // stages share a dot); then the stage done is the one of the frame before.
    const bool left = changed && !stage_.empty();
    const std::string doneGroup = left ? group_ : group, done = (left ? stage_ : stage) + "-done";
    // A tick before the stage's start picture belongs to a stage the flow never named.
    const bool tickedHere = ticked > ticked_ && taken_.count(group + "/" + stage + "-start");
    if ((left || tickedHere) && !doneGroup.empty() && done != "-done" && !taken_.count(doneGroup + "/" + done)) {
      if (keptFrame_ >= 0)
        Save(kept_, doneGroup, done);
      else if (!left)
        Schedule(frame, kDoneSeconds, doneGroup, done, [] { return true; });
    }
    if (changed && !group.empty() && !stage.empty())
      Schedule(frame, kSettleSeconds, group, stage + "-start",
               [group, stage] { return Group() == group && Stage() == stage; });
    if (changed) keptFrame_ = -1;  // a picture of the stage before is not one of this stage
    // The end screen comes as the level is recorded, when a scoop level already reads as regular.
    if (!group.empty() && !stage.empty()) played_ = group;
    group_ = group;
    stage_ = stage;
    ticked_ = ticked;
    if (drawn && Keeping()) {
      if (window.ReadScreen(kept_)) keptFrame_ = frame;
    }

    if (ui) {
      const std::string panel = PanelName(ui);
      if (!panel.empty() && panel != panel_ && !group.empty())
        Schedule(frame, kScreenSeconds, group, "panel-" + panel,
                 [panel] { return PanelName(UIController::Instance()) == panel; });
      panel_ = panel;
      for (const Screen& s : Screens()) {
        const bool open = s.open(ui);
        bool& was = open_[s.what];
        if (open && !was && (!s.perKind || !played_.empty())) {
          auto still = [open = s.open] {
            UIController* now = UIController::Instance();
            return now && open(now);
          };
          Schedule(frame, kScreenSeconds, s.perKind ? played_ : "screens", s.what, still);
        }
        was = open;
      }
    }
    const bool shop = autoplay::GameState::SceneName() == "Shop";
    if (shop && !shop_)
      Schedule(frame, kShopSeconds, "screens", "shop", [] { return autoplay::GameState::SceneName() == "Shop"; });
    shop_ = shop;

    if (!drawn) return;
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (it->frame > frame) {
        ++it;
        continue;
      }
      if (it->still()) Capture(window, it->group, it->what);
      it = pending_.erase(it);
    }
  }

  // The sheets and the small pictures; false when a file could not be written.
  bool Finish() {
    for (const auto& [group, frames] : sheets_)
      if (!Write(dir_ / ("sheet-" + group + ".png"), Sheet(frames))) ok_ = false;
    if (!small_.empty()) {
      std::error_code ec;
      fs::create_directories(dir_ / "small", ec);
      for (const auto& [group, picture] : small_)
        if (!Write(dir_ / "small" / (group + ".png"), picture)) ok_ = false;
    }
    std::printf("shots: %d pictures in %s\n", saved_, dir_.c_str());
    return ok_;
  }

 private:
  struct Pending {
    std::string group, what;
    long frame;
    std::function<bool()> still;
  };

  void Schedule(long frame, float seconds, const std::string& group, const std::string& what,
                std::function<bool()> still) {
    const std::string key = group + "/" + what;
    if (taken_.count(key)) return;
    for (const Pending& p : pending_)
      if (p.group + "/" + p.what == key) return;
    pending_.push_back({group, what, frame + std::lround(seconds / frameTime_), std::move(still)});
  }

  bool Write(const fs::path& file, const engine::Texture2D& picture) {
    auto png = engine::EncodePng(picture);
    if (!png.empty() &&
        engine::WriteFileAtomic(file.string(), std::string_view(reinterpret_cast<const char*>(png.data()), png.size())))
      return true;
    engine::Log::Error("shots: cannot write " + file.string());
    return false;
  }

  // A stage is on whose last picture is still to come.
  bool Keeping() const { return !group_.empty() && !stage_.empty() && !taken_.count(group_ + "/" + stage_ + "-done"); }

  void Capture(engine::GlWindow& window, const std::string& group, const std::string& what) {
    engine::Texture2D shot(window.width(), window.height());
    if (!window.ReadScreen(shot)) {
      engine::Log::Error("shots: cannot read the screen for " + group + " " + what);
      ok_ = false;
      return;
    }
    Save(shot, group, what);
  }

  void Save(const engine::Texture2D& shot, const std::string& group, const std::string& what) {
    taken_.insert(group + "/" + what);
    char order[16];
    std::snprintf(order, sizeof order, "%02d", ++counts_[group]);
    if (!Write(dir_ / (group + "-" + order + "-" + what + ".png"), shot)) ok_ = false;
    ++saved_;
    sheets_[group].push_back(Shrunk(shot, kSheetScale));
    // A kind's end screen stands for it in the README; until one is met, its latest frame.
    if (group != "screens" && (what == "end" || !endFor_.count(group))) {
      small_.insert_or_assign(group, Posterized(Shrunk(shot, kSmallScale), kSmallShades));
      if (what == "end") endFor_.insert(group);
    }
  }

  fs::path dir_;
  float frameTime_;
  std::string group_, stage_, panel_;
  std::string played_;  // the kind of the latest stage
  int ticked_ = 0;
  engine::Texture2D kept_{1, 1};
  long keptFrame_ = -1;
  bool shop_ = false;
  std::map<std::string, bool> open_;
  std::vector<Pending> pending_;
  std::set<std::string> taken_, endFor_;
  std::map<std::string, int> counts_;
  std::map<std::string, std::vector<engine::Texture2D>> sheets_;
  std::map<std::string, engine::Texture2D> small_;
  int saved_ = 0;
  bool ok_ = true;
};

}  // namespace

int RunShots(const engine::WindowOptions& options, const std::string& dir, float frameTime) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    engine::Log::Error("shots: cannot make the folder " + dir + (ec ? ": " + ec.message() : ""));
    return 1;
  }
  // Off-screen unless the caller chose a video driver: the pictures need no display.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::GlWindow window;
  if (!window.Open(options)) return 1;
  SDL_GL_SetSwapInterval(0);
  Watch watch(dir, frameTime);
  engine::RenderSystem& render = engine::RenderSystem::Get();
  for (long frame = 0; frame < options.frames && !engine::Application::quitRequested(); ++frame) {
    if (!window.PollEvents()) break;
    // An undrawn frame steps as the headless runner does: the game plays the same.
    const bool draw = watch.WantsDraw(frame);
    render.SetBackend(draw ? window.backend() : nullptr);
    if (draw)
      window.Frame(frameTime);
    else
      engine::Engine::Get().Step(frameTime);
    watch.AfterFrame(frame, window, draw);
    if (draw) window.Present();
  }
  render.SetBackend(window.backend());
  return watch.Finish() ? 0 : 1;
}

}  // namespace app
