// The stored form's text read into a tree of objects and their values, with
// nothing built from it: a text description of a window,
//
//   object Form1: TForm1
//     Caption = ' Pangeo'#233           (#nnn: the character of code point nnn)
//     Left = -8                         (decimal, or $hex up to 32 bits)
//     Font.Style = [fsBold]             (a set of names)
//     OnClick = Button1Click            (a name)
//     object Image1: TImage
//       Picture.Data = @'pictures/x.pic'   (bytes of a built-in resource)
//       Data = {0754426974}                (bytes written out in hex)
//     end
//   end
//
// FormReader.h builds components from the tree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

struct TFormValue {
    enum Kind { Integer, String, Ident, Set, Binary, Resource };
    Kind Type = Integer;
    std::int64_t Int = 0;
    std::string Text;                // String (UTF-8), Ident, Resource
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

} // namespace vcl
