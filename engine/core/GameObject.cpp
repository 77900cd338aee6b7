/*
 * Builds objects with their Transform, hands them to the engine for ownership, and answers
 * searches by name, path, tag and hierarchy. State that the engine indexes or schedules is not
 * handled here alone: creation, attaching a component, activation changes, renaming and
 * destruction each end in a call to the current Engine, so one must exist first. Searches read the
 * engine's lists, whose slots may be null, and skip objects that are inactive or already asked to
 * be destroyed.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// The Transform goes straight into components_ as the first entry and is marked created here,
// because it bypasses Attach and so is never passed to Engine::Register by this path.
GameObject::GameObject(std::string n, Scene* scene) : name(this, std::move(n)), scene_(scene) {
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  t->created_ = true;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Engine& e = Engine::Get();
  Scene* scene = parent ? parent->gameObject()->scene() : e.scenes().active();
  // The constructor is private, so std::make_unique could not call it.
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
  GameObject* go = owned.get();
  e.Register(go, std::move(owned));
  if (parent) go->transform_->SetParent(parent, false);
  return go;
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject()->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  // Activity is compared before and after the flag changes, since the flag alone does not decide
  // it. Under an inactive parent both values are false, and neither engine call is made.
  bool was = activeInHierarchy();
  activeSelf_ = on;
  bool now = activeInHierarchy();
  Engine& e = Engine::Get();
  if (was && !now) e.Deactivate(this);
  if (!was && now) e.Activate(this);
}

void GameObject::Attach(std::unique_ptr<Component> c, std::uint8_t frameCallbacks) {
  Component* raw = c.get();
  // The owner and callback mask must be set before Register, which receives only the component
  // pointer.
  raw->gameObject_ = this;
  raw->callbacks_ = frameCallbacks;
  components_.push_back(std::move(c));
  ++componentsVersion_;
  Engine::Get().Register(raw);
}

bool GameObject::CollectInChildren(bool includeInactive, const std::function<bool(Component*)>& visit) const {
  if (!includeInactive && !activeInHierarchy()) return false;
  for (auto& c : components_)
    if (visit(c.get())) return true;
  for (Transform* child : transform_->children()) {
    GameObject* g = child->gameObject();
    // The object's own flag is enough here: the check on entry already proved that everything
    // above it is active.
    if (!includeInactive && !g->activeSelf_) continue;
    if (g->CollectInChildren(includeInactive, visit)) return true;
  }
  return false;
}

void GameObject::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (Transform* c : transform_->children()) c->gameObject()->SetSceneRecursive(s);
}

bool GameObject::SendMessage(const std::string& message, const MessageArg& arg) {
  bool received = false;
  // Handlers run against a snapshot of Refs, so one that adds or removes components cannot upset
  // the loop; a component that has died meanwhile reads as null and is skipped.
  std::vector<Ref<Component>> comps;
  for (auto& c : components_) comps.emplace_back(c.get());
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (!c) continue;
    auto handlers = c->messages_;  // a handler may register more
    for (auto& m : handlers)
      if (m.name == message) {
        m.handler(arg);
        received = true;
      }
  }
  return received;
}

static bool Usable(const GameObject* go) { return go && !go->destroyRequested() && go->activeInHierarchy(); }

GameObject* GameObject::Find(std::string_view path) {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  // The name first: whether an object is usable walks its parents.
  for (GameObject* go : Engine::Get().ObjectsNamed(first)) {
    if (!go) continue;
    if (slash == std::string_view::npos) {
      if (Usable(go)) return go;
    } else if (!go->transform_->parent() && Usable(go)) {
      Transform* t = go->transform_->Find(path.substr(slash + 1));
      if (t && Usable(t->gameObject())) return t->gameObject();
    }
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  for (GameObject* go : Engine::Get().objects())
    if (go && go->tag == tag && Usable(go)) return go;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (GameObject* go : Engine::Get().objects())
    if (go && go->tag == tag && Usable(go)) out.push_back(go);
  return out;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithName(std::string_view name) {
  std::vector<GameObject*> out;
  for (GameObject* go : Engine::Get().ObjectsNamed(name))
    if (go && Usable(go)) out.push_back(go);
  return out;
}

void ObjectName::Set(std::string text) {
  if (text == text_) return;
  // The old text is kept because Refile needs it to locate the entry filed under the previous
  // name.
  std::string old = std::exchange(text_, std::move(text));
  Engine::Get().Refile(owner_, old);
}

void Destroy(GameObject* go, float delay) {
  if (go) Engine::Get().RequestDestroy(go, delay);
}

void Destroy(Component* c, float delay) {
  if (!c) return;
  if (dynamic_cast<Transform*>(c)) {
    Log::Warning("a Transform cannot be destroyed; destroy its GameObject instead");
    return;
  }
  Engine::Get().RequestDestroy(c, delay);
}

void DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  // The whole tree moves, even when go is a deep child, so parent and children stay in one scene.
  GameObject* root = go->transform()->root()->gameObject();
  root->SetSceneRecursive(SceneManager::persistentScene());
}

}  // namespace engine
