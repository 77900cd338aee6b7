#include "content/levels/PipedCream.h"

#include <algorithm>
#include <cmath>

namespace content::levels {

using namespace engine;

namespace {

constexpr float kTau = 2 * Mathf::PI;

float Smooth(float k) {
  k = Mathf::Clamp01(k);
  return k * k * (3 - 2 * k);
}

// The rope's frame at t: along it, out from the axis, and up across it.
struct Frame {
  Vec3 along, out, up;
};
Frame FrameAt(const PipedSwirl& s, float t) {
  const float h = 1e-3f;
  Vec3 along = s.At(t + h) - s.At(t - h);
  along = glm::length(along) > 1e-9f ? glm::normalize(along) : Vec3(0, 0, 1);
  const float a = s.startAngle + t * s.turns * kTau;
  Vec3 out = Vec3(std::cos(a), 0, std::sin(a));
  out -= along * glm::dot(out, along);
  out = glm::length(out) > 1e-6f ? glm::normalize(out) : Vec3(1, 0, 0);
  return {along, out, glm::normalize(glm::cross(along, out))};
}

// The whole rope as rings of points, with a ring at each cut, and the index of each cut's ring.
struct Rope {
  std::vector<float> ts;     // t of each ring
  std::vector<Vec3> points;  // ring by ring
  std::vector<Vec3> normals;
  std::vector<Color> shades;
  std::vector<int> breaks;  // ring index of Start, every cut, End
  Vec3 head, tip;           // the points the ends close to
  Vec3 headNormal, tipNormal;
};

Rope Wind(const PipedSwirl& s, const std::vector<float>& cuts) {
  Rope rope;
  const int P = std::max(s.ringPoints, 6);
  std::vector<float> stops{s.Start()};
  for (float c : cuts)
    if (c > stops.back() && c < s.End()) stops.push_back(c);
  stops.push_back(s.End());
  const float perT = std::max(s.turns, 0.25f) * static_cast<float>(std::max(s.ringsPerTurn, 4));
  for (size_t k = 0; k + 1 < stops.size(); ++k) {
    const int n = std::max(2, static_cast<int>(std::ceil((stops[k + 1] - stops[k]) * perT)));
    rope.breaks.push_back(static_cast<int>(rope.ts.size()));
    for (int i = 0; i < n; ++i) rope.ts.push_back(stops[k] + (stops[k + 1] - stops[k]) * static_cast<float>(i) / n);
  }
  rope.breaks.push_back(static_cast<int>(rope.ts.size()));
  rope.ts.push_back(s.End());

  // The rings' frame is carried along the rope rather than turned to face the axis at every
  // ring: where the rope rises into the peak, facing the axis would spin the rings about the
  // rope faster than their points are apart, and the walls between them would fold.
  Vec3 carried = FrameAt(s, rope.ts.front()).out;
  for (float t : rope.ts) {
    Frame f = FrameAt(s, t);
    carried -= f.along * glm::dot(carried, f.along);
    if (glm::length(carried) > 1e-6f) f.out = carried = glm::normalize(carried);
    f.up = glm::normalize(glm::cross(f.along, f.out));
    const Vec3 middle = s.At(t);
    const float r = s.Thickness(t);
    const float turn = t * s.twist * kTau;
    // Where the path bends tighter than the rope is thick (near the axis, at the peak) the inside
    // of the bend is pressed flat, so the rings do not fold through one another.
    const float h = 1e-2f;
    const Vec3 d1 = (s.At(t + h) - s.At(t - h)) / (2 * h);
    const Vec3 d2 = (s.At(t + h) - 2.0f * middle + s.At(t - h)) / (h * h);
    const Vec3 bendAcross = d2 - d1 * (glm::dot(d2, d1) / std::max(glm::dot(d1, d1), 1e-12f));
    const float bend = glm::length(bendAcross);
    const Vec3 inward = bend > 1e-6f ? bendAcross / bend : Vec3(0);
    const float reach = bend > 1e-6f ? 0.8f * glm::dot(d1, d1) / bend : 1e9f;
    for (int j = 0; j < P; ++j) {
      const float phi = kTau * static_cast<float>(j) / P;
      const float ridge = s.ridges > 0 ? 0.5f + 0.5f * std::cos(static_cast<float>(s.ridges) * phi + turn) : 1.0f;
      const float rr = r * (1 - s.groove * (1 - ridge));
      Vec3 offset = f.out * (rr * std::cos(phi)) + f.up * (rr * std::sin(phi) * s.tall);
      offset -= inward * std::max(0.0f, glm::dot(offset, inward) - reach);
      rope.points.push_back(middle + offset);
      // Grooves and the underside catch less light than the lamps alone give them.
      const float shade = 1 - 0.2f * (1 - ridge) - 0.14f * std::max(0.0f, -std::sin(phi));
      rope.shades.emplace_back(shade, shade, shade, 1);
    }
  }
  const Frame first = FrameAt(s, s.Start()), last = FrameAt(s, s.End());
  rope.head = s.At(s.Start()) - first.along * (0.6f * s.Thickness(s.Start()));
  rope.tip = s.At(s.End()) + last.along * 0.004f;

  // Smooth normals of the whole rope, its two closed ends included, so that every piece cut
  // from it shades as the whole does.
  Mesh whole;
  whole.vertices = rope.points;
  whole.vertices.push_back(rope.head);
  whole.vertices.push_back(rope.tip);
  const auto rings = static_cast<std::uint32_t>(rope.ts.size());
  const auto head = rings * P, tip = head + 1;
  auto& tris = whole.subMeshes[0];
  auto at = [P](std::uint32_t ring, int j) { return ring * P + static_cast<std::uint32_t>((j + P) % P); };
  for (std::uint32_t i = 0; i + 1 < rings; ++i)
    for (int j = 0; j < P; ++j) tris.insert(tris.end(), {at(i, j), at(i, j + 1), at(i + 1, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)});
  for (int j = 0; j < P; ++j) {
    tris.insert(tris.end(), {head, at(0, j + 1), at(0, j)});
    tris.insert(tris.end(), {tip, at(rings - 1, j), at(rings - 1, j + 1)});
  }
  whole.RecalculateNormals();
  rope.normals.assign(whole.normals.begin(), whole.normals.begin() + head);
  rope.headNormal = whole.normals[head];
  rope.tipNormal = whole.normals[tip];
  return rope;
}

// Rings from..to of the rope, closed at both ends: by the rope's own end where it has one, else
// flat across the cut.
std::shared_ptr<Mesh> Piece(const PipedSwirl& s, const Rope& rope, int from, int to) {
  const int P = std::max(s.ringPoints, 6);
  const int last = static_cast<int>(rope.ts.size()) - 1;
  auto m = std::make_shared<Mesh>();
  const float span = s.End() - s.Start();
  auto add = [&](const Vec3& p, const Vec3& n, const Color& c, const Vec2& uv) {
    m->vertices.push_back(p);
    m->normals.push_back(n);
    m->colors.push_back(c);
    m->uv.push_back(uv);
    return static_cast<std::uint32_t>(m->vertices.size() - 1);
  };
  for (int i = from; i <= to; ++i)
    for (int j = 0; j < P; ++j) {
      const size_t k = static_cast<size_t>(i) * P + j;
      add(rope.points[k], rope.normals[k], rope.shades[k],
          {static_cast<float>(j) / P, (rope.ts[i] - s.Start()) / span});
    }
  auto& tris = m->subMeshes[0];
  auto at = [P](int ring, int j) { return static_cast<std::uint32_t>(ring * P + (j + P) % P); };
  const int rings = to - from + 1;
  for (int i = 0; i + 1 < rings; ++i)
    for (int j = 0; j < P; ++j) tris.insert(tris.end(), {at(i, j), at(i, j + 1), at(i + 1, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)});

  // `outward` +1 closes the ring facing along the rope, -1 facing back.
  auto close = [&](int ring, float outward) {
    const int i = from + ring;
    std::uint32_t centre = 0, base = 0;
    bool own = (outward < 0 && i == 0) || (outward > 0 && i == last);
    if (own) {
      const Color c = rope.shades[static_cast<size_t>(i) * P];
      centre = outward < 0 ? add(rope.head, rope.headNormal, c, {0.5f, 0}) : add(rope.tip, rope.tipNormal, c, {0.5f, 1});
      base = static_cast<std::uint32_t>(ring * P);
    } else {
      const Vec3 n = FrameAt(s, rope.ts[i]).along * outward;
      Vec3 middle(0);
      base = static_cast<std::uint32_t>(m->vertices.size());
      for (int j = 0; j < P; ++j) {
        const size_t k = static_cast<size_t>(i) * P + j;
        middle += rope.points[k];
        add(rope.points[k], n, rope.shades[k], {static_cast<float>(j) / P, 0});
      }
      centre = add(middle / static_cast<float>(P), n, Color(0.9f, 0.9f, 0.9f, 1), {0.5f, 0.5f});
    }
    for (int j = 0; j < P; ++j) {
      std::uint32_t a = base + static_cast<std::uint32_t>(j), b = base + static_cast<std::uint32_t>((j + 1) % P);
      if (outward > 0)
        tris.insert(tris.end(), {centre, a, b});
      else
        tris.insert(tris.end(), {centre, b, a});
    }
  };
  close(0, -1);
  close(rings - 1, 1);
  m->RecalculateBounds();
  m->MarkChanged();
  return m;
}

}  // namespace

// Eases from 0 to 1 over k in 0..1, leaving 0 at `slope` and arriving flat.
float Ease(float k, float slope) {
  const float m = std::clamp(slope, 0.0f, 3.0f);
  return m * k + (3 - 2 * m) * k * k + (m - 2) * k * k * k;
}

Vec3 PipedSwirl::At(float t) const {
  // One smooth path: the tail runs on the first turn's line, and the peak leaves the last turn
  // at its slope, so no ring is bent sharper than the rest.
  const float a = startAngle + t * turns * kTau;
  float radius = baseRadius + (topRadius - baseRadius) * t;
  float height = baseHeight + (topHeight - baseHeight) * t;
  if (t > 1) {
    const float length = std::max(peakLength, 1e-4f);
    const float k = Mathf::Clamp01((t - 1) / length);
    const float in = topRadius > 1e-5f ? (baseRadius - topRadius) * length / topRadius : 0;
    const float up = peak > 1e-5f ? (topHeight - baseHeight) * length / peak : 0;
    radius = topRadius * (1 - Ease(k, in));
    height = topHeight + peak * Ease(k, up);
  }
  return {radius * std::cos(a), height, radius * std::sin(a)};
}

float PipedSwirl::Thickness(float t) const {
  // Full soon after the start, so the first turn leaves no bare notch on the rim.
  if (t < 0) return thickness * (0.6f + 0.4f * Smooth(2 * (t - Start()) / std::max(tail, 1e-4f)));
  if (t <= 1) return thickness + (topThickness - thickness) * t;
  const float k = Mathf::Clamp01((t - 1) / std::max(peakLength, 1e-4f));
  return std::max(topThickness * std::pow(1 - k, 0.7f), 0.004f);
}

std::shared_ptr<Mesh> PipedSwirlMesh(const PipedSwirl& swirl, const std::string& name) {
  auto mesh = PipedSwirlPieces(swirl, {}).front();
  mesh->name = name;
  return mesh;
}

std::vector<std::shared_ptr<Mesh>> PipedSwirlPieces(const PipedSwirl& swirl, const std::vector<float>& cuts) {
  const Rope rope = Wind(swirl, cuts);
  std::vector<std::shared_ptr<Mesh>> pieces;
  for (size_t k = 0; k + 1 < rope.breaks.size(); ++k) pieces.push_back(Piece(swirl, rope, rope.breaks[k], rope.breaks[k + 1]));
  return pieces;
}

}  // namespace content::levels
