// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tests/reliability/live_blocks.h"

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Replaces the global operator new and delete so that one atomic counter holds the number of live
// blocks, and reads wider memory and thread figures beside it. Each new ends in Allocate or
// AllocateAligned, which count a block once it exists, and each delete ends in Release, which
// takes it off again. The other figures come from the C allocator and the kernel's status text.
std::atomic<long> live{0};

void* Allocate(std::size_t size) {
    // malloc(0) may return null, which the next line would take for exhaustion, so a request for
    // no bytes takes one.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    // Counted only after success, so a failed request leaves the total alone. Relaxed order is
    // enough because no other data is published through the counter.
    live.fetch_add(1, std::memory_order_relaxed);
    return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    // 100 bytes at alignment 64 become (100 + 63) / 64 * 64 = 128.
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    void* p = std::aligned_alloc(a, (size + a - 1) / a * a);
    if (p == nullptr) throw std::bad_alloc();
    live.fetch_add(1, std::memory_order_relaxed);
    return p;
}

// free takes blocks from malloc and aligned_alloc alike, so one function serves every delete.
// Deleting null is legal and must not lower the count.
void Release(void* p) noexcept {
    if (p == nullptr) return;
    live.fetch_sub(1, std::memory_order_relaxed);
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would end the program, so failure becomes null
    // here.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}

long LiveNewBlocks() {
    return live.load(std::memory_order_relaxed);
}

std::size_t HeapBytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return 0;
#else
    return mallinfo2().uordblks;
#endif
}

namespace {

// The number after a field of /proc/self/status ("VmRSS:"); 0 if unreadable.
long StatusField(const char* field) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return 0;
    char line[256];
    long value = 0;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, field, length) == 0) {
            // strtol skips the blanks after the colon and stops at the unit: "VmRSS:   5124 kB"
            // gives 5124.
            value = std::strtol(line + length, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return value;
}

}  // namespace

long ResidentKiB() {
    return StatusField("VmRSS:");
}

long ThreadCount() {
    return StatusField("Threads:");
}
