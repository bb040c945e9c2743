// Reads a GIF back with giflib, for checking what the exports wrote.
#pragma once

#include <gif_lib.h>

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

struct GifContents {
    bool ok = false;
    int width = 0, height = 0;
    int frames = 0;
    std::vector<unsigned> palette; // 0xRRGGBB, the global colour map
    std::string comment;
    std::vector<int> delays; // hundredths of a second, per frame
    bool loops = false;      // NETSCAPE2.0 block present
};

inline GifContents readGif(const QString& path) {
    GifContents out;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.toLocal8Bit().constData(), &error);
    if (!gif)
        return out;
    if (DGifSlurp(gif) == GIF_OK) {
        out.ok = true;
        out.width = gif->SWidth;
        out.height = gif->SHeight;
        out.frames = gif->ImageCount;
        if (gif->SColorMap) {
            for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
                const GifColorType c = gif->SColorMap->Colors[i];
                out.palette.push_back(unsigned(c.Red) << 16 | unsigned(c.Green) << 8 | c.Blue);
            }
        }
        const auto readBlocks = [&](const ExtensionBlock* blocks, int count) {
            // A long comment goes on in sub-blocks that giflib marks as continuations.
            int function = 0;
            for (int i = 0; i < count; ++i) {
                const ExtensionBlock& b = blocks[i];
                if (b.Function != CONTINUE_EXT_FUNC_CODE)
                    function = b.Function;
                if (function == COMMENT_EXT_FUNC_CODE)
                    out.comment.append(reinterpret_cast<const char*>(b.Bytes), b.ByteCount);
                if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                    std::string(reinterpret_cast<const char*>(b.Bytes), 11) == "NETSCAPE2.0")
                    out.loops = true;
            }
        };
        readBlocks(gif->ExtensionBlocks, gif->ExtensionBlockCount);
        for (int i = 0; i < gif->ImageCount; ++i) {
            readBlocks(gif->SavedImages[i].ExtensionBlocks,
                       gif->SavedImages[i].ExtensionBlockCount);
            GraphicsControlBlock control{};
            if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK)
                out.delays.push_back(control.DelayTime);
        }
    }
    DGifCloseFile(gif, &error);
    return out;
}
