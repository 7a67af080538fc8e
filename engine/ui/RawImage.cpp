// RawImage: one textured quad.
#include "engine/ui/RawImage.h"

#include "engine/ui/UiJson.h"

namespace eng {

// Draws one quad whose texture is chosen afresh on each texture() call, so a changed name or
// handle needs no other update here.
void RawImage::configure(const nlohmann::json& j) {
  Graphic::configure(j);
  uijson::read(j, "texture", textureName);
  glm::vec4 uv{uvRect.x, uvRect.y, uvRect.width, uvRect.height};
  uijson::read(j, "uvRect", uv);
  uvRect = {uv.x, uv.y, uv.z, uv.w};
}

UiTexture RawImage::texture() const {
  if (textureId != 0) return {UiTexture::Kind::Raw, {}, nullptr, textureId};
  if (!textureName.empty()) return {UiTexture::Kind::Raw, textureName, nullptr, 0};
  return {};
}

void RawImage::populateMesh(std::vector<UIMeshVertex>& out, float) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rect r = rt->rect();
  // v is flipped, as image rows run down: a uvRect with y 0.25 and height 0.5 gives v 0.75 at the
  // bottom edge and 0.25 at the top.
  uimesh::quad(out, {r.x, r.y}, {r.xMax(), r.yMax()}, {uvRect.x, 1.0f - uvRect.y},
               {uvRect.xMax(), 1.0f - uvRect.yMax()}, color);
}

}  // namespace eng
