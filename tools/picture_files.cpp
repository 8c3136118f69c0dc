// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tools/picture_files.h"

#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/image_dc.h"
#include "platform/svg_dc.h"
#include "platform/toolkit_messages.h"
#include "tools/motion_frames.h"
#include "tools/output_file.h"
#include "render/pose_picture.h"
#include "tools/pose_tool.h"

namespace {

enum class PictureFormat { png, svg, gif };

/// One picture to write: the option that asked for it, where, and its bytes once drawn.
struct Picture {
    std::string_view option;
    const std::string* path;
    PictureFormat format;
    std::string bytes;
};

std::string_view formatName(PictureFormat format) {
    switch (format) {
        case PictureFormat::svg:
            return "SVG";
        case PictureFormat::gif:
            return "GIF";
        case PictureFormat::png:
            break;
    }
    return "PNG";
}

// The toolkit's own words, when it had any, in brackets after ours.
std::string withToolkitMessage(std::string reason, const CToolkitMessages& messages) {
    if (!messages.Empty()) {
        reason += " (" + messages.First() + ")";
    }
    return reason;
}

// The animation, every frame drawn as --png draws it; the encoder's reason when it fails.
bool drawMotion(const PoseOptions& options, Picture& picture, bool& noMemory, std::string& why) {
    try {
        picture.bytes =
            motionGif(MotionRequest{options.len1, options.len2, options.width, options.height,
                                    options.speed, options.trace, options.labels});
        return true;
    } catch (const std::bad_alloc&) {
        noMemory = true;
    } catch (const std::runtime_error& e) {
        why = e.what();
    }
    return false;
}

bool drawPicture(const PoseOptions& options, Picture& picture, std::string& error) {
    const PictureRequest request{options.angle,  options.len1,  options.len2,  options.width,
                                 options.height, options.trace, options.labels};
    CToolkitMessages messages;
    bool drawn = false;
    bool noMemory = false;
    std::string why;
    if (picture.format == PictureFormat::gif) {
        drawn = drawMotion(options, picture, noMemory, why);
    } else if (picture.format == PictureFormat::svg) {
        const std::string title = "Velto pose: ANGLE " + std::to_string(request.angle) + ", LEN1 " +
                                  std::to_string(request.len1) + ", LEN2 " +
                                  std::to_string(request.len2);
        CSvgDC svg(request.width, request.height, kPictureBackground,
                   pictureMapping(request.width, request.height).logicalDpi, title);
        drawPosePicture(svg, request);
        drawn = svg.Finish(picture.bytes);
    } else {
        CImageDC image(request.width, request.height, kPictureBackground, 1.0,
                       pictureMapping(request.width, request.height).logicalDpi);
        // An image the toolkit could not allocate is a null one.
        noMemory = image.PixelWidth() == 0;
        drawPosePicture(image, request);
        drawn = image.EncodePng(picture.bytes);
    }
    messages.Release();
    if (noMemory) {
        error = "velto-pose: cannot write " + ::quoted(*picture.path) +
                ": not enough memory for a " + std::to_string(request.width) + "x" +
                std::to_string(request.height) + " picture";
    } else if (!drawn) {
        const std::string reason =
            "the " + std::string(formatName(picture.format)) + " picture could not be made";
        error = "velto-pose: cannot write " + ::quoted(*picture.path) + ": " +
                (why.empty() ? withToolkitMessage(reason, messages) : reason + " (" + why + ")");
    }
    return drawn && !noMemory;
}

}  // namespace

int writePictureFiles(const PoseOptions& options, std::string& error) {
    std::vector<Picture> pictures;
    if (!options.pngPath.empty()) {
        pictures.push_back({"--png", &options.pngPath, PictureFormat::png, {}});
    }
    if (!options.svgPath.empty()) {
        pictures.push_back({"--svg", &options.svgPath, PictureFormat::svg, {}});
    }
    if (!options.gifPath.empty()) {
        pictures.push_back({"--gif", &options.gifPath, PictureFormat::gif, {}});
    }
    for (Picture& picture : pictures) {
        if (!drawPicture(options, picture, error)) {
            return kExitFileFailed;
        }
    }
    std::vector<std::unique_ptr<OutputFile>> files;
    for (const Picture& picture : pictures) {
        files.push_back(std::make_unique<OutputFile>(*picture.path));
        if (!files.back()->ok()) {
            error = "velto-pose: " + files.back()->error();
            return kExitFileFailed;
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            if (files[i]->sameTarget(*files[j])) {
                error = "velto-pose: " + std::string(pictures[i].option) + " " +
                        ::quoted(*pictures[i].path) + " and " + std::string(pictures[j].option) +
                        " " + ::quoted(*pictures[j].path) + " are the same file. " +
                        std::string(kUsageHint);
                return kExitBadArguments;
            }
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i]->write(pictures[i].bytes)) {
            // A reader of standard output that went away (| head) ends the run quietly; any
            // other failure there (a full disk) is told, with the text outputs' status.
            if (!files[i]->brokenPipe()) {
                error = "velto-pose: " + files[i]->error();
            }
            return files[i]->isStandardOutput() ? kExitOutputFailed : kExitFileFailed;
        }
    }
    // Everything that can fail before a file is put in place is done for every file first,
    // so that a failure there leaves every old file as it was.
    for (const auto& file : files) {
        if (!file->finishWriting()) {
            error = "velto-pose: " + file->error();
            return kExitFileFailed;
        }
    }
    // Then the files written in place, whose writing can still fail (and leaves them as they
    // were when it fails before the first byte, as on a full disk), and last the renames.
    for (const bool inPlace : {true, false}) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (files[i]->writesInPlace() != inPlace || files[i]->commit()) {
                continue;
            }
            error = "velto-pose: " + files[i]->error();
            // Said where another file already holds its new picture.
            for (std::size_t j = 0; j < files.size(); ++j) {
                if (j != i && files[j]->committed()) {
                    error += " (" + std::string(pictures[j].option) + " " +
                             ::quoted(*pictures[j].path) + " was written)";
                }
            }
            return kExitFileFailed;
        }
    }
    return kExitSuccess;
}
