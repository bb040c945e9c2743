#include "CommandLine.h"

#include <algorithm>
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
        } else if (i + 1 < arguments.size()) {
            result.options[name] = arguments[++i];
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
    static const std::vector<OptionSpec> options;
    return options;
}

std::string programName(const char* argv0) {
    std::string name = argv0 ? argv0 : "";
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != name.npos)
        name.erase(0, slash + 1);
    return name.empty() ? "pangeo" : name;
}
