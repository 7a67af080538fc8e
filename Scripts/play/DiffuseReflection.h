// DiffuseReflection: the glossy lane's mirror. Before the lane is drawn by a camera, a hidden
// reflection camera for that camera renders the scene mirrored in the lane's plane into one
// shared square texture, which every "_ReflectionTex" material of the lane then reads.
// Texture and cameras are made on first use, the texture again when m_TextureSize changes,
// and all of them go when the component is disabled.
//
// Scene settings: "m_DisablePixelLights", "m_TextureSize", "m_ClipPlaneOffset",
// "m_ReflectLayers" (int mask; -1 = every layer), "m_SharedWith" (the scene path of another
// surface in the same plane, the pin deck, whose "_ReflectionTex" materials read the same image:
// the image is read at each pixel's own screen position, so any surface in the plane can).
// What the image shows fades with height over the plane as the lane's gloss says.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/graphics/MeshRenderer.h"
#include "engine/render/PlanarReflection.h"
#include "engine/scene/Component.h"

namespace eng {
class Camera;
}

class DiffuseReflection : public eng::Component, public eng::WillRenderObject {
  ZK_COMPONENT(DiffuseReflection)
 public:
  DiffuseReflection();
  DiffuseReflection(const DiffuseReflection& o);
  ~DiffuseReflection() override;

  bool m_DisablePixelLights = true;
  int m_TextureSize = 256;
  float m_ClipPlaneOffset = 0.07f;
  std::uint32_t m_ReflectLayers = 0xFFFFFFFFu;
  std::string m_SharedWith;
  // Rendering camera -> its reflection camera.
  std::map<eng::Camera*, eng::Camera*> m_ReflectionCameras;
  eng::RenderTargetId m_ReflectionTexture = 0;
  int m_OldReflectionTextureSize = 0;
  static inline bool s_InsideRendering = false;

  void configure(const nlohmann::json& j) override;
  void OnWillRenderObject(eng::Camera& current) override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

  int instanceId() const { return instanceId_; }
  // The shared reflection image as the lane's material samples it (0 before the first render).
  eng::TextureId reflectionTextureId() const { return reflection_ ? reflection_->texture() : 0; }

  // Copies the rendering camera's clear, sky and lens settings to a reflection camera.
  static void UpdateCameraModes(const eng::Camera& src, eng::Camera& dest);

 private:
  // Makes or fetches the texture and the reflection camera for `currentCamera`; null when
  // no texture can be made.
  eng::Camera* CreateMirrorObjects(eng::Camera& currentCamera);
  // A reflection camera's object reports here when it is destroyed by anyone else.
  friend class MirrorCameraLink;
  void forgetCamera(eng::Camera* reflectionCamera);

  int instanceId_;
  std::unique_ptr<eng::PlanarReflection> reflection_;
};
