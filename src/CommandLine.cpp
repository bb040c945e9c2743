#include "CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// The length of the UTF-8 sequence starting at `at`, or 0 when the bytes there are not one
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t utf8Length(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned long codePoint = 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        codePoint = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        codePoint = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3f);
    }
    const unsigned long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < smallest[length] || codePoint > 0x10ffff ||
        (codePoint >= 0xd800 && codePoint <= 0xdfff))
        return 0;
    return length;
}

const OptionSpec* findOption(const std::vector<OptionSpec>& known, const std::string& name) {
    const auto it = std::find_if(known.begin(), known.end(),
                                 [&](const OptionSpec& spec) { return spec.name == name; });
    return it == known.end() ? nullptr : &*it;
}

// Optimal string alignment distance: insertions, deletions, substitutions and swaps of two
// neighbours, each counting one.
std::size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// The actions a command can ask for, and the options each one uses.
struct Action {
    const char* name;
    std::vector<std::string> uses;
};

const std::vector<Action>& actions() {
    static const std::vector<Action> table = {
        {"--export",
         {"--age", "--size", "--view", "--centre", "--place", "--track", "--from", "--to"}},
        {"--where", {"--age"}},
        {"--explore", {}},
    };
    return table;
}

} // namespace

std::string quoted(const std::string& value) {
    return "'" + escaped(value) + "'";
}

std::string escaped(const std::string& value) {
    std::string out;
    for (std::size_t i = 0; i < value.size();) {
        const auto byte = static_cast<unsigned char>(value[i]);
        const std::size_t length = utf8Length(value, i);
        // C0 and C1 controls and DEL; U+0080 to U+009F are 0xc2 0x80 to 0xc2 0x9f.
        const bool control =
            byte < 0x20 || byte == 0x7f ||
            (length == 2 && byte == 0xc2 && static_cast<unsigned char>(value[i + 1]) < 0xa0);
        if (length == 0 || control) {
            const std::size_t count = length == 0 ? 1 : length;
            for (std::size_t k = 0; k < count; ++k) {
                char escape[5];
                std::snprintf(escape, sizeof escape, "\\x%02x",
                              static_cast<unsigned char>(value[i + k]));
                out += escape;
            }
            i += count;
        } else {
            out.append(value, i, length);
            i += length;
        }
    }
    return out;
}

bool isUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8Length(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string closestOption(const std::string& argument, const std::vector<OptionSpec>& known) {
    // Compared without a value given after '=', and case aside.
    std::string name = argument.substr(0, argument.find('='));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    std::string best;
    std::size_t bestDistance = 3;
    for (const OptionSpec& spec : known) {
        const std::size_t distance = editDistance(name, spec.name);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = spec.name;
        }
    }
    return best;
}

std::vector<std::string> CommandLine::values(const std::string& name) const {
    const auto it = allValues.find(name);
    return it == allValues.end() ? std::vector<std::string>() : it->second;
}

std::string CommandLine::value(const std::string& name) const {
    const auto it = options.find(name);
    return it == options.end() ? std::string() : it->second;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const std::vector<OptionSpec>& known) {
    CommandLine result;
    auto ignore = [&](const std::string& argument, const std::string& why,
                      const std::string& error) {
        result.ignored.push_back(argument);
        result.warnings.push_back("ignoring " + why + " " + quoted(argument));
        result.errors.push_back(error);
    };
    auto unknown = [&](const std::string& argument) {
        if (argument.rfind("-", 0) != 0 || argument == "-")
            return ignore(argument, "unknown argument",
                          "unexpected argument " + quoted(argument) +
                              ": the program takes no "
                              "file names");
        const std::string near = closestOption(argument, known);
        ignore(argument, "unknown argument",
               "unknown option " + quoted(argument) +
                   (near.empty() ? std::string(" (see --help)")
                                 : " (did you mean " + quoted(near) + "?)"));
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded) {
            unknown(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals =
            argument.rfind("--", 0) == 0 ? argument.find('=') : argument.npos;
        const std::string name = argument.substr(0, equals);
        const OptionSpec* spec = findOption(known, name);
        result.command = result.command || spec != nullptr;
        if (!spec) {
            unknown(argument);
        } else if (!spec->takesValue && equals != argument.npos) {
            ignore(argument, "a value given to " + quoted(name) + ", which takes none:",
                   quoted(name) + " takes no value, not " + quoted(argument));
        } else if (!spec->takesValue) {
            result.options[name].clear();
        } else if (equals != argument.npos) {
            result.options[name] = argument.substr(equals + 1);
            result.allValues[name].push_back(result.options[name]);
        } else if (i + 1 < arguments.size()) {
            result.options[name] = arguments[++i];
            result.allValues[name].push_back(result.options[name]);
        } else {
            ignore(argument, "an option without its value:", quoted(name) + " needs a value");
        }
    }
    return result;
}

CommandLine parseCommandLine(int argc, const char* const* argv,
                             const std::vector<OptionSpec>& known) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc && argv[i]; ++i)
        arguments.emplace_back(argv[i]);
    return parseCommandLine(arguments, known);
}

