#include "CommandLine.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>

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

// The code point of the UTF-8 sequence of `length` bytes at `at` when it is one that changes
// how the text around it is shown without being seen itself: the bidirectional marks,
// embeddings, overrides and isolates, and the line and paragraph separators. 0 otherwise.
unsigned long unseenCharacter(const std::string& text, std::size_t at, std::size_t length) {
    if (length == 2 && static_cast<unsigned char>(text[at]) == 0xd8 &&
        static_cast<unsigned char>(text[at + 1]) == 0x9c)
        return 0x061c; // the Arabic letter mark
    if (length != 3 || static_cast<unsigned char>(text[at]) != 0xe2)
        return 0;
    const unsigned long codePoint = 0x2000 |
                                    ((static_cast<unsigned char>(text[at + 1]) & 0x3fUL) << 6) |
                                    (static_cast<unsigned char>(text[at + 2]) & 0x3fUL);
    const bool unseen = codePoint == 0x200e || codePoint == 0x200f ||
                        (codePoint >= 0x2028 && codePoint <= 0x202e) ||
                        (codePoint >= 0x2066 && codePoint <= 0x2069);
    return unseen ? codePoint : 0;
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
         {"--age", "--size", "--view", "--centre", "--place", "--track", "--from", "--to",
          "--model", "--compare", "--ghost", "--latitudes", "--legend", "--boundaries",
          "--age-on-map"}},
        {"--where", {"--age", "--model"}},
        {"--explore", {"--model"}},
        {"--list-models", {}},
    };
    return table;
}

} // namespace

std::string said(const QString& sentence) {
    return sentence.toStdString();
}

std::string said(const QString& sentence, const std::string& value) {
    return sentence.arg(QString::fromStdString(value)).toStdString();
}

std::string said(const QString& sentence, const std::string& first, const std::string& second) {
    return sentence.arg(QString::fromStdString(first), QString::fromStdString(second))
        .toStdString();
}

std::string said(const QString& sentence, const std::string& first, const std::string& second,
                 const std::string& third) {
    return sentence
        .arg(QString::fromStdString(first), QString::fromStdString(second),
             QString::fromStdString(third))
        .toStdString();
}

std::string said(const QString& sentence, const std::string& first, const std::string& second,
                 const std::string& third, const std::string& fourth) {
    return sentence
        .arg(QString::fromStdString(first), QString::fromStdString(second),
             QString::fromStdString(third), QString::fromStdString(fourth))
        .toStdString();
}

