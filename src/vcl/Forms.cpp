#include "Forms.h"

#include "FormReader.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDirIterator>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace vcl {

TApplication* Application = nullptr;

namespace {

// The character of a key that may be a control's accelerator, or 0.
unsigned DialogCharCode(const QKeyEvent* e) {
    const auto mods = e->modifiers();
    if (mods & (Qt::ControlModifier | Qt::MetaModifier))
        return 0;
    const QString text = e->text();
    if (mods & Qt::AltModifier) {
        if (e->key() == Qt::Key_Space)
            return 0;
        // With Alt held, some platforms give no text for a letter.
        if (text.isEmpty() && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
            return unsigned('a' + (e->key() - Qt::Key_A));
    }
    if (text.isEmpty() || !text.at(0).isPrint())
        return 0;
    return text.toUcs4().value(0);
}

// The window: a scroll area, so that a window made smaller than its controls
// gets scroll bars and the controls never move.
class TFormPeer final : public QScrollArea {
public:
    explicit TFormPeer(TForm* Form) : FForm(Form) {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
        horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
        verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    }

protected:
    void closeEvent(QCloseEvent* e) override {
        e->accept();
        if (Application && Application->MainForm() == FForm)
            QCoreApplication::quit();
    }
    // A key reaches the window when the control with the focus did not take
    // it; a character typed with Alt, or one not taken, goes round the
    // window's controls as a dialog character.
    void keyPressEvent(QKeyEvent* e) override {
        if (const unsigned code = DialogCharCode(e)) {
            std::intptr_t result = 0;
            Guarded([&] { result = FForm->Perform(CM_DIALOGCHAR, code, 0); });
            if (result != 0) {
                e->accept();
                return;
            }
        }
        QScrollArea::keyPressEvent(e);
    }

private:
    TForm* FForm;
};

// Fonts the stored forms name, resolved once to families that Debian installs,
// so that no font lookup has to search for a family that is not there.
const std::pair<const char*, const char*> FontSubstitutes[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
};

bool HasDisplay() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

// A value from the environment as it may reach the terminal: a display's name and a platform's
// are plain ASCII, so every other byte (a control character, an escape sequence, a line break,
// a character that turns the line's direction) is written as \xNN, and a value longer than a
// name can be is cut with "...".
std::string Printable(const char* Value) {
    constexpr std::size_t MaxLength = 200;
    std::string out;
    std::size_t i = 0;
    for (; Value[i] && i < MaxLength; ++i) {
        const auto byte = static_cast<unsigned char>(Value[i]);
        if (byte >= 0x20 && byte < 0x7f) {
            out += char(byte);
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
        }
    }
    if (Value[i])
        out += "...";
    return out;
}

// What Qt says while the application opens the display is held back: if the
// display cannot be opened, Qt ends in a fatal error, and the program says so
// in one line instead of Qt's lines and an abort; if it can, what was held
// goes on to the message handler as usual.
class TDisplayOpening {
public:
    explicit TDisplayOpening(const char* Program) {
        std::lock_guard lock(Mutex);
        FProgram = Program;
        FHeld.clear();
        FPrevious = qInstallMessageHandler(&Hold);
    }
    ~TDisplayOpening() {
        std::vector<THeld> held;
        {
            std::lock_guard lock(Mutex);
            qInstallMessageHandler(FPrevious);
            held.swap(FHeld);
        }
        for (const THeld& m : held) {
            const QMessageLogContext context(m.File.c_str(), m.Line, m.Function.c_str(),
                                             m.HasCategory ? m.Category.c_str() : nullptr);
            qt_message_output(m.Type, context, m.Message);
        }
    }
    TDisplayOpening(const TDisplayOpening&) = delete;
    TDisplayOpening& operator=(const TDisplayOpening&) = delete;

private:
    struct THeld {
        QtMsgType Type;
        std::string File, Function, Category;
        bool HasCategory;
        int Line;
        QString Message;
    };
    static void Hold(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
        if (Type == QtFatalMsg) {
            std::string names;
            for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
                const char* v = std::getenv(name);
                if (v && *v)
                    names += std::string(names.empty() ? "" : ", ") + name + "=" + Printable(v);
            }
            std::fprintf(stderr, "%s: cannot open a window: the display cannot be opened (%s)\n",
                         FProgram, names.c_str());
            std::fflush(stderr);
            std::_Exit(1);
        }
        std::lock_guard lock(Mutex);
        FHeld.push_back({Type, Context.file ? Context.file : "",
                         Context.function ? Context.function : "",
                         Context.category ? Context.category : "", Context.category != nullptr,
                         Context.line, Message});
    }
    static inline std::mutex Mutex;
    static inline const char* FProgram = "";
    static inline QtMessageHandler FPrevious = nullptr;
    static inline std::vector<THeld> FHeld;
};

} // namespace

// --- TForm ------------------------------------------------------------------

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
    auto* peer = new TFormPeer(this);
    FClient = new QWidget();
    FClient->setAutoFillBackground(true);
    peer->setWidget(FClient);
    AttachPeer(peer);
    SetClientPeer(FClient);
    SetParentColor(false);
    SetParentFont(false);
    SetVisible(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
}

TForm::~TForm() {
    if (Application)
        Application->FormDestroyed(this);
    // The controls go first, while the window they sit on still exists.
    DestroyComponents();
}

void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    ApplyWindowGeometry();
}

