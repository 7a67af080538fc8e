// UiComponents: the UI's entries in the component registry.
#include "engine/ui/UiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace eng {

// Each line ties a component class to the text name that stands for it in the registry. The two
// are independent: the class UIImage goes by "Image", while the others use their own class name.
// The string is therefore the part that data depends on, so a C++ class can be renamed freely, but
// changing its string cuts off scenes that use the old one. Call this before loading a scene that
// names these components.
void registerUiComponents() {
  ComponentRegistry::add<Canvas>("Canvas");
  ComponentRegistry::add<GraphicRaycaster>("GraphicRaycaster");
  ComponentRegistry::add<CanvasGroup>("CanvasGroup");
  ComponentRegistry::add<RectMask2D>("RectMask2D");
  ComponentRegistry::add<UIImage>("Image");
  ComponentRegistry::add<RawImage>("RawImage");
  ComponentRegistry::add<Text>("Text");
  ComponentRegistry::add<Button>("Button");
  ComponentRegistry::add<Toggle>("Toggle");
  ComponentRegistry::add<ToggleGroup>("ToggleGroup");
  ComponentRegistry::add<Slider>("Slider");
  ComponentRegistry::add<InputField>("InputField");
  ComponentRegistry::add<ScrollRect>("ScrollRect");
  ComponentRegistry::add<EventTrigger>("EventTrigger");
  ComponentRegistry::add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
}

}  // namespace eng
