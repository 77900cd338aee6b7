/*
 * Simulates a box of point masses on springs and draws its outer surface. Build lays out the
 * lattice, links each mass to its neighbours and makes a mesh from the masses on the faces. Each
 * frame then brings the spheres and the floor height into the body's space, runs one Step and
 * copies the positions back to the vertices. The springs hold raw pointers into _lattice, so that
 * vector must not be resized without linking it anew.
 */
#include "game/tools/SoftBody.h"

#include <cmath>

#include "engine/render/MeshFilter.h"

namespace game {

using engine::Vec3;

namespace {

// The first coordinate that is not 0 is positive: one of each opposite pair.
bool FirstHalf(const Vec3& d) {
  // Exact comparison works because the offsets are small whole numbers. Of the pair (0, 1, -1) and
  // (0, -1, 1) the first is kept; the zero offset is refused.
  if (d.x != 0) return d.x > 0;
  if (d.y != 0) return d.y > 0;
  return d.z > 0;
}

std::array<Vec3, SoftBody::maxCon> MakeAxes() {
  std::vector<Vec3> half;
  auto each = [&](int range, auto keep) {
    for (int x = -range; x <= range; ++x)
      for (int y = -range; y <= range; ++y)
        for (int z = -range; z <= range; ++z) {
          Vec3 d(x, y, z);
          if (FirstHalf(d) && keep(x, y, z)) half.push_back(d);
        }
  };
  auto isTwo = [](int c) { return c == 2 || c == -2; };
  // Direct neighbours, face and space diagonals.
  each(1, [](int x, int y, int z) { return x || y || z; });
  // Doubled space diagonals.
  each(2, [&](int x, int y, int z) { return isTwo(x) && isTwo(y) && isTwo(z); });
  // Two steps out in a plane of the lattice, but not straight along z.
  each(2, [&](int x, int y, int z) {
    bool zero = !x || !y || !z, two = isTwo(x) || isTwo(y) || isTwo(z);
    return zero && two && !(x == 0 && y == 0);
  });
  std::array<Vec3, SoftBody::maxCon> axes{};
  // The three passes give 13, 4 and 20 offsets, together 37, which with their opposites fill the
  // 74 slots exactly. Offset 0 pairs with slot 73 and offset 36 with slot 37. A change to a pass
  // must keep this sum equal to maxCon / 2, or slots stay zero or offsets are dropped.
  for (size_t a = 0; a < half.size() && a < axes.size() / 2; ++a) {
    axes[a] = half[a];
    axes[SoftBody::maxCon - 1 - a] = -half[a];
  }
  return axes;
}

}  // namespace

const std::array<Vec3, SoftBody::maxCon>& SoftBody::allAxis() {
  static const std::array<Vec3, maxCon> axes = MakeAxes();
  return axes;
}

std::array<int, 3> SoftBody::Dimensions(int x, int y, int z) {
  x = x < 2 ? 1 : x;
  y = y < 2 ? 1 : y;
  z = z < 2 ? 1 : z;
  // A lattice needs two real directions to have cells to draw: (1, 1, 1) becomes (1, 2, 2) and (5,
  // 1, 0) becomes (5, 1, 2).
  if (x == 1) {
    if (y < 2) y = 2;
    if (z < 2) z = 2;
  } else if (y == 1 && z < 2) {
    z = 2;
  }
  return {x, y, z};
}

void SoftBody::OnStart() {
  if (_lattice.empty()) Build();
}

void SoftBody::Build() {
  auto [dx, dy, dz] = Dimensions(resolutionX, resolutionY, resolutionZ);
  _dimX = dx;
  _dimY = dy;
  _dimZ = dz;
  oneSided = dx == 1 || dy == 1 || dz == 1;
  _sX = size.x;
  _sY = size.y;
  _sZ = size.z;
  // Gravity pulls along the body's own -y and _yFix is a plain difference of world heights, so the
  // body must start unscaled and unrotated.
  transform()->SetLocalScale(Vec3(1));
  transform()->SetLocalRotation(engine::QuatIdentity);
  FindColliders();

  int count = dx * dy * dz;
  float totalMass = mass;
  // Written as a negation so that NaN is caught too; a mass of 0 would make the division below
  // infinite.
  if (!(totalMass > 0) || !std::isfinite(totalMass)) {
    engine::Log::Error("soft body '" + name() + "': mass " + std::to_string(mass) + " is not positive; using 1");
    totalMass = 1;
  }
  // With the default 7 x 7 x 7 lattice and a mass of 1 this is 343, since each point weighs 1/343.
  _mEach = static_cast<float>(count) / totalMass;

  // A dimension of 1 gets spacing 0, which avoids a division by zero and centres the sheet. Size 1
  // with 7 masses gives steps of 1/6 from -0.5 to 0.5.
  Vec3 spacing(dx > 1 ? _sX / (dx - 1) : 0, dy > 1 ? _sY / (dy - 1) : 0, dz > 1 ? _sZ / (dz - 1) : 0);
  Vec3 half(dx > 1 ? _sX / 2 : 0, dy > 1 ? _sY / 2 : 0, dz > 1 ? _sZ / 2 : 0);
  // The vector has its full length before any address is taken from it below.
  _lattice.assign(static_cast<size_t>(count), cMass{});
  for (int z = 0; z < dz; ++z)
    for (int y = 0; y < dy; ++y)
      for (int x = 0; x < dx; ++x) {
        cMass& m = _lattice[static_cast<size_t>(Index(x, y, z))];
        m.myBody = this;
        m.px = x;
        m.py = y;
        m.pz = z;
        m.position = Vec3(x, y, z) * spacing - half;
      }
  const auto& axes = allAxis();
  for (cMass& m : _lattice)
    for (int a = 0; a < maxCon; ++a) {
      int nx = m.px + static_cast<int>(axes[a].x), ny = m.py + static_cast<int>(axes[a].y),
          nz = m.pz + static_cast<int>(axes[a].z);
      if (nx < 0 || ny < 0 || nz < 0 || nx >= dx || ny >= dy || nz >= dz) continue;
      auto& c = m._cons[static_cast<size_t>(a)];
      c.cm = &m;
      c.alter = &_lattice[static_cast<size_t>(Index(nx, ny, nz))];
      // For the offset (1, 1, 0) and a spacing of 1/6 the rest length is about 0.236.
      c.length = glm::length(axes[a] * spacing);
      c.k = defaultK;
      c.twoWay = dTwoWay;
      c.axis = a;
      c.alterAxis = maxCon - 1 - a;
      c.lptr = -1;
    }
  // Step counts up before it compares, so the first step is 1 and no fresh spring, marked -1,
  // looks applied.
  fptr = 0;
  BuildMesh();
}

void SoftBody::FindColliders() {
  allSpheres.clear();
  auto add = [&](engine::GameObject* go) {
    // An object can have both the tag and the name; listed twice, it would push each mass twice
    // per step.
    for (auto& known : allSpheres)
      if (known.get() == go) return;
    allSpheres.emplace_back(go);
  };
  for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Softbody")) add(go);
  for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithName("SphereSoft")) add(go);
  thePlaneThePlane = engine::GameObject::Find("PlaneSoft");
  if (!thePlaneThePlane)
    engine::Log::Warning("soft body '" + name() + "': no object named PlaneSoft; it falls without a floor");
}

