#pragma once

#include "platform/core/math.h"

namespace engine {

class Object;

// Where an object sits: a local position, scale and angle (degrees about the
// view axis) relative to its parent object. The hierarchy itself belongs to
// Object; the transform reads it. World depth is the sum of the local depths.
class Transform {
 public:
  explicit Transform(Object* owner) : object_(owner) {}
  virtual ~Transform() = default;
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object* gameObject() const { return object_; }
  // The parent object's transform, or nothing for a root.
  Transform* parent() const;

  virtual Vector3 localPosition() const { return localPosition_; }
  virtual void set_localPosition(Vector3 position) { localPosition_ = position; }
  virtual Vector3 localScale() const { return localScale_; }
  void set_localScale(Vector3 scale) { localScale_ = scale; }
  float localAngle() const { return localAngle_; }
  void set_localAngle(float degrees) { localAngle_ = degrees; }

  Vector3 position() const;
  void set_position(Vector3 world);
  // The world angle about the view axis.
  float angle() const;
  // The world scale as far as it can be told apart from rotation.
  Vector3 lossyScale() const;

  Affine2D localMatrix() const { return Affine2D::TRS(localPosition().xy(), localAngle_, localScale().xy()); }
  Affine2D localToWorld() const;
  Affine2D worldToLocal() const { return localToWorld().Inverse(); }
  float worldZ() const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformVector(Vector3 local) const;
  Vector3 InverseTransformVector(Vector3 world) const;

  // Moves the object under `parent` (nothing: to the scene root). With
  // `worldPositionStays` the world position, angle and scale are kept by
  // changing the local values; without, the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  // Takes the local values of `other` (cloning and replacing transforms).
  virtual void CopyFrom(const Transform& other);

 private:
  Object* object_;
  Vector3 localPosition_;
  Vector3 localScale_{1, 1, 1};
  float localAngle_ = 0;
};

}  // namespace engine
