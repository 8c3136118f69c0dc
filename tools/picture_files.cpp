#include "tools/picture_files.h"

#include <memory>
#include <vector>

#include "platform/image_dc.h"
#include "platform/svg_dc.h"
#include "platform/toolkit_messages.h"
#include "tools/output_file.h"
#include "tools/pose_picture.h"
#include "tools/pose_tool.h"

namespace {

// The DPI under which both pictures map MM_LOMETRIC, as the window does on a 96 dpi screen.
constexpr int kPictureDpi = 96;

/// One picture to write: where, and its bytes once drawn.
struct Picture {
    const std::string* path;
    bool svg;
    std::string bytes;
};

// The toolkit's own words, when it had any, in brackets after ours.
std::string withToolkitMessage(std::string reason, const CToolkitMessages& messages) {
    if (!messages.Empty()) {
        reason += " (" + messages.First() + ")";
    }
    return reason;
}

bool drawPicture(const PictureRequest& request, Picture& picture, std::string& error) {
    CToolkitMessages messages;
    bool drawn = false;
    bool noMemory = false;
    if (picture.svg) {
        const std::string title = "Velto pose: ANGLE " + std::to_string(request.angle) + ", LEN1 " +
                                  std::to_string(request.len1) + ", LEN2 " +
                                  std::to_string(request.len2);
        CSvgDC svg(request.width, request.height, kPictureBackground, kPictureDpi, title);
        drawPosePicture(svg, request);
        drawn = svg.Finish(picture.bytes);
    } else {
        CImageDC image(request.width, request.height, kPictureBackground, 1.0, kPictureDpi);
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
        error = "velto-pose: cannot write " + ::quoted(*picture.path) + ": " +
                withToolkitMessage(std::string("the ") + (picture.svg ? "SVG" : "PNG") +
                                       " picture could not be made",
                                   messages);
    }
    return drawn && !noMemory;
}

}  // namespace

int writePictureFiles(const PoseOptions& options, std::string& error) {
    const PictureRequest request{options.angle, options.len1,   options.len2,
                                 options.width, options.height, options.trace};
    std::vector<Picture> pictures;
    if (!options.pngPath.empty()) {
        pictures.push_back({&options.pngPath, false, {}});
    }
    if (!options.svgPath.empty()) {
        pictures.push_back({&options.svgPath, true, {}});
    }
    for (Picture& picture : pictures) {
        if (!drawPicture(request, picture, error)) {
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
    if (files.size() == 2 && files[0]->sameTarget(*files[1])) {
        error = "velto-pose: --png " + ::quoted(options.pngPath) + " and --svg " +
                ::quoted(options.svgPath) + " are the same file. " + std::string(kUsageHint);
        return kExitBadArguments;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i]->write(pictures[i].bytes)) {
            // A reader of standard output that went away (| head) ends the run quietly.
            if (files[i]->brokenPipe()) {
                return kExitOutputFailed;
            }
            error = "velto-pose: " + files[i]->error();
            return kExitFileFailed;
        }
    }
    for (const auto& file : files) {
        if (!file->commit()) {
            error = "velto-pose: " + file->error();
            return kExitFileFailed;
        }
    }
    return kExitSuccess;
}