void SoftBody::BuildMesh() {
  _allP.clear();
  _allUV.clear();
  _allT.clear();
  _pP.clear();
  const int X = _dimX, Y = _dimY, Z = _dimZ;
  auto atEnd = [](int c, int dim) { return c == 0 || c == dim - 1; };
  for (cMass& m : _lattice) {
    m.pP = -1;
    // In a sheet the dimension of 1 makes every mass an end, so none is skipped.
    if (!atEnd(m.px, X) && !atEnd(m.py, Y) && !atEnd(m.pz, Z)) continue;
    float u, v;
    // Masses on an edge belong to several faces but have one vertex, so the order of these tests
    // decides which face sets their texture coordinates.
    if (atEnd(m.pz, Z)) {
      u = float(m.px) / X, v = float(m.py) / Y;
    } else if (atEnd(m.px, X)) {
      u = float(m.py) / Y, v = float(m.pz) / Z;
    } else {
      u = float(m.px) / X, v = float(m.pz) / Z;
    }
    m.pP = static_cast<int>(_allP.size());
    _allP.push_back(m.position);
    _allUV.emplace_back(u, v);
    _pP.push_back(Index(m.px, m.py, m.pz));
  }

  const int dims[3] = {X, Y, Z};
  // The cells of the face where coordinate `axis` is `at`, wound so the face looks along `outward`.
  auto face = [&](int axis, int at, float outward) {
    int ua = (axis + 1) % 3, va = (axis + 2) % 3;
    auto vertex = [&](int u, int v) {
      int c[3];
      c[axis] = at;
      c[ua] = u;
      c[va] = v;
      return static_cast<std::uint32_t>(_lattice[static_cast<size_t>(Index(c[0], c[1], c[2]))].pP);
    };
    Vec3 out(0);
    out[axis] = outward;
    for (int u = 0; u + 1 < dims[ua]; ++u)
      for (int v = 0; v + 1 < dims[va]; ++v) {
        std::uint32_t a = vertex(u, v), b = vertex(u + 1, v), c = vertex(u + 1, v + 1), d = vertex(u, v + 1);
        Vec3 n = glm::cross(_allP[b] - _allP[a], _allP[c] - _allP[a]);
        // The winding is tested rather than tabulated. On an x face u runs along y and v along z,
        // so a, b, c looks along +x and is flipped for the face at 0. The test reads _allP, which
        // must still hold the undeformed lattice.
        if (glm::dot(n, out) > 0)
          _allT.insert(_allT.end(), {a, b, c, a, c, d});
        else
          _allT.insert(_allT.end(), {a, c, b, a, d, c});
      }
  };
  if (oneSided) {
    // A sheet shows its one face: up when it lies flat, else towards the camera's side (-z, -x).
    if (Y == 1)
      face(1, 0, 1);
    else if (Z == 1)
      face(2, 0, -1);
    else
      face(0, 0, -1);
  } else {
    for (int axis = 0; axis < 3; ++axis) {
      face(axis, 0, -1);
      face(axis, dims[axis] - 1, 1);
    }
  }

  auto* filter = GetComponent<engine::MeshFilter>();
  mesh = std::make_shared<engine::Mesh>();
  mesh->name = name() + " soft body";
  mesh->MarkDynamic();
  mesh->vertices = _allP;
  mesh->uv = _allUV;
  mesh->SetTriangles(_allT);
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  if (filter)
    filter->SetMesh(mesh);
  else
    engine::Log::Warning("soft body '" + name() + "' has no mesh filter to draw on");
}

