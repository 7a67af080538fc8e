// The draw list: order, pixel placement, fade-group alpha, 9-slice and filled meshes, glyph
// quads of labels, and the mesh-modifier hook.
#include <gmock/gmock.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"

using namespace eng;

namespace {

UIDrawList build() {
  UIDrawList list;
  UIDrawListBuilder().build(list);
  return list;
}

// Area covered by the quads (each split into its two triangles).
float area(const std::vector<UIMeshVertex>& v) {
  float a = 0.0f;
  const auto tri = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) {
    return std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  };
  for (size_t i = 0; i + 3 < v.size(); i += 4)
    a += tri(v[i].position, v[i + 1].position, v[i + 2].position) +
         tri(v[i].position, v[i + 2].position, v[i + 3].position);
  return a;
}

TEST_F(UiTest, DrawOrderIsCanvasesThenParentsThenSiblings) {
  GameObject* front = canvas("Overlay", 2);
  image("OverlayImage", front, {0, 0}, {10, 10})->sprite = "c";
  GameObject* back = canvas("Canvas", 1);
  UIImage* parent = image("Parent", back, {0, 0}, {10, 10});
  parent->sprite = "a";
  image("Child", parent->gameObject(), {0, 0}, {10, 10})->sprite = "b";
  image("Sibling", back, {0, 0}, {10, 10})->sprite = "b";  // joins the child's batch
  const UIDrawList list = build();
  ASSERT_EQ(list.batches.size(), 3u);
  EXPECT_EQ(list.batches[0].texture.name, "a");
  EXPECT_EQ(list.batches[1].texture.name, "b");
  EXPECT_EQ(list.batches[1].quadCount(), 2u);
  EXPECT_EQ(list.batches[2].texture.name, "c");
  EXPECT_EQ(list.indices.size(), 4u * 6u);
}

TEST_F(UiTest, VerticesArePixelsAfterScaleAndRotation) {
  UiScreen::set({1080, 1920}, {0, 0, 1080, 1920});
  GameObject* root = canvas("Canvas");
  UIImage* img = image("Img", root, {100, 0}, {100, 40});
  img->transform().setLocalEulerAngles({0, 0, 90});
  const UIDrawList list = build();
  ASSERT_EQ(list.quadCount(), 1u);
  // Canvas centre (270, 480) + 100 right, turned upright, all at twice the size.
  EXPECT_NEAR(list.vertices[0].position.x, (370 + 20) * 2, 1e-3f);
  EXPECT_NEAR(list.vertices[0].position.y, (480 - 50) * 2, 1e-3f);
  EXPECT_NEAR(list.vertices[2].position.x, (370 - 20) * 2, 1e-3f);
  EXPECT_NEAR(list.vertices[2].position.y, (480 + 50) * 2, 1e-3f);
  EXPECT_EQ(list.vertices[0].uv, glm::vec2(0, 1));  // image orientation: bottom row is v = 1
}

TEST_F(UiTest, FadeGroupAlphasMultiply) {
  GameObject* root = canvas("Canvas");
  GameObject* outer = rect("Outer", root, {0, 0}, {100, 100});
  outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* inner = rect("Inner", outer, {0, 0}, {100, 100});
  inner->AddComponent<CanvasGroup>()->alpha = 0.4f;
  UIImage* img = image("Img", inner, {0, 0}, {10, 10});
  img->color = {1, 0, 0, 0.5f};
  UIDrawList list = build();
  ASSERT_EQ(list.quadCount(), 1u);
  EXPECT_NEAR(list.vertices[0].color.a, 0.5f * 0.4f * 0.5f, 1e-6f);
  EXPECT_EQ(list.vertices[0].color.r, 1.0f);

  // A fully faded group draws nothing.
  outer->GetComponent<CanvasGroup>()->alpha = 0.0f;
  EXPECT_EQ(build().quadCount(), 0u);
}

TEST_F(UiTest, SlicedImageMakesNineQuadsWithFixedCorners) {
  Sprites::define("ui_panel", {{64, 64}, {16, 16, 16, 16}});
  GameObject* root = canvas("Canvas");
  UIImage* img = image("Panel", root, {0, 0}, {300, 100});
  img->sprite = "ui_panel";
  img->type = ImageType::Sliced;
  const auto& mesh = img->mesh();
  ASSERT_EQ(mesh.size(), 9u * 4u);
  EXPECT_NEAR(area(mesh), 300.0f * 100.0f, 1e-2f);
  // The lower-left corner keeps the border's size and samples the sprite's corner.
  EXPECT_EQ(mesh[2].position - mesh[0].position, glm::vec2(16, 16));
  EXPECT_EQ(mesh[2].uv, glm::vec2(0.25f, 0.75f));
  img->fillCenter = false;
  EXPECT_EQ(img->mesh().size(), 8u * 4u);
  // Smaller than its borders, the corners shrink to fit.
  img->fillCenter = true;
  img->rectTransform()->sizeDelta = {16, 100};
  EXPECT_NEAR(area(img->mesh()), 16.0f * 100.0f, 1e-2f);
}

