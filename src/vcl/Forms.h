// Forms and the application object.
#pragma once

#include "Controls.h"
#include "Exception.h"

#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>

class QApplication;

namespace vcl {

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    // The window's outer bounds: Left, Top, Width and Height include the frame.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    int ClientWidth() const;
    int ClientHeight() const;

    void Show();
    void Hide();
    void Close();
    bool Showing() const;

    int PixelsPerInch() const { return FPixelsPerInch; }
    int TextHeight() const { return FTextHeight; }
    bool OldCreateOrder() const { return FOldCreateOrder; }

    const TComponentProperties& Properties() const override;
    bool BindField(const std::string& AName, TComponent* AComponent) override;
    TNotifyEvent MethodAddress(const std::string& AName) const override;

    // Frame of the window the layout was designed for: a stored outer size
    // of W x H gives a client area of (W - FrameWidth) x (H - FrameHeight).
    static constexpr int FrameWidth = 8;
    static constexpr int FrameHeight = 27;

protected:
    // Builds the window from the stored form of ClassName.
    void InitInheritedComponent(const std::string& ClassName);

    template <class T> void PublishField(const std::string& AName, T*& Field) {
        FFields[AName] = [&Field](TComponent* c) {
            if (!c) {
                Field = nullptr;
                return true;
            }
            T* typed = dynamic_cast<T*>(c);
            if (!typed)
                return false;
            Field = typed;
            return true;
        };
    }
    template <class T> void PublishMethod(const std::string& AName, void (T::*Method)(TObject*)) {
        T* self = static_cast<T*>(this);
        FMethods[AName] = [self, Method](TObject* Sender) { (self->*Method)(Sender); };
    }

    void ChildBoundsChanged() override;
    void ApplyPeerText() override;

private:
    void UpdateFocusChain();
    void ApplyWindowGeometry();
    std::map<std::string, std::function<bool(TComponent*)>> FFields;
    std::map<std::string, TNotifyEvent> FMethods;
    QWidget* FClient = nullptr;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    bool FOldCreateOrder = false;
};

class TApplication : public TComponent {
public:
    // Creates the platform's application; exits with a one-line message on
    // standard error when there is no display, or none that can be opened.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Also gives every window the application's icon: the pictures the
    // program carries as resources under ":/application/icons/", one per size.
    void Initialize();
    template <class T> void CreateForm(T*& Reference);
    void Run();
    // The error box: the message, the application's title, an error icon, OK.
    void ShowException(const std::exception& E);
    // Where an exception raised while handling an event ends up.
    void HandleException(const std::exception& E);

    TForm* MainForm() const { return FMainForm; }
    // The window that owns the application's messages: the main form's.
    QWidget* Handle() const { return FMainForm ? FMainForm->Peer() : nullptr; }
    // A form being destroyed stops being the main form.
    void FormDestroyed(TForm* Form) {
        if (FMainForm == Form)
            FMainForm = nullptr;
    }
    std::string Title() const;
    // The name of the desktop entry that starts the program, without
    // ".desktop", by which the desktop matches its windows to the entry.
    void SetDesktopFileName(const std::string& Value);

    // When set, HandleException calls it instead of showing the error box.
    std::function<void(const std::exception&)> OnException;

private:
    std::unique_ptr<QApplication> FApp;
    TForm* FMainForm = nullptr;
};

extern TApplication* Application;

// The reference is set before the form's constructor runs, so the form's
// own code can reach it through the reference while it is being built. If
// building fails, the reference is cleared again and the error goes on.
template <class T> void TApplication::CreateForm(T*& Reference) {
    void* storage = ::operator new(sizeof(T));
    Reference = static_cast<T*>(storage);
    try {
        new (storage) T(this);
    } catch (...) {
        Reference = nullptr;
        ::operator delete(storage);
        throw;
    }
    if (!FMainForm)
        FMainForm = Reference;
}

} // namespace vcl
