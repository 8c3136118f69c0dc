// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The Windows resources as Windows reads them back from a program that links them: the
// string table, icon IDR_MAINFRAME pixel by pixel, the version block, and what the manifest
// makes of the process (common controls 6, per-monitor DPI awareness).
#include <gtest/gtest.h>
#include <windows.h>
#include <winver.h>

#include <string>
#include <vector>

#include "res/resource.h"
#include "res/version_block.h"
#include "tests/windows/resource_tables.h"
#include "tests/windows/wide_text.h"

namespace {

// The pixels of a bitmap as 32-bit BGRA rows from the top.
std::vector<std::uint32_t> BitmapPixels(HBITMAP bitmap, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height asks for rows from the top down, so pixel (x, y) is at y * width + x. A
    // positive one would give the rows bottom first.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Rows of 32-bit pixels need no padding, so width times height elements hold the whole
    // picture.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    HDC dc = CreateCompatibleDC(nullptr);
    const int rows =
        GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    // GetDIBits returns the number of rows it copied, 0 on failure. This is EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    EXPECT_EQ(rows, height);
    return pixels;
}

// The part of the icon group's directory that names its images.
#pragma pack(push, 2)
struct GroupIconEntry {
    // Packed to two bytes, an entry takes 14 bytes: four BYTEs, two WORDs, a DWORD and a WORD.
    // With default alignment it would grow to 16, and entries after the first would be read from
    // the wrong place.
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
// Six bytes long, with the first entry directly behind it.
struct GroupIconHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
#pragma pack(pop)

}  // namespace

TEST(WindowsResources, StringTableHoldsEveryStringOfTheProgramsTable) {
    const std::vector<ProgramString> strings = ProgramStrings();
    ASSERT_FALSE(strings.empty());
    for (const ProgramString& string : strings) {
        SCOPED_TRACE(string.id);
        // Receives the address of the characters, hence the cast of its own address below. They
        // are not null-terminated in the resource, so the returned length has to go along to Utf8.
        const wchar_t* text = nullptr;
        // A length of 0 hands back a pointer to the resource's own characters.
        const int length =
            LoadStringW(GetModuleHandleW(nullptr), string.id, reinterpret_cast<wchar_t*>(&text), 0);
        ASSERT_GT(length, 0);
        EXPECT_EQ(Utf8(text, length), string.text);
    }
}

// The large images Windows shows in Explorer's bigger views, on the taskbar and at high DPI,
// drawn from the scalable icon: 48 and 256 px (a side of 256 is 0 in the directory).
constexpr int kLargeIconSides[] = {48, 256};

TEST(WindowsResources, IconGroupHoldsTheTablesImagesAt16ColoursAndTheLargeOnesInTrueColour) {
    const std::vector<IconImagePixels> images = ProgramIconImages();
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(IDR_MAINFRAME), MAKEINTRESOURCEW(14));
    ASSERT_NE(group, nullptr);
    const auto* header =
        static_cast<const GroupIconHeader*>(LockResource(LoadResource(module, group)));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->type, 1);
    ASSERT_EQ(header->count, images.size() + std::size(kLargeIconSides));
    const auto* entries = reinterpret_cast<const GroupIconEntry*>(header + 1);
    for (std::size_t i = 0; i < images.size(); ++i) {
        EXPECT_EQ(entries[i].width, images[i].width);
        EXPECT_EQ(entries[i].height, images[i].height);
        EXPECT_EQ(entries[i].bitCount, 4);
    }
    for (std::size_t i = 0; i < std::size(kLargeIconSides); ++i) {
        const GroupIconEntry& entry = entries[images.size() + i];
        EXPECT_EQ(entry.width, kLargeIconSides[i] & 0xFF);
        EXPECT_EQ(entry.height, kLargeIconSides[i] & 0xFF);
        EXPECT_EQ(entry.bitCount, 32);
    }
}

