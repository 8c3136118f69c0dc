// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// How velto-pose writes its pictures, run as a process on the kinds of paths people pass: each
// case checks the exit status, the one line on stderr and what is on disk afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QByteArray>
#include <QImage>
#include <QSvgRenderer>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/gif_reader.h"
#include "tests/tools/process_runner.h"
#include "tests/tools/temp_dir.h"

namespace {

const std::string kPose = VELTO_POSE_PATH;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
constexpr uid_t kNobody = 65534;
constexpr std::string_view kSetpriv = "/usr/bin/setpriv";

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

bool IsPng(const std::string& bytes, int width = 680, int height = 420) {
    const QImage image =
        QImage::fromData(QByteArray(bytes.data(), static_cast<int>(bytes.size())), "PNG");
    return !image.isNull() && image.width() == width && image.height() == height;
}

bool IsSvg(const std::string& bytes) {
    const QSvgRenderer renderer(QByteArray(bytes.data(), static_cast<int>(bytes.size())));
    return renderer.isValid() && renderer.viewBox() == QRect(0, 0, 680, 420);
}

// A small, quick animation for the cases that write one: its arguments and its size.
const std::vector<std::string> kSmallMotion{"--size", "160x100", "--speed", "300", "5", "20"};

bool IsGif(const std::string& bytes) {
    std::string why;
    const auto movie = readGif(
        bytes, [](std::size_t, const std::vector<std::uint32_t>&) {}, why);
    return movie && movie->width == 160 && movie->height == 100 && !movie->frames.empty();
}

std::vector<std::string> GifArguments(const std::string& file) {
    std::vector<std::string> args{"--gif", file};
    args.insert(args.end(), kSmallMotion.begin(), kSmallMotion.end());
    return args;
}

struct stat StatOf(const std::string& path, bool followLinks = true) {
    struct stat status {};
    EXPECT_EQ(followLinks ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status), 0)
        << path;
    return status;
}

/// How a case's process is run.
enum class Run {
    plain,        ///< Started and waited for.
    asNobody,     ///< As user nobody when the tests run as root (through setpriv).
    readingFifo,  ///< With a reader on the FIFO "pipe" in the directory, which reads it all.
    signalled,    ///< Sent `signal` while its write into the FIFO "pipe" is stuck on a full pipe.
    lowMemory,    ///< With its address space limited below what an 8192 x 8192 image needs.
};

struct WriteCase {
    const char* name;
    /// Makes the files the case starts from and returns the arguments.
    std::function<std::vector<std::string>(const TempDir&)> setUp;
    int exitStatus;
    /// The whole of stderr, "{dir}" standing for the directory; empty when nothing is printed.
    std::string errLine;
    /// What must be on disk (and on stdout) afterwards.
    std::function<void(const TempDir&, const ProcessResult&, const std::string& fifoBytes)> check;
    Run run = Run::plain;
    int signal = 0;
    bool rootOnly = false;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

std::string WithDirectory(std::string text, const std::string& dir) {
    for (std::size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}")) {
        text.replace(at, 5, dir);
    }
    return text;
}

const std::string kLongName = std::string(251, 'n') + ".png";
const std::string kNonUtf8Name = "\xff\xfe pose.svg";

// The pictures of the signal cases: the SVG of a traced pose is larger than a pipe holds, so
// its write into a FIFO nobody reads stops until the signal comes.
std::vector<std::string> SignalledArguments(const TempDir& dir) {
    Put(dir.file("old.png"), "old picture");
    return {"--png", dir.file("old.png"), "--svg", dir.file("pipe"), "--trace", "90", "5", "20"};
}

void CheckSignalled(const TempDir& dir, const ProcessResult&, const std::string&) {
    EXPECT_EQ(Contents(dir.file("old.png")), "old picture");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"old.png", "pipe"}));
}

