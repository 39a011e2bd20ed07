/*
 * Ties the names used in content to the members of the UI components, so that a component can be
 * filled from data. RegisterUiComponents calls RegisterAll, which adds one definition per
 * component to the shared ComponentRegistry and chains its fields onto it. Fields that several
 * widgets inherit come from the helpers SelectableFields, GraphicFields and LayoutGroupFields,
 * which return the definition so that the widget's own fields can follow. Private members are
 * bound directly, past the setters, so none of the setters' clamping or change events apply to
 * those writes.
 */
#include "engine/ui/UiComponents.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// The one place that may write the widgets' private fields: content sets
// them before Awake, later code goes through the widgets' setters.
struct UiComponentFields {
    // Pairs each name with its enumerator explicitly, so this table does not depend on the enum's
    // order, though AnchorFactors does. Text alignment and the layout groups' childAlignment share
    // it and so accept the same nine names.
    static std::vector<std::pair<std::string, TextAnchor>> Anchors() {
        return {{"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
                {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
                {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
                {"LowerRight", TextAnchor::LowerRight}};
    }

    // Shared by Slider and Scrollbar; a new SlideDirection needs an entry here before content can
    // name it.
    static std::vector<std::pair<std::string, SlideDirection>> Directions() {
        return {{"LeftToRight", SlideDirection::LeftToRight},
                {"RightToLeft", SlideDirection::RightToLeft},
                {"BottomToTop", SlideDirection::BottomToTop},
                {"TopToBottom", SlideDirection::TopToBottom}};
    }

    template <class T>
    static ComponentDef<T>& SelectableFields(ComponentDef<T>& def) {
        // The field types are spelled out because these are members of the base Selectable while
        // `def` is for T: with the type given, the member pointer converts to one of T, which
        // deduction alone would not do. The `template` keyword is needed because `def` depends on
        // T. "targetGraphic" fills the raw m_TargetGraphic, whereas TargetGraphic() reads
        // m_TargetRef.
        return def.template Field<bool>("interactable", &engine::Selectable::m_Interactable)
            .template Field<engine::Graphic*>("targetGraphic", &engine::Selectable::m_TargetGraphic)
            .template Field<Color>("normalColor", &engine::Selectable::NormalColor)
            .template Field<Color>("pressedColor", &engine::Selectable::PressedColor)
            .template Field<Color>("disabledColor", &engine::Selectable::DisabledColor);
    }

    template <class T>
    static ComponentDef<T>& GraphicFields(ComponentDef<T>& def) {
        // m_Color is bound directly, while RaycastTarget is a plain public member; both belong to
        // the base Graphic, hence the explicit types.
        return def.template Field<Color>("color", &engine::Graphic::m_Color)
            .template Field<bool>("raycastTarget", &engine::Graphic::RaycastTarget);
    }

    template <class T>
    static ComponentDef<T>& LayoutGroupFields(ComponentDef<T>& def) {
        // One array fills four members, which a plain Field cannot do. The order is left, right,
        // top, bottom: [10, 20, 5, 0] sets left 10, right 20, top 5 and bottom 0.
        def.Custom("padding", [](T& group, const nlohmann::json& v, const std::string& where) {
            // The reads below index v[0] to v[3], so they rely on FieldTypeError not returning.
            // Shape and element types are checked before the first assignment, so a bad element
            // does not leave the padding half written.
            if (!v.is_array() || v.size() != 4) detail::FieldTypeError(where, "[left, right, top, bottom]", v);
            for (const auto& n : v)
                if (!n.is_number()) detail::FieldTypeError(where, "[left, right, top, bottom]", v);
            group.PaddingLeft = v[0].get<float>();
            group.PaddingRight = v[1].get<float>();
            group.PaddingTop = v[2].get<float>();
            group.PaddingBottom = v[3].get<float>();
        });
        return def.template Enum<TextAnchor>("childAlignment", &engine::LayoutGroup::ChildAlignment, Anchors());
    }

    // The strings are the content format and the members are not: renaming a member needs a change
    // only here, but renaming a string breaks content that uses it. Several pairs differ, such as
    // "movementType" for Movement and "constraint" for Limit.
    static void RegisterAll() {
        auto& registry = ComponentRegistry::Instance();

        registry.Register<Canvas>("Canvas")
            .Enum("renderMode", &Canvas::Mode, {{"Screen", RenderMode::Screen}, {"World", RenderMode::World}})
            .Field("sortingOrder", &Canvas::SortingOrder)
            .Field("sortingLayer", &Canvas::SortingLayer)
            .Field("referenceResolution", &Canvas::ReferenceResolution)
            .Field("matchWidthOrHeight", &Canvas::MatchWidthOrHeight);

        registry.Register<RectTransform>("RectTransform")
            .Field("anchorMin", &RectTransform::AnchorMin)
            .Field("anchorMax", &RectTransform::AnchorMax)
            .Field("pivot", &RectTransform::Pivot)
            .Field("anchoredPosition", &RectTransform::AnchoredPosition)
            .Field("sizeDelta", &RectTransform::SizeDelta);

        // Held in a named variable because GraphicFields takes the definition by non-const
        // reference. The other widgets that use a helper follow the same pattern.
        auto image = registry.Register<Image>("Image");
        // "sprite" is bound as a picture asset on SpritePath rather than as a plain field.
        // "fillMethod" is chosen by name, but "fillOrigin" has no name table and takes its raw
        // value.
        GraphicFields(image)
            .Asset("sprite", &Image::SpritePath, AssetKind::Picture)
            .Enum("fillMethod", &Image::Fill,
                  {{"None", FillMethod::None},
                   {"Horizontal", FillMethod::Horizontal},
                   {"Vertical", FillMethod::Vertical},
                   {"Radial360", FillMethod::Radial360}})
            .Field("fillAmount", &Image::FillAmount)
            .Field("fillOrigin", &Image::Origin)
            .Field("fillClockwise", &Image::FillClockwise);

        auto text = registry.Register<Text>("Text");
        // "text" writes m_Text without SetText. That needs no extra step, because LayoutFor
        // compares the string with the cached one on each use. The caret flag has no name here, as
        // it is switched by code through SetCaretShown.
        GraphicFields(text)
            .Field("text", &Text::m_Text)
            .Field("fontSize", &Text::FontSize)
            .Enum("alignment", &Text::Alignment, Anchors())
            .Enum("horizontalOverflow", &Text::Horizontal,
                  {{"Wrap", HorizontalOverflow::Wrap}, {"Overflow", HorizontalOverflow::Overflow}})
            .Enum("verticalOverflow", &Text::Vertical,
                  {{"Truncate", VerticalOverflow::Truncate}, {"Overflow", VerticalOverflow::Overflow}})
            .Field("lineSpacing", &Text::LineSpacing)
            .Field("richText", &Text::RichText)
            .Field("shadowColor", &Text::ShadowColor)
            .Field("shadowOffset", &Text::ShadowOffset);

        auto button = registry.Register<Button>("Button");
        SelectableFields(button);

        auto toggle = registry.Register<Toggle>("Toggle");
        // "isOn" sets m_IsOn without going through Set, so loading it neither raises
        // OnValueChanged nor switches off other toggles of the group. "graphic" is the check mark,
        // not to be confused with "targetGraphic", the graphic tinted by the pressed and disabled
        // states.
        SelectableFields(toggle)
            .Field("isOn", &Toggle::m_IsOn)
            .Field("group", &Toggle::m_Group)
            .Field("graphic", &Toggle::m_Checkmark);

        // The group does not list its members in content; each toggle names its group through
        // "group".
        registry.Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::AllowSwitchOff);

        auto slider = registry.Register<Slider>("Slider");
        // Range and value are stored as given, without the clamping and rounding of SetValue. The
        // writes do not depend on each other, so a value of 5 is not cut to the default maximum of
        // 1 when it arrives before "maxValue" 10.
        SelectableFields(slider)
            .Field("fillRect", &Slider::m_FillRect)
            .Field("handleRect", &Slider::m_HandleRect)
            .Enum("direction", &Slider::Direction, Directions())
            .Field("minValue", &Slider::m_MinValue)
            .Field("maxValue", &Slider::m_MaxValue)
            .Field("wholeNumbers", &Slider::m_WholeNumbers)
            .Field("value", &Slider::m_Value);

        auto input = registry.Register<InputField>("InputField");
        // "text" is the field's own m_Text, while "textComponent" is bound to a separate member.
        SelectableFields(input)
            .Field("textComponent", &InputField::m_TextComponent)
            .Field("placeholder", &InputField::m_Placeholder)
            .Field("text", &InputField::m_Text)
            .Field("characterLimit", &InputField::CharacterLimit)
            .Enum("contentType", &InputField::Content,
                  {{"Standard", ContentType::Standard},
                   {"IntegerNumber", ContentType::IntegerNumber},
                   {"Password", ContentType::Password}});

        // Gets no SelectableFields, so "interactable" and the tint colours are not names of this
        // component. The scrollbars are bound from this side; Scrollbar has no name pointing back.
        registry.Register<ScrollRect>("ScrollRect")
            .Field("content", &ScrollRect::m_Content)
            .Field("viewport", &ScrollRect::m_Viewport)
            .Field("horizontal", &ScrollRect::Horizontal)
            .Field("vertical", &ScrollRect::Vertical)
            .Enum("movementType", &ScrollRect::Movement,
                  {{"Unrestricted", MovementType::Unrestricted},
                   {"Elastic", MovementType::Elastic},
                   {"Clamped", MovementType::Clamped}})
            .Field("elasticity", &ScrollRect::Elasticity)
            .Field("inertia", &ScrollRect::Inertia)
            .Field("decelerationRate", &ScrollRect::DecelerationRate)
            .Field("scrollSensitivity", &ScrollRect::ScrollSensitivity)
            .Field("verticalScrollbar", &ScrollRect::m_VerticalScrollbar)
            .Field("horizontalScrollbar", &ScrollRect::m_HorizontalScrollbar);

        auto scrollbar = registry.Register<Scrollbar>("Scrollbar");
        // "value" and "size" are written without the clamping of their setters, so content should
        // keep both in [0, 1]. With the default BottomToTop, a list that starts at its top needs
        // "value" 1, as the member's default of 0 is the bottom.
        SelectableFields(scrollbar)
            .Field("handleRect", &Scrollbar::m_HandleRect)
            .Enum("direction", &Scrollbar::Direction, Directions())
            .Field("value", &Scrollbar::m_Value)
            .Field("size", &Scrollbar::m_Size);

        auto vertical = registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
        // The name says width because that is the cross axis of a vertical group. The horizontal
        // group binds "childForceExpandHeight" to the same ExpandCrossAxis member.
        LayoutGroupFields(vertical)
            .template Field<float>("spacing", &LinearLayoutGroup::Spacing)
            .template Field<bool>("childForceExpandWidth", &LinearLayoutGroup::ExpandCrossAxis);

        auto horizontal = registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
        LayoutGroupFields(horizontal)
            .template Field<float>("spacing", &LinearLayoutGroup::Spacing)
            .template Field<bool>("childForceExpandHeight", &LinearLayoutGroup::ExpandCrossAxis);

        auto grid = registry.Register<GridLayoutGroup>("GridLayoutGroup");
        // "spacing" is GridLayoutGroup's own member here, not the float of LinearLayoutGroup, so
        // its type can be deduced.
        LayoutGroupFields(grid)
            .Field("cellSize", &GridLayoutGroup::CellSize)
            .Field("spacing", &GridLayoutGroup::Spacing)
            .Enum("startAxis", &GridLayoutGroup::StartAxis,
                  {{"Horizontal", GridLayoutGroup::Axis::Horizontal}, {"Vertical", GridLayoutGroup::Axis::Vertical}})
            .Enum("constraint", &GridLayoutGroup::Limit,
                  {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                   {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                   {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}})
            .Field("constraintCount", &GridLayoutGroup::ConstraintCount);

        // One table for both axes, so width and height accept the same names.
        const std::vector<std::pair<std::string, FitMode>> fits = {{"Unconstrained", FitMode::Unconstrained},
                                                                   {"PreferredSize", FitMode::PreferredSize}};
        registry.Register<ContentSizeFitter>("ContentSizeFitter")
            .Enum("horizontalFit", &ContentSizeFitter::HorizontalFit, fits)
            .Enum("verticalFit", &ContentSizeFitter::VerticalFit, fits);

        registry.Register<Mask>("Mask").Field("showMaskGraphic", &Mask::ShowMaskGraphic);
    }
};

// The widgets befriend the struct, not this function, so the member pointers have to be formed
// inside UiComponentFields.
void RegisterUiComponents() { UiComponentFields::RegisterAll(); }

}  // namespace engine
