// UiComponents: registers every UI component type by name for scene files.
#pragma once

namespace eng {

// Canvas, GraphicRaycaster, CanvasGroup, RectMask2D, Image, RawImage, Text, Button, Toggle,
// ToggleGroup, Slider, InputField, ScrollRect, EventTrigger.
void registerUiComponents();

}  // namespace eng
