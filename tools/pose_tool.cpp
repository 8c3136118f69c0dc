// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tools/pose_tool.h"

#include "model/linkage.h"
#include "res/version_block.h"
#include "tools/mechanism_report.h"
#include "tools/output_stream.h"
#include "tools/picture_files.h"
#include "tools/pose_writer.h"

namespace {

/// The closed ranges of inputs a command walks through.
struct InputRanges {
    ArgumentRange angle;
    ArgumentRange len1;
    ArgumentRange len2;
};

// Turns each requested number into a range of one value, min equal to max, so that writePoses
// needs a single set of loops for one pose and for many. A sweep with LEN1 5 and LEN2 22 gives
// angles 0 to 720, 5 to 5 and 22 to 22; PoseCommand::all ignores the three option values.
InputRanges rangesFor(const PoseOptions& options) {
    const ArgumentRange angle{kAngleArgument.name, options.angle, options.angle};
    const ArgumentRange len1{kLen1Argument.name, options.len1, options.len1};
    const ArgumentRange len2{kLen2Argument.name, options.len2, options.len2};
    switch (options.command) {
        case PoseCommand::sweep:
            return {kAngleArgument, len1, len2};
        case PoseCommand::all:
            return {kAngleArgument, kLen1Argument, kLen2Argument};
        // Of these, only single comes here through writePoses. The rest are listed in place of a
        // default label so that a compiler can warn when a new command is not handled.
        case PoseCommand::single:
        case PoseCommand::help:
        case PoseCommand::version:
        case PoseCommand::picture:
        case PoseCommand::motion:
        case PoseCommand::report:
            break;
    }
    return {angle, len1, len2};
}

// LEN2 varies slowest and ANGLE fastest, so each run of 721 rows is one coupler curve.
void writePoses(const PoseOptions& options, OutputStream& out) {
    const InputRanges ranges = rangesFor(options);
    const auto writer = makePoseWriter(options.format, out);
    writer->begin();
    PoseRecord record;
    // The record's own fields are the loop counters, so the record always carries the inputs its
    // state is solved for. PoseCommand::all makes 6 x 10 x 721 = 43260 rows.
    for (record.len2 = ranges.len2.min; record.len2 <= ranges.len2.max; ++record.len2) {
        for (record.len1 = ranges.len1.min; record.len1 <= ranges.len1.max; ++record.len1) {
            for (record.angle = ranges.angle.min; record.angle <= ranges.angle.max;
                 ++record.angle) {
                // Tested before every pose, so a long run stops soon after its output fails. This
                // return skips end(), and runPoseTool still settles the exit status.
                if (out.failed()) {
                    return;
                }
                SolveLinkage(record.angle, static_cast<float>(record.len1),
                             static_cast<float>(record.len2), record.state);
                writer->write(record);
            }
        }
    }
    writer->end();
}

}  // namespace

int runPoseTool(const PoseOptions& options, OutputStream& out, std::string& error) {
    switch (options.command) {
        case PoseCommand::help:
            out.write(usageText());
            break;
        case PoseCommand::version:
            out.write("velto-pose ");
            out.write(kVersionText);
            out.write("\n");
            break;
        case PoseCommand::picture:
        case PoseCommand::motion:
            // A failure returns at once with the status and error text from writePictureFiles,
            // without reaching the flush below.
            if (const int status = writePictureFiles(options, error); status != kExitSuccess) {
                return status;
            }
            break;
        case PoseCommand::report: {
            const MechanismReport report = analyseMechanism(options.len1, options.len2);
            // The format defaults to csv, which a report treats as a request for plain text.
            out.write(options.format == PoseFormat::json ? reportJson(report) : reportText(report));
            break;
        }
        case PoseCommand::single:
        case PoseCommand::sweep:
        case PoseCommand::all:
            writePoses(options, out);
            break;
    }
    // Success is decided only after this flush, since text accepted by an earlier write may still
    // fail to go out.
    if (out.flush()) {
        return kExitSuccess;
    }
    // A closed pipe (| head) ends the run quietly, as with other tools; a full disk does not.
    if (!out.brokenPipe()) {
        error = "velto-pose: " + out.error();
    }
    // Both kinds of failure give status 1; after a closed pipe, error stays as the caller passed
    // it.
    return kExitOutputFailed;
}
