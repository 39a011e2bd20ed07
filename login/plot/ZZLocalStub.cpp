/*
 * Runs the caller's action at once, without a scene.
 */
#include "login/plot/PlotSys.h"
void PlotSys::PlayPlot(int, std::function<void()> action) { if (action) action(); }
