// Labels headless (rich text, preferred sizes, screen-size layout) and scene-file settings of
// the UI components, including links between objects that survive copying.
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiComponents.h"

using namespace eng;

namespace {

// Most of these tests build objects with the fixture's canvas, rect and image helpers, set fields
// on a component and read the results straight back. The SettingsTest group registers the UI
// component types first, and most of its tests then feed JSON through load(), look objects up by
// path and compare fields with the text. Its last two tests also copy objects with Instantiate and
// check what the copy shares with its source. The size tag test needs no scene at all.
TEST_F(UiTest, RichTextIsParsedWithoutAnythingDrawing) {
  GameObject* root = canvas("Canvas");
  Text* t = rect("Console", root, {0, 0}, {400, 100})->AddComponent<Text>();
  t->fontSize = 20;
  t->color = {1, 1, 1, 1};
  t->text = "OK <size=18>SMALL</size> <color=#FF2D2DFF>Unknown Command!</color>";
  EXPECT_EQ(t->plainText(), "OK SMALL Unknown Command!");
  const auto runs = t->runs();
  // The runs are "OK ", "SMALL", the single space between the two tags, and "Unknown Command!".
  // That lone space is why the coloured text is at index 3. ASSERT stops the test here if the
  // count is wrong, before the indexing below.
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[1].text, "SMALL");
  EXPECT_EQ(runs[1].style.size, 18.0f);
  EXPECT_EQ(runs[3].style.color, glm::vec4(1.0f, 0x2D / 255.0f, 0x2D / 255.0f, 1.0f));
  EXPECT_EQ(runs[0].style.size, 20.0f);
  // With rich text off the tags are ordinary characters, so the whole string comes back as one
  // run.
  t->richText = false;
  EXPECT_EQ(t->plainText(), t->text);
  ASSERT_EQ(t->runs().size(), 1u);
}

TEST_F(UiTest, PreferredSizeGrowsWithTheText) {
  GameObject* root = canvas("Canvas");
  Text* t = rect("Name", root, {0, 0}, {100, 40})->AddComponent<Text>();
  t->fontSize = 30;
  t->text = "AB";
  const float two = t->preferredWidth();
  t->text = "ABAB";
  EXPECT_GT(t->preferredWidth(), two * 1.5f);
  // Wrapped to its 100 units, a long text needs several lines.
  t->text = "ARE YOU SURE YOU WANT TO CLOSE THE GAME?";
  // The bound is 75 units at font size 30, which a single line could reach only if its line height
  // were 2.5 times the font size.
  EXPECT_GT(t->preferredHeight(), 2.5f * 30.0f);
}

TEST_F(UiTest, LabelLaysOutAtItsSizeOnScreen) {
  GameObject* root = canvas("Canvas");
  Text* t = rect("Score", root, {0, 0}, {200, 60})->AddComponent<Text>();
  t->fontSize = 24;
  t->text = "120 <size=12>pins</size>";
  // The checks below measure real glyph quads, and front() and back() need at least one quad.
  if (!t->font().hasFace()) GTEST_SKIP() << "no font file on this machine";
  const TextLayoutResult small = t->layout(1.0f);
  const TextLayoutResult big = t->layout(2.0f);
  // The layout argument multiplies the font size: 24 * 2 = 48.
  EXPECT_EQ(big.fontSize, 48);
  EXPECT_EQ(big.quads.size(), small.quads.size());
  // Left edge of the first quad to right edge of the last is the text's width only while it stays
  // on one line.
  const float wSmall = small.quads.back().max.x - small.quads.front().min.x;
  const float wBig = big.quads.back().max.x - big.quads.front().min.x;
  EXPECT_NEAR(wBig / wSmall, 2.0f, 0.1f);  // the <size> run grew with the rest
}

