// The program's command line: the options it knows, and every other argument. Its messages are
// in the user's language once the program's translations are installed, in English before.
// With none of its own options given, the program opens its window and ignores
// every argument with a word on standard error; once one of its own options is
// given, the invocation is a command, and an argument it cannot take refuses
// the whole command. Qt never sees the arguments, so none of Qt's own options
// (-style, -platform, -reverse, ...) changes the program.
#pragma once

#include <QString>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct OptionSpec {
    std::string name; // with its dashes: "--age"
    bool takesValue = false;
    // Whether the option may be given more than once (--place); an option that takes one value
    // and is given twice is refused, since one of the two would be dropped unseen.
    bool repeatable = false;
};

struct CommandLine {
    // The known options given, by name; a flag's value is empty. Of an
    // option given more than once, the last value.
    std::map<std::string, std::string> options;
    // Every value given to each option that takes one, in the order given,
    // for the options that may be given more than once (--place).
    std::map<std::string, std::vector<std::string>> allValues;
    // Whether any of the known options was named, with a value or not: the
    // arguments are then a command.
    bool command = false;
    // The arguments not taken, in the order given.
    std::vector<std::string> ignored;
    // One line each for standard error, without the program's name.
    std::vector<std::string> warnings;
    // The same arguments as faults of a command: why each cannot be taken,
    // naming the closest known option where one is near.
    std::vector<std::string> errors;

    bool has(const std::string& name) const { return options.count(name) != 0; }
    std::string value(const std::string& name) const;
    std::vector<std::string> values(const std::string& name) const;
};

// Splits the arguments (without the program's name) into the options of
// known and the rest. An option that takes a value has it after '=' or as
// the next argument. "--" ends the options; what follows it is ignored too,
// since the program takes no file names.
CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const std::vector<OptionSpec>& known);

// The same for main's arguments, argv[0] being the program's name.
CommandLine parseCommandLine(int argc, const char* const* argv,
                             const std::vector<OptionSpec>& known);

// Empty when the arguments make one command this program can run (or none of
// its own options is given, so that it only opens its window); otherwise the
// one line that refuses them: an argument not taken, an option of one value
// given twice, two actions at once (--export, --where, --explore), or an
// option that no action given uses. --help and --version are always run: the
// arguments not taken are then warnings.
std::string commandError(const CommandLine& line);

// The known option nearest to `argument` by spelling (a letter added, left
// out, changed or two swapped, up to two of them), or empty when none is near.
std::string closestOption(const std::string& argument, const std::vector<OptionSpec>& known);

// A value as it appears in a message: in quotes, cut after kQuotedLength
// characters with an ellipsis, and escaped.
std::string quoted(const std::string& value);
inline constexpr std::size_t kQuotedLength = 200;
// Text as it reaches the terminal: control characters and bytes that are not
// UTF-8 written as \xNN, and the characters that turn or break lines unseen
// (bidirectional overrides, marks and isolates, line and paragraph
// separators) as \uNNNN, so that none takes effect.
std::string escaped(const std::string& value);

// The options this program knows.
const std::vector<OptionSpec>& programOptions();

// The program's name for its messages: the last part of argv[0].
std::string programName(const char* argv0);

// Whether `text` is well-formed UTF-8.
bool isUtf8(const std::string& text);

// A whole decimal number ("200", "-30.5", "1e2"), nothing before or after it,
// finite; none otherwise.
std::optional<double> parseNumber(const std::string& text);

// A size in pixels written "WIDTHxHEIGHT" ("1236x1000"), both whole numbers;
// none otherwise. Zero is read (and left to the caller to refuse).
std::optional<std::pair<int, int>> parseSize(const std::string& text);

// A sentence of the program's (QCoreApplication::translate("CommandLine", ...)) with its %1 to
// %4 filled in at once, so that a value holding "%2" is not taken for a place of the next,
// as UTF-8.
std::string said(const QString& sentence);
std::string said(const QString& sentence, const std::string& value);
std::string said(const QString& sentence, const std::string& first, const std::string& second);
std::string said(const QString& sentence, const std::string& first, const std::string& second,
                 const std::string& third);
std::string said(const QString& sentence, const std::string& first, const std::string& second,
                 const std::string& third, const std::string& fourth);

// An age --age, --from and --to take by name: an event's key, its age and what happened then.
struct NamedAge {
    std::string name;
    double age = 0;
    QString what;
};

// What --help prints: the options by their names, what they do in the user's language, and the
// named ages, if any.
std::string usageText(const std::string& programName, const std::vector<NamedAge>& namedAges = {});
