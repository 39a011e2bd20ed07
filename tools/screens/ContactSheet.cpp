/*
 * Builds the whole page as one string: a fixed head that leaves the body open, a heading with the
 * number of names, one linked figure per name, then the closing tags.
 */
#include "tools/screens/ContactSheet.h"

namespace {

constexpr const char* kHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>lumt screens</title>
<style>
body { margin: 24px; background: #1e2324; color: #e8e1cf; font-family: sans-serif; }
h1 { font-size: 20px; font-weight: normal; }
.sheet { display: grid; grid-template-columns: repeat(auto-fill, minmax(190px, 1fr)); gap: 20px; }
figure { margin: 0; text-align: center; }
figure img { width: 180px; height: 320px; object-fit: contain; background: #000; border: 1px solid #4a5456; }
figure a:hover img { border-color: #d8b15a; }
figcaption { margin-top: 6px; font-size: 13px; word-break: break-all; }
</style>
</head>
<body>
)";

}  // namespace

std::string ContactSheetHtml(const std::vector<std::string>& names) {
    std::string html = kHead;
    html += "<h1>" + std::to_string(names.size()) + " screens</h1>\n<div class=\"sheet\">\n";
    for (const std::string& name : names) {
        // The name enters the attributes and caption unescaped, so it must hold no quotes or angle
        // brackets.
        const std::string file = name + ".png";
        html += "<figure><a href=\"" + file + "\"><img src=\"" + file + "\" alt=\"" + name +
                "\" loading=\"lazy\"></a><figcaption>" + name + "</figcaption></figure>\n";
    }
    // Closes the sheet opened with the heading, then the body and html tags opened in kHead.
    html += "</div>\n</body>\n</html>\n";
    return html;
}
