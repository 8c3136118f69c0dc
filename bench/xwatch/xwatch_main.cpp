// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// velto_xwatch: measures a program's window from the X server's side, so that velto and the
// floor are measured alike and neither carries any measuring code.
//
//   velto_xwatch launch [--timeout S] [--log FILE] -- PROGRAM ARGS...
//       starts PROGRAM, waits for its window to map and for the first frame that has the
//       picture in the drawing area (pure black pixels), and prints
//       "first_frame_ms=<exec to that frame> pid=<pid> window=<id>"; PROGRAM keeps running.
//   velto_xwatch frames WINDOW SECONDS [--periods FILE]
//       listens to the server drawing into the window's drawing area for SECONDS and prints
//       "frames=<n> median_ms=<period> p99_ms=<period>"; FILE gets every period.
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/xwatch/x_watcher.h"

namespace {

// A frame is the burst of drawing one repaint sends; repaints are 40 ms apart.
constexpr double kFrameGapMs = 8;
// The smallest part of the picture: a 3 mm joint dot is some 100 pixels.
constexpr int kPictureBlackPixels = 50;
constexpr int kMinWindowWidth = 200;

int Usage() {
    std::fputs(
        "usage: velto_xwatch launch [--timeout S] [--log FILE] -- PROGRAM ARGS...\n"
        "       velto_xwatch frames WINDOW SECONDS [--periods FILE]\n",
        stderr);
    return 2;
}

pid_t Spawn(char** argv, const char* log) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int fd = open(log, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    execvp(argv[0], argv);
    std::perror(argv[0]);
    _exit(127);
}

int Launch(int argc, char** argv) {
    double timeoutS = 30;
    const char* log = "/dev/null";
    int i = 0;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc)
            timeoutS = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--log") == 0 && i + 1 < argc)
            log = argv[++i];
        else
            return Usage();
    }
    if (i + 1 >= argc) return Usage();

    XWatcher x;
    if (!x.Ok()) {
        std::fputs("velto_xwatch: no X display with DAMAGE\n", stderr);
        return 1;
    }
    x.WatchRoot();
    const double start = XWatcher::NowMs();
    const pid_t pid = Spawn(argv + i + 1, log);
    const xcb_window_t window = x.WaitForMap(kMinWindowWidth, timeoutS * 1e3);
    if (window == 0) {
        std::fprintf(stderr, "velto_xwatch: no window within %g s\n", timeoutS);
        return 1;
    }
    x.WatchDamage(window);
    const AreaRect area = x.DrawingArea(window);
    // The picture may already have been drawn between the map and the damage request.
    double frame = x.CountBlack(window, area) >= kPictureBlackPixels ? XWatcher::NowMs() : -1;
    const double deadline = start + timeoutS * 1e3;
    while (frame < 0 && XWatcher::NowMs() < deadline) {
        const double at = x.WaitDamage(area, deadline - XWatcher::NowMs());
        if (at >= 0 && x.CountBlack(window, area) >= kPictureBlackPixels) frame = at;
    }
    if (frame < 0) {
        std::fprintf(stderr, "velto_xwatch: no picture within %g s\n", timeoutS);
        return 1;
    }
    std::printf("first_frame_ms=%.2f pid=%d window=%u\n", frame - start, static_cast<int>(pid),
                window);
    return 0;
}

double NearestRank(std::vector<double> sorted, double fraction) {
    if (sorted.empty()) return 0;
    std::sort(sorted.begin(), sorted.end());
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * sorted.size()));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

int Frames(int argc, char** argv) {
    if (argc < 2) return Usage();
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[0], nullptr, 0));
    const double seconds = std::atof(argv[1]);
    const char* periodsPath = nullptr;
    if (argc == 4 && std::strcmp(argv[2], "--periods") == 0)
        periodsPath = argv[3];
    else if (argc != 2)
        return Usage();

    XWatcher x;
    if (!x.Ok()) return 1;
    const AreaRect area = x.DrawingArea(window);
    x.WatchDamage(window);
    const double end = XWatcher::NowMs() + seconds * 1e3;
    std::vector<double> frames;
    double last = -1e9;
    while (true) {
        const double at = x.WaitDamage(area, end - XWatcher::NowMs());
        if (at < 0) break;
        if (at - last > kFrameGapMs) frames.push_back(at);
        last = at;
    }
    std::vector<double> periods;
    for (std::size_t k = 1; k < frames.size(); ++k) periods.push_back(frames[k] - frames[k - 1]);
    if (periodsPath != nullptr) {
        if (FILE* f = std::fopen(periodsPath, "w")) {
            for (double p : periods) std::fprintf(f, "%.3f\n", p);
            std::fclose(f);
        }
    }
    std::printf("frames=%zu median_ms=%.2f p99_ms=%.2f\n", frames.size(), NearestRank(periods, 0.5),
                NearestRank(periods, 0.99));
    return frames.size() > 1 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string mode = argv[1];
    if (mode == "launch") return Launch(argc - 2, argv + 2);
    if (mode == "frames") return Frames(argc - 2, argv + 2);
    return Usage();
}
