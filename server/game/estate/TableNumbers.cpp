/*
 * Reads the leading number group of a table text and turns unusable content into one error naming
 * its source.
 */
#include "server/game/estate/TableNumbers.h"

#include <stdexcept>
#include <string>

#include "base/text/StringTools.h"

std::vector<int> FirstGroup(std::string_view text, std::string_view what) {
    std::vector<std::vector<int>> groups;
    try {
        groups = StringTools::SplitString(text);
    } catch (const std::exception&) {
        // Unsplittable text then fails the same check as empty text.
        groups.clear();
    }
    if (groups.empty() || groups.front().empty())
        throw std::runtime_error(std::string(what) + " \"" + std::string(text) + "\" is not a list of numbers");
    return groups.front();
}