std::string quoted(const std::string& value) {
    // The first kQuotedLength characters (a byte that is not UTF-8 counting as one).
    std::size_t end = 0;
    for (std::size_t count = 0; end < value.size() && count < kQuotedLength; ++count)
        end += std::max<std::size_t>(1, utf8Length(value, end));
    // Appended rather than `"'" + ...`, which GCC 12 warns of wrongly at -O3 (-Wrestrict).
    std::string out(1, '\'');
    out += escaped(value.substr(0, end));
    if (end < value.size())
        out += "\u2026"; // an ellipsis
    out += '\'';
    return out;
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
        } else if (const unsigned long unseen = unseenCharacter(value, i, length); unseen != 0) {
            char escape[7];
            std::snprintf(escape, sizeof escape, "\\u%04lx", unseen);
            out += escape;
            i += length;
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
    auto ignore = [&](const std::string& argument, const std::string& warning,
                      const std::string& error) {
        result.ignored.push_back(argument);
        result.warnings.push_back(warning);
        result.errors.push_back(error);
    };
    auto unknown = [&](const std::string& argument) {
        const std::string warning =
            said(QCoreApplication::translate("CommandLine", "ignoring unknown argument %1"),
                 quoted(argument));
        if (argument.rfind("-", 0) != 0 || argument == "-")
            return ignore(
                argument, warning,
                said(QCoreApplication::translate(
                         "CommandLine", "unexpected argument %1: the program takes no file names"),
                     quoted(argument)));
        const std::string near = closestOption(argument, known);
        ignore(argument, warning,
               near.empty() ? said(QCoreApplication::translate("CommandLine",
                                                               "unknown option %1 (see --help)"),
                                   quoted(argument))
                            : said(QCoreApplication::translate(
                                       "CommandLine", "unknown option %1 (did you mean %2?)"),
                                   quoted(argument), quoted(near)));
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
            ignore(argument,
                   said(QCoreApplication::translate(
                            "CommandLine", "ignoring a value given to %1, which takes none: %2"),
                        quoted(name), quoted(argument)),
                   said(QCoreApplication::translate("CommandLine", "%1 takes no value, not %2"),
                        quoted(name), quoted(argument)));
        } else if (!spec->takesValue) {
            result.options[name].clear();
        } else if (equals != argument.npos || i + 1 < arguments.size()) {
            const std::string value =
                equals != argument.npos ? argument.substr(equals + 1) : arguments[++i];
            if (!spec->repeatable && result.has(name))
                result.errors.push_back(
                    said(QCoreApplication::translate("CommandLine",
                                                     "%1 is given twice (%2 and %3): give it once"),
                         quoted(name), quoted(result.options[name]), quoted(value)));
            result.options[name] = value;
            result.allValues[name].push_back(value);
        } else {
            ignore(
                argument,
                said(QCoreApplication::translate("CommandLine",
                                                 "ignoring an option without its value: %1"),
                     quoted(name)),
                said(QCoreApplication::translate("CommandLine", "%1 needs a value"), quoted(name)));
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
    // Help and the version are printed whatever else is given: what they cannot take is warned
    // of.
    if (line.has("--help") || line.has("--version"))
        return {};
    if (!line.errors.empty())
        return line.errors.front();
    const Action* action = nullptr;
    for (const Action& candidate : actions()) {
        if (!line.has(candidate.name))
            continue;
        if (action)
            return said(QCoreApplication::translate(
                            "CommandLine", "%1 and %2 are two actions: give one at a time"),
                        quoted(action->name), quoted(candidate.name));
        action = &candidate;
    }
    for (const auto& [name, value] : line.options) {
        if (action && (name == action->name ||
                       std::count(action->uses.begin(), action->uses.end(), name) != 0))
            continue;
        if (!action)
            return said(
                QCoreApplication::translate(
                    "CommandLine", "%1 does nothing alone: give --export FILE or --where NAME"),
                quoted(name));
        return said(QCoreApplication::translate("CommandLine", "%1 does nothing with %2"),
                    quoted(name), quoted(action->name));
    }
    return {};
}

const std::vector<OptionSpec>& programOptions() {
    static const std::vector<OptionSpec> options = {
        {"--help", false},   {"--version", false},    {"--explore", false},
        {"--age", true},     {"--export", true},      {"--size", true},
        {"--view", true},    {"--centre", true},      {"--place", true, true},
        {"--where", true},   {"--from", true},        {"--to", true},
        {"--model", true},   {"--compare", true},     {"--list-models", false},
        {"--track", false},  {"--ghost", false},      {"--latitudes", false},
        {"--legend", false}, {"--boundaries", false}, {"--age-on-map", false},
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

namespace {

constexpr qsizetype kHelpWidth = 79;  // the help's lines fit a terminal of 80 columns
constexpr qsizetype kHelpIndent = 25; // where the options' descriptions begin

// `text` broken between words into lines of at most kHelpWidth characters where the words
// allow, the first after `lead` (padded to `indent`, or on a line of its own when longer), the
// others after `indent` spaces.
QString wrapped(const QString& lead, const QString& text, qsizetype indent) {
    const QString margin(indent, u' ');
    QString result;
    QString line =
        lead.isEmpty() || lead.size() < indent ? lead.leftJustified(indent) : lead + u'\n' + margin;
    qsizetype used = 0; // the characters of the line's words
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (used > 0 && indent + used + 1 + word.size() > kHelpWidth) {
            result += line + u'\n';
            line = margin;
            used = 0;
        }
        if (used > 0) {
            line += u' ';
            ++used;
        }
        line += word;
        used += word.size();
    }
    return result + line + u'\n';
}

} // namespace

std::string usageText(const std::string& name, const std::vector<NamedAge>& namedAges) {
    // The options as typed, never translated; what each does in the user's language.
    const std::pair<const char*, QString> rows[] = {
        {"--explore", QCoreApplication::translate("CommandLine",
                                                  "open the explorer (any age, live) on its own")},
        {"--age AGE",
         QCoreApplication::translate("CommandLine",
                                     "the age in whole million years, 0 to the model's span (410 "
                                     "for the default model; default 0), or a named age (below)")},
        {"--export FILE",
         QCoreApplication::translate("CommandLine",
                                     "write the map at --age to FILE and exit, without a window; "
                                     "FILE ends in .png, .svg or .gif")},
        {"--size WxH",
         QCoreApplication::translate("CommandLine",
                                     "the picture's size in pixels (default 1236x1000; at most "
                                     "8000 wide and 8000 high, a GIF 2000 x 2000)")},
        {"--view map|world|globe",
         QCoreApplication::translate("CommandLine", "the pictures' map, cut off at its sides "
                                                    "(default), the whole world on one map, or "
                                                    "the globe")},
        {"--centre LON",
         QCoreApplication::translate("CommandLine",
                                     "the map's centre meridian or the longitude the globe faces, "
                                     "-180 to 180 degrees east (default 25)")},
        {"--place NAME",
         QCoreApplication::translate("CommandLine",
                                     "mark a place with a pin; may be given more than once")},
        {"--track", QCoreApplication::translate("CommandLine",
                                                "draw the track of each --place through the ages")},
        {"--ghost",
         QCoreApplication::translate(
             "CommandLine", "draw today's coastlines, where they lie now, faint over the map")},
        {"--latitudes",
         QCoreApplication::translate("CommandLine",
                                     "draw and name the tropics and the polar circles (at today's "
                                     "23.44 and 66.56 degrees) and label the parallels at the "
                                     "map's edge")},
        {"--legend",
         QCoreApplication::translate("CommandLine", "add a key of the symbols shown on the map")},
        {"--boundaries", QCoreApplication::translate(
                             "CommandLine", "draw the plate boundaries (ridges, subduction zones, "
                                            "transforms) with a legend; the default model only")},
        {"--age-on-map",
         QCoreApplication::translate("CommandLine",
                                     "letter the age and its period large in a corner of the "
                                     "map, as the explorer does while it plays")},
        {"--from AGE, --to AGE",
         QCoreApplication::translate("CommandLine",
                                     "a GIF's span, in 1 million year steps (default: from --age, "
                                     "or 225 without it, to 0)")},
        {"--where NAME",
         QCoreApplication::translate("CommandLine",
                                     "print where NAME was at --age as \"LAT LON\" in degrees "
                                     "(north and east positive) and exit")},
        {"--model ID",
         QCoreApplication::translate("CommandLine",
                                     "the plate model for --export, --where and --explore (default "
                                     "matthews2016); ages run 0 to its span")},
        {"--compare ID", QCoreApplication::translate(
                             "CommandLine", "outline a second model's land over the exported map")},
        {"--list-models", QCoreApplication::translate(
                              "CommandLine", "print each model's id, span and citation and exit")},
        {"--help", QCoreApplication::translate("CommandLine", "print this help and exit")},
        {"--version", QCoreApplication::translate("CommandLine", "print the version and exit")},
    };
    QString text = QCoreApplication::translate("CommandLine", "Usage: %1 [OPTION]...")
                       .arg(QString::fromStdString(name)) +
                   u'\n' +
                   wrapped({},
                           QCoreApplication::translate(
                               "CommandLine", "A viewer of continental drift. With no options it "
                                              "opens its window."),
                           0) +
                   u'\n';
    for (const auto& [option, what] : rows)
        text += wrapped(QStringLiteral("  ") + QLatin1String(option), what, kHelpIndent);
    if (!namedAges.empty()) {
        text += u'\n' + wrapped({},
                                QCoreApplication::translate(
                                    "CommandLine",
                                    "Named ages: --age, --from and --to also take the name of an "
                                    "event that shaped the Earth, for its age in million years "
                                    "(within the model's span):"),
                                0);
        for (const NamedAge& named : namedAges)
            text += wrapped(QStringLiteral("  ") + QString::fromStdString(named.name),
                            //: A named age in --help: its age in millions of years, then what
                            //: happened then.
                            QCoreApplication::translate("CommandLine", "%1 Ma: %2")
                                .arg(QLocale().toString(named.age), named.what),
                            kHelpIndent);
    }
    text +=
        u'\n' + wrapped({},
                        QCoreApplication::translate(
                            "CommandLine",
                            "Once any option is given the arguments are one command: an unknown "
                            "option, a missing value, two of --export, --where and --explore, or "
                            "a value that cannot be used is one line on standard error and exit "
                            "code 2, with no file and no window. Ctrl+C stops an export and "
                            "leaves no file; a GIF shows its progress on a terminal."),
                        0);
    text += u'\n' + wrapped({},
                            QCoreApplication::translate(
                                "CommandLine",
                                "The plate boundaries are uncertain where the data is weak: in "
                                "the Pacific basin before about 150 million years ago, their "
                                "ridges lay between plates that no longer exist."),
                            0);
    return text.toStdString();
}

std::string programName(const char* argv0) {
    std::string name = argv0 ? argv0 : "";
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != name.npos)
        name.erase(0, slash + 1);
    return name.empty() ? "pangeo" : name;
}
