// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// velto_limit: the least an X client can do for velto's turning picture. A bare window of
// velto's size (xcb, no toolkit) shows the picture; once a key has been pressed (or with
// --start) Angle advances every 40 ms as in velto, and each tick writes the pixels that change
// (captured, with their tiles, for one turn at start-up) into a shared image and presents them
// with one clip list and one MIT-SHM put. bench/compare measures velto against it.
//
//   velto_limit [--start] [--size WxH]   the window (default 704x419, velto's at 96 dpi)
//   velto_limit --census [--size WxH]    without a display: the medians over one turn of the
//       tiles velto's damage repaints, the tiles that change and the pixels that change
#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/limit/captured_turn.h"
#include "bench/limit/limit_picture.h"
#include "bench/limit/limit_ticks.h"
#include "bench/limit/shm_window.h"
#include "model/animation.h"

namespace {

constexpr int kTickMilliseconds = 40;
constexpr int kAngleStart = 90;

struct Options {
    bool start = false;
    bool census = false;
    int width = 704;
    int height = 419;
};

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--start") == 0) {
            options.start = true;
        } else if (std::strcmp(argv[i], "--census") == 0) {
            options.census = true;
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            ++i;
            if (std::sscanf(argv[i], "%dx%d", &options.width, &options.height) != 2 ||
                options.width <= 110 || options.height <= 80 || options.width >= 8192 ||
                options.height >= 8192) {
                std::fprintf(stderr, "velto_limit: bad size %s (WxH, 111x81 to 8191x8191)\n",
                             argv[i]);
                return false;
            }
        } else {
            std::fprintf(stderr, "velto_limit: bad argument %s\n", argv[i]);
            return false;
        }
    }
    return true;
}

int Census(const Options& options) {
    // What velto's damage repaints: the tiles the strokes that moved touch, before or after.
    const std::size_t size = static_cast<std::size_t>(options.width) * options.height;
    std::vector<std::uint32_t> pixels(size);
    LimitPicture picture(pixels.data(), options.width, options.height);
    picture.Show(PoseAt(kAngleWrap));
    std::vector<int> tiles;
    for (int angle = 0; angle <= kAngleWrap; angle += kAngleStep) {
        int count = 0;
        for (const PixelRect& r : picture.Move(PoseAt(angle))) {
            count += (r.right - r.left + LimitPicture::kTile - 1) / LimitPicture::kTile;
        }
        tiles.push_back(count);
    }
    std::sort(tiles.begin(), tiles.end());
    const CapturedTurn turn(options.width, options.height);
    std::printf("ticks=%zu damaged_tiles=%d changed_tiles=%d pixels_changed=%d\n", tiles.size(),
                tiles[tiles.size() / 2], turn.MedianTiles(), turn.MedianPixelsChanged());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) return 2;
    if (options.census) return Census(options);

    ShmWindow window(options.width, options.height, "Velto limit");
    if (!window.Ok()) {
        std::fputs("velto_limit: needs an X display of depth 24 with MIT-SHM\n", stderr);
        return 1;
    }
    const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    const itimerspec period{{0, kTickMilliseconds * 1000000L}, {0, kTickMilliseconds * 1000000L}};
    if (timer < 0 || timerfd_settime(timer, 0, &period, nullptr) != 0) {
        std::perror("velto_limit: timerfd");
        return 1;
    }
    CapturedTurn turn(options.width, options.height);
    LimitPicture picture(window.Pixels(), options.width, options.height);
    int angle = kAngleStart;
    int shown = angle;
    picture.Show(PoseAt(angle));
    bool running = options.start;

    pollfd fds[] = {{window.Fd(), POLLIN, 0}, {timer, POLLIN, 0}};
    while (true) {
        // Events may already sit in xcb's queue, read along with an earlier reply.
        const int keys = window.HandleEvents();
        if (keys < 0) return 0;
        running = running || keys > 0;
        if (poll(fds, 2, -1) < 0) continue;
        if ((fds[1].revents & POLLIN) != 0) {
            std::uint64_t expirations = 0;
            if (read(timer, &expirations, sizeof expirations) != sizeof expirations) continue;
            // Velto's tick: the pose of the current position, then Angle moves on.
            if (angle != shown) window.Present(turn.Replay(angle, window.Pixels()));
            shown = angle;
            if (running) angle = AdvanceAngle(angle, kSpeedPositionStart);
        }
    }
}