TEST(SizeTags, ScaleOnlyValidSizeValues) {
  // Tag names match in either case and keep their spelling; only the number changes, 18 to 36 and
  // 5 to 10.
  EXPECT_EQ(scaleSizeTags("<size=18>a</size> <SIZE=5>b</SIZE>", 2.0f), "<size=36>a</size> <SIZE=10>b</SIZE>");
  // A value that is no number, an empty value, other tags and a bare "<" must all pass through
  // untouched.
  EXPECT_EQ(scaleSizeTags("<size=x>a <size=>b <b>c</b> 1 < 2", 2.0f), "<size=x>a <size=>b <b>c</b> 1 < 2");
  // 700 * 2 would be 1400, so the expected 1000 shows that scaled sizes are capped.
  EXPECT_EQ(scaleSizeTags("<size=700>big", 2.0f), "<size=1000>big");
  EXPECT_EQ(scaleSizeTags("<size=18>same", 1.0f), "<size=18>same");
}

class SettingsTest : public UiTest {
 protected:
  // Registration has to come before any load(), because the JSON names its components by type.
  void SetUp() override {
    UiTest::SetUp();
    registerUiComponents();
  }
  // Builds a scene from JSON text and adds it to the test scene.
  void load(const std::string& text) {
    SceneFileData data;
    data.name = data.path = "inline";
    // parse() throws on malformed JSON, so a typo in a test's text fails that test instead of
    // giving an empty scene.
    data.root = nlohmann::json::parse(text);
    World::adoptAll(World::activeScene(), scenefile::build(data));
  }
};

TEST_F(SettingsTest, ComponentsReadTheirSceneSettings) {
  load(R"({"objects": [{"name": "Canvas", "rect": {},
    "components": [{"type": "Canvas", "sortingOrder": 3, "match": 1}, {"type": "GraphicRaycaster"}],
    "children": [
      {"name": "Panel", "rect": {"size": [200, 100]},
       "components": [{"type": "Image", "sprite": "ui_panel", "color": "#FF000080", "imageType": "Sliced",
                       "border": [8, 8, 8, 8], "raycastTarget": false}]},
      {"name": "Fill", "rect": {}, "components": [{"type": "Image", "color": [0, 1, 0], "fillAmount": 0.5}]},
      {"name": "Title", "rect": {"size": [300, 80]},
       "components": [{"type": "Text", "text": "<size=18>SELECT BALL</size>", "fontSize": 40,
                       "weight": "Black", "align": "MiddleCenter", "bestFit": true, "maxSize": 60,
                       "horizontalOverflow": "Overflow"}]}]}]})");
  auto* cv = GameObject::Find("Canvas")->GetComponent<Canvas>();
  EXPECT_EQ(cv->sortingOrder, 3);
  EXPECT_EQ(cv->matchWidthOrHeight, 1.0f);
  auto* panel = GameObject::Find("Canvas/Panel")->GetComponent<UIImage>();
  EXPECT_EQ(panel->sprite, "ui_panel");
  // The last byte of the colour is hex 80, which is 128, so alpha is 128/255 or about 0.502.
  EXPECT_NEAR(panel->color.a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(panel->border, glm::vec4(8));
  EXPECT_EQ(panel->type, ImageType::Sliced);
  EXPECT_FALSE(panel->raycastTarget);
  // A colour given as three numbers gets alpha 1.
  EXPECT_EQ(GameObject::Find("Canvas/Fill")->GetComponent<UIImage>()->color, glm::vec4(0, 1, 0, 1));
  auto* title = GameObject::Find("Canvas/Title")->GetComponent<Text>();
  EXPECT_EQ(title->fontWeight, FontWeight::Black);
  EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
  EXPECT_TRUE(title->bestFit);
  EXPECT_EQ(title->maxSize, 60.0f);
  EXPECT_EQ(title->horizontalOverflow, HorizontalOverflow::Overflow);
}

