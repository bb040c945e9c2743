// Feeds arbitrary text to the stored-form parser alone: no widgets, no Qt.
// Anything may be refused with EReadError; nothing may crash, and a tree that
// was accepted must keep to the nesting limit and name its lines.
#include "vcl/Exception.h"
#include "vcl/FormParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void Check(const vcl::TFormObject& Object, int Depth, int FirstLine) {
    if (Depth > vcl::MaxFormDepth || Object.Line < FirstLine || Object.Name.empty() ||
        Object.ClassName.empty())
        __builtin_trap();
    int line = Object.Line;
    for (const vcl::TFormProperty& p : Object.Properties) {
        if (p.Name.empty() || p.Line < line || p.Value.Line < p.Line)
            __builtin_trap();
        line = p.Line;
    }
    for (const vcl::TFormObject& child : Object.Children)
        Check(child, Depth + 1, Object.Line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const vcl::TFormObject form =
            vcl::ParseForm(std::string_view(reinterpret_cast<const char*>(data), size));
        Check(form, 1, 1);
    } catch (const vcl::EReadError&) {
    }
    return 0;
}