// The large images are the scalable icon's picture: on its 32-unit grid the coupler point is a
// red dot of radius 3 at (27, 7), the follower's joint a black dot at (27, 23), and the corner
// (1, 1) is empty.
TEST(WindowsResources, LargeIconImagesShowTheIconsPictureWithTransparency) {
    for (const int side : kLargeIconSides) {
        SCOPED_TRACE(side);
        HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                                   MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON,
                                                   side, side, LR_DEFAULTCOLOR));
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap{};
        ASSERT_TRUE(GetObjectW(info.hbmColor, sizeof bitmap, &bitmap));
        EXPECT_EQ(bitmap.bmWidth, side);
        EXPECT_EQ(bitmap.bmHeight, side);
        const auto pixels = BitmapPixels(info.hbmColor, side, side);
        const auto at = [&](double x, double y) {
            const int px = static_cast<int>(x * side / 32);
            const int py = static_cast<int>(y * side / 32);
            return pixels[static_cast<std::size_t>(py * side + px)];
        };
        EXPECT_EQ(at(27, 7), 0xFFFF0000u) << std::hex << at(27, 7);
        EXPECT_EQ(at(27, 23), 0xFF000000u) << std::hex << at(27, 23);
        EXPECT_EQ(at(1, 1) >> 24, 0u) << std::hex << at(1, 1);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

TEST(WindowsResources, EachIconImageLoadsWithTheTablesColoursAndTransparency) {
    for (const IconImagePixels& image : ProgramIconImages()) {
        SCOPED_TRACE(image.width);
        // Asking for the image's exact size makes Windows pick that image from the group; another
        // size could bring a scaled one.
        HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                                   MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON,
                                                   image.width, image.height, LR_DEFAULTCOLOR));
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        const auto colours = BitmapPixels(info.hbmColor, image.width, image.height);
        // The mask has one bit per pixel, but GetDIBits widens it to 32 bits, so both bitmaps can
        // be read with the same index.
        const auto mask = BitmapPixels(info.hbmMask, image.width, image.height);
        int wrong = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const auto at = static_cast<std::size_t>(y * image.width + x);
                const std::int64_t want = image.pixels[at];
                // A set mask bit comes out white and a clear one black, so any colour bit means
                // transparent.
                const bool transparent = (mask[at] & 0xFFFFFF) != 0;
                // The top byte is not part of the colour. Without it a pixel reads 0xRRGGBB, the
                // form the table's copy uses.
                const std::int64_t got = transparent ? -1 : std::int64_t{colours[at] & 0xFFFFFF};
                // Each mismatch is counted, but only the first five are printed: the sixth raises
                // the count to 6 and fails the comparison. The total is still checked after the
                // loops.
                if (got != want && ++wrong <= 5) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << "): 0x" << std::hex << got
                                  << ", the table has 0x" << want;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        // GetIconInfo makes new bitmaps that belong to the caller, and destroying the icon does
        // not free them.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

TEST(WindowsResources, VersionBlockReadsBackAsTheProgramsTable) {
    wchar_t path[MAX_PATH];
    // The version functions read from a file, not from the loaded module, so the program looks up
    // its own path.
    ASSERT_GT(GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &handle);
    ASSERT_GT(size, 0u);
    // The pointers that VerQueryValueW hands out below point into this buffer, so it must outlive
    // them and keep its size.
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, block.data()));

    const VersionBlock& want = kVersionBlock;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // Two 16-bit parts share one DWORD, the more significant part on top: 1 and 2 give 0x00010002.
    EXPECT_EQ(fixed->dwFileVersionMS, DWORD{want.fileVersion[0]} << 16 | want.fileVersion[1]);
    EXPECT_EQ(fixed->dwFileVersionLS, DWORD{want.fileVersion[2]} << 16 | want.fileVersion[3]);
    EXPECT_EQ(fixed->dwProductVersionMS,
              DWORD{want.productVersion[0]} << 16 | want.productVersion[1]);
    EXPECT_EQ(fixed->dwProductVersionLS,
              DWORD{want.productVersion[2]} << 16 | want.productVersion[3]);
    EXPECT_EQ(fixed->dwFileFlagsMask, want.flagsMask);
    EXPECT_EQ(fixed->dwFileFlags, want.flags);
    EXPECT_EQ(fixed->dwFileOS, want.fileOs);
    EXPECT_EQ(fixed->dwFileType, want.fileType);
    EXPECT_EQ(fixed->dwFileSubtype, want.fileSubtype);
    // The high half is widened before the shift; a 32-bit value cannot be shifted by 32.
    EXPECT_EQ((std::uint64_t{fixed->dwFileDateMS} << 32) | fixed->dwFileDateLS, want.fileDate);

    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    // The length is in bytes here: two WORDs, so exactly one pair of language and code page.
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], want.translationLanguage);
    EXPECT_EQ(translation[1], want.translationCodePage);

    for (const VersionString& string : want.strings) {
        SCOPED_TRACE(std::string(string.key));
        // A string's path goes through the block named after its language and code page, so the
        // table's name for that block is tested along with the keys.
        const std::wstring key =
            L"\\StringFileInfo\\" + Wide(want.stringTable) + L"\\" + Wide(string.key);
        wchar_t* value = nullptr;
        ASSERT_TRUE(
            VerQueryValueW(block.data(), key.c_str(), reinterpret_cast<void**>(&value), &length));
        // The length counts the terminating null where the value has characters.
        std::string text = Utf8(value, static_cast<int>(length));
        while (!text.empty() && text.back() == '\0') text.pop_back();
        // Trailing nulls are gone by now, so an empty value compares equal whether or not the
        // length counted a terminator.
        EXPECT_EQ(text, string.value);
    }
}

