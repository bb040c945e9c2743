// Builds components from a stored form's tree (FormParser.h): each object is
// created by class name, its properties are set by name, its events are bound
// by name to the methods of the root, and it is stored in the root's field of
// the same name. An unknown class, property or method is an error naming the
// line; on any error everything created so far is destroyed.
#pragma once

#include "Classes.h"
#include "FormParser.h"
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

// What a row of a property table gets: the property's name and typed access
// to its value. A value of the wrong type throws.
class TPropertyReader {
public:
    TPropertyReader(const TFormProperty& Property, TComponent* Root);

    // The name, less the part's name while a part reads it ("Name" of "Font.Name").
    std::string_view Name() const { return FName; }
    // Reads the property into Target by the row of Table that has its name,
    // or for "Part.Name" the row "Part."; throws if there is none.
    template <class Object> void ReadInto(Object& Target, const TPropertyTable<Object>& Table);
    // For a row "Part.": reads "Part.Name" into the part as its "Name".
    template <class Object> void ReadPart(Object& Part, const TPropertyTable<Object>& Table);

    bool HoldsInteger() const { return FProperty.Value.Type == TFormValue::Integer; }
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
    // A set of names, each standing for a flag: the flags of the names given.
    unsigned ReadFlags(std::initializer_list<std::pair<const char*, unsigned>> Names);

private:
    [[noreturn]] void Invalid(const std::string& Why = "Invalid property value");
    [[noreturn]] void UnknownProperty();
    const TFormProperty& FProperty;
    std::string_view FName;
    TComponent* FRoot;
    std::optional<std::span<const std::uint8_t>> ResourceBytes(const QString& Path,
                                                               std::vector<std::uint8_t>& Copy);
    std::vector<std::uint8_t> FResourceCopy;
    std::vector<std::uint8_t> FHighResolutionCopy;
};

template <class Object>
void TPropertyReader::ReadInto(Object& Target, const TPropertyTable<Object>& Table) {
    auto read = Table.Find(FName);
    if (!read)
        if (const auto dot = FName.find('.'); dot != std::string_view::npos)
            read = Table.Find(FName.substr(0, dot + 1));
    if (!read)
        UnknownProperty();
    (*read)(Target, *this);
}

template <class Object>
void TPropertyReader::ReadPart(Object& Part, const TPropertyTable<Object>& Table) {
    FName.remove_prefix(FName.find('.') + 1);
    ReadInto(Part, Table);
}

// Builds Root from the parsed description: Root's own properties, then each
// child in order, then Loaded on every component read.
void ReadComponent(TComponent* Root, const TFormObject& Description);

// Reads the stored form of a form class from the program's resources
// (":/forms/<ClassName>.dfm"), or from text put in its place.
std::string StoredFormText(const std::string& ClassName);
void OverrideStoredForm(const std::string& ClassName, std::string Text);
void ClearStoredFormOverrides();

} // namespace vcl
