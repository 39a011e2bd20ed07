/*
 * Looks up generators by name through one fixed table that pairs a kind name with the function
 * making its pictures or its sound. findKind hands out a pointer into that table, and kindNames
 * joins the names in table order. The table is constant and lives as long as the program, so the
 * returned pointers never need freeing.
 */
#include "Kinds.h"

#include <array>

#include "audio/Sounds.h"
#include "pictures/Pictures.h"

namespace artgen {

namespace {

// Each row fills exactly one of the two function pointers, so a caller must test which is set
// before calling.
const std::array kKinds = {
    Kind{"solid", makeSolid, nullptr},   Kind{"panel", makePanel, nullptr},
    Kind{"button", makeButton, nullptr}, Kind{"frame", makeFrame, nullptr},
    Kind{"icon", makeIcon, nullptr},     Kind{"ring", makeRing, nullptr},
    Kind{"knob", makeKnob, nullptr},     Kind{"bar", makeBar, nullptr},
    Kind{"mark", makeMark, nullptr},     Kind{"glow", makeGlow, nullptr},
    Kind{"landscape", makeLandscape, nullptr}, Kind{"flame", makeFlame, nullptr},
    Kind{"seal", makeSeal, nullptr},     Kind{"ribbon", makeRibbon, nullptr},
    Kind{"strip", makeStrip, nullptr},   Kind{"fighter", makeFighter, nullptr},
    Kind{"effect", makeEffect, nullptr}, Kind{"ground", makeGround, nullptr},
    Kind{"paving", makePaving, nullptr}, Kind{"building", makeBuilding, nullptr},
    Kind{"prop", makeProp, nullptr},     Kind{"mapObject", makeMapObject, nullptr},
    Kind{"fog", makeFog, nullptr},     Kind{"portrait", makePortrait, nullptr},
    Kind{"blip", nullptr, makeBlip},     Kind{"chime", nullptr, makeChime},
    Kind{"loop", nullptr, makeLoop},
};

}  // namespace

const Kind* findKind(std::string_view name) {
    // By reference, because the address of the element itself is returned.
    for (const auto& kind : kKinds)
        if (kind.name == name) return &kind;
    return nullptr;
}

std::string kindNames() {
    std::string names;
    for (const auto& kind : kKinds) names += (names.empty() ? "" : ", ") + std::string(kind.name);
    return names;
}

}  // namespace artgen
