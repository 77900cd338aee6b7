// An object's name. It reads as a string; assigning it tells the engine, which keeps the objects
// by name so that a look-up by name does not walk every object of every scene.
#pragma once
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Wraps an object's name so that reading behaves like a std::string while writing goes through one
// gate. The assignment operators and += all end in the std::string overload, which hands the new
// text to Set along with the owner it belongs to. The readers return or forward to text_ directly,
// and none of them hands out mutable access, so the text can't change without Set.
class GameObject;

class ObjectName {
 public:
  ObjectName(GameObject* owner, std::string text) : owner_(owner), text_(std::move(text)) {}
  // A copy would carry the same owner_, and assigning to it would act on that owner. Use str() for
  // a plain string.
  ObjectName(const ObjectName&) = delete;

  // Only the text crosses over; each name keeps its own owner_.
  ObjectName& operator=(const ObjectName& other) { return *this = other.text_; }
  ObjectName& operator=(std::string text) {
    Set(std::move(text));
    return *this;
  }
  ObjectName& operator=(const char* text) { return *this = std::string(text); }
  ObjectName& operator=(std::string_view text) { return *this = std::string(text); }
  // The joined string is complete before Set runs, so `more` may view this name's own text.
  ObjectName& operator+=(std::string_view more) { return *this = text_ + std::string(more); }

  const std::string& str() const { return text_; }
  operator const std::string&() const { return text_; }
  // The view points into text_, so don't keep it across an assignment to the name.
  operator std::string_view() const { return text_; }

  const char* c_str() const { return text_.c_str(); }
  const char* data() const { return text_.data(); }
  std::size_t size() const { return text_.size(); }
  std::size_t length() const { return text_.length(); }
  bool empty() const { return text_.empty(); }
  // The index is not range-checked, as with std::string.
  char operator[](std::size_t i) const { return text_[i]; }
  char front() const { return text_.front(); }
  char back() const { return text_.back(); }
  std::string::const_iterator begin() const { return text_.begin(); }
  std::string::const_iterator end() const { return text_.end(); }
  std::string substr(std::size_t pos = 0, std::size_t n = std::string::npos) const { return text_.substr(pos, n); }
  // Passes through whichever overload of std::string::find fits, including a start position; no
  // match gives npos.
  template <class... A>
  std::size_t find(A&&... a) const {
    return text_.find(std::forward<A>(a)...);
  }
  template <class... A>
  std::size_t rfind(A&&... a) const {
    return text_.rfind(std::forward<A>(a)...);
  }
  template <class... A>
  int compare(A&&... a) const {
    return text_.compare(std::forward<A>(a)...);
  }
  bool starts_with(std::string_view s) const { return text_.starts_with(s); }
  bool ends_with(std::string_view s) const { return text_.ends_with(s); }

  friend bool operator==(const ObjectName& a, const ObjectName& b) { return a.text_ == b.text_; }
  friend bool operator==(const ObjectName& a, std::string_view b) { return a.text_ == b; }
  // A literal converts equally well to string_view and std::string, so without this exact match
  // the comparison would be ambiguous.
  friend bool operator==(const ObjectName& a, const char* b) { return a.text_ == b; }
  friend bool operator==(const ObjectName& a, const std::string& b) { return a.text_ == b; }
  // Supplies <, <=, > and >=, comparing character by character. A hand-written <=> does not
  // generate ==, hence the overloads above.
  friend auto operator<=>(const ObjectName& a, std::string_view b) { return std::string_view(a.text_) <=> b; }
  friend std::string operator+(const ObjectName& a, std::string_view b) { return a.text_ + std::string(b); }
  friend std::string operator+(std::string_view a, const ObjectName& b) { return std::string(a) + b.text_; }
  friend std::string operator+(const ObjectName& a, const ObjectName& b) { return a.text_ + b.text_; }
  friend std::string operator+(const ObjectName& a, const char* b) { return a.text_ + b; }
  friend std::string operator+(const char* a, const ObjectName& b) { return a + b.text_; }
  friend std::string operator+(const ObjectName& a, const std::string& b) { return a.text_ + b; }
  friend std::string operator+(const std::string& a, const ObjectName& b) { return a + b.text_; }
  friend std::string operator+(const ObjectName& a, char b) { return a.text_ + b; }
  friend std::ostream& operator<<(std::ostream& out, const ObjectName& n) { return out << n.text_; }

 private:
  void Set(std::string text);  // GameObject.cpp: re-files the owner under its new name

  GameObject* owner_;
  std::string text_;
};

}  // namespace engine
