// The command line: the options the program knows, with or without a value,
// and every other argument (Qt's own options among them) ignored by name.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using Options = std::map<std::string, std::string>;

// Options of the kinds the program will have: flags and options with a value.
const std::vector<OptionSpec> Known = {
    {"--explore", false},
    {"--help", false},
    {"--age", true},
    {"--export", true},
};

struct Case {
    const char* what;
    Strings arguments;
    Options options;
    Strings ignored;
};

} // namespace

TEST(CommandLine, SplitsKnownOptionsFromIgnoredArguments) {
    const Case cases[] = {
        {"nothing", {}, {}, {}},
        {"Qt's own options",
         {"-style", "windows", "-stylesheet", "look.qss", "-reverse", "-qwindowtitle", "T",
          "-qwindowgeometry", "10x10+0+0", "-platform", "offscreen", "-geometry", "10x10", "-title",
          "T", "-display", ":1", "--reverse", "-widgetcount"},
         {},
         {"-style", "windows", "-stylesheet", "look.qss", "-reverse", "-qwindowtitle", "T",
          "-qwindowgeometry", "10x10+0+0", "-platform", "offscreen", "-geometry", "10x10", "-title",
          "T", "-display", ":1", "--reverse", "-widgetcount"}},
        {"a flag", {"--explore"}, {{"--explore", ""}}, {}},
        {"a value after '='", {"--age=65"}, {{"--age", "65"}}, {}},
        {"a value as the next argument", {"--age", "65"}, {{"--age", "65"}}, {}},
        {"a value that looks like an option", {"--age", "--explore"}, {{"--age", "--explore"}}, {}},
        {"an empty value", {"--export="}, {{"--export", ""}}, {}},
        {"a value holding '='", {"--export=a=b.png"}, {{"--export", "a=b.png"}}, {}},
        {"a repeated option keeps its last value (and is refused as a command)",
         {"--age", "1", "--age=2", "--explore", "--explore"},
         {{"--age", "2"}, {"--explore", ""}},
         {}},
        {"an option without its value", {"--explore", "--age"}, {{"--explore", ""}}, {"--age"}},
        {"a value given to a flag",
         {"--explore=yes", "--help"},
         {{"--help", ""}},
         {"--explore=yes"}},
        {"near misses of known names",
         {"--ag", "--ages", "--AGE", "-age", "age", "--age5", "---age", "--colour=red"},
         {},
         {"--ag", "--ages", "--AGE", "-age", "age", "--age5", "---age", "--colour=red"}},
        {"'--' ends the options",
         {"--explore", "--", "--help", "x"},
         {{"--explore", ""}},
         {"--help", "x"}},
        {"a second '--' after the first is an argument", {"--", "--"}, {}, {"--"}},
        {"known and unknown mixed",
         {"-reverse", "--age", "100", "file.txt", "--export", "out.png", ""},
         {{"--age", "100"}, {"--export", "out.png"}},
         {"-reverse", "file.txt", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CommandLine line = parseCommandLine(c.arguments, Known);
        EXPECT_EQ(line.options, c.options);
        EXPECT_EQ(line.ignored, c.ignored);
        // Every ignored argument is named on a line of its own.
        ASSERT_EQ(line.warnings.size(), c.ignored.size());
        for (std::size_t i = 0; i < c.ignored.size(); ++i)
            EXPECT_NE(line.warnings[i].find("'" + c.ignored[i] + "'"), std::string::npos)
                << line.warnings[i];
    }
}

TEST(CommandLine, WarningsSayWhyAndKeepControlCharactersOffTheTerminal) {
    const CommandLine line =
        parseCommandLine({"-reverse", "--explore=1", "\x1b[2J\x7f", "--age"}, Known);
    EXPECT_EQ(line.warnings,
              (Strings{"ignoring unknown argument '-reverse'",
                       "ignoring a value given to '--explore', which takes none: '--explore=1'",
                       "ignoring unknown argument '\\x1b[2J\\x7f'",
                       "ignoring an option without its value: '--age'"}));
    // The argument itself is kept as given.
    EXPECT_EQ(line.ignored[2], "\x1b[2J\x7f");
}

TEST(CommandLine, ReadsMainsArgumentsAfterTheProgramsName) {
    const char* argv[] = {"pangeo", "--age", "5", "-reverse", nullptr};
    const CommandLine line = parseCommandLine(4, argv, Known);
    EXPECT_EQ(line.options, (Options{{"--age", "5"}}));
    EXPECT_EQ(line.ignored, Strings{"-reverse"});
    EXPECT_TRUE(line.has("--age"));
    EXPECT_EQ(line.value("--age"), "5");
    EXPECT_FALSE(line.has("--explore"));
    EXPECT_EQ(line.value("--explore"), "");

    // No arguments at all, not even the program's name.
    EXPECT_TRUE(parseCommandLine(0, argv, Known).options.empty());
    EXPECT_TRUE(parseCommandLine(1, argv, Known).ignored.empty());
    EXPECT_TRUE(parseCommandLine(0, nullptr, Known).ignored.empty());
}

TEST(CommandLine, TheProgramsNameIsTheLastPartOfItsPath) {
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/pangeo", "pangeo"},
        {"pangeo", "pangeo"},
        {"./build/src/pangeo", "pangeo"},
        {"C:\\Programs\\pangeo.exe", "pangeo.exe"},
        {"", "pangeo"},
        {nullptr, "pangeo"},
        {"odd/", "pangeo"},
    };
    for (const auto& [argv0, name] : cases)
        EXPECT_EQ(programName(argv0), name) << (argv0 ? argv0 : "(null)");
}

TEST(CommandLine, TheProgramsOwnOptionsAreLongAndDistinct) {
    std::set<std::string> names;
    for (const OptionSpec& spec : programOptions()) {
        EXPECT_EQ(spec.name.rfind("--", 0), 0u) << spec.name;
        EXPECT_GT(spec.name.size(), 2u) << spec.name;
        EXPECT_EQ(spec.name.find('='), std::string::npos) << spec.name;
        EXPECT_TRUE(names.insert(spec.name).second) << spec.name;
    }
    // Qt's options are not among them: they stay ignored.
    const CommandLine line =
        parseCommandLine({"-style", "-platform", "-reverse"}, programOptions());
    EXPECT_EQ(line.ignored.size(), 3u);
}

TEST(CommandLine, EveryValueOfARepeatedOptionIsKeptInOrder) {
    const CommandLine line = parseCommandLine(
        {"--place", "London", "--age=200", "--place=Sao Paulo", "--place", "Kingston, Jamaica"},
        programOptions());
    EXPECT_EQ(line.values("--place"), (Strings{"London", "Sao Paulo", "Kingston, Jamaica"}));
    EXPECT_EQ(line.value("--place"), "Kingston, Jamaica");
    EXPECT_EQ(line.values("--age"), Strings{"200"});
    EXPECT_EQ(line.values("--where"), Strings{});
}

TEST(CommandLine, NumbersAndSizesAreReadWholeOrNotAtAll) {
    const std::pair<const char*, std::optional<double>> numbers[] = {
        {"200", 200}, {"-30.5", -30.5}, {"1e2", 100}, {"0", 0},    {"", {}},      {"200ma", {}},
        {" 200", {}}, {"200 ", {}},     {"nan", {}},  {"inf", {}}, {"--age", {}}, {"1,5", {}},
    };
    for (const auto& [text, value] : numbers)
        EXPECT_EQ(parseNumber(text), value) << "'" << text << "'";

    using Size = std::optional<std::pair<int, int>>;
    const std::pair<const char*, Size> sizes[] = {
        {"1236x1000", std::pair(1236, 1000)},
        {"309X250", std::pair(309, 250)},
        {"0x100", std::pair(0, 100)},
        {"100", {}},
        {"x100", {}},
        {"100x", {}},
        {"-10x10", {}},
        {"10x-10", {}},
        {"10.5x10", {}},
        {"10x10x10", {}},
        {"99999999999x1", {}},
    };
    for (const auto& [text, size] : sizes)
        EXPECT_EQ(parseSize(text), size) << "'" << text << "'";
}

TEST(CommandLine, OnceAnOptionIsGivenTheArgumentsAreOneCommand) {
    const std::pair<Strings, std::string> cases[] = {
        // None of the program's options: nothing is refused, the window opens.
        {{}, ""},
        {{"-style", "windows", "file.txt", "--exprot"}, ""},
        // A command that can run.
        {{"--export", "m.png", "--age", "100", "--place", "Paris"}, ""},
        {{"--where", "London", "--age=200"}, ""},
        {{"--explore"}, ""},
        {{"--help", "--age", "5", "--where", "x", "--export", "y"}, ""},
        // Help and the version whatever else is given: a typo is warned of, not refused.
        {{"--help", "--exprot"}, ""},
        {{"--exprot", "--help"}, ""},
        {{"--version", "--export", "a.png", "--export", "b.png"}, ""},
        // Places and flags may be given again; an option of one value may not.
        {{"--place", "London", "--place", "Paris", "--export", "m.png"}, ""},
        {{"--track", "--track", "--place", "Oslo", "--export", "m.png"}, ""},
        {{"--export", "x.png", "--export", "y.png"},
         "'--export' is given twice ('x.png' and 'y.png'): give it once"},
        {{"--where", "London", "--where=Paris"},
         "'--where' is given twice ('London' and 'Paris'): give it once"},
        {{"--model", "nosuch", "--model", "paleomap", "--export", "m.png"},
         "'--model' is given twice ('nosuch' and 'paleomap'): give it once"},
        {{"--export", "m.gif", "--from", "5", "--to", "0", "--from", "4"},
         "'--from' is given twice ('5' and '4'): give it once"},
        // An argument not taken.
        {{"--exprot", "typo.png", "--age", "100"},
         "unknown option '--exprot' (did you mean '--export'?)"},
        {{"--explore", "-reverse"}, "unknown option '-reverse' (see --help)"},
        {{"--where", "London", "-age", "5"}, "unknown option '-age' (did you mean '--age'?)"},
        {{"--export"}, "'--export' needs a value"},
        {{"--export", "x.png", "--age"}, "'--age' needs a value"},
        {{"--explore=yes"}, "'--explore' takes no value, not '--explore=yes'"},
        {{"--export", "x.png", "more.png"},
         "unexpected argument 'more.png': the program takes no file names"},
        {{"--explore", "--", "x"}, "unexpected argument 'x': the program takes no file names"},
        // A value holding a place of the message's ("%1") is said as given, not filled in.
        {{"--explore", "--exp%1rt"}, "unknown option '--exp%1rt' (did you mean '--export'?)"},
        {{"--explore=%2%1"}, "'--explore' takes no value, not '--explore=%2%1'"},
        // Two actions, or an option no action uses.
        {{"--where", "London", "--export", "w.png"},
         "'--export' and '--where' are two actions: give one at a time"},
        {{"--explore", "--where", "London"},
         "'--where' and '--explore' are two actions: give one at a time"},
        {{"--age", "100"}, "'--age' does nothing alone: give --export FILE or --where NAME"},
        {{"--where", "London", "--size", "10x10"}, "'--size' does nothing with '--where'"},
        {{"--explore", "--age", "10"}, "'--age' does nothing with '--explore'"},
    };
    for (const auto& [arguments, error] : cases) {
        std::string joined;
        for (const std::string& a : arguments)
            joined += a + " ";
        EXPECT_EQ(commandError(parseCommandLine(arguments, programOptions())), error) << joined;
    }
}

TEST(CommandLine, TheClosestOptionIsSuggestedOnlyWhenItIsNear) {
    const std::pair<const char*, const char*> cases[] = {
        {"--exprot", "--export"}, {"--AGE", "--age"},       {"-age", "--age"},
        {"--centre", "--centre"}, {"--center", "--centre"}, {"--sizes=1", "--size"},
        {"--frm", "--from"},      {"--colour", ""},         {"-x", ""},
        {"--exploration", ""},
    };
    for (const auto& [argument, near] : cases)
        EXPECT_EQ(closestOption(argument, programOptions()), near) << argument;
}

TEST(CommandLine, QuotedValuesKeepUtf8AndEscapeEverythingElse) {
    struct Case {
        std::string value, said;
        bool utf8;
    };
    const Case cases[] = {
        {"S\xc3\xa3o Paulo", "'S\xc3\xa3o Paulo'", true}, // UTF-8 kept as it is
        {"1\n2", "'1\\x0a2'", true},                      // a line break
        {"\x1b[31mred", "'\\x1b[31mred'", true},          // an escape sequence
        {"\xc2\x9b"
         "2J",
         "'\\xc2\\x9b2J'", true},                         // a C1 control in UTF-8
        {"\xff\xfe.png", "'\\xff\\xfe.png'", false},      // bytes that are not UTF-8
        {"\xe2\x82", "'\\xe2\\x82'", false},              // a sequence cut short
        {"\xc0\xaf", "'\\xc0\\xaf'", false},              // an overlong '/'
        {"\xed\xa0\x80", "'\\xed\\xa0\\x80'", false},     // a surrogate
        {"\xf0\x9f\x8c\x8d", "'\xf0\x9f\x8c\x8d'", true}, // a globe, four bytes
        // Characters that turn or break the line unseen.
        {"txt.\xe2\x80\xaegnp", "'txt.\\u202egnp'", true}, // a right-to-left override
        {"a\xe2\x81\xa6"
         "b\xe2\x81\xa9",
         "'a\\u2066b\\u2069'", true}, // an isolate
        {"a\xe2\x80\x8f"
         "b",
         "'a\\u200fb'", true}, // a right-to-left mark
        {"a\xd8\x9c"
         "b",
         "'a\\u061cb'", true}, // the Arabic letter mark
        {"a\xe2\x80\xa8"
         "b",
         "'a\\u2028b'", true}, // a line separator
        {"a\xe2\x80\x90"
         "b",
         "'a\xe2\x80\x90"
         "b'",
         true}, // a hyphen is kept
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quoted(c.value), c.said) << c.said;
        EXPECT_EQ(escaped(c.value), c.said.substr(1, c.said.size() - 2)) << c.said;
        EXPECT_EQ(isUtf8(c.value), c.utf8) << c.said;
    }
}

TEST(CommandLine, ALongValueIsCutWithAnEllipsisAtACharacter) {
    const std::string ellipsis = "\xe2\x80\xa6";
    std::string accented;
    for (int i = 0; i < 201; ++i)
        accented += "\xc3\xa9"; // é
    std::string notUtf8Escaped;
    for (std::size_t i = 0; i < kQuotedLength; ++i)
        notUtf8Escaped += "\\xff";
    const std::pair<std::string, std::string> cases[] = {
        {std::string(kQuotedLength, 'x'), "'" + std::string(kQuotedLength, 'x') + "'"},
        {std::string(100000, 'x'), "'" + std::string(kQuotedLength, 'x') + ellipsis + "'"},
        {accented, "'" + accented.substr(0, 2 * kQuotedLength) + ellipsis + "'"},
        {std::string(300, '\xff'), "'" + notUtf8Escaped + ellipsis + "'"},
    };
    for (const auto& [value, said] : cases)
        EXPECT_EQ(quoted(value), said) << value.size() << " bytes";
}