TEST_F(SettingsTest, BadSettingsKeepDefaultsAndSaySo) {
  // The capture must exist before load(), since the messages are logged while the scene is built.
  LogCapture log;
  load(R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
    "children": [{"name": "Img", "rect": {},
      "components": [{"type": "Image", "imageType": "Tiled", "fillAmount": "half", "color": "#XYZ"}]}]}]})");
  auto* img = GameObject::Find("Canvas/Img")->GetComponent<UIImage>();
  ASSERT_NE(img, nullptr);
  // Each bad value leaves its own field at the default, and the object and its component are still
  // created.
  EXPECT_EQ(img->type, ImageType::Simple);
  EXPECT_EQ(img->fillAmount, 1.0f);
  EXPECT_EQ(img->color, glm::vec4(1));
  EXPECT_TRUE(log.contains("fillAmount"));
  EXPECT_TRUE(log.contains("Tiled"));
}

TEST_F(SettingsTest, LinksResolveByPathAndFollowCopies) {
  // Link paths start at the object that holds the component: "Background/Checkmark" goes down from
  // SoundEnabled, while "../SoundEnabled" climbs from MusicSlider to the canvas first.
  load(R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
    "children": [
      {"name": "SoundEnabled", "rect": {"size": [60, 60]},
       "components": [{"type": "Image"}, {"type": "Toggle", "isOn": true, "graphic": "Background/Checkmark"}],
       "children": [{"name": "Background", "rect": {}, "components": [{"type": "Image"}],
                     "children": [{"name": "Checkmark", "rect": {}, "components": [{"type": "Image"}]}]}]},
      {"name": "MusicSlider", "rect": {"size": [200, 20]},
       "components": [{"type": "Slider", "value": 0.75, "fillRect": "Fill Area/Fill", "targetGraphic": "../SoundEnabled"}],
       "children": [{"name": "Fill Area", "rect": {"stretch": true},
                     "children": [{"name": "Fill", "rect": {}, "components": [{"type": "Image"}]}]}]}]}]})");
  GameObject* toggleObj = GameObject::Find("Canvas/SoundEnabled");
  auto* toggle = toggleObj->GetComponent<Toggle>();
  GameObject* check = GameObject::Find("Canvas/SoundEnabled/Background/Checkmark");
  ASSERT_TRUE(toggle->graphic);
  EXPECT_EQ(toggle->graphic->gameObject(), check);
  EXPECT_TRUE(toggle->isOn());
  auto* slider = GameObject::Find("Canvas/MusicSlider")->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  EXPECT_EQ(slider->fillRect.get(), GameObject::Find("Canvas/MusicSlider/Fill Area/Fill")->rectTransform());
  // The fill's right anchor follows the value, so 0.75 here shows that the loaded value reached
  // the linked rectangle.
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.75f);
  EXPECT_EQ(slider->targetGraphic->gameObject(), toggleObj);

  // A copy's links point into the copy, not back at the original.
  GameObject* copy = GameObject::Instantiate(*toggleObj, toggleObj->transform().parent());
  auto* copied = copy->GetComponent<Toggle>();
  ASSERT_TRUE(copied->graphic);
  EXPECT_EQ(copied->graphic->gameObject(), copy->FindChild("Background/Checkmark"));
  EXPECT_EQ(copied->targetGraphic.get(), copy->GetComponent<Graphic>());
  // Switching the copy off must hide its own checkmark only. If its link still pointed at the
  // original, the first alpha below would drop to 0.
  copied->setIsOn(false);
  EXPECT_EQ(toggle->graphic->rendererAlpha, 1.0f);
  EXPECT_EQ(copied->graphic->rendererAlpha, 0.0f);
}

TEST_F(SettingsTest, CopiesStartWithoutListeners) {
  GameObject* root = canvas("Canvas");
  auto* b = image("Row0", root, {0, 0}, {100, 40})->gameObject()->AddComponent<Button>();
  b->onClick.addListener([] {});
  auto* copy = GameObject::Instantiate(*b->gameObject(), &root->transform())->GetComponent<Button>();
  EXPECT_EQ(copy->onClick.listenerCount(), 0);
  // Copying must not take the listener away from the original either.
  EXPECT_EQ(b->onClick.listenerCount(), 1);
}

}  // namespace
