#pragma once
// The contact sheet of the screens: one HTML page beside the pictures.
#include <string>
#include <vector>

/// A page of thumbnails of the pictures "<name>.png" in its own folder, in
/// the names' order, each captioned with its name and linked to the full
/// picture. Plain HTML and CSS: no scripts, nothing from outside the folder.
/// Names are screen names, used as they are in the page.
std::string ContactSheetHtml(const std::vector<std::string>& names);
