// DiffuseReflection: the reflection pass, its mirror objects and their clean-up.
#include "Scripts/play/DiffuseReflection.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SceneRenderer.h"
#include "engine/graphics/Skybox.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiJson.h"

namespace {

// How high above the lane what it mirrors fades out, per unit of the lane's gloss: a fully
// glossy lane shows the pins standing on it whole and the masking high above them hardly at all.
constexpr float kFadeHeightPerGloss = 6.0f;

// Ids start at 1 and are never reused within a run. A copied component takes a fresh one, so the
// names built from them in CreateMirrorObjects stay distinct between components.
int nextInstanceId() {
  static int next = 0;
  return ++next;
}

}  // namespace

// Lives on a reflection camera's object, so a camera destroyed from outside (a scene unload)
// leaves the owner's table instead of dangling in it.
class MirrorCameraLink : public eng::Component {
  ZK_COMPONENT(MirrorCameraLink)
 public:
  // Null once the component has let go of this camera; OnDestroy then reports to nobody.
  DiffuseReflection* owner = nullptr;
  eng::Camera* camera = nullptr;
  void OnDestroy() override {
    if (owner) owner->forgetCamera(camera);
  }
};

DiffuseReflection::DiffuseReflection() : instanceId_(nextInstanceId()) {}

// A copy shares no texture or camera with the original.
DiffuseReflection::DiffuseReflection(const DiffuseReflection& o)
    : Component(o),
      m_DisablePixelLights(o.m_DisablePixelLights),
      m_TextureSize(o.m_TextureSize),
      m_ClipPlaneOffset(o.m_ClipPlaneOffset),
      m_ReflectLayers(o.m_ReflectLayers),
      m_SharedWith(o.m_SharedWith),
      instanceId_(nextInstanceId()) {}

// Cuts the links only, so a camera object that outlives this component does not call forgetCamera
// on freed memory. After OnDisable the table is already empty and the loop does nothing.
DiffuseReflection::~DiffuseReflection() {
  for (auto& [src, refl] : m_ReflectionCameras)
    if (auto* link = refl->gameObject()->GetComponent<MirrorCameraLink>()) link->owner = nullptr;
}

void DiffuseReflection::configure(const nlohmann::json& j) {
  eng::uijson::read(j, "m_DisablePixelLights", m_DisablePixelLights);
  eng::uijson::read(j, "m_TextureSize", m_TextureSize);
  eng::uijson::read(j, "m_ClipPlaneOffset", m_ClipPlaneOffset);
  // The mask goes through a signed int because the scene writes "every layer" as -1; the cast back
  // turns -1 into 0xFFFFFFFF.
  int layers = static_cast<int>(m_ReflectLayers);
  eng::uijson::read(j, "m_ReflectLayers", layers);
  m_ReflectLayers = static_cast<std::uint32_t>(layers);
  eng::uijson::read(j, "m_SharedWith", m_SharedWith);
}

// The table is keyed by the rendering camera, but a dying mirror object knows only its own camera,
// so the entry is searched for by value.
void DiffuseReflection::forgetCamera(eng::Camera* reflectionCamera) {
  std::erase_if(m_ReflectionCameras, [&](const auto& e) { return e.second == reflectionCamera; });
}

// Drops the texture and every reflection camera. The zeroed handle and size make the next
// CreateMirrorObjects build the target again. OnDestroy runs this too; after an earlier disable it
// finds the table empty.
void DiffuseReflection::OnDisable() {
  if (reflection_) reflection_->release();
  m_ReflectionTexture = 0;
  m_OldReflectionTextureSize = 0;
  for (auto& [src, refl] : m_ReflectionCameras) {
    eng::GameObject* obj = refl->gameObject();
    // The link is cut before Destroy: otherwise the object's OnDestroy could call forgetCamera and
    // erase from the table while this loop is walking it.
    if (auto* link = obj->GetComponent<MirrorCameraLink>()) link->owner = nullptr;
    eng::GameObject::Destroy(obj);
  }
  m_ReflectionCameras.clear();
}

// Runs before every reflection render, so a change to the source camera's lens or sky shows in the
// mirror on the next draw. The sky component is touched only when the source clears to a skybox,
// and is switched off when the source has none enabled.
void DiffuseReflection::UpdateCameraModes(const eng::Camera& src, eng::Camera& dest) {
  dest.clearFlags = src.clearFlags;
  dest.backgroundColor = src.backgroundColor;
  if (src.clearFlags == eng::ClearMode::Skybox) {
    auto* sky = src.gameObject()->GetComponent<eng::Skybox>();
    auto* mysky = dest.gameObject()->GetComponent<eng::Skybox>();
    if (mysky) {
      if (!sky || !sky->enabled()) {
        mysky->setEnabled(false);
      } else {
        mysky->setEnabled(true);
        mysky->sky = sky->sky;
      }
    }
  }
  dest.farClipPlane = src.farClipPlane;
  dest.nearClipPlane = src.nearClipPlane;
  dest.orthographic = src.orthographic;
  dest.fieldOfView = src.fieldOfView;
  // The target is square but the view is not: the lane reads the image by screen position, so the
  // mirror has to span the same aspect as the source.
  dest.setAspect(src.aspect());
  dest.orthographicSize = src.orthographicSize;
}