const WriteCase kWriteCases[] = {
    {"FifoWithAReaderIsWrittenStraight",
     [](const TempDir& dir) {
         return std::vector<std::string>{"--png", dir.file("pipe"), "90", "5", "20"};
     },
     0, "",
     [](const TempDir& dir, const ProcessResult&, const std::string& fifoBytes) {
         EXPECT_TRUE(IsPng(fifoBytes));
         EXPECT_TRUE(S_ISFIFO(StatOf(dir.file("pipe")).st_mode));
         EXPECT_EQ(dir.entries(), std::vector<std::string>{"pipe"});
     },
     Run::readingFifo},
    {"SymlinkIsFollowedAndStaysALink",
     [](const TempDir& dir) {
         std::filesystem::create_directory(dir.file("elsewhere"));
         Put(dir.file("elsewhere/real.png"), "old picture");
         std::filesystem::create_symlink("elsewhere/real.png", dir.file("link.png"));
         return std::vector<std::string>{"--png", dir.file("link.png"), "90", "5", "20"};
     },
     0, "",
     [](const TempDir& dir, const ProcessResult&, const std::string&) {
         EXPECT_TRUE(S_ISLNK(StatOf(dir.file("link.png"), false).st_mode));
         EXPECT_EQ(std::filesystem::read_symlink(dir.file("link.png")), "elsewhere/real.png");
         EXPECT_TRUE(IsPng(Contents(dir.file("elsewhere/real.png"))));
         EXPECT_EQ(dir.entries(), (std::vector<std::string>{"elsewhere", "link.png"}));
     }},
    {"ModeAndOwnerAreKept",
     [](const TempDir& dir) {
         Put(dir.file("private.svg"), "old picture");
         ::chmod(dir.file("private.svg").c_str(), 0600);
         if (::geteuid() == 0) {
             EXPECT_EQ(::chown(dir.file("private.svg").c_str(), kNobody, kNobody), 0);
         }
         return std::vector<std::string>{"--svg", dir.file("private.svg"), "90", "5", "20"};
     },
     0, "",
     [](const TempDir& dir, const ProcessResult&, const std::string&) {
         const struct stat status = StatOf(dir.file("private.svg"));
         EXPECT_EQ(status.st_mode & 07777, 0600u);
         EXPECT_EQ(status.st_uid, ::geteuid() == 0 ? kNobody : ::geteuid());
         EXPECT_TRUE(IsSvg(Contents(dir.file("private.svg"))));
         EXPECT_EQ(dir.entries(), std::vector<std::string>{"private.svg"});
     }},
    {"HardLinkedFileIsWrittenInPlaceForEveryLink",
     [](const TempDir& dir) {
         Put(dir.file("a.png"), "old picture");
         std::filesystem::create_hard_link(dir.file("a.png"), dir.file("b.png"));
         return std::vector<std::string>{"--png", dir.file("a.png"), "90", "5", "20"};
     },
     0, "",
     [](const TempDir& dir, const ProcessResult&, const std::string&) {
         const struct stat a = StatOf(dir.file("a.png"));
         const struct stat b = StatOf(dir.file("b.png"));
         EXPECT_EQ(a.st_ino, b.st_ino);
         EXPECT_EQ(a.st_nlink, 2u);
         EXPECT_TRUE(IsPng(Contents(dir.file("b.png"))));
         EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a.png", "b.png"}));
     }},
    // Longer than the picture: the file is cut to the new bytes, with nothing of the old after
    // them (every link sees exactly what --png - writes).
    {"HardLinkedFileLongerThanThePictureIsCutToIt",
     [](const TempDir& dir) {
         Put(dir.file("a.png"), std::string(1 << 20, 'x'));
         std::filesystem::create_hard_link(dir.file("a.png"), dir.file("b.png"));
         return std::vector<std::string>{"--png", dir.file("a.png"), "90", "5", "20"};
     },
     0, "",
     [](const TempDir& dir, const ProcessResult&, const std::string&) {
         const ProcessResult fresh = runProcess(kPose, {"--png", "-", "90", "5", "20"});
         ASSERT_EQ(fresh.exitStatus, 0);
         ASSERT_TRUE(IsPng(fresh.out));
         EXPECT_TRUE(Contents(dir.file("b.png")) == fresh.out) << "a stale tail is left";
         EXPECT_EQ(StatOf(dir.file("b.png")).st_size, static_cast<off_t>(fresh.out.size()));
         EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a.png", "b.png"}));
     }},
    // A picture that fails on its way to a device leaves the other file as it was.
    {"FullDeviceForTheSvgKeepsTheOldPng",
     [](const TempDir& dir) {
         Put(dir.file("old.png"), "old picture");
         return std::vector<std::string>{
             "--png", dir.file("old.png"), "--svg", "/dev/full", "90", "5", "20"};
     },
     2, "velto-pose: cannot write \"/dev/full\": No space left on device\n",
     [](const TempDir& dir, const ProcessResult&, const std::string&) {
         EXPECT_EQ(Contents(dir.file("old.png")), "old picture");
         EXPECT_EQ(dir.entries(), std::vector<std::string>{"old.png"});
     }},
    // A file the system refuses is told with the system's own reason for that file, not the
    // reason a temporary file could not be made beside it.
    {"ProcFileAsAnotherUserIsRefusedWithTheSystemsReason",
     [](const TempDir&) {
         return std::vector<std::string>{"--png", "/proc/version", "90", "5", "20"};
     },
     2, "velto-pose: cannot write \"/proc/version\": Permission denied\n",
     [](const TempDir& dir, const ProcessResult&, const std::string&) {
         EXPECT_EQ(dir.entries(), std::vector<std::string>{});
     },
     Run::asNobody},
    {"ReadOnlyFileIsRefusedAsCpRefusesIt",
     [](const TempDir& dir) {
         // The directory is writable, so only the file's own mode stands in the way.
         ::chmod(dir.path().c_str(), 0777);
         Put(dir.file("ro.png"), "old picture");
         ::chmod(dir.file("ro.png").c_str(), 0444);
         if (::geteuid() == 0) {
             EXPECT_EQ(::chown(dir.file("ro.png").c_str(), kNobody, kNobody), 0);
         }
         return std::vector<std::string>{"--png", dir.file("ro.png"), "90", "5", "20"};
     },
     2, "velto-pose: cannot write \"{dir}/ro.png\": Permission denied\n",
     [](const TempDir& dir, const ProcessResult&, const std::string&) {
         EXPECT_EQ(Contents(dir.file("ro.png")), "old picture");
         EXPECT_EQ(StatOf(dir.file("ro.png")).st_mode & 07777, 0444u);
         EXPECT_EQ(dir.entries(), std::vector<std::string>{"ro.png"});
     },
     Run::asNobody},
    {"NameOf255Bytes",
     [](const TempDir& dir) {
         return std::vector<std::string>{"--png", dir.file(kLongName), "90", "5", "20"};
     },
     0, "",
     [](const TempDir& dir, const ProcessResult&, const std::string&) {
         EXPECT_EQ(kLongName.size(), 255u);
         EXPECT_EQ(dir.entries(), std::vector<std::string>{kLongName});
         EXPECT_TRUE(IsPng(Contents(dir.file(kLongName))));
     }},
    {"NameThatIsNotUtf8",
     [](const TempDir& dir) {
         return std::vector<std::string>{"--svg", dir.file(kNonUtf8Name), "90", "5", "20"};
     },
     0, "",
     [](const TempDir& dir, const ProcessResult&, const std::string&) {
         EXPECT_EQ(dir.entries(), std::vector<std::string>{kNonUtf8Name});
         EXPECT_TRUE(IsSvg(Contents(dir.file(kNonUtf8Name))));
     }},
    {"DashIsStandardOutput",
     [](const TempDir&) {
         return std::vector<std::string>{"--png", "-", "90", "5", "20"};
     },
     0, "",
     [](const TempDir& dir, const ProcessResult& r, const std::string&) {
         EXPECT_TRUE(IsPng(r.out));
         EXPECT_EQ(dir.entries(), std::vector<std::string>{});
     }},
    {"FullDeviceIsWrittenStraightAndFails",
     [](const TempDir&) {
         return std::vector<std::string>{"--svg", "/dev/full", "90", "5", "20"};
     },
     2, "velto-pose: cannot write \"/dev/full\": No space left on device\n",
     [](const TempDir& dir, const ProcessResult&, const std::string&) {
         EXPECT_TRUE(S_ISCHR(StatOf("/dev/full").st_mode));
         EXPECT_EQ(dir.entries(), std::vector<std::string>{});
     }},
    {"SamePathTwice",
     [](const TempDir& dir) {
         return std::vector<std::string>{"--png", dir.file("x"), "--svg", dir.file("x"),
                                         "90",    "5",           "20"};
     },
     2, "velto-pose: --png and --svg name the same FILE \"{dir}/x\". Try 'velto-pose --help'.\n",
     [](const TempDir& dir, const ProcessResult&, const std::string&) {
         EXPECT_EQ(dir.entries(), std::vector<std::string>{});
     }},
    {"SameFileThroughASymlink",
     [](const TempDir& dir) {
         Put(dir.file("p"), "old picture");
         std::filesystem::create_symlink("p", dir.file("q"));
         return std::vector<std::string>{"--png", dir.file("p"), "--svg", dir.file("q"),
                                         "90",    "5",           "20"};
     },
     2,
     "velto-pose: --png \"{dir}/p\" and --svg \"{dir}/q\" are the same file. Try 'velto-pose "
     "--help'.\n",
     [](const TempDir& dir, const ProcessResult&, const std::string&) {
         EXPECT_EQ(Contents(dir.file("p")), "old picture");
         EXPECT_EQ(dir.entries(), (std::vector<std::string>{"p", "q"}));
     }},
    {"SigtermDuringASlowWrite", SignalledArguments, 0,
     "velto-pose: cannot write \"{dir}/old.png\": interrupted by a signal\n", CheckSignalled,
     Run::signalled, SIGTERM},
    {"SigintDuringASlowWrite", SignalledArguments, 0,
     "velto-pose: cannot write \"{dir}/old.png\": interrupted by a signal\n", CheckSignalled,
     Run::signalled, SIGINT},
    {"SighupDuringASlowWrite", SignalledArguments, 0,
     "velto-pose: cannot write \"{dir}/old.png\": interrupted by a signal\n", CheckSignalled,
     Run::signalled, SIGHUP},
    {"TooLittleMemoryForThePicture",
     [](const TempDir& dir) {
         Put(dir.file("big.png"), "old picture");
         return std::vector<std::string>{
             "--png", dir.file("big.png"), "--size", "8192x8192", "90", "5", "20"};
     },
     2, "velto-pose: cannot write \"{dir}/big.png\": not enough memory for a 8192x8192 picture\n",
     [](const TempDir& dir, const ProcessResult&, const std::string&) {
         EXPECT_EQ(Contents(dir.file("big.png")), "old picture");
         EXPECT_EQ(dir.entries(), std::vector<std::string>{"big.png"});
     },
     Run::lowMemory},
    // The animation is written by the same rules.
    {"GifToStandardOutput", [](const TempDir&) { return GifArguments("-"); }, 0, "",
     [](const TempDir& dir, const ProcessResult& r, const std::string&) {
         EXPECT_TRUE(IsGif(r.out));
         EXPECT_EQ(dir.entries(), std::vector<std::string>{});
     }},
    {"GifIntoAHardLinkedFileForEveryLink",
     [](const TempDir& dir) {
         Put(dir.file("a.gif"), "old animation");
         std::filesystem::create_hard_link(dir.file("a.gif"), dir.file("b.gif"));
         return GifArguments(dir.file("a.gif"));
     },
     0, "",
     [](const TempDir& dir, const ProcessResult&, const std::string&) {
         EXPECT_EQ(StatOf(dir.file("a.gif")).st_ino, StatOf(dir.file("b.gif")).st_ino);
         EXPECT_TRUE(IsGif(Contents(dir.file("b.gif"))));
         EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a.gif", "b.gif"}));
     }},
    {"GifKeepsTheModeOfTheFileItReplaces",
     [](const TempDir& dir) {
         Put(dir.file("private.gif"), "old animation");
         ::chmod(dir.file("private.gif").c_str(), 0600);
         return GifArguments(dir.file("private.gif"));
     },
     0, "",
     [](const TempDir& dir, const ProcessResult&, const std::string&) {
         EXPECT_EQ(StatOf(dir.file("private.gif")).st_mode & 07777, 0600u);
         EXPECT_TRUE(IsGif(Contents(dir.file("private.gif"))));
         EXPECT_EQ(dir.entries(), std::vector<std::string>{"private.gif"});
     }},
    {"GifOntoAFullDevice", [](const TempDir&) { return GifArguments("/dev/full"); }, 2,
     "velto-pose: cannot write \"/dev/full\": No space left on device\n",
     [](const TempDir& dir, const ProcessResult&, const std::string&) {
         EXPECT_EQ(dir.entries(), std::vector<std::string>{});
     }},
    {"TooLittleMemoryForTheAnimation",
     [](const TempDir& dir) {
         Put(dir.file("big.gif"), "old animation");
         return std::vector<std::string>{"--gif", dir.file("big.gif"), "--size", "8192x8192", "5",
                                         "20"};
     },
     2, "velto-pose: cannot write \"{dir}/big.gif\": not enough memory for a 8192x8192 picture\n",
     [](const TempDir& dir, const ProcessResult&, const std::string&) {
         EXPECT_EQ(Contents(dir.file("big.gif")), "old animation");
         EXPECT_EQ(dir.entries(), std::vector<std::string>{"big.gif"});
     },
     Run::lowMemory},
    {"CharacterDeviceIsWrittenStraight",
     [](const TempDir& dir) {
         if (::mknod(dir.file("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
             ADD_FAILURE() << "mknod failed";
         }
         return std::vector<std::string>{"--svg", dir.file("null"), "90", "5", "20"};
     },
     0, "",
     [](const TempDir& dir, const ProcessResult&, const std::string&) {
         const struct stat status = StatOf(dir.file("null"));
         EXPECT_TRUE(S_ISCHR(status.st_mode));
         EXPECT_EQ(status.st_rdev, makedev(1, 3));
         EXPECT_EQ(dir.entries(), std::vector<std::string>{"null"});
     },
     Run::plain, 0, true},
};

// Waits until velto-pose has made its temporary file, so that the signal comes while a
// picture is being written; false if it has not by the deadline or has ended without one.
bool WaitForTemporaryFile(const TempDir& dir, RunningProcess& process) {
    const auto deadline = deadlineFromNow();
    while (std::chrono::steady_clock::now() < deadline && !process.ended()) {
        for (const std::string& name : dir.entries()) {
            if (name.starts_with(".velto-pose-")) {
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Everything written into the FIFO by the process, read until it has ended or the deadline
// has passed. The reader is opened before the process starts and never blocks, so that the
// process's open finds it, and a process that never opens the FIFO leaves nothing waiting.
std::string ReadFifoWhileRunning(int reader, RunningProcess& process) {
    const auto deadline = deadlineFromNow();
    std::string bytes;
    char chunk[1 << 16];
    for (bool ended = false;;) {
        const ssize_t n = ::read(reader, chunk, sizeof chunk);
        if (n > 0) {
            bytes.append(chunk, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            ADD_FAILURE() << "reading the FIFO: " << std::strerror(errno);
            break;
        }
        // Nothing now: no writer yet or any more (0), or a writer with nothing written yet.
        if (ended) {
            break;  // what it wrote before it ended has all been read
        }
        ended = process.ended();
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << "velto-pose did not finish writing the FIFO in time";
            break;
        }
        pollfd readable{reader, POLLIN, 0};
        ::poll(&readable, 1, 10);
    }
    return bytes;
}

ProcessResult RunCase(const WriteCase& c, const TempDir& dir, const std::vector<std::string>& args,
                      std::string& fifoBytes) {
    switch (c.run) {
        case Run::plain:
            break;
        case Run::asNobody: {
            if (::geteuid() != 0) {
                break;
            }
            std::vector<std::string> asNobody{"--reuid=65534", "--regid=65534", "--clear-groups",
                                              "--", kPose};
            asNobody.insert(asNobody.end(), args.begin(), args.end());
            return runProcess(std::string(kSetpriv), asNobody);
        }
        case Run::readingFifo: {
            EXPECT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
            const int reader = ::open(dir.file("pipe").c_str(), O_RDONLY | O_NONBLOCK);
            EXPECT_GE(reader, 0);
            RunningProcess process(kPose, args);
            fifoBytes = ReadFifoWhileRunning(reader, process);
            ::close(reader);
            return process.wait();
        }
        case Run::lowMemory: {
            // 200 MB: room for the program, not for the picture's 256 MB of pixels.
            std::vector<std::string> limited{"-c", "ulimit -v 200000 && exec \"$0\" \"$@\"", kPose};
            limited.insert(limited.end(), args.begin(), args.end());
            return runProcess("/bin/sh", limited);
        }
        case Run::signalled: {
            EXPECT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
            // Opened for reading and never read: the writer's open succeeds, its write stops.
            const int reader = ::open(dir.file("pipe").c_str(), O_RDONLY | O_NONBLOCK);
            EXPECT_GE(reader, 0);
            RunningProcess process(kPose, args);
            EXPECT_TRUE(WaitForTemporaryFile(dir, process)) << "no temporary file in time";
            ::kill(process.pid(), c.signal);
            const ProcessResult r = process.wait();
            ::close(reader);
            return r;
        }
    }
    return runProcess(kPose, args);
}

class WriteCaseTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteCaseTest, ExitStatusOneLineAndWhatIsOnDisk) {
    const WriteCase& c = GetParam();
    if (c.rootOnly && ::geteuid() != 0) {
        GTEST_SKIP() << "mknod needs root";
    }
    if (c.run == Run::lowMemory && kUnderAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
    }
    if (c.run == Run::asNobody && ::geteuid() == 0 && ::access(kSetpriv.data(), X_OK) != 0) {
        GTEST_SKIP() << "running as root without setpriv to become another user";
    }
    const TempDir dir;
    const std::vector<std::string> args = c.setUp(dir);
    std::string fifoBytes;
    const ProcessResult r = RunCase(c, dir, args, fifoBytes);
    if (c.run == Run::signalled) {
        // Ended by the signal itself, which a shell shows as 128 + the signal.
        EXPECT_FALSE(r.exited);
        EXPECT_EQ(r.signal, c.signal);
    } else {
        ASSERT_TRUE(r.exited) << "signal " << r.signal;
        EXPECT_EQ(r.exitStatus, c.exitStatus);
    }
    EXPECT_EQ(r.err, WithDirectory(c.errLine, dir.path()));
    c.check(dir, r, fifoBytes);
}

INSTANTIATE_TEST_SUITE_P(VeltoPoseWrites, WriteCaseTest, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
