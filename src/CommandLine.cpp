#include "CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// An argument as it appears in a message: in quotes, with control characters
// written as \xNN so that none reaches the terminal.
std::string quoted(const std::string& argument) {
    std::string out = "'";
    for (const char c : argument) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "'";
}

const OptionSpec* findOption(const std::vector<OptionSpec>& known, const std::string& name) {
    const auto it = std::find_if(known.begin(), known.end(),
                                 [&](const OptionSpec& spec) { return spec.name == name; });
    return it == known.end() ? nullptr : &*it;
}

} // namespace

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
    auto ignore = [&](const std::string& argument, const std::string& why) {
        result.ignored.push_back(argument);
        result.warnings.push_back("ignoring " + why + " " + quoted(argument));
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded) {
            ignore(argument, "unknown argument");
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
        if (!spec) {
            ignore(argument, "unknown argument");
        } else if (!spec->takesValue && equals != argument.npos) {
            ignore(argument, "a value given to " + quoted(name) + ", which takes none:");
        } else if (!spec->takesValue) {
            result.options[name].clear();
        } else if (equals != argument.npos) {
            result.options[name] = argument.substr(equals + 1);
            result.allValues[name].push_back(result.options[name]);
        } else if (i + 1 < arguments.size()) {
            result.options[name] = arguments[++i];
            result.allValues[name].push_back(result.options[name]);
        } else {
            ignore(argument, "an option without its value:");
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
           "  --age AGE              the age in million years, 0 to 410 (default 0)\n"
           "  --export FILE          write the map at --age to FILE and exit, without a\n"
           "                         window; FILE ends in .png, .svg or .gif\n"
           "  --size WxH             the picture's size in pixels (default 1236x1000;\n"
           "                         at most 8000 wide and 8000 high)\n"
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
           "A value that cannot be used is reported on standard error with exit code 2.\n";
}

std::string programName(const char* argv0) {
    std::string name = argv0 ? argv0 : "";
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != name.npos)
        name.erase(0, slash + 1);
    return name.empty() ? "pangeo" : name;
}
