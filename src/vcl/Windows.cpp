#include "Windows.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QPainter>
#include <QUrl>

#include <cstring>

namespace vcl {

namespace {

int QtTextFlags(UINT Format) {
    int flags = Qt::AlignTop;
    if (Format & DT_RIGHT)
        flags |= Qt::AlignRight;
    else if (Format & DT_CENTER)
        flags |= Qt::AlignHCenter;
    else
        flags |= Qt::AlignLeft;
    if (Format & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    if (Format & DT_EXPANDTABS)
        flags |= Qt::TextExpandTabs;
    if (!(Format & DT_NOPREFIX))
        flags |= Qt::TextShowMnemonic;
    return flags;
}

QString TextOf(const char* Text, int Count) {
    const std::size_t length = Count < 0 ? std::strlen(Text) : std::size_t(Count);
    QString text = QString::fromUtf8(Text, qsizetype(length));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

int DrawTextA(HDC DC, const char* Text, int Count, TRect* Rect, UINT Format) {
    if (!DC || !Text || !Rect)
        return 0;
    const QString text = TextOf(Text, Count);
    const int flags = QtTextFlags(Format);
    const QRect rect = QtRect(*Rect);
    if (Format & DT_CALCRECT) {
        // Alignment places lines but does not change the extent; measured
        // centred, Qt's rounding could add a pixel.
        const int leftFlags = (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
        const QRect bounds = QFontMetrics(DC->Font).boundingRect(rect, leftFlags, text);
        Rect->Right = SaturatedAdd(Rect->Left, bounds.width());
        Rect->Bottom = SaturatedAdd(Rect->Top, bounds.height());
        return bounds.height();
    }
    if (!DC->Painter)
        return 0;
    QPainter& painter = *DC->Painter;
    painter.save();
    painter.setFont(DC->Font);
    painter.setPen(DC->TextColor);
    if (!DC->TransparentBackground) {
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(DC->BackgroundColor);
    }
    QRect drawn;
    painter.drawText(rect, flags, text, &drawn);
    painter.restore();
    return drawn.height();
}

HDC GetDC(HWND Window) {
    (void)Window;
    return new TDeviceContext();
}

int ReleaseDC(HWND Window, HDC DC) {
    (void)Window;
    delete DC;
    return 1;
}

TScreenContext::TScreenContext(TCanvas& Canvas)
    : FDC(GetDC(nullptr)), FBinding(Canvas, FDC.get()) {}

bool OffsetRect(TRect* Rect, int DX, int DY) {
    if (!Rect)
        return false;
    // An edge moved past the end of the int range stops at its end.
    const auto move = [](int& Edge, int By) { Edge = SaturatedInt(std::int64_t(Edge) + By); };
    move(Rect->Left, DX);
    move(Rect->Right, DX);
    move(Rect->Top, DY);
    move(Rect->Bottom, DY);
    return true;
}

std::function<bool(const QUrl&)> UrlOpener = [](const QUrl& Url) {
    return QDesktopServices::openUrl(Url);
};

TShellExecute ShellExecuteHandler = DesktopShellExecute;

std::intptr_t DesktopShellExecute(HWND Owner, const char* Operation, const char* File,
                                  const char* Parameters, const char* Directory, int ShowCmd) {
    (void)Owner;
    (void)Parameters;
    (void)Directory;
    (void)ShowCmd;
    if (!File || !*File)
        return SE_ERR_FNF;
    if (Operation && std::strcmp(Operation, "open") != 0)
        return SE_ERR_NOASSOC;
    const QString text = QString::fromUtf8(File);
    QUrl url(text, QUrl::StrictMode);
    // Text without a scheme names a file.
    if (url.isValid() && url.isRelative())
        url = QUrl::fromLocalFile(text);
    if (!url.isValid())
        return SE_ERR_FNF;
    return UrlOpener && UrlOpener(url) ? 42 : SE_ERR_NOASSOC;
}

std::intptr_t ShellExecuteA(HWND Owner, const char* Operation, const char* File,
                            const char* Parameters, const char* Directory, int ShowCmd) {
    if (!ShellExecuteHandler)
        return DesktopShellExecute(Owner, Operation, File, Parameters, Directory, ShowCmd);
    return ShellExecuteHandler(Owner, Operation, File, Parameters, Directory, ShowCmd);
}

} // namespace vcl
