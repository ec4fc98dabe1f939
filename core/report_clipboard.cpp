#include "report_clipboard.h"

#include <cstdint>
#include <string_view>

#include "details_report.h"
#include "report_font.h"
#include "utf8.h"

namespace core {

namespace {

// The code point of one character as Utf8CharacterAt cuts it; a byte that
// starts no well-formed sequence stands for U+FFFD.
char32_t CodePoint(std::string_view character)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
    switch (character.size()) {
    case 1: return byte(0) < 0x80 ? byte(0) : U'\uFFFD';
    case 2: return (char32_t{byte(0) & 0x1Fu} << 6) | (byte(1) & 0x3Fu);
    case 3: return (char32_t{byte(0) & 0x0Fu} << 12) | (char32_t{byte(1) & 0x3Fu} << 6) | (byte(2) & 0x3Fu);
    default:
        return (char32_t{byte(0) & 0x07u} << 18) | (char32_t{byte(1) & 0x3Fu} << 12) |
               (char32_t{byte(2) & 0x3Fu} << 6) | (byte(3) & 0x3Fu);
    }
}

std::string HtmlLine(std::string_view line)
{
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        switch (line[i]) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        // Runs of blanks keep their width, since the colons of the last two
        // lines stand in one column only while they do; a single blank stays
        // a plain one so the pasted words still break and search as usual.
        case ' ':
            if (i + 1 < line.size() && line[i + 1] == ' ') {
                out += " &nbsp;";
                ++i;
            } else {
                out += ' ';
            }
            break;
        default: out += line[i];
        }
    }
    return out;
}

std::string Html(const std::vector<std::string>& lines)
{
    std::string html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><div style=\"font-family: " +
                       CssFontFamilies(kReportFont) + "; font-size: " + std::to_string(kReportFont.points) + "pt" +
                       (kReportFont.bold ? "; font-weight: bold" : "") + "; white-space: pre\">";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            html += "<br>";
        html += HtmlLine(lines[i]);
    }
    return html + "</div></body></html>";
}

// \uN takes a signed 16-bit number, followed by the one character a reader
// without Unicode shows instead.
void RtfUnicode(std::string& rtf, std::uint16_t unit)
{
    rtf += "\\u" + std::to_string(static_cast<std::int16_t>(unit)) + '?';
}

void RtfLine(std::string& rtf, std::string_view line)
{
    for (std::size_t i = 0; i < line.size();) {
        const std::string_view character = Utf8CharacterAt(line, i);
        i += character.size();
        const char32_t c = CodePoint(character);
        if (c == U'\\' || c == U'{' || c == U'}') {
            rtf += '\\';
            rtf += static_cast<char>(c);
        } else if (c == U'\t') {
            rtf += "\\tab ";
        } else if (c >= 0x20 && c < 0x80) {
            rtf += static_cast<char>(c);
        } else if (c < 0x10000) {
            RtfUnicode(rtf, static_cast<std::uint16_t>(c));
        } else {
            // Beyond the 16 bits: as its UTF-16 surrogate pair.
            RtfUnicode(rtf, static_cast<std::uint16_t>(0xD800 + ((c - 0x10000) >> 10)));
            RtfUnicode(rtf, static_cast<std::uint16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
}

std::string Rtf(const std::vector<std::string>& lines)
{
    // RTF gives sizes in half points.
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 " +
                      std::string(kReportFont.family) + ";}}\\pard\\plain\\f0\\fs" +
                      std::to_string(2 * kReportFont.points) + (kReportFont.bold ? "\\b " : " ");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line break between control words and text is not part of either,
        // so a line that starts with blanks keeps them.
        if (i > 0)
            rtf += "\\par\r\n";
        RtfLine(rtf, lines[i]);
    }
    return rtf + '}';
}

}  // namespace

ClipboardReport ReportForClipboard(const std::vector<std::string>& lines, LineEnds ends)
{
    return {JoinLines(lines, ends == LineEnds::CrLf ? "\r\n" : "\n"), Html(lines), Rtf(lines)};
}

}  // namespace core
