// Pointer events: trigger order, bubbling to the nearest handler, drags in a scrolling list,
// enter and exit, and objects that go away in the middle of a gesture.
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace eng;
using IS = InputScript;

namespace {

constexpr glm::vec2 kCentre{270, 480};

class EventsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    root = canvas("Canvas");
  }
  // Records the events of these kinds on `obj` as "<label> <kind>".
  void record(GameObject* obj, const std::string& label) {
    const std::pair<PointerEventType, const char*> kinds[] = {
        {PointerEventType::PointerDown, "down"}, {PointerEventType::PointerUp, "up"},
        {PointerEventType::PointerClick, "click"}, {PointerEventType::Select, "select"},
        {PointerEventType::PointerEnter, "enter"}, {PointerEventType::PointerExit, "exit"}};
    for (auto [type, name] : kinds)
      EventTrigger::attach(obj, type, [this, label, name = std::string(name)](PointerEventData&) {
        log.push_back(label + " " + name);
      });
  }
  GameObject* root = nullptr;
  std::vector<std::string> log;
};

TEST_F(EventsTest, TriggerSeesDownSelectUpClickInOrder) {
  GameObject* key = image("BtnSpace", root, {0, 0}, {100, 60})->gameObject();
  record(key, "key");
  script.tap(IS::framesLater(1), kCentre);
  script.move(IS::framesLater(1), {10, 10});
  runScript();
  EXPECT_THAT(log, ::testing::ElementsAre("key enter", "key down", "key select", "key up", "key click", "key exit"));
  EXPECT_EQ(EventSystem::instance().currentSelected(), key);

  // A press on nothing clears the selection.
  script.tap(IS::framesLater(1), {10, 10});
  runScript();
  EXPECT_EQ(EventSystem::instance().currentSelected(), nullptr);
}

TEST_F(EventsTest, EventsGoToTheNearestHandlerUpTheChain) {
  GameObject* keyObj = rect("Btn5", root, {0, 0}, {100, 60});
  image("kbtxt", keyObj, {0, 0}, {50, 30});  // the caption takes the hit
  record(keyObj, "key");
  // Several listeners on one object all hear the event.
  int extra = 0;
  EventTrigger::attach(keyObj, PointerEventType::PointerDown, [&](PointerEventData& e) {
    ++extra;
    EXPECT_EQ(e.pointerPress, nullptr);  // not yet decided while the down is delivered
    EXPECT_EQ(e.position, kCentre);
  });
  script.tap(IS::framesLater(1), kCentre);
  runScript();
  EXPECT_EQ(extra, 1);
  EXPECT_THAT(log, ::testing::Contains("key down"));
  EXPECT_THAT(log, ::testing::Contains("key click"));
}

TEST_F(EventsTest, ClickOnlyTriggerStillClicks) {
  GameObject* img = image("BallsRawImage", root, {0, 0}, {200, 200})->gameObject();
  int clicks = 0;
  EventTrigger::attach(img, PointerEventType::PointerClick, [&](PointerEventData&) { ++clicks; });
  script.tap(IS::framesLater(1), kCentre);
  runScript();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, ClickThatDestroysItsButtonIsSafe) {
  Button* b = image("Yes", root, {0, 0}, {100, 60})->gameObject()->AddComponent<Button>();
  int clicks = 0;
  b->onClick.addListener([&] {
    ++clicks;
    GameObject::Destroy(b->gameObject());
  });
  script.tap(IS::framesLater(1), kCentre);
  script.tap(IS::framesLater(2), kCentre);
  runScript();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(EventSystem::instance().currentSelected(), nullptr);
  EXPECT_EQ(EventSystem::instance().hoveredObject(), nullptr);
}

TEST_F(EventsTest, SelectTriggerOnAnInputFieldFiresWhenPressed) {
  GameObject* box = image("InputCmdField", root, {0, 0}, {300, 50})->gameObject();
  auto* field = box->AddComponent<InputField>();
  int selected = 0;
  EventTrigger::attach(box, PointerEventType::Select, [&](PointerEventData&) { ++selected; });
  script.tap(IS::framesLater(1), kCentre);
  runScript();
  EXPECT_EQ(selected, 1);
  EXPECT_TRUE(field->isFocused());
}

class ScrollTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    // A 200-high viewport at the screen centre, content 25 rows of 82 pinned to its top.
    GameObject* area = image("ScrollArea", root, {0, 0}, {300, 200})->gameObject();
    area->AddComponent<RectMask2D>();
    GameObject* content = rect("Contents", area, {0, 0}, {0, 2050});
    auto* c = content->rectTransform();
    c->anchorMin = {0, 1};
    c->anchorMax = {1, 1};
    c->pivot = {0.5f, 1};
    contents = c;
    row = image("Row0", content, {0, -41}, {300, 80})->gameObject()->AddComponent<Button>();
    row->rectTransform()->anchorMin = row->rectTransform()->anchorMax = {0.5f, 1};
    row->onClick.addListener([this] { ++rowClicks; });
    scroll = area->AddComponent<ScrollRect>();
    scroll->content = c;
  }
  glm::vec2 rowCentre() const { return {270, 580 - 41}; }
  RectTransform* contents = nullptr;
  Button* row = nullptr;
  ScrollRect* scroll = nullptr;
  int rowClicks = 0;
};

TEST_F(ScrollTest, DragScrollsTheListAndDoesNotClickTheRow) {
  script.swipe(IS::framesLater(1), rowCentre(), rowCentre() + glm::vec2(0, 120), 0.2, 10);
  runScript();
  EXPECT_EQ(rowClicks, 0);
  EXPECT_GT(contents->anchoredPosition.y, 100.0f);
  // Back at the top, a plain tap on the row clicks it and leaves the list where it is.
  frames(120);
  scroll->velocity = glm::vec2(0.0f);
  scroll->setVerticalNormalizedPosition(1.0f);
  script.tap(IS::framesLater(1), rowCentre());
  runScript();
  EXPECT_EQ(rowClicks, 1);
  EXPECT_NEAR(contents->anchoredPosition.y, 0.0f, 1e-3f);
}

TEST_F(ScrollTest, PulledPastTheTopItSpringsBack) {
  // Dragging down at the top stretches like a rubber band: less than the finger moved.
  script.press(IS::framesLater(1), rowCentre());
  script.move(IS::framesLater(1), rowCentre() + glm::vec2(0, -100));
  frames(4);
  EXPECT_LT(contents->anchoredPosition.y, 0.0f);
  EXPECT_GT(contents->anchoredPosition.y, -100.0f);
  script.release(IS::framesLater(1), rowCentre() + glm::vec2(0, -100));
  frames(120);
  EXPECT_NEAR(contents->anchoredPosition.y, 0.0f, 0.5f);
}

TEST_F(ScrollTest, FlickGlidesOnAndStopsAtTheBottom) {
  script.swipe(IS::framesLater(1), rowCentre(), rowCentre() + glm::vec2(0, 150), 0.05, 3);
  runScript();
  const float released = contents->anchoredPosition.y;
  frames(600);
  EXPECT_GT(contents->anchoredPosition.y, released);  // inertia carried it further
  EXPECT_LE(contents->anchoredPosition.y, 2050.0f - 200.0f + 0.5f);
  scroll->setVerticalNormalizedPosition(1.0f);
  EXPECT_NEAR(contents->anchoredPosition.y, 0.0f, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
}

}  // namespace
