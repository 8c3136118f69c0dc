// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tests/tools/gif_reader.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The read position giflib's callback keeps between calls. It never passes bytes.size(), so the
// subtraction in ReadBytes cannot wrap.
struct Input {
    std::string_view bytes;
    std::size_t at = 0;
};

// Hands giflib at most what is left and returns that count; a short count is how a truncated file
// shows as a read error. With 10 bytes, at 8 and length 5, it copies 2 and returns 2.
int ReadBytes(GifFileType* gif, GifByteType* into, int length) {
    auto* input = static_cast<Input*>(gif->UserData);
    const std::size_t n =
        std::min(static_cast<std::size_t>(length), input->bytes.size() - input->at);
    std::memcpy(into, input->bytes.data() + input->at, n);
    input->at += n;
    return static_cast<int>(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};

// The loop count spans two neighbouring blocks: the 11-byte name, then a data block of the id 1
// and the count, low byte first. Data bytes 1, 5, 1 give 5 | 1 << 8 = 261.
std::optional<int> LoopCount(const SavedImage& image) {
    const ExtensionBlock* blocks = image.ExtensionBlocks;
    for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
        if (blocks[i].Function == APPLICATION_EXT_FUNC_CODE && blocks[i].ByteCount == 11 &&
            std::memcmp(blocks[i].Bytes, "NETSCAPE2.0", 11) == 0 &&
            blocks[i + 1].Function == CONTINUE_EXT_FUNC_CODE && blocks[i + 1].ByteCount == 3 &&
            blocks[i + 1].Bytes[0] == 1) {
            return blocks[i + 1].Bytes[1] | blocks[i + 1].Bytes[2] << 8;
        }
    }
    return std::nullopt;
}

}  // namespace

int channelDifference(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (const int shift : {0, 8, 16}) {
        // The casts to int keep the subtraction signed. For 0x102030 and 0x112A30 the differences
        // are 0, 10 and 1, so the result is 10.
        worst = std::max(worst, std::abs(static_cast<int>(a >> shift & 0xff) -
                                         static_cast<int>(b >> shift & 0xff)));
    }
    return worst;
}

std::optional<GifMovie> readGif(std::string_view bytes, const GifCanvasVisitor& visit,
                                std::string& why) {
    // Declared before gif, so it outlives the handle that points to it.
    Input input{bytes};
    int error = 0;
    const std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&input, ReadBytes, &error));
    if (!gif || DGifSlurp(gif.get()) != GIF_OK) {
        // If opening failed there is no handle and the code is in error; if decoding failed it is
        // in the handle.
        why = GifErrorString(gif ? gif->Error : error);
        return std::nullopt;
    }
    GifMovie movie;
    movie.width = gif->SWidth;
    movie.height = gif->SHeight;
    // One canvas serves all frames, so pixels a frame leaves out or marks transparent keep what
    // was there before.
    std::vector<std::uint32_t> canvas(static_cast<std::size_t>(movie.width * movie.height), 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        if (!movie.loopCount) {
            movie.loopCount = LoopCount(image);
        }
        GifFrameInfo info{image.ImageDesc.Left, image.ImageDesc.Top, image.ImageDesc.Width,
                          image.ImageDesc.Height};
        GraphicsControlBlock control{};
        // Without a control block transparent stays -1, which no raster index equals, so the whole
        // frame is painted.
        if (DGifSavedExtensionToGCB(gif.get(), i, &control) == GIF_OK) {
            info.delay = control.DelayTime;
            info.disposal = control.DisposalMode;
            info.transparent = control.TransparentColor;
        }
        info.ownColours =
            image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap->ColorCount : 0;
        movie.frames.push_back(info);
        const ColorMapObject* map =
            image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
        // These bounds keep the canvas writes below inside the vector.
        if (map == nullptr || info.left < 0 || info.top < 0 ||
            info.left + info.width > movie.width || info.top + info.height > movie.height) {
            why = "frame " + std::to_string(i) + " has no colours or lies off the screen";
            return std::nullopt;
        }
        // An opaque first frame of full size guarantees that the canvas's initial zeros never show
        // through as picture.
        if (i == 0 &&
            (info.width != movie.width || info.height != movie.height || info.transparent >= 0)) {
            why = "the first frame does not cover the screen";
            return std::nullopt;
        }
        // Restoring would need a copy of the canvas from before the frame, and none is kept.
        if (info.disposal == DISPOSE_PREVIOUS) {
            why = "frame " + std::to_string(i) + " restores the previous picture";
            return std::nullopt;
        }
        for (int y = 0; y < info.height; ++y) {
            for (int x = 0; x < info.width; ++x) {
                const int index = image.RasterBits[y * info.width + x];
                // Tested before the range check, since a transparent index needs no entry in the
                // table.
                if (index == info.transparent) {
                    continue;
                }
                if (index >= map->ColorCount) {
                    why = "frame " + std::to_string(i) + " uses a colour outside its table";
                    return std::nullopt;
                }
                const GifColorType c = map->Colors[index];
                canvas[static_cast<std::size_t>((info.top + y) * movie.width + info.left + x)] =
                    static_cast<std::uint32_t>(c.Red << 16 | c.Green << 8 | c.Blue);
            }
        }
        // Called before disposal, so the visitor sees the frame as displayed. The canvas is
        // reused, so a visitor must copy what it wants to keep. Earlier frames have been visited
        // even if a later one makes the result nullopt.
        visit(static_cast<std::size_t>(i), canvas);
        // Background disposal clears the frame's rectangle for the next one; GIF viewers
        // show the page behind, which here counts as black.
        if (info.disposal == DISPOSE_BACKGROUND) {
            for (int y = 0; y < info.height; ++y) {
                std::fill_n(canvas.begin() + (info.top + y) * movie.width + info.left, info.width,
                            0U);
            }
        }
    }
    return movie;
}
