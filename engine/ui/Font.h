// A font asset: a TrueType face read from a font file, plus fallback fonts tried in order for
// the glyphs it lacks. The file is read when a glyph or a metric is first asked of the font, so
// fallbacks that no text needs are never read. Glyphs are baked on demand into shared one-channel
// atlas pages (coverage); the pages live for the whole program, so pointers to them stay valid.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture2D;
struct FontFace;

// A glyph of one face: what the layout measures and bakes.
struct GlyphRef {
  const FontFace* face = nullptr;
  int index = 0;  // glyph index in the face; 0 is the face's "missing" box
  explicit operator bool() const { return face != nullptr; }
};

// A glyph rasterised at one pixel size.
struct BakedGlyph {
  const Texture2D* texture = nullptr;  // null for blank glyphs (spaces)
  Vec2 uvMin{0}, uvMax{0};
  Vec2 offset{0};  // bitmap's bottom-left from the pen on the baseline, pixels, y up
  Vec2 size{0};    // bitmap size in pixels
};

class Font {
 public:
  // A font of the file, read on first use; a missing or unreadable file is then a logged error
  // and gives a font without a face, which lays out nothing unless a fallback has the glyphs.
  static std::shared_ptr<Font> Load(const std::string& path, const std::string& name = "");

  std::string name;
  // Tried in order, each with its own fallbacks, for characters this face lacks.
  std::vector<std::shared_ptr<Font>> fallbacks;

  // Reads the file if that has not been done.
  bool valid() const { return face() != nullptr; }
  const std::string& path() const { return path_; }

  // The first face of the chain (this font, then its fallbacks) that has the character.
  GlyphRef FindGlyph(char32_t codepoint) const;
  // The face whose vertical metrics lines use: this one, else the first valid fallback.
  const FontFace* MetricsFace() const;

  // Metrics in ems (multiply by the font size). Descent is negative.
  static float Ascent(const FontFace* face);
  static float Descent(const FontFace* face);
  static float LineGap(const FontFace* face);
  static float Advance(GlyphRef g);
  // Pair adjustment between two glyphs of the same face, in ems; 0 across faces.
  static float Kerning(GlyphRef left, GlyphRef right);
  // Rasterises (once) at BakeSize(pixelSize) pixels per em.
  static const BakedGlyph& Bake(GlyphRef g, int pixelSize);
  // The size glyphs asked for at `pixels` per em are baked at: 4..160, rounded up in steps.
  static int BakeSize(int pixels);
  // Every atlas page made so far, for renderers and tests.
  static std::vector<const Texture2D*> AtlasPages();

 private:
  const FontFace* face() const;
  mutable const FontFace* face_ = nullptr;
  mutable bool read_ = false;
  std::string path_;
};

// The system fonts by role. Latin, Cyrillic and Turkish come from DejaVu; Chinese and Japanese
// from Droid Sans Fallback; Korean from Nanum Gothic when it is installed. Every role falls back
// to the others glyph by glyph, so any of the game's twelve languages lays out with any of them.
namespace Fonts {
std::shared_ptr<Font> Default();  // DejaVu Sans first
std::shared_ptr<Font> Bold();     // DejaVu Sans Bold first
std::shared_ptr<Font> CJK();      // Droid Sans Fallback first
// A font registered under a name, or the defaults by their names ("Default", "Bold", "CJK");
// null, with a logged error, for an unknown name.
std::shared_ptr<Font> Get(const std::string& name);
void Register(const std::string& name, std::shared_ptr<Font> font);
// The files the roles are read from.
extern const char* const kDejaVuSans;
extern const char* const kDejaVuSansBold;
extern const char* const kDroidFallback;
extern const char* const kNanumGothic;
extern const char* const kNanumGothicBold;
}  // namespace Fonts

}  // namespace engine