TEST_F(UiTest, FilledImagesCoverTheirFillAmount) {
  GameObject* root = canvas("Canvas");
  UIImage* img = image("LoadingProgress", root, {0, 0}, {200, 100});
  img->type = ImageType::Filled;
  const std::tuple<FillMethod, int, float, size_t> cases[] = {
      {FillMethod::Horizontal, 0, 0.3f, 1}, {FillMethod::Horizontal, 1, 0.3f, 1},
      {FillMethod::Vertical, 0, 0.7f, 1},   {FillMethod::Radial360, 0, 0.1f, 1},
      {FillMethod::Radial360, 2, 0.6f, 3},  {FillMethod::Radial360, 3, 1.0f, 4},
      {FillMethod::Radial360, 1, 0.0f, 0},
  };
  for (auto [method, origin, amount, quads] : cases) {
    img->fillMethod = method;
    img->fillOrigin = origin;
    img->fillAmount = amount;
    const auto& mesh = img->mesh();
    SCOPED_TRACE(::testing::Message() << static_cast<int>(method) << " origin " << origin << " amount " << amount);
    EXPECT_EQ(mesh.size(), quads * 4);
    if (method != FillMethod::Radial360 || amount == 0.0f || amount == 1.0f) {
      EXPECT_NEAR(area(mesh), amount * 200.0f * 100.0f, 1e-1f);
    }
  }
  // A right-anchored bar fills from the right edge.
  img->fillMethod = FillMethod::Horizontal;
  img->fillOrigin = 1;
  img->fillAmount = 0.25f;
  EXPECT_FLOAT_EQ(img->mesh()[1].position.x, 100.0f);
  EXPECT_FLOAT_EQ(img->mesh()[0].position.x, 50.0f);
}

TEST_F(UiTest, RoundedBarsKeepRoundEndsWhenThinOrBarelyFilled) {
  // A pill 24 high with 16-texel corners: the corners shrink alike both ways (12 by 12), so
  // they stay round; filled to a tenth, the fill is the same pill, short, with both ends.
  Sprites::define("ui_pill", {{64, 64}, {16, 16, 16, 16}});
  GameObject* root = canvas("Canvas");
  UIImage* img = image("Bar", root, {0, 0}, {200, 24});
  img->sprite = "ui_pill";
  const auto lowerLeftCorner = [](const std::vector<UIMeshVertex>& mesh) { return mesh[2].position - mesh[0].position; };
  for (ImageType type : {ImageType::Sliced, ImageType::Filled}) {
    img->type = type;
    img->fillMethod = FillMethod::Horizontal;
    img->fillAmount = 0.1f;
    const auto& mesh = img->mesh();
    SCOPED_TRACE(static_cast<int>(type));
    // A pill has no middle row (and the short fill no middle column): those are left out.
    ASSERT_EQ(mesh.size(), 6u * 4u);
    EXPECT_EQ(lowerLeftCorner(mesh), type == ImageType::Sliced ? glm::vec2(12, 12) : glm::vec2(10, 10));
    float right = -1e9f;
    for (const auto& v : mesh) right = std::max(right, v.position.x);
    EXPECT_NEAR(right - mesh[0].position.x, type == ImageType::Sliced ? 200.0f : 20.0f, 1e-3f);
  }
}

TEST_F(UiTest, RadialFillSweepsClockwiseFromItsOrigin) {
  // In the unit square a sweep's area is not linear in the angle, but a quarter is always a
  // quadrant: from the bottom, clockwise, the first quarter is the lower-left one.
  GameObject* root = canvas("Canvas");
  UIImage* img = image("Timer", root, {0, 0}, {100, 100});
  img->type = ImageType::Filled;
  img->fillAmount = 0.25f;
  const auto& mesh = img->mesh();
  EXPECT_NEAR(area(mesh), 2500.0f, 1e-2f);
  for (const auto& v : mesh) EXPECT_LE(v.position.x, 1e-4f);
  img->fillClockwise = false;
  for (const auto& v : img->mesh()) EXPECT_GE(v.position.x, -1e-4f);
}

