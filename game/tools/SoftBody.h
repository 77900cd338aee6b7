// A self-contained soft box: a lattice of point masses joined by springs to their near
// neighbours, pulled down by its own gravity, bouncing off the floor object "PlaneSoft" and off
// spheres (objects tagged "Softbody" or named "SphereSoft"), drawn as its outer surface.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Mesh.h"

namespace game {

class SoftBody : public engine::Component {
 public:
  static constexpr int maxCon = 74;

  class cMass {
   public:
    // One end of a spring; empty (alter null) where the neighbour lies outside the lattice.
    struct cmConnect {
      cMass* cm = nullptr;
      cMass* alter = nullptr;
      float length = 0;  // rest length
      float k = 0;
      bool twoWay = true;
      int axis = 0;
      int alterAxis = 0;  // 73 - axis: the neighbour's slot pointing back
      long lptr = -1;     // step in which the spring was last applied
    };

    SoftBody* myBody = nullptr;
    int px = 0, py = 0, pz = 0;
    engine::Vec3 force{0};
    engine::Vec3 velocity{0};
    engine::Vec3 position{0};  // in the body's space
    int pP = -1;               // its mesh vertex; -1 for an inner mass, which has none
    bool fix = false;          // pinned: never moves
    std::array<cmConnect, maxCon> _cons;
  };

  // Editor values.
  bool oneSided = false;  // set at start when a lattice dimension is 1 (a sheet)
  float mass = 1;
  engine::Vec3 size{1, 1, 1};
  int resolutionX = 7, resolutionY = 7, resolutionZ = 7;
  bool dTwoWay = true;
  float gravity = 0.02f;
  float velocityCap = 5;
  float defaultK = 2.5f;
  float timeStep = 0.01f;  // 0 or less: the frame time
  float dCaucho = 0.3f;    // bounce
  float dFriction = 0.2f;

  // Run-time state.
  std::vector<engine::Ref<engine::GameObject>> allSpheres;
  engine::Ref<engine::GameObject> thePlaneThePlane;
  std::vector<cMass> _lattice;
  int _dimX = 0, _dimY = 0, _dimZ = 0;
  long fptr = 0;  // step counter
  float ftime = 0;
  float _yFix = 0;  // floor height in the body's space
  float _sX = 0, _sY = 0, _sZ = 0;
  float _mEach = 0;                     // masses per unit of mass: the inverse mass of one point
  std::vector<std::array<float, 4>> s;  // per sphere: centre x, y, z in the body's space, radius
  std::vector<engine::Vec3> _allP;
  std::vector<engine::Vec2> _allUV;
  std::vector<std::uint32_t> _allT;
  std::vector<int> _pP;  // per mesh vertex, the index of its mass
  std::shared_ptr<engine::Mesh> mesh;

  // The neighbour offsets; entry a and entry 73 - a are opposite.
  static const std::array<engine::Vec3, maxCon>& allAxis();
  // The lattice dimensions a resolution gives: below 2 is 1, never two dimensions of 1.
  static std::array<int, 3> Dimensions(int x, int y, int z);

  int Index(int x, int y, int z) const { return x + _dimX * (y + _dimY * z); }
  bool hasFloor() const { return static_cast<bool>(thePlaneThePlane); }

  // Builds the lattice and its mesh; OnStart calls it unless it was built before.
  void Build();
  // One step of the given length over every mass.
  void Step(float dt);

  void OnStart() override;
  void OnFrame() override;

 private:
  void ApplySpring(cMass::cmConnect& c);
  void Move(cMass& m, float dt);
  void BuildMesh();
  void FindColliders();
  void UpdateColliders();
};

}  // namespace game