std::string commandError(const CommandLine& line) {
    if (!line.command)
        return {};
    if (!line.errors.empty())
        return line.errors.front();
    // Help and the version are printed whatever else is asked.
    if (line.has("--help") || line.has("--version"))
        return {};
    const Action* action = nullptr;
    for (const Action& candidate : actions()) {
        if (!line.has(candidate.name))
            continue;
        if (action)
            return quoted(action->name) + " and " + quoted(candidate.name) +
                   " are two actions: give one at a time";
        action = &candidate;
    }
    for (const auto& [name, value] : line.options) {
        if (action && (name == action->name ||
                       std::count(action->uses.begin(), action->uses.end(), name) != 0))
            continue;
        if (!action)
            return quoted(name) + " does nothing alone: give --export FILE or --where NAME";
        return quoted(name) + " does nothing with " + quoted(action->name);
    }
    return {};
}

const std::vector<OptionSpec>& programOptions() {
    static const std::vector<OptionSpec> options = {
        {"--help", false},  {"--version", false}, {"--explore", false}, {"--age", true},
        {"--export", true}, {"--size", true},     {"--view", true},     {"--centre", true},
        {"--place", true},  {"--where", true},    {"--from", true},     {"--to", true},
        {"--track", false},
    };
    return options;
}

std::optional<double> parseNumber(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::pair<int, int>> parseSize(const std::string& text) {
    const std::size_t x = text.find_first_of("xX");
    if (x == text.npos)
        return std::nullopt;
    auto whole = [](const char* first, const char* last) -> std::optional<int> {
        int value = 0;
        const auto [stop, error] = std::from_chars(first, last, value);
        if (first == last || error != std::errc() || stop != last || value < 0)
            return std::nullopt;
        return value;
    };
    const auto width = whole(text.data(), text.data() + x);
    const auto height = whole(text.data() + x + 1, text.data() + text.size());
    if (!width || !height)
        return std::nullopt;
    return std::pair(*width, *height);
}

std::string usageText(const std::string& name) {
    return "Usage: " + name +
           " [OPTION]...\n"
           "A viewer of continental drift. With no options it opens its window.\n"
           "\n"
           "  --explore              open the explorer (any age, live) on its own\n"
           "  --age AGE              the age in whole million years, 0 to 410 (default 0)\n"
           "  --export FILE          write the map at --age to FILE and exit, without a\n"
           "                         window; FILE ends in .png, .svg or .gif\n"
           "  --size WxH             the picture's size in pixels (default 1236x1000;\n"
           "                         at most 8000 wide and 8000 high, a GIF 2000 x 2000)\n"
           "  --view map|globe       the pictures' map (default) or the globe\n"
           "  --centre LON           the map's centre meridian or the longitude the globe\n"
           "                         faces, -180 to 180 degrees east (default 25)\n"
           "  --place NAME           mark a place with a pin; may be given more than once\n"
           "  --track                draw the track of each --place through the ages\n"
           "  --from AGE, --to AGE   a GIF's span, in 1 million year steps (default: from\n"
           "                         --age, or 225 without it, to 0)\n"
           "  --where NAME           print where NAME was at --age as \"LAT LON\" in degrees\n"
           "                         (north and east positive) and exit\n"
           "  --help                 print this help and exit\n"
           "  --version              print the version and exit\n"
           "\n"
           "Once any option is given the arguments are one command: an unknown option,\n"
           "a missing value, two of --export, --where and --explore, or a value that\n"
           "cannot be used is one line on standard error and exit code 2, with no file\n"
           "and no window. Ctrl+C stops an export and leaves no file; a GIF shows its\n"
           "progress on a terminal.\n";
}

std::string programName(const char* argv0) {
    std::string name = argv0 ? argv0 : "";
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != name.npos)
        name.erase(0, slash + 1);
    return name.empty() ? "pangeo" : name;
}
