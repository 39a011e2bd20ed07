#pragma once
// Registers the UI toolkit's components with the component registry, so
// content files can build windows from them: "Canvas", "RectTransform",
// "Image", "Text", "Button", "Toggle", "ToggleGroup", "Slider",
// "InputField", "ScrollRect", "Scrollbar", "VerticalLayoutGroup",
// "HorizontalLayoutGroup", "GridLayoutGroup", "ContentSizeFitter", "Mask".

namespace engine {

/// Registers every UI component under its class name with its content fields.
void RegisterUiComponents();

}  // namespace engine
