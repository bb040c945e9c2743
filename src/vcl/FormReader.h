// The stored form: a text description of a window, read at start-up.
//
//   object Form1: TForm1
//     Caption = ' Pangeo'
//     Font.Style = []
//     object Button1: TButton
//       OnClick = Button1Click
//       Picture.Data = @'pictures/x.pic'   (bytes of a built-in resource)
//       Data = {0754426974}                (bytes written out in hex)
//     end
//   end
//
// Each object is created by class name, its properties are set by name, its
// events are bound by name to the methods of the root, and it is stored in the
// root's field of the same name. An unknown class, property or method is an
// error naming the line; on any error everything created so far is destroyed.
#pragma once

#include "Classes.h"
#include "Graphics.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QString;

namespace vcl {

using TComponentFactory = std::function<TComponent*(TComponent* Owner)>;
void RegisterClass(const std::string& ClassName, TComponentFactory Factory);
template <class T> void RegisterClass(const std::string& ClassName) {
    RegisterClass(ClassName, [](TComponent* Owner) -> TComponent* { return new T(Owner); });
}

struct TFormValue {
    enum Kind { Integer, String, Ident, Set, Binary, Resource };
    Kind Type = Integer;
    std::int64_t Int = 0;
    std::string Text;                // String, Ident, Resource
    std::vector<std::string> Items;  // Set
    std::vector<std::uint8_t> Bytes; // Binary
    int Line = 0;
};

struct TFormProperty {
    std::string Name;
    TFormValue Value;
    int Line = 0;
};

struct TFormObject {
    std::string Name;
    std::string ClassName;
    int Line = 0;
    std::vector<TFormProperty> Properties;
    std::vector<TFormObject> Children;
};

// How deep objects may nest, the root counted as the first level. Building,
// destroying and walking a form recurse once per level; this keeps every such
// walk far from the end of the stack.
constexpr int MaxFormDepth = 64;

// Parses the text; throws EReadError naming the line on a syntax error.
TFormObject ParseForm(std::string_view Text);

// What a component's ReadProperty gets: the property's name and typed access
// to its value. A value of the wrong type throws.
class TPropertyReader {
public:
    TPropertyReader(const TFormProperty& Property, TComponent* Root);

    const std::string& Name() const { return FProperty.Name; }
    int ReadInteger();
    bool ReadBoolean();
    std::string ReadString();
    std::string ReadIdent();
    TColor ReadColor();
    TCursor ReadCursor();
    std::vector<std::string> ReadSet();
    std::span<const std::uint8_t> ReadBinary();
    // For a value naming a resource "dir/name.ext": the bytes of the resource
    // "dir/name@2x.ext", the same data drawn at twice the size, if the program
    // carries one; otherwise none.
    std::span<const std::uint8_t> ReadHighResolutionBinary();
    TNotifyEvent ReadMethod();
    int ReadEnum(std::initializer_list<std::pair<const char*, int>> Names);
    // Font.Name, Font.Height, Font.Size, Font.Color, Font.Style, Font.Charset.
    bool ReadFontProperty(TFont& Font);

private:
    [[noreturn]] void Invalid(const std::string& Why = "Invalid property value");
    const TFormProperty& FProperty;
    TComponent* FRoot;
    std::optional<std::span<const std::uint8_t>> ResourceBytes(const QString& Path,
                                                               std::vector<std::uint8_t>& Copy);
    std::vector<std::uint8_t> FResourceCopy;
    std::vector<std::uint8_t> FHighResolutionCopy;
};

// Builds Root from the parsed description: Root's own properties, then each
// child in order, then Loaded on every component read.
void ReadComponent(TComponent* Root, const TFormObject& Description);

// Reads the stored form of a form class from the program's resources
// (":/forms/<ClassName>.dfm"), or from text put in its place.
std::string StoredFormText(const std::string& ClassName);
void OverrideStoredForm(const std::string& ClassName, std::string Text);
void ClearStoredFormOverrides();

} // namespace vcl
