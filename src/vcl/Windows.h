// The few Windows calls the label controls make, done with Qt: text drawing
// and measuring, the screen's measuring context, rectangles, and opening an
// address with the desktop's handler.
#pragma once

#include "Graphics.h"
#include "Types.h"

#include <cstdint>
#include <functional>
#include <memory>

class QUrl;
class QWidget;

namespace vcl {

using HWND = QWidget*;
using UINT = unsigned;

// Text-format flags of DrawTextA.
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// Draws Text (Count characters, or up to its terminating zero when Count is
// -1) into Rect with the context's font and text colour, aligned and broken as
// Format says, clipped to Rect. With DT_CALCRECT it draws nothing and moves
// Rect's right and bottom edges to the text's extent; left and top stay.
// Lines end at '\n', '\r' and "\r\n". Answers the text's height in pixels.
int DrawTextA(HDC DC, const char* Text, int Count, TRect* Rect, UINT Format);

// A context that measures only: it has no painter. Give it back with ReleaseDC.
HDC GetDC(HWND Window);
int ReleaseDC(HWND Window, HDC DC);

// The screen's measuring context, bound to a canvas for a scope: got with
// GetDC, and unbound and given back with ReleaseDC on leaving the scope,
// however it is left.
class TScreenContext {
public:
    explicit TScreenContext(TCanvas& Canvas);
    TScreenContext(const TScreenContext&) = delete;
    TScreenContext& operator=(const TScreenContext&) = delete;

    HDC Handle() const { return FDC.get(); }

private:
    struct TRelease {
        void operator()(HDC DC) const { ReleaseDC(nullptr, DC); }
    };
    // Declared in this order so that the canvas lets go before the context goes.
    std::unique_ptr<TDeviceContext, TRelease> FDC;
    TCanvasBinding FBinding;
};

// Moves all four edges: left and right by DX, top and bottom by DY. An edge
// that would pass the end of the int range stops there.
bool OffsetRect(TRect* Rect, int DX, int DY);

constexpr int SW_SHOW = 5;
// Failure answers of ShellExecuteA; success is any answer above 32.
constexpr std::intptr_t SE_ERR_FNF = 2;
constexpr std::intptr_t SE_ERR_NOASSOC = 31;

// Opens File, an address or a local path, with the desktop's default handler
// for it. Answers 42 on success and a value of 32 or less on failure. The
// address goes to Qt's desktop services, never through a command line; only
// the default action ("open", or none) is known, and Parameters and Directory
// play no part in opening an address.
std::intptr_t ShellExecuteA(HWND Owner, const char* Operation, const char* File,
                            const char* Parameters, const char* Directory, int ShowCmd);

// What ShellExecuteA runs. Tests put their own here so that no program is ever
// started; DesktopShellExecute is the one the program uses.
using TShellExecute =
    std::function<std::intptr_t(HWND Owner, const char* Operation, const char* File,
                                const char* Parameters, const char* Directory, int ShowCmd)>;
extern TShellExecute ShellExecuteHandler;
std::intptr_t DesktopShellExecute(HWND Owner, const char* Operation, const char* File,
                                  const char* Parameters, const char* Directory, int ShowCmd);

// Where DesktopShellExecute hands the address; QDesktopServices::openUrl
// unless a test has put its own here.
extern std::function<bool(const QUrl&)> UrlOpener;

} // namespace vcl
