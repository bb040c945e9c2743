#include "FormReader.h"

#include "Exception.h"

#include <QFile>
#include <QResource>

#include <algorithm>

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

class TUnknownPropertyError : public Exception {
public:
    using Exception::Exception;
};

struct TBuilder {
    TComponent* Root;
    std::vector<TComponent*> Read; // in reading order, Root first

    void SetProperties(TComponent* c, const TFormObject& d) {
        for (const TFormProperty& p : d.Properties) {
            TPropertyReader reader(p, Root);
            try {
                reader.ReadInto(*c, c->Properties());
            } catch (const TUnknownPropertyError&) {
                PropertyError(d.Name, p.Name,
                              "Property " + p.Name + " does not exist" + AtLine(p.Line));
            } catch (const TPropertyValueError& e) {
                PropertyError(d.Name, p.Name, e.Message + AtLine(p.Line));
            } catch (const EReadError&) {
                throw;
            } catch (const Exception& e) {
                PropertyError(d.Name, p.Name, e.Message);
            }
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
            if (c->HasParent() && !c->SetParentComponent(parent))
                throw EReadError(child.Name + " cannot be placed on " + d.Name +
                                 AtLine(child.Line));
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

// --- TPropertyReader --------------------------------------------------------

TPropertyReader::TPropertyReader(const TFormProperty& Property, TComponent* Root)
    : FProperty(Property), FName(Property.Name), FRoot(Root) {}

void TPropertyReader::Invalid(const std::string& Why) {
    throw TPropertyValueError(Why);
}

void TPropertyReader::UnknownProperty() {
    throw TUnknownPropertyError(FProperty.Name);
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
    if (HoldsInteger())
        return ReadInteger();
    const std::string id = ReadIdent();
    for (const TColorName& name : ColorNames)
        if (id == name.Name)
            return name.Color;
    Invalid();
}

TCursor TPropertyReader::ReadCursor() {
    if (HoldsInteger())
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

unsigned TPropertyReader::ReadFlags(std::initializer_list<std::pair<const char*, unsigned>> Names) {
    unsigned flags = 0;
    for (const std::string& item : ReadSet()) {
        auto it = std::find_if(Names.begin(), Names.end(),
                               [&](const auto& name) { return item == name.first; });
        if (it == Names.end())
            Invalid();
        flags |= it->second;
    }
    return flags;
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