// The manifest's dependency redirects comctl32.dll to the side-by-side assembly of the common
// controls, version 6. (The DLL's own version numbers say 5.81 under Wine, whichever copy is
// loaded, so the activation context is asked instead.)
TEST(WindowsResources, ManifestBringsCommonControls6) {
    ACTCTX_SECTION_KEYED_DATA data{};
    // Windows checks the structure's size, so it has to be set before the call.
    data.cbSize = sizeof data;
    ASSERT_TRUE(FindActCtxSectionStringW(FIND_ACTCTX_SECTION_KEY_RETURN_HACTCTX, nullptr,
                                         ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                         L"comctl32.dll", &data));
    // Tells which of the context's assemblies the redirection of comctl32.dll leads to, so the
    // query below describes that one.
    DWORD index = data.ulAssemblyRosterIndex;
    SIZE_T size = 0;
    // This call has no buffer and is expected to fail; it serves to learn the size, which is why
    // the size is checked and not the result.
    QueryActCtxW(0, data.hActCtx, &index, AssemblyDetailedInformationInActivationContext, nullptr,
                 0, &size);
    ASSERT_GT(size, 0u);
    std::vector<char> buffer(size);
    ASSERT_TRUE(QueryActCtxW(0, data.hActCtx, &index,
                             AssemblyDetailedInformationInActivationContext, buffer.data(), size,
                             nullptr));
    const auto* assembly =
        reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(buffer.data());
    const std::string identity = Utf8(assembly->lpAssemblyEncodedAssemblyIdentity, -1);
    EXPECT_TRUE(identity.starts_with("Microsoft.Windows.Common-Controls,")) << identity;
    // The dot after the 6 keeps a version such as 60 from passing.
    EXPECT_NE(identity.find("version=\"6."), std::string::npos) << identity;
    // The search was told to return the context's handle, which adds a reference that has to be
    // given back.
    ReleaseActCtx(data.hActCtx);
}

// What the process's activation context says of its DPI awareness: per-monitor, version 2
// where Windows has it, and the older declaration for Windows 8.1. (Under Wine every process
// reports itself per-monitor aware, manifest or none, so the declaration is read instead.)
TEST(WindowsResources, ManifestDeclaresPerMonitorDpiAwareness) {
    struct Setting {
        const wchar_t* ns;
        const wchar_t* name;
        const char* value;
    };
    static const Setting kSettings[] = {
        {L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness",
         "PerMonitorV2, PerMonitor"},
        {L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware", "true/pm"},
    };
    for (const Setting& setting : kSettings) {
        SCOPED_TRACE(Utf8(setting.name, -1));
        // Counted in characters: the longest expected value has 24 and a terminating null.
        wchar_t value[64] = {};
        SIZE_T length = 0;
        ASSERT_TRUE(QueryActCtxSettingsW(0, nullptr, setting.ns, setting.name, value, 64, &length));
        EXPECT_EQ(Utf8(value, -1).c_str(), std::string(setting.value));
    }
}
