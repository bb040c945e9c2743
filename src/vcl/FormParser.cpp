/*
 * Turns the text of a stored form into a tree of objects, each with its properties and children.
 * ParseForm runs one TParser over the text by recursive descent: ParseObject reads names and calls
 * ParseValue for each property and itself for each nested object. ParseValue picks the kind of
 * value from its first character and hands strings, numbers and hex data to their own readers. All
 * of them share one position and one line count, which must move together because errors and the
 * tree's nodes report lines. The first mistake throws EReadError, so no partial tree is returned.
 */
#include "FormParser.h"

#include "Exception.h"

#include <cctype>
#include <charconv>
#include <cstdint>

namespace vcl {

namespace {

// Being noreturn, it lets callers leave out a return or a value on the failing branch, as HexValue
// does with digit.
[[noreturn]] void SyntaxError(int line, const std::string& what) {
    throw EReadError("Stored form, line " + std::to_string(line) + ": " + what);
}

// Appends the UTF-8 form of the character with code point Code; false if the
// code names no character (a surrogate, or past U+10FFFF).
bool AppendUtf8(std::string& Out, std::uint32_t Code) {
    // The test comes before any output, so Out is unchanged when the answer is false.
    if (Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
        return false;
    // The lead byte carries the top bits and each following byte six more. Code 233 (0xE9) becomes
    // C3 A9, and 8364 (0x20AC) becomes E2 82 AC.
    if (Code < 0x80) {
        Out += char(Code);
    } else if (Code < 0x800) {
        Out += char(0xC0 | (Code >> 6));
        Out += char(0x80 | (Code & 0x3F));
    } else if (Code < 0x10000) {
        Out += char(0xE0 | (Code >> 12));
        Out += char(0x80 | ((Code >> 6) & 0x3F));
        Out += char(0x80 | (Code & 0x3F));
    } else {
        Out += char(0xF0 | (Code >> 18));
        Out += char(0x80 | ((Code >> 12) & 0x3F));
        Out += char(0x80 | ((Code >> 6) & 0x3F));
        Out += char(0x80 | (Code & 0x3F));
    }
    return true;
}

// A small hand-written scanner: the format is line-oriented but tokens may
// run across lines (sets, hex data, strings joined with '+').
class TParser {
public:
    // Only a view is kept, so the text must stay alive until ParseRoot returns.
    explicit TParser(std::string_view text) : s(text) {}

    // Exactly one root object is accepted; only blanks and comments may stand around it.
    TFormObject ParseRoot() {
        SkipSpace();
        if (AtEnd())
            SyntaxError(line, "the form is empty");
        TFormObject root = ParseObject(1);
        SkipSpace();
        if (!AtEnd())
            SyntaxError(line, "text after the last 'end'");
        return root;
    }

private:
    bool AtEnd() const { return pos >= s.size(); }
    // The '\0' given at the end matches none of the characters the callers test for, so running
    // out of text ends in their ordinary error.
    char Peek() const { return AtEnd() ? '\0' : s[pos]; }

    // Skips blanks, line ends and // comments. A comment stops before its '\n', which the next
    // round then counts; '\r' is a plain blank, so a CR LF pair counts as one line.
    void SkipSpace() {
        while (!AtEnd()) {
            const char c = s[pos];
            if (c == '\n') {
                ++line;
                ++pos;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos;
            } else if (c == '/' && pos + 1 < s.size() && s[pos + 1] == '/') {
                while (!AtEnd() && s[pos] != '\n')
                    ++pos;
            } else {
                break;
            }
        }
    }

    static bool IsIdentStart(char c) {
        // The cast is needed because the character functions are undefined for negative values,
        // which bytes above 127 can be where char is signed.
        return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
    }
    static bool IsIdentChar(char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    }

    // With dotted set, a dot belongs to the name only when a letter or underscore follows:
    // Picture.Data is read whole, while a dot before a digit or a blank ends the name and stays
    // unread.
    std::string Ident(bool dotted) {
        SkipSpace();
        if (!IsIdentStart(Peek()))
            SyntaxError(line, "a name was expected");
        const std::size_t start = pos;
        while (!AtEnd() && (IsIdentChar(s[pos]) || (dotted && s[pos] == '.' && pos + 1 < s.size() &&
                                                    IsIdentStart(s[pos + 1]))))
            ++pos;
        return std::string(s.substr(start, pos - start));
    }

    void Expect(char c, const char* what) {
        SkipSpace();
        if (Peek() != c)
            SyntaxError(line, std::string(what) + " expected");
        ++pos;
    }

    // Depth counts the objects from the root down to this one, both included.
    TFormObject ParseObject(int Depth) {
        // Each level of nesting is a level of recursion, so this bound keeps deeply nested input
        // from exhausting the call stack.
        if (Depth > MaxFormDepth)
            SyntaxError(line, "objects nested more than " + std::to_string(MaxFormDepth) + " deep");
        TFormObject obj;
        // The callers have already skipped blanks, so this is the line of the word 'object'
        // itself.
        obj.Line = line;
        if (Ident(false) != "object")
            SyntaxError(line, "'object' expected");
        obj.Name = Ident(false);
        Expect(':', "':'");
        obj.ClassName = Ident(false);
        // Properties and nested objects may come in any mix, and each list keeps its order in the
        // text. The words 'end' and 'object' are matched exactly and so cannot be property names.
        for (;;) {
            SkipSpace();
            if (AtEnd())
                SyntaxError(line, "object " + obj.Name + " begun on line " +
                                      std::to_string(obj.Line) + " has no 'end'");
            // Both are taken after the blanks are skipped, so they mark the start of the word.
            const int at = line;
            const std::size_t mark = pos;
            const std::string word = Ident(true);
            if (word == "end")
                return obj;
            if (word == "object") {
                // Steps back so that the nested call reads 'object' itself. The line needs no
                // restoring, since a name never spans a line end.
                pos = mark;
                obj.Children.push_back(ParseObject(Depth + 1));
                continue;
            }
            TFormProperty prop;
            prop.Name = word;
            prop.Line = at;
            Expect('=', "'='");
            prop.Value = ParseValue();
            obj.Properties.push_back(std::move(prop));
        }
    }

    TFormValue ParseValue() {
        SkipSpace();
        TFormValue v;
        // The line where the value begins, even if it sits below the '=' or runs on over further
        // lines.
        v.Line = line;
        const char c = Peek();
        if (c == '\'' || c == '#') {
            v.Type = TFormValue::String;
            v.Text = StringValue();
        } else if (c == '-' || c == '$' || std::isdigit(static_cast<unsigned char>(c))) {
            v.Type = TFormValue::Integer;
            v.Int = IntegerValue();
        } else if (c == '[') {
            v.Type = TFormValue::Set;
            ++pos;
            SkipSpace();
            // The empty set needs its own test, because the loop below demands a name first. For
            // the same reason a comma right before ']' is an error.
            if (Peek() == ']') {
                ++pos;
                return v;
            }
            for (;;) {
                v.Items.push_back(Ident(false));
                SkipSpace();
                if (Peek() == ',') {
                    ++pos;
                    continue;
                }
                Expect(']', "']'");
                break;
            }
        } else if (c == '{') {
            v.Type = TFormValue::Binary;
            ++pos;
            v.Bytes = HexValue();
        } else if (c == '@') {
            v.Type = TFormValue::Resource;
            ++pos;
            SkipSpace();
            v.Text = StringValue();
        } else if (IsIdentStart(c)) {
            v.Type = TFormValue::Ident;
            v.Text = Ident(true);
        } else {
            SyntaxError(line, "a value was expected");
        }
        return v;
    }

    // Reads an optional minus, an optional '$' for hexadecimal, then the digits, in that order:
    // -$10 gives -16.
    std::int64_t IntegerValue() {
        bool negative = false;
        if (Peek() == '-') {
            negative = true;
            ++pos;
        }
        int base = 10;
        if (Peek() == '$') {
            base = 16;
            ++pos;
        }
        const std::size_t start = pos;
        // Hex digits are collected even for a decimal number, so that 12AB is refused as a whole:
        // from_chars stops after 12, short of pos, and the comparison below fails. Stopping at the
        // 2 would leave AB to be taken for the next property's name.
        while (!AtEnd() && std::isxdigit(static_cast<unsigned char>(s[pos])))
            ++pos;
        std::int64_t value = 0;
        const auto [end, ec] = std::from_chars(s.data() + start, s.data() + pos, value, base);
        if (ec != std::errc() || end != s.data() + pos || pos == start)
            SyntaxError(line, "a number was expected");
        // Checked before the sign is applied, so the range is -4294967295 to 4294967295. Numbers
        // too big even for 64 bits have already failed above with the other message.
        if (value > 0xFFFFFFFFll)
            SyntaxError(line, "the number is too large");
        return negative ? -value : value;
    }

    // 'text' with '' for a quote and #nnn for the character of code point nnn,
    // parts joined by '+'; the result is UTF-8.
    std::string StringValue() {
        std::string out;
        for (;;) {
            SkipSpace();
            if (Peek() == '\'') {
                const int startLine = line;
                ++pos;
                for (;;) {
                    // A quoted part must close on its own line; longer strings are split into
                    // parts.
                    if (AtEnd() || s[pos] == '\n')
                        SyntaxError(startLine, "unterminated string");
                    if (s[pos] == '\'') {
                        // A doubled quote is tested before a closing one: 'it''s' yields it's,
                        // where the first quote alone would end the string after it.
                        if (pos + 1 < s.size() && s[pos + 1] == '\'') {
                            out += '\'';
                            pos += 2;
                            continue;
                        }
                        ++pos;
                        break;
                    }
                    out += s[pos++];
                }
            } else if (Peek() == '#') {
                ++pos;
                const std::size_t start = pos;
                while (!AtEnd() && std::isdigit(static_cast<unsigned char>(s[pos])))
                    ++pos;
                if (pos == start)
                    SyntaxError(line, "a character code was expected after '#'");
                std::uint32_t code = 0;
                const auto [end, ec] = std::from_chars(s.data() + start, s.data() + pos, code);
                // A number too big for 32 bits and a code that is no character give the same
                // error. The end pointer needs no check, as only decimal digits were collected.
                if (ec != std::errc() || !AppendUtf8(out, code))
                    SyntaxError(line, "#" + std::string(s.substr(start, pos - start)) +
                                          " names no character");
                (void)end;
            } else {
                SyntaxError(line, "a string was expected");
            }
            // Looks past blanks and line ends for another part. A '+' must be followed by one,
            // while a quote or '#' joins without it, so 'a'#66'c' yields aBc. If nothing follows,
            // position and line go back together to the end of the string.
            const std::size_t mark = pos;
            const int markLine = line;
            SkipSpace();
            if (Peek() == '+') {
                ++pos;
                continue;
            }
            if (Peek() == '\'' || Peek() == '#')
                continue;
            pos = mark;
            line = markLine;
            return out;
        }
    }

    // Reads pairs of hex digits up to '}', with the '{' already taken by the caller. Blanks and
    // line ends may fall anywhere, even inside a pair, and {} gives no bytes.
    std::vector<std::uint8_t> HexValue() {
        const int startLine = line;
        std::vector<std::uint8_t> bytes;
        // Holds the first digit of a pair, or -1 between pairs; 0 would not do, being a digit
        // itself. For 4D it holds 4, then 4 * 16 + 13 stores 77.
        int high = -1;
        for (;;) {
            SkipSpace();
            if (AtEnd())
                SyntaxError(startLine, "unterminated binary data");
            const char c = s[pos++];
            if (c == '}')
                break;
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else
                SyntaxError(line, "a hex digit was expected");
            if (high < 0) {
                high = digit;
            } else {
                bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
                high = -1;
            }
        }
        // A digit left over means the last pair is incomplete; the error names the line where the
        // data began, as the gap could be anywhere in it.
        if (high >= 0)
            SyntaxError(startLine, "binary data with an odd number of hex digits");
        return bytes;
    }

    std::string_view s;
    std::size_t pos = 0;
    int line = 1;
};

} // namespace

// A parser is spent after one run, since its position stays at the end, so each call makes a new
// one.
TFormObject ParseForm(std::string_view Text) {
    return TParser(Text).ParseRoot();
}

} // namespace vcl
