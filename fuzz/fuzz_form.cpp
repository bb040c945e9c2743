// Feeds arbitrary text to the stored-form reader, building a window of the
// main window's classes from it. Anything may be refused with an Exception;
// nothing may crash, leak or leave a half-built window behind.
#include "Unit1.h"
#include "vcl/FormReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// A form with a few fields and handlers of each kind.
class TFuzzForm : public vcl::TForm {
public:
    vcl::TImage* Image1 = nullptr;
    vcl::TPanel* Panel1 = nullptr;
    vcl::TButton* Button1 = nullptr;
    vcl::TTimer* Timer1 = nullptr;
    void Button1Click(vcl::TObject*) {}

    explicit TFuzzForm(vcl::TComponent* Owner) : vcl::TForm(Owner) {
        PublishField("Image1", Image1);
        PublishField("Panel1", Panel1);
        PublishField("Button1", Button1);
        PublishField("Timer1", Timer1);
        PublishMethod("Button1Click", &TFuzzForm::Button1Click);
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
        if (form.ComponentCount() != 0 || form.ControlCount() != 0 || form.Image1 || form.Panel1 ||
            form.Button1 || form.Timer1)
            __builtin_trap(); // a failed read left something behind
    }
    return 0;
}
