// The stored form's text read into a tree of objects and values: character
// codes, nesting and the errors that name the line.
#include "vcl/Exception.h"
#include "vcl/FormParser.h"

#include <gtest/gtest.h>

#include <string>

using namespace vcl;

namespace {

// The error the text raises, or "parsed".
std::string ParseError(const std::string& text) {
    try {
        ParseForm(text);
    } catch (const EReadError& e) {
        return e.Message;
    }
    return "parsed";
}

// Objects nested Depth deep, the root included, one line each.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "object P" + std::to_string(i) + ": TPanel\n";
    for (int i = 0; i < depth; ++i)
        text += "end\n";
    return text;
}

} // namespace

TEST(FormParser, CharacterCodesNameCodePointsWrittenAsUtf8) {
    const struct {
        const char* name;
        const char* value;
        std::string text; // UTF-8
    } rows[] = {
        {"ascii", "#65'b'#67", "AbC"},
        {"nul", "#0", std::string(1, '\0')},
        {"last_ascii", "#127", "\x7f"},
        {"first_latin1", "#128", "\xc2\x80"},
        {"e_acute", "#233", "\xc3\xa9"},
        {"y_diaeresis", "#255", "\xc3\xbf"},
        {"euro", "#8364", "\xe2\x82\xac"},
        {"before_surrogates", "#55295", "\xed\x9f\xbf"},
        {"after_surrogates", "#57344", "\xee\x80\x80"},
        {"astral", "#127757", "\xf0\x9f\x8c\x8d"},
        {"last_code_point", "#1114111", "\xf4\x8f\xbf\xbf"},
        {"leading_zeros", "#000233", "\xc3\xa9"},
        {"joined", "'caf'#233 + ' '#8364", "caf\xc3\xa9 \xe2\x82\xac"},
    };
    for (const auto& row : rows) {
        const TFormObject form =
            ParseForm(std::string("object A: TA\n  Caption = ") + row.value + "\nend\n");
        ASSERT_EQ(form.Properties.size(), 1u) << row.name;
        EXPECT_EQ(form.Properties[0].Value.Type, TFormValue::String) << row.name;
        EXPECT_EQ(form.Properties[0].Value.Text, row.text) << row.name;
    }
}

TEST(FormParser, ACodeThatNamesNoCharacterIsAnErrorNamingTheLine) {
    const struct {
        const char* name;
        const char* value;
        const char* message;
    } rows[] = {
        {"first_surrogate", "#55296", "Stored form, line 3: #55296 names no character"},
        {"last_surrogate", "'a'#57343", "Stored form, line 3: #57343 names no character"},
        {"past_last_code_point", "#1114112", "Stored form, line 3: #1114112 names no character"},
        {"past_32_bits", "#4294967297", "Stored form, line 3: #4294967297 names no character"},
        {"huge", "#99999999999999999999999999",
         "Stored form, line 3: #99999999999999999999999999 names no character"},
        {"no_digits", "#x", "Stored form, line 3: a character code was expected after '#'"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ParseError(std::string("object A: TA\n  Left = 1\n  Caption = ") + row.value +
                             "\nend\n"),
                  row.message)
            << row.name;
}

TEST(FormParser, NestingIsBoundedWithAnErrorNamingTheLine) {
    // The deepest accepted form parses whole.
    const TFormObject deepest = ParseForm(Nested(MaxFormDepth));
    const TFormObject* o = &deepest;
    int depth = 1;
    while (!o->Children.empty()) {
        ASSERT_EQ(o->Children.size(), 1u);
        o = &o->Children[0];
        ++depth;
    }
    EXPECT_EQ(depth, MaxFormDepth);
    std::string lastName = "P";
    lastName += std::to_string(MaxFormDepth - 1);
    EXPECT_EQ(o->Name, lastName);

    // One more level, or thousands, is refused at the object that goes too deep.
    const std::string tooDeep = "Stored form, line " + std::to_string(MaxFormDepth + 1) +
                                ": objects nested more than " + std::to_string(MaxFormDepth) +
                                " deep";
    EXPECT_EQ(ParseError(Nested(MaxFormDepth + 1)), tooDeep);
    EXPECT_EQ(ParseError(Nested(5000)), tooDeep);
    // Unclosed objects are refused the same way, not by running out of stack.
    std::string unclosed;
    for (int i = 0; i < 100000; ++i)
        unclosed += "object P: TPanel\n";
    EXPECT_EQ(ParseError(unclosed), tooDeep);
}
