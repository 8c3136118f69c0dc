// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tests/perf/allocation_counter.h"

#include <execinfo.h>
#include <link.h>
#include <unwind.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Limits only the saved trace; the walk that classifies an allocation has no such limit.
constexpr int kMaxFrames = 32;
constexpr std::size_t kTraceText = 4096;

// The counting functions themselves live in a section of their own, so that the walk up the
// stack can step over them whatever the compiler inlined.
#define VELTO_COUNTER [[gnu::section("velto_alloc_counter")]]
// The linker defines __start_ and __stop_ symbols for a section whose name is a valid C
// identifier, so these names must change together with the section name in the macro.
extern "C" const char __start_velto_alloc_counter[];
extern "C" const char __stop_velto_alloc_counter[];

bool InCounter(const void* pc) {
    const auto* p = static_cast<const char*>(pc);
    return p >= __start_velto_alloc_counter && p < __stop_velto_alloc_counter;
}

// Being per thread, this limits counting to threads that called Arm themselves, while the totals
// below are shared.
thread_local bool armed = false;
thread_local bool inside = false;  // backtrace() may itself allocate
std::atomic<std::size_t> ours{0};
std::atomic<std::size_t> toolkit{0};
char firstOfOurs[kTraceText] = "";

// Only the file name counts, so "/usr/lib/libc.so.6" is matched as "libc.so.6". The dot in "libc."
// keeps out names such as "libcairo.so".
bool InRunTime(const char* path) {
    const char* name = std::strrchr(path, '/');
    name = name != nullptr ? name + 1 : path;
    return std::strncmp(name, "libstdc++", 9) == 0 || std::strncmp(name, "libc.", 5) == 0 ||
           std::strncmp(name, "libgcc_s", 8) == 0 || std::strncmp(name, "libc++", 6) == 0;
}

// Each round keeps two bytes back, for its newline and the closing NUL, so a long trace is cut
// short but stays terminated. backtrace_symbols returns a single malloc block, hence the one free.
void RememberTrace(void* const* frames, int n) {
    char** symbols = backtrace_symbols(frames, n);
    if (symbols == nullptr) return;
    std::size_t used = 0;
    for (int i = 0; i < n && used + 2 < kTraceText; ++i) {
        const std::size_t len = std::min(std::strlen(symbols[i]), kTraceText - used - 2);
        std::memcpy(firstOfOurs + used, symbols[i], len);
        used += len;
        firstOfOurs[used++] = '\n';
    }
    firstOfOurs[used] = '\0';
    std::free(symbols);
}

// The loaded objects' code ranges, taken when counting starts, so that a frame is classified
// without a dynamic-linker lookup.
enum class Owner { Counter, RunTime, Ours, Toolkit };
struct CodeRange {
    std::uintptr_t begin, end;
    Owner owner;
};
// A fixed table needs no allocation to fill. Ranges past the limit are dropped, and OwnerOf then
// reports their code as Toolkit.
constexpr int kMaxRanges = 512;
CodeRange ranges[kMaxRanges];
int rangeCount = 0;

// Called by dl_iterate_phdr for each loaded object; the main program is the one with an empty
// name. Returning 0 keeps the iteration going.
int AddRanges(dl_phdr_info* info, std::size_t /*size*/, void* /*data*/) {
    const bool main = info->dlpi_name == nullptr || info->dlpi_name[0] == '\0';
    const Owner owner = main                         ? Owner::Ours
                        : InRunTime(info->dlpi_name) ? Owner::RunTime
                                                     : Owner::Toolkit;
    for (int i = 0; i < info->dlpi_phnum && rangeCount < kMaxRanges; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        // Return addresses can only lie in executable segments.
        if (ph.p_type != PT_LOAD || (ph.p_flags & PF_X) == 0) continue;
        const std::uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
        ranges[rangeCount++] = {begin, begin + ph.p_memsz, owner};
    }
    return 0;
}

// The counter section is tested first because it lies inside the range of the object it is linked
// into; in the main program its frames would otherwise make every allocation Ours.
Owner OwnerOf(std::uintptr_t pc) {
    if (InCounter(reinterpret_cast<const void*>(pc))) return Owner::Counter;
    for (int i = 0; i < rangeCount; ++i) {
        if (pc >= ranges[i].begin && pc < ranges[i].end) return ranges[i].owner;
    }
    return Owner::Toolkit;  // loaded after counting started: a plug-in
}

// Walks outward from operator new and stops at the first frame that is ours or the toolkit's.
_Unwind_Reason_Code Classify(_Unwind_Context* context, void* result) {
    const Owner owner = OwnerOf(_Unwind_GetIP(context));
    if (owner == Owner::Ours || owner == Owner::Toolkit) {
        *static_cast<Owner*>(result) = owner;
        // Stops the walk with the owner already stored. If no frame qualifies, the caller's
        // initial Toolkit stands.
        return _URC_END_OF_STACK;
    }
    return _URC_NO_REASON;
}

// Charges a request to the nearest caller outside the run-time libraries: a string grown inside
// libstdc++ counts for the code that called it. It runs before the memory is obtained, so a
// request that then fails is counted too.
VELTO_COUNTER void Charge() {
    if (!armed || inside) return;
    inside = true;
    Owner owner = Owner::Toolkit;
    _Unwind_Backtrace(Classify, &owner);
    if (owner == Owner::Ours) {
        // The old value is 0 for just one increment after Arm, so a single thread writes the
        // trace.
        if (ours++ == 0) {
            void* frames[kMaxFrames];
            RememberTrace(frames, backtrace(frames, kMaxFrames));
        }
    } else {
        ++toolkit;
    }
    inside = false;
}

VELTO_COUNTER void* Allocate(std::size_t size) {
    Charge();
    // malloc(0) may return null, which would be mistaken for failure, so one byte is requested
    // instead.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

VELTO_COUNTER void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Charge();
    const auto a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc may require: 100 at
    // alignment 64 becomes 163 / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace

// Arming comes last, so this thread counts nothing until the range table is complete and the
// earlier totals and trace are cleared.
void AllocationCounter::Arm() {
    rangeCount = 0;
    dl_iterate_phdr(AddRanges, nullptr);
    ours = 0;
    toolkit = 0;
    firstOfOurs[0] = '\0';
    armed = true;
}
// Totals and trace stay readable until the next Arm.
void AllocationCounter::Disarm() {
    armed = false;
}
std::size_t AllocationCounter::Ours() {
    return ours;
}
std::size_t AllocationCounter::Toolkit() {
    return toolkit;
}
// Points into the shared buffer, which the next Arm empties; the text is empty when nothing of
// ours was counted.
const char* AllocationCounter::FirstOfOurs() {
    return firstOfOurs;
}

// Replaces the operator for the whole process, shared libraries included, which is how toolkit
// allocations get here. Each form that calls Charge must stay in the counter section, or its own
// frame would be taken for the caller.
VELTO_COUNTER void* operator new(std::size_t size) {
    return Allocate(size);
}
VELTO_COUNTER void* operator new[](std::size_t size) {
    return Allocate(size);
}
// Shares the counting path and turns its exception into the null this form promises.
VELTO_COUNTER void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
VELTO_COUNTER void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
VELTO_COUNTER void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
VELTO_COUNTER void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
// Memory from malloc and from aligned_alloc is released with free alike, so every delete form does
// the same. Releases are not counted.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
