// Writes the page's print style sheet from the core's report margins and
// font, when the site is built, so the browser prints the report as the
// desktop programs do. Run under node: print_style OUTPUT.CSS
#include <cstdio>
#include <string>

#include "core/page_layout.h"
#include "core/report_font.h"

namespace {

// A fraction of an inch in CSS: 1in, 1.5in, 0.75in.
std::string Inches(core::InchFraction length)
{
    char text[32];
    std::snprintf(text, sizeof text, "%gin", static_cast<double>(length.numerator) / length.denominator);
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: print_style OUTPUT.CSS\n", stderr);
        return 2;
    }
    const core::ReportMargins& margins = core::kReportMargins;
    const core::ReportFont& font = core::kReportFont;
    const std::string css =
        "/* The printed report's margins and font, as the core gives them to every\n"
        "   front end. Written when the site is built; the page asks for no margins\n"
        "   of its own (style.css), so these count from the paper's edges. */\n"
        "body > #textRT {\n"
        "  padding: " + Inches(margins.top) + " " + Inches(margins.right) + " " + Inches(margins.bottom) + " " +
        Inches(margins.left) + ";\n"
        "  font-family: " + core::CssFontFamilies(font) + ";\n"
        "  font-size: " + std::to_string(font.points) + "pt;\n"
        "  font-weight: " + (font.bold ? "bold" : "normal") + ";\n"
        "}\n";
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(css.data(), 1, css.size(), out) != css.size() || std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