TEST_F(UiTest, LabelDrawsGlyphQuadsFromTheAtlas) {
  GameObject* root = canvas("Canvas");
  Text* label = rect("Title", root, {0, 0}, {400, 100})->AddComponent<Text>();
  label->text = "STRIKE";
  label->fontSize = 40;
  label->alignment = TextAnchor::MiddleCenter;
  const UIDrawList list = build();
  if (!label->font().hasFace()) GTEST_SKIP() << "no font file on this machine";
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].texture.kind, UiTexture::Kind::Glyphs);
  EXPECT_EQ(list.batches[0].texture.atlas, &label->font().atlas());
  EXPECT_EQ(list.quadCount(), 6u);
  // Centred on the canvas centre, within the label's rectangle.
  float lo = 1e9f, hi = -1e9f;
  for (const auto& v : list.vertices) {
    lo = std::min(lo, v.position.x);
    hi = std::max(hi, v.position.x);
  }
  EXPECT_GT(lo, 70.0f);
  EXPECT_LT(hi, 470.0f);
  EXPECT_NEAR((lo + hi) * 0.5f, 270.0f, 4.0f);
}

TEST_F(UiTest, RawImageUsesItsRuntimeTextureAndUvRect) {
  GameObject* root = canvas("Canvas");
  auto* raw = rect("Image", root, {0, 0}, {100, 100})->AddComponent<RawImage>();
  raw->textureName = "promo";
  raw->textureId = 42;
  raw->uvRect = {0.5f, 0.0f, 0.5f, 0.5f};
  const UIDrawList list = build();
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].texture.kind, UiTexture::Kind::Raw);
  EXPECT_EQ(list.batches[0].texture.rawId, 42);
  EXPECT_EQ(list.vertices[0].uv, glm::vec2(0.5f, 1.0f));
  EXPECT_EQ(list.vertices[2].uv, glm::vec2(1.0f, 0.5f));
}

TEST_F(UiTest, MaskedGraphicsCarryThePixelClipRect) {
  UiScreen::set({1080, 1920}, {0, 0, 1080, 1920});
  GameObject* root = canvas("Canvas");
  GameObject* viewport = rect("Viewport", root, {0, 0}, {200, 100});
  viewport->AddComponent<RectMask2D>();
  image("Row", viewport, {0, 0}, {300, 50});
  image("Outside", root, {0, 0}, {10, 10});
  const UIDrawList list = build();
  ASSERT_EQ(list.batches.size(), 2u);
  EXPECT_TRUE(list.batches[0].clipped);
  EXPECT_FLOAT_EQ(list.batches[0].clip.x, 170 * 2);
  EXPECT_FLOAT_EQ(list.batches[0].clip.height, 100 * 2);
  EXPECT_FALSE(list.batches[1].clipped);
}

TEST_F(UiTest, FocusedInputFieldDrawsItsCaret) {
  GameObject* root = canvas("Canvas");
  GameObject* box = rect("InputCmdField", root, {0, 0}, {300, 50});
  Text* label = rect("Text", box, {0, 0}, {280, 40})->AddComponent<Text>();
  label->alignment = TextAnchor::MiddleLeft;
  auto* field = box->AddComponent<InputField>();
  field->textComponent = label;
  EXPECT_EQ(build().quadCount(), 0u);
  field->ActivateInputField();
  ASSERT_TRUE(field->caretVisible());
  const UIDrawList list = build();
  ASSERT_EQ(list.quadCount(), 1u);
  EXPECT_EQ(list.vertices[0].color, field->caretColor);
  EXPECT_NEAR(list.vertices[0].position.x, 270 - 140, 1e-3f);  // empty text: at the left edge
  EXPECT_LT(list.vertices[0].position.y, 480);
  EXPECT_GT(list.vertices[2].position.y, 480);
}

// Shades its graphic from black at the bottom to white at the top, like a gradient would.
class TestGradient : public UIBehaviour, public IMeshModifier {
  ZK_COMPONENT(TestGradient)
 public:
  int calls = 0;
  void ModifyMesh(std::vector<UIMeshVertex>& v) override {
    ++calls;
    float lo = v[0].position.y, hi = lo;
    for (auto& x : v) lo = std::min(lo, x.position.y), hi = std::max(hi, x.position.y);
    for (auto& x : v) x.color = glm::vec4(glm::vec3((x.position.y - lo) / (hi - lo)), 1.0f);
  }
};

TEST_F(UiTest, MeshModifiersShapeTheVerticesEachRebuild) {
  GameObject* root = canvas("Canvas");
  UIImage* img = image("Banner", root, {0, 0}, {100, 100});
  auto* gradient = img->gameObject()->AddComponent<TestGradient>();
  UIDrawList list = build();
  EXPECT_EQ(gradient->calls, 1);
  EXPECT_EQ(list.vertices[0].color, glm::vec4(0, 0, 0, 1));
  EXPECT_EQ(list.vertices[2].color, glm::vec4(1, 1, 1, 1));
  gradient->setEnabled(false);
  list = build();
  EXPECT_EQ(gradient->calls, 1);
  EXPECT_EQ(list.vertices[0].color, glm::vec4(1));
}

}  // namespace
