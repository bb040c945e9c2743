// Feeds arbitrary text to the stored-form reader, building a window of the
// main window's classes from it. Anything may be refused with an Exception;
// nothing may crash, leak or leave a half-built window behind.
#include "Unit1.h"
#include "vcl/FormReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// A form that takes a field of any name and class, so that the input can
// build every class the program registers, and a handler, Button1Click, that
// any event may name.
class TFuzzForm : public vcl::TForm {
public:
    std::map<std::string, vcl::TComponent*> Fields;
    void Button1Click(vcl::TObject*) {}

    explicit TFuzzForm(vcl::TComponent* Owner) : vcl::TForm(Owner) {
        PublishMethod("Button1Click", &TFuzzForm::Button1Click);
    }
    bool BindField(const std::string& AName, vcl::TComponent* AComponent) override {
        Fields[AName] = AComponent;
        return true;
    }
    bool FieldsCleared() const {
        for (const auto& [name, component] : Fields)
            if (component)
                return false;
        return true;
    }
    void Read(const std::string& text) { vcl::ReadComponent(this, vcl::ParseForm(text)); }
};

vcl::TApplication* TheApplication() {
    static int argc = 1;
    static char name[] = "fuzz_form";
    static char* argv[] = {name, nullptr};
    static vcl::TApplication* application = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        auto* app = new vcl::TApplication(argc, argv);
        RegisterUnit1Classes();
        app->Initialize();
        return app;
    }();
    return application;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TheApplication();
    const std::string text(reinterpret_cast<const char*>(data), size);
    TFuzzForm form(nullptr);
    try {
        form.Read(text);
    } catch (const vcl::Exception&) {
        if (form.ComponentCount() != 0 || form.ControlCount() != 0 || !form.FieldsCleared())
            __builtin_trap(); // a failed read left something behind
    }
    return 0;
}
