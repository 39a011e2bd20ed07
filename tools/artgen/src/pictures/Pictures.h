// The picture kinds. Each reads its parameters (see tools/artgen/README.md)
// and returns the finished pictures.
#pragma once

#include <vector>

#include "Fonts.h"
#include "Kinds.h"
#include "Params.h"

namespace artgen {

// Declares the functions that turn a set of parameters into finished pictures. They share one
// signature, so a caller can handle them alike, and a picture kind that needs no text still takes
// the font library. The result is a vector even where a function, such as makePanel or
// makePortrait, draws on a single canvas.
std::vector<Picture> makeSolid(Params& params, FontLibrary& fonts);
std::vector<Picture> makePanel(Params& params, FontLibrary& fonts);
// Unlike makePanel, makeBar and makeFrame, this one uses fonts: its label is drawn last, over the
// plate and any glyph.
std::vector<Picture> makeButton(Params& params, FontLibrary& fonts);
std::vector<Picture> makeFrame(Params& params, FontLibrary& fonts);
std::vector<Picture> makeIcon(Params& params, FontLibrary& fonts);
std::vector<Picture> makeRing(Params& params, FontLibrary& fonts);
std::vector<Picture> makeKnob(Params& params, FontLibrary& fonts);
std::vector<Picture> makeBar(Params& params, FontLibrary& fonts);
std::vector<Picture> makeMark(Params& params, FontLibrary& fonts);
std::vector<Picture> makeGlow(Params& params, FontLibrary& fonts);
std::vector<Picture> makeLandscape(Params& params, FontLibrary& fonts);
std::vector<Picture> makeFlame(Params& params, FontLibrary& fonts);
std::vector<Picture> makeSeal(Params& params, FontLibrary& fonts);
std::vector<Picture> makeRibbon(Params& params, FontLibrary& fonts);
std::vector<Picture> makeStrip(Params& params, FontLibrary& fonts);
std::vector<Picture> makeFighter(Params& params, FontLibrary& fonts);
// Leaves fonts unused and gives one picture, 512 by 720 unless the size parameter says otherwise.
std::vector<Picture> makePortrait(Params& params, FontLibrary& fonts);
std::vector<Picture> makeEffect(Params& params, FontLibrary& fonts);
std::vector<Picture> makeGround(Params& params, FontLibrary& fonts);
std::vector<Picture> makePaving(Params& params, FontLibrary& fonts);
std::vector<Picture> makeBuilding(Params& params, FontLibrary& fonts);
std::vector<Picture> makeProp(Params& params, FontLibrary& fonts);
std::vector<Picture> makeMapObject(Params& params, FontLibrary& fonts);
std::vector<Picture> makeFog(Params& params, FontLibrary& fonts);

}  // namespace artgen
