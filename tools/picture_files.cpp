#include "tools/picture_files.h"

#include <optional>

#include "platform/image_dc.h"
#include "platform/recording_dc.h"
#include "tools/pending_file.h"
#include "tools/pose_picture.h"
#include "tools/svg_picture.h"

namespace {

// The DPI under which both pictures map MM_LOMETRIC, as the window does on a 96 dpi screen.
constexpr int kPictureDpi = 96;

void writePng(const PictureRequest& request, PendingFile& file) {
    CImageDC image(request.width, request.height, kPictureBackground, 1.0, kPictureDpi);
    drawPosePicture(image, request);
    // SavePng replaces the temporary file by its path, so ours must be closed first.
    if (file.close() && !image.SavePng(file.temporaryPath().c_str())) {
        file.fail("the PNG could not be saved");
    }
}

void writeSvg(const PictureRequest& request, PendingFile& file) {
    CRecordingDC recording(kPictureDpi);
    const SvgPage page{request.width, request.height, kPictureBackground, kPictureDpi,
                       recording.CurrentPen()};
    drawPosePicture(recording, request);
    file.write(svgFromRecords(recording.Records(), page));
}

bool reportFailure(const PendingFile& file, std::string& error) {
    error = "velto-pose: " + file.error();
    return false;
}

}  // namespace

bool writePictureFiles(const PoseOptions& options, std::string& error) {
    const PictureRequest request{options.angle, options.len1,   options.len2,
                                 options.width, options.height, options.trace};
    std::optional<PendingFile> png;
    std::optional<PendingFile> svg;
    if (!options.pngPath.empty()) {
        png.emplace(options.pngPath);
        if (png->ok()) {
            writePng(request, *png);
        }
        if (!png->ok()) {
            return reportFailure(*png, error);
        }
    }
    if (!options.svgPath.empty()) {
        svg.emplace(options.svgPath);
        if (svg->ok()) {
            writeSvg(request, *svg);
        }
        if (!svg->ok()) {
            return reportFailure(*svg, error);
        }
    }
    for (std::optional<PendingFile>* file : {&png, &svg}) {
        if (file->has_value() && !(*file)->commit()) {
            return reportFailure(**file, error);
        }
    }
    return true;
}