// One texture serves all rendering cameras, while each of them gets its own reflection camera.
// Null means there is no scene renderer or no target, and the caller must then skip the pass.
eng::Camera* DiffuseReflection::CreateMirrorObjects(eng::Camera& currentCamera) {
  auto* sr = eng::SceneRenderer::current();
  if (!sr) return nullptr;
  if (!reflection_) reflection_ = std::make_unique<eng::PlanarReflection>(sr->renderer());
  // The handle is 0 at first use, after OnDisable and after a failed attempt. A size change, say
  // 256 to 512, also lands here: the old target is released before the new size is set and built.
  if (m_ReflectionTexture == 0 || m_TextureSize != m_OldReflectionTextureSize) {
    reflection_->release();
    reflection_->settings.textureSize = m_TextureSize;
    if (!reflection_->ensureTarget()) {
      // Leaving the handle at 0 makes the next draw try again.
      m_ReflectionTexture = 0;
      return nullptr;
    }
    m_ReflectionTexture = reflection_->target();
    m_OldReflectionTextureSize = m_TextureSize;
  }

  // Looked up only after the texture check, so a camera made earlier still gets a resized target.
  if (auto it = m_ReflectionCameras.find(&currentCamera); it != m_ReflectionCameras.end()) return it->second;
  const std::string name = "Mirror Refl Camera id" + std::to_string(instanceId_) + " for " +
                           std::to_string(currentCamera.instanceId());
  eng::GameObject* go = eng::GameObject::Create(name);
  go->transform().setPosition(transform().position());
  go->transform().setRotation(transform().rotation());
  auto* cam = go->AddComponent<eng::Camera>();
  // Disabled: it draws only when this component asks it to.
  cam->setEnabled(false);
  go->AddComponent<eng::Skybox>();
  // The link must know both ends before the object can be destroyed, or the table would keep a
  // dangling camera.
  auto* link = go->AddComponent<MirrorCameraLink>();
  link->owner = this;
  link->camera = cam;
  m_ReflectionCameras[&currentCamera] = cam;
  return cam;
}

// Called for each camera about to draw the lane. The static flag is shared by all instances:
// rendering the mirror draws the scene again, and without the flag a reflective surface in it
// would start another pass inside this one.
void DiffuseReflection::OnWillRenderObject(eng::Camera& current) {
  auto* rend = gameObject()->GetComponent<eng::MeshRenderer>();
  auto* sr = eng::SceneRenderer::current();
  if (!isActiveAndEnabled() || !rend || !rend->enabled() || rend->meshName.empty() || !sr || s_InsideRendering)
    return;
  // Every way out from here has to clear the flag, or no surface would reflect again.
  s_InsideRendering = true;

  eng::Camera* reflectionCamera = CreateMirrorObjects(current);
  if (!reflectionCamera) {
    s_InsideRendering = false;
    return;
  }

  // The mirror plane is taken from this object's position and up axis, so the object must sit on
  // the surface with its up axis pointing away from it.
  const glm::vec3 pos = transform().position();
  const glm::vec3 normal = transform().up();

  // The light count belongs to the scene renderer, which goes on to draw the current camera, so it
  // is saved here and put back at the end.
  const int oldPixelLightCount = sr->pixelLightCount;
  if (m_DisablePixelLights) sr->pixelLightCount = 0;

  UpdateCameraModes(current, *reflectionCamera);

  // The mirror matrix of the plane pushed m_ClipPlaneOffset along its normal, the mirrored
  // eye, the view times the mirror, and the oblique near plane on the lane.
  reflection_->settings.clipPlaneOffset = m_ClipPlaneOffset;
  reflection_->settings.reflectLayers = m_ReflectLayers;
  // A gloss of 0.5 gives a fade height of 3 units, a gloss of 1 gives 6.
  reflection_->settings.fadeHeight = kFadeHeightPerGloss * rend->material.gloss;
  const eng::CameraView mirrored = reflection_->mirroredView(current.view(), pos, normal);
  reflectionCamera->setWorldToCameraMatrix(mirrored.view);
  reflectionCamera->setProjectionMatrix(mirrored.projection);
  reflectionCamera->cullingMask = mirrored.cullingMask;
  // Set on every pass, since the target may have been rebuilt with a new handle or size.
  reflectionCamera->setTargetTexture(m_ReflectionTexture, {m_TextureSize, m_TextureSize});

  // Mirroring reverses the winding of triangles; without inverted culling the pass would show back
  // faces instead of front ones.
  sr->invertCulling = true;
  sr->mirrorPlane = mirrored.mirrorPlane;
  sr->mirrorFadeHeight = mirrored.mirrorFadeHeight;
  eng::Transform& rt = reflectionCamera->transform();
  rt.setPosition(mirrored.position);
  const glm::vec3 euler = current.transform().eulerAngles();
  // Keeps the source's turn and roll but drops its pitch; the view itself comes from the matrix
  // set above.
  rt.setEulerAngles({0.0f, euler.y, euler.z});
  reflectionCamera->Render();
  rt.setPosition(current.transform().position());
  // Undone straight after the render, before the current camera's own drawing continues with the
  // same renderer.
  sr->invertCulling = false;
  sr->mirrorFadeHeight = 0.0f;

  // Handed out after every pass, because a rebuilt target may bring a new texture. Materials
  // without a reflection slot are left alone.
  const eng::TextureId tex = reflection_->texture();
  for (eng::Material& m : rend->sharedMaterials())
    if (m.hasReflectionTexture()) m.reflectionTexture = tex;
  // The other surface is found by path on each pass; an empty path, a missing object or one
  // without a mesh renderer simply gets no image.
  eng::GameObject* shared = m_SharedWith.empty() ? nullptr : eng::GameObject::Find(m_SharedWith);
  if (auto* other = shared ? shared->GetComponent<eng::MeshRenderer>() : nullptr)
    for (eng::Material& m : other->sharedMaterials())
      if (m.hasReflectionTexture()) m.reflectionTexture = tex;

  if (m_DisablePixelLights) sr->pixelLightCount = oldPixelLightCount;
  s_InsideRendering = false;
}