void TForm::ApplyWindowGeometry() {
    if (!Peer())
        return;
    Peer()->move(QtCoordinate(Left()), QtCoordinate(Top()));
    Peer()->resize(std::max(1, QtExtent(ClientWidth())), std::max(1, QtExtent(ClientHeight())));
}

int TForm::ClientWidth() const {
    return SaturatedSub(Width(), FrameWidth);
}
int TForm::ClientHeight() const {
    return SaturatedSub(Height(), FrameHeight);
}

void TForm::ChildBoundsChanged() {
    int right = 0;
    int bottom = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        const TRect r = Controls(i)->BoundsRect();
        right = std::max(right, r.Right);
        bottom = std::max(bottom, r.Bottom);
    }
    FClient->setMinimumSize(QtExtent(right), QtExtent(bottom));
}

void TForm::ApplyPeerText() {
    Peer()->setWindowTitle(QString::fromStdString(Text()));
}

void TForm::Show() {
    UpdateFocusChain();
    SetVisible(true);
    Peer()->show();
    if (!Peer()->focusWidget()) {
        // The first control in tab order that can take the focus gets it.
        std::vector<TWinControl*> order;
        GetTabOrderList(order);
        const auto first = std::find_if(order.begin(), order.end(), [](const TWinControl* c) {
            return c->TabStop() && c->CanFocus();
        });
        if (first != order.end())
            (*first)->SetFocus();
    }
}

void TForm::Hide() {
    SetVisible(false);
    Peer()->hide();
}

void TForm::Close() {
    Peer()->close();
}

bool TForm::Showing() const {
    return Peer()->isVisible();
}

void TForm::UpdateFocusChain() {
    std::vector<TWinControl*> order;
    GetTabOrderList(order);
    std::vector<QWidget*> chain;
    for (const TWinControl* c : order)
        if (c->TabStop())
            chain.push_back(c->Peer());
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

const TComponentProperties& TForm::Properties() const {
    using R = TPropertyReader;
    static const auto table = TComponentProperties::Of<TForm>(
        &TWinControl::Properties(),
        {
            {"PixelsPerInch", [](TForm& f, R& r) { f.FPixelsPerInch = r.ReadInteger(); }},
            {"TextHeight", [](TForm& f, R& r) { f.FTextHeight = r.ReadInteger(); }},
            {"OldCreateOrder", [](TForm& f, R& r) { f.FOldCreateOrder = r.ReadBoolean(); }},
            {"ClientWidth",
             [](TForm& f, R& r) { f.SetWidth(SaturatedAdd(r.ReadInteger(), FrameWidth)); }},
            {"ClientHeight",
             [](TForm& f, R& r) { f.SetHeight(SaturatedAdd(r.ReadInteger(), FrameHeight)); }},
            // A form is shown by the program, not by its stored form.
            {"Visible", [](TForm&, R& r) { r.ReadBoolean(); }},
        });
    return table;
}

bool TForm::BindField(const std::string& AName, TComponent* AComponent) {
    auto it = FFields.find(AName);
    return it != FFields.end() && it->second(AComponent);
}

TNotifyEvent TForm::MethodAddress(const std::string& AName) const {
    auto it = FMethods.find(AName);
    return it == FMethods.end() ? TNotifyEvent{} : it->second;
}

void TForm::InitInheritedComponent(const std::string& ClassName) {
    const TFormObject description = ParseForm(StoredFormText(ClassName));
    if (description.ClassName != ClassName)
        throw EReadError("The stored form describes " + description.ClassName + ", not " +
                         ClassName);
    SetName(description.Name);
    ReadComponent(this, description);
    UpdateFocusChain();
}

// --- TApplication -----------------------------------------------------------

TApplication::TApplication(int& argc, char** argv) : TComponent(nullptr) {
    // The program's name, without the folder it was started from.
    const char* program = argc > 0 && argv && argv[0] && *argv[0] ? argv[0] : "program";
    if (const char* slash = std::strrchr(program, '/'); slash && slash[1])
        program = slash + 1;
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "%s: cannot open a window: no display is set (DISPLAY or "
                     "WAYLAND_DISPLAY)\n",
                     program);
        std::exit(1);
    }
    {
        TDisplayOpening opening(program);
        FApp = std::make_unique<QApplication>(argc, argv);
    }
    Application = this;
    ApplicationHandleException = [this](const std::exception& E) { HandleException(E); };
}

TApplication::~TApplication() {
    DestroyComponents();
    if (Application == this) {
        Application = nullptr;
        ApplicationHandleException = nullptr;
    }
}

void TApplication::Initialize() {
    for (const auto& [family, substitute] : FontSubstitutes)
        QFont::insertSubstitution(family, substitute);
    QIcon icon;
    QDirIterator pictures(":/application/icons", QDir::Files);
    while (pictures.hasNext())
        icon.addFile(pictures.next());
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
}

void TApplication::SetDesktopFileName(const std::string& Value) {
    QGuiApplication::setDesktopFileName(QString::fromStdString(Value));
}

void TApplication::Run() {
    if (!FMainForm)
        return;
    FMainForm->Show();
    QApplication::exec();
}

std::string TApplication::Title() const {
    return QCoreApplication::applicationName().toStdString();
}

void TApplication::ShowException(const std::exception& E) {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(Title()),
                    QString::fromUtf8(E.what()), QMessageBox::Ok,
                    FMainForm && FMainForm->Showing() ? FMainForm->Peer() : nullptr);
    box.exec();
}

void TApplication::HandleException(const std::exception& E) {
    if (OnException)
        OnException(E);
    else
        ShowException(E);
}

} // namespace vcl
