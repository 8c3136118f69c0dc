// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include <csignal>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "tools/output_file.h"
#include "tools/output_stream.h"
#include "tools/pose_args.h"
#include "tools/pose_tool.h"

int main(int argc, char** argv) {
#ifdef SIGPIPE
    // A reader that goes away (velto-pose --all | head -1) must show up as a failed write that
    // ends the run quietly, not as a signal.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    try {
        const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
        const ParseResult parsed = parseArguments(args);
        if (!parsed.error.empty()) {
            std::fprintf(stderr, "%s\n", parsed.error.c_str());
            return kExitBadArguments;
        }
        OutputFile standardOutput("-");
        OutputStream out(standardOutput);
        std::string error;
        const int status = runPoseTool(parsed.options, out, error);
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        return status;
    } catch (const std::bad_alloc&) {
        std::fputs("velto-pose: out of memory\n", stderr);
        return kExitOutputFailed;
    }
}
