// What the main window must show for its inputs, worked out by the core's
// recalculation: the random-use run reads the window's inputs from outside
// and asks this, one line per question, while it runs.
//
// A question:  GRADES <TAB> DECIMALS <TAB> ROUND (0 or 1) <TAB> SEPARATOR
//              <TAB> TALLY1 .. TALLY6 (the grades typed since the last clear)
// The answer:  ok <TAB> RESULT <TAB> TALLY1 .. TALLY6 <TAB> TOTAL <TAB> REPORT
//          or  error <TAB> ERROR BOX TEXT
// UTF-8, with backslash, tab, CR and LF escaped (\\ \t \r \n) as the probe
// writes texts; REPORT is the report's lines joined by CR LF, as the hidden
// report control holds them.
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "core/details_report.h"
#include "core/messages.h"
#include "core/recalculation.h"

namespace {

std::string Escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Unescaped(const std::string& field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        switch (const char next = field[++i]) {
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: out += next;
        }
    }
    return out;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = line.find('\t', begin);
        fields.push_back(Unescaped(line.substr(begin, end == std::string::npos ? std::string::npos : end - begin)));
        if (end == std::string::npos)
            return fields;
        begin = end + 1;
    }
}

std::string Answer(const std::vector<std::string>& question)
{
    if (question.size() != 10)
        return "bad question: 10 fields expected";
    std::array<std::string, 6> tallies;
    std::copy(question.begin() + 4, question.end(), tallies.begin());
    const core::Recalculation recalculation =
        core::Recalculate(question[0], question[1], question[2] == "1", question[3], tallies);
    if (!recalculation.displays)
        return std::string("error\t").append(Escaped(core::ErrorBoxText(recalculation.error)));
    const core::DisplayTexts& displays = *recalculation.displays;
    std::string answer = "ok";
    const auto field = [&answer](const std::string& text) {
        answer += '\t';
        answer += Escaped(text);
    };
    field(displays.result);
    for (const std::string& tally : displays.tallies)
        field(tally);
    field(displays.total);
    field(core::JoinLines(displays.reportLines, "\r\n"));
    return answer;
}

}  // namespace

int main()
{
    // Bytes both ways: no CR LF translation, no code page.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::string answer = Answer(Fields(line)) + "\n";
        std::fwrite(answer.data(), 1, answer.size(), stdout);
        std::fflush(stdout);
    }
    return 0;
}
