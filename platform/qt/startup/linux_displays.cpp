// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The displays of Linux desktops: an X server through xcb, a Wayland compositor through its
// socket, each tried before the toolkit would abort over it.
#include "startup/linux_displays.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <thread>

namespace velto::qt {

namespace {

// How long a server or compositor that takes the connection may take to answer it. One that
// is still starting answers within a second or two; one that is stopped never does, and the
// toolkit would wait for it for ever.
constexpr std::chrono::seconds kAnswerWait{10};

std::string waited() {
    return " does not answer (waited " + std::to_string(kAnswerWait.count()) + " s)";
}

// A compositor answers wl_display.sync with the new callback's done event. The request on
// the wire: the display's object id 1, then the message size (12 bytes) in the high half and
// the opcode (0) in the low half, then the callback's new id, 2.
bool compositorAnswers(int fd) {
    const std::uint32_t sync[] = {1, 12U << 16U, 2};
    if (send(fd, sync, sizeof sync, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof sync)) {
        return false;
    }
    pollfd answer{fd, POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        const int ready = poll(&answer, 1, static_cast<int>(left.count()));
        // An answer, or a compositor that hangs up: either way it is running.
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

}  // namespace

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Sets connection to the X display's, or names why there is none.
std::string XDisplayProblem(xcb_connection_t*& connection) {
    if (!IsSet("DISPLAY")) return "DISPLAY is not set";
    const std::string display = std::getenv("DISPLAY");
    // A display that is named but cannot be reached (no server, no permission) would abort
    // the toolkit: try it first. xcb_connect blocks until the server answers, so it runs on
    // a thread of its own that is left behind, blocked, when the server does not answer.
    auto answer = std::make_shared<std::promise<xcb_connection_t*>>();
    std::future<xcb_connection_t*> answered = answer->get_future();
    std::thread([answer] { answer->set_value(xcb_connect(nullptr, nullptr)); }).detach();
    if (answered.wait_for(kAnswerWait) != std::future_status::ready) {
        return "the X display \"" + display + "\"" + waited();
    }
    xcb_connection_t* probe = answered.get();
    if (xcb_connection_has_error(probe) != 0) {
        xcb_disconnect(probe);
        return "cannot connect to the X display \"" + display + "\"";
    }
    connection = probe;
    return {};
}

std::string WaylandProblem() {
    // The compositor's socket, as the Wayland client library finds it.
    const std::string name =
        IsSet("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "wayland-0";
    std::string path = name;
    if (name.front() != '/') {
        if (!IsSet("XDG_RUNTIME_DIR")) return "XDG_RUNTIME_DIR is not set (needed for Wayland)";
        path = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) return "the Wayland socket path is too long";
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool reached =
        fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    const bool answered = reached && compositorAnswers(fd);
    if (fd >= 0) close(fd);
    if (!reached) return "no Wayland compositor at \"" + path + "\"";
    if (!answered) return "the Wayland compositor at \"" + path + "\"" + waited();
    return {};
}

}  // namespace velto::qt
