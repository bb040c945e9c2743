#include "FormReader.h"

#include "Controls.h"
#include "Exception.h"

#include <QFile>
#include <QResource>

#include <cctype>
#include <charconv>

namespace vcl {

namespace {

std::map<std::string, TComponentFactory>& ClassRegistry() {
    static std::map<std::string, TComponentFactory> registry;
    return registry;
}

std::map<std::string, std::string>& FormOverrides() {
    static std::map<std::string, std::string> overrides;
    return overrides;
}

std::string AtLine(int line) {
    return " (line " + std::to_string(line) + ")";
}

[[noreturn]] void SyntaxError(int line, const std::string& what) {
    throw EReadError("Stored form, line " + std::to_string(line) + ": " + what);
}

// Appends the UTF-8 form of the character with code point Code; false if the
// code names no character (a surrogate, or past U+10FFFF).
bool AppendUtf8(std::string& Out, std::uint32_t Code) {
    if (Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
        return false;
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
    explicit TParser(std::string_view text) : s(text) {}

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
    char Peek() const { return AtEnd() ? '\0' : s[pos]; }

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
        return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
    }
    static bool IsIdentChar(char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    }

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
        if (Depth > MaxFormDepth)
            SyntaxError(line, "objects nested more than " + std::to_string(MaxFormDepth) + " deep");
        TFormObject obj;
        obj.Line = line;
        if (Ident(false) != "object")
            SyntaxError(line, "'object' expected");
        obj.Name = Ident(false);
        Expect(':', "':'");
        obj.ClassName = Ident(false);
        for (;;) {
            SkipSpace();
            if (AtEnd())
                SyntaxError(line, "object " + obj.Name + " begun on line " +
                                      std::to_string(obj.Line) + " has no 'end'");
            const int at = line;
            const std::size_t mark = pos;
            const std::string word = Ident(true);
            if (word == "end")
                return obj;
            if (word == "object") {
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
        while (!AtEnd() && std::isxdigit(static_cast<unsigned char>(s[pos])))
            ++pos;
        std::int64_t value = 0;
        const auto [end, ec] = std::from_chars(s.data() + start, s.data() + pos, value, base);
        if (ec != std::errc() || end != s.data() + pos || pos == start)
            SyntaxError(line, "a number was expected");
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
                    if (AtEnd() || s[pos] == '\n')
                        SyntaxError(startLine, "unterminated string");
                    if (s[pos] == '\'') {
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
                if (ec != std::errc() || !AppendUtf8(out, code))
                    SyntaxError(line, "#" + std::string(s.substr(start, pos - start)) +
                                          " names no character");
                (void)end;
            } else {
                SyntaxError(line, "a string was expected");
            }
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

    std::vector<std::uint8_t> HexValue() {
        const int startLine = line;
        std::vector<std::uint8_t> bytes;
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
        if (high >= 0)
            SyntaxError(startLine, "binary data with an odd number of hex digits");
        return bytes;
    }

    std::string_view s;
    std::size_t pos = 0;
    int line = 1;
};

// Reports a failed property in the library's own words:
// "Error reading %s%s%s: %s".
[[noreturn]] void PropertyError(const std::string& component, const std::string& property,
                                const std::string& message) {
    throw EReadError("Error reading " + component + "." + property + ": " + message);
}

class TPropertyValueError : public Exception {
public:
    using Exception::Exception;
};

struct TBuilder {
    TComponent* Root;
    std::vector<TComponent*> Read; // in reading order, Root first

    void SetProperties(TComponent* c, const TFormObject& d) {
        for (const TFormProperty& p : d.Properties) {
            TPropertyReader reader(p, Root);
            bool known = false;
            try {
                known = c->ReadProperty(reader);
            } catch (const TPropertyValueError& e) {
                PropertyError(d.Name, p.Name, e.Message + AtLine(p.Line));
            } catch (const EReadError&) {
                throw;
            } catch (const Exception& e) {
                PropertyError(d.Name, p.Name, e.Message);
            }
            if (!known)
                PropertyError(d.Name, p.Name,
                              "Property " + p.Name + " does not exist" + AtLine(p.Line));
        }
    }

    void ReadChildren(TComponent* parent, const TFormObject& d) {
        for (const TFormObject& child : d.Children) {
            auto& registry = ClassRegistry();
            auto it = registry.find(child.ClassName);
            if (it == registry.end())
                throw EReadError("Class " + child.ClassName + " not found" + AtLine(child.Line));
            if (Root->FindComponent(child.Name))
                throw EReadError("A component named " + child.Name + " already exists" +
                                 AtLine(child.Line));
            TComponent* c = it->second(Root);
            Read.push_back(c);
            c->SetName(child.Name);
            c->BeginLoading();
            if (auto* control = dynamic_cast<TControl*>(c)) {
                auto* container = dynamic_cast<TWinControl*>(parent);
                if (!container)
                    throw EReadError(child.Name + " cannot be placed on " + d.Name +
                                     AtLine(child.Line));
                control->SetParent(container);
            }
            if (!Root->BindField(child.Name, c))
                throw EReadError("Field " + child.Name + " of class " + child.ClassName +
                                 " not found" + AtLine(child.Line));
            SetProperties(c, child);
            ReadChildren(c, child);
        }
    }
};

} // namespace

void RegisterClass(const std::string& ClassName, TComponentFactory Factory) {
    ClassRegistry()[ClassName] = std::move(Factory);
}

TFormObject ParseForm(std::string_view Text) {
    return TParser(Text).ParseRoot();
}

// --- TPropertyReader --------------------------------------------------------

TPropertyReader::TPropertyReader(const TFormProperty& Property, TComponent* Root)
    : FProperty(Property), FRoot(Root) {}

void TPropertyReader::Invalid(const std::string& Why) {
    throw TPropertyValueError(Why);
}

int TPropertyReader::ReadInteger() {
    const TFormValue& v = FProperty.Value;
    if (v.Type != TFormValue::Integer || v.Int < INT32_MIN || v.Int > 0xFFFFFFFFll)
        Invalid();
    return static_cast<int>(static_cast<std::uint32_t>(v.Int));
}

bool TPropertyReader::ReadBoolean() {
    const std::string id = ReadIdent();
    if (id == "True")
        return true;
    if (id == "False")
        return false;
    Invalid();
}

std::string TPropertyReader::ReadString() {
    if (FProperty.Value.Type != TFormValue::String)
        Invalid();
    return FProperty.Value.Text;
}

std::string TPropertyReader::ReadIdent() {
    if (FProperty.Value.Type != TFormValue::Ident)
        Invalid();
    return FProperty.Value.Text;
}

TColor TPropertyReader::ReadColor() {
    static const std::map<std::string, TColor> names = {
        {"clBlack", clBlack},
        {"clMaroon", clMaroon},
        {"clGreen", clGreen},
        {"clOlive", clOlive},
        {"clNavy", clNavy},
        {"clPurple", clPurple},
        {"clTeal", clTeal},
        {"clGray", clGray},
        {"clSilver", clSilver},
        {"clRed", clRed},
        {"clLime", clLime},
        {"clYellow", clYellow},
        {"clBlue", clBlue},
        {"clFuchsia", clFuchsia},
        {"clAqua", clAqua},
        {"clWhite", clWhite},
        {"clBtnFace", clBtnFace},
        {"clBtnShadow", clBtnShadow},
        {"clBtnHighlight", clBtnHighlight},
        {"clBtnText", clBtnText},
        {"clGrayText", clGrayText},
        {"clWindow", clWindow},
        {"clWindowText", clWindowText},
        {"clHighlight", clHighlight},
        {"clHighlightText", clHighlightText},
    };
    if (FProperty.Value.Type == TFormValue::Integer)
        return ReadInteger();
    auto it = names.find(ReadIdent());
    if (it == names.end())
        Invalid();
    return it->second;
}

TCursor TPropertyReader::ReadCursor() {
    if (FProperty.Value.Type == TFormValue::Integer)
        return ReadInteger();
    return ReadEnum({{"crDefault", crDefault},
                     {"crArrow", crArrow},
                     {"crIBeam", crIBeam},
                     {"crDrag", crDrag},
                     {"crHandPoint", crHandPoint}});
}

std::vector<std::string> TPropertyReader::ReadSet() {
    if (FProperty.Value.Type != TFormValue::Set)
        Invalid();
    return FProperty.Value.Items;
}

std::span<const std::uint8_t> TPropertyReader::ReadBinary() {
    const TFormValue& v = FProperty.Value;
    if (v.Type == TFormValue::Binary)
        return v.Bytes;
    if (v.Type != TFormValue::Resource)
        Invalid();
    const auto bytes = ResourceBytes(":/" + QString::fromStdString(v.Text), FResourceCopy);
    if (!bytes)
        Invalid("Resource " + v.Text + " not found");
    return *bytes;
}

std::span<const std::uint8_t> TPropertyReader::ReadHighResolutionBinary() {
    const TFormValue& v = FProperty.Value;
    if (v.Type != TFormValue::Resource)
        return {};
    std::string name = v.Text;
    const std::size_t slash = name.rfind('/');
    const std::size_t dot = name.rfind('.');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    name.insert(hasExtension ? dot : name.size(), "@2x");
    return ResourceBytes(":/" + QString::fromStdString(name), FHighResolutionCopy)
        .value_or(std::span<const std::uint8_t>{});
}

std::optional<std::span<const std::uint8_t>>
TPropertyReader::ResourceBytes(const QString& Path, std::vector<std::uint8_t>& Copy) {
    const QResource resource(Path);
    if (!resource.isValid())
        return std::nullopt;
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return std::span<const std::uint8_t>(resource.data(),
                                             static_cast<std::size_t>(resource.size()));
    const QByteArray bytes = resource.uncompressedData();
    Copy.assign(bytes.begin(), bytes.end());
    return std::span<const std::uint8_t>(Copy);
}

TNotifyEvent TPropertyReader::ReadMethod() {
    const std::string name = ReadIdent();
    TNotifyEvent method = FRoot->MethodAddress(name);
    if (!method)
        Invalid("Method " + name + " not found");
    return method;
}

int TPropertyReader::ReadEnum(std::initializer_list<std::pair<const char*, int>> Names) {
    const std::string id = ReadIdent();
    for (const auto& [name, value] : Names)
        if (id == name)
            return value;
    Invalid();
}

bool TPropertyReader::ReadFontProperty(TFont& Font) {
    const std::string sub = Name().substr(Name().find('.') + 1);
    if (sub == "Name") {
        Font.SetName(ReadString());
    } else if (sub == "Height") {
        Font.SetHeight(ReadInteger());
    } else if (sub == "Size") {
        Font.SetSize(ReadInteger());
    } else if (sub == "Color") {
        Font.SetColor(ReadColor());
    } else if (sub == "Charset") {
        if (FProperty.Value.Type == TFormValue::Integer)
            Font.SetCharset(ReadInteger());
        else
            Font.SetCharset(
                ReadEnum({{"ANSI_CHARSET", ANSI_CHARSET}, {"DEFAULT_CHARSET", DEFAULT_CHARSET}}));
    } else if (sub == "Style") {
        TFontStyles style = 0;
        for (const std::string& item : ReadSet()) {
            if (item == "fsBold")
                style |= fsBold;
            else if (item == "fsItalic")
                style |= fsItalic;
            else if (item == "fsUnderline")
                style |= fsUnderline;
            else if (item == "fsStrikeOut")
                style |= fsStrikeOut;
            else
                Invalid();
        }
        Font.SetStyle(style);
    } else {
        return false;
    }
    return true;
}

// --- Reading a component ----------------------------------------------------

void ReadComponent(TComponent* Root, const TFormObject& Description) {
    TBuilder builder{Root, {Root}};
    try {
        Root->BeginLoading();
        builder.SetProperties(Root, Description);
        builder.ReadChildren(Root, Description);
        for (TComponent* c : builder.Read)
            c->Loaded();
    } catch (...) {
        // Nothing half-built stays behind: what this read created goes, and
        // the fields that pointed at it are cleared.
        for (auto it = builder.Read.rbegin(); it != builder.Read.rend(); ++it) {
            TComponent* c = *it;
            if (c == Root)
                continue;
            Root->BindField(c->Name(), nullptr);
            delete c;
        }
        Root->Loaded();
        throw;
    }
}

std::string StoredFormText(const std::string& ClassName) {
    auto it = FormOverrides().find(ClassName);
    if (it != FormOverrides().end())
        return it->second;
    QFile file(":/forms/" + QString::fromStdString(ClassName) + ".dfm");
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError("Resource " + ClassName + " not found");
    return file.readAll().toStdString();
}

void OverrideStoredForm(const std::string& ClassName, std::string Text) {
    FormOverrides()[ClassName] = std::move(Text);
}

void ClearStoredFormOverrides() {
    FormOverrides().clear();
}

} // namespace vcl