void SoftBody::UpdateColliders() {
  s.clear();
  engine::Transform* self = transform();
  for (auto& sphere : allSpheres) {
    if (!sphere || !sphere->activeInHierarchy()) continue;
    engine::Transform* t = sphere->transform();
    Vec3 c = self->InverseTransformPoint(t->position());
    // Half the x scale is the radius of a sphere one unit wide, with a margin of 0.01: a scale of
    // 2 gives 1.01.
    s.push_back({c.x, c.y, c.z, 0.5f * t->lossyScale().x + 0.01f});
  }
  if (thePlaneThePlane) _yFix = thePlaneThePlane->transform()->position().y - self->position().y;
}

void SoftBody::OnFrame() {
  if (_lattice.empty()) return;
  // A positive timeStep advances the body by that much per frame whatever the frame rate; 60
  // frames of 0.01 make 0.6 s of simulated time.
  ftime = timeStep > 0 ? timeStep : engine::Time::deltaTime();
  UpdateColliders();
  Step(ftime);
  for (size_t v = 0; v < _allP.size(); ++v) _allP[v] = _lattice[static_cast<size_t>(_pP[v])].position;
  if (mesh) {
    mesh->vertices = _allP;
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
  }
}

void SoftBody::Step(float dt) {
  ++fptr;
  // All forces are reset before the first spring, because ApplySpring also writes to the
  // neighbour. Gravity here is a force per point: 0.02 times an inverse mass of 343 accelerates by
  // 6.86.
  for (cMass& m : _lattice) m.force = Vec3(0, -gravity, 0);
  for (cMass& m : _lattice) {
    // By the time a mass moves, all its springs have acted: those shared with earlier masses were
    // applied in their turn and carry this step's number, the rest are applied here.
    for (auto& c : m._cons)
      if (c.alter && c.lptr != fptr) ApplySpring(c);
    Move(m, dt);
  }
}

void SoftBody::ApplySpring(cMass::cmConnect& c) {
  auto& back = c.alter->_cons[static_cast<size_t>(c.alterAxis)];
  bool backDone = back.lptr == fptr;
  c.lptr = fptr;
  back.lptr = fptr;
  Vec3 d = c.alter->position - c.cm->position;
  float e = glm::length(d) - c.length;
  // A one-way spring resists stretching only.
  if (e <= 0 && !c.twoWay) return;
  // The offset is not normalised, so the pull grows with both length and stretch: rest length 1,
  // length 1.2 and k 2.5 give 1.2 * 0.2 * 2.5 = 0.6. Masses at the same point need no division by
  // zero guard.
  Vec3 f = d * e * c.k;
  c.cm->force += f;
  if (!backDone) c.alter->force -= f;
}

void SoftBody::Move(cMass& m, float dt) {
  // A pinned mass still pulls its neighbours, as its springs were applied before this call.
  if (m.fix) return;
  // The velocity changes first and the position then uses the new value.
  m.velocity += m.force * dt * _mEach;
  float speed = glm::length(m.velocity);
  if (speed > velocityCap) m.velocity *= velocityCap / speed;
  m.position += m.velocity * dt;

  if (thePlaneThePlane && m.position.y < _yFix) {
    m.position.y = _yFix;
    // The factors are the shares that remain: with the defaults, a sideways speed of 0.5 drops to
    // 0.1 and a fall of 1 turns into a rise of 0.3.
    m.velocity.x *= dFriction;
    m.velocity.z *= dFriction;
    m.velocity.y = -m.velocity.y * dCaucho;
  }
  // The spheres act in turn, each on the position and velocity left by the one before.
  for (const auto& sphere : s) {
    Vec3 c(sphere[0], sphere[1], sphere[2]);
    float r = sphere[3];
    Vec3 away = m.position - c;
    float dist = glm::length(away);
    if (!(dist < r)) continue;
    // A mass at the very centre leaves upwards; a still one has no direction to reflect (o = 0).
    Vec3 n = dist > 1e-6f ? away / dist : engine::Vectors::Up;
    float V = glm::length(m.velocity);
    float o = V > 0 ? glm::dot(n, m.velocity / V) : 0.0f;
    float F = glm::length(m.force);
    m.velocity = m.velocity * (1 - o) * o * dFriction * F + n * o * V * dCaucho;
    m.position = c + n * r + m.velocity * (r - dist);
  }
}

}  // namespace game
