// Tallbrio.exe's resources as Windows reads them: the version that Explorer's properties and
// the task manager show, the manifest the loader reads, and the icon sizes the shell picks.
// Usage: resources_test TALLBRIO_EXE [GTEST_OPTIONS]

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tallbrio_version.h" // written by CMake from the project's version

namespace {

// Set by main before the tests run; the fixture and the version helpers both open the program by
// this path.
std::string g_program;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Mapped as data, so none of the program's code runs, while the resource functions and
        // LoadImageA still accept the handle.
        module_ = LoadLibraryExA(g_program.c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module_, nullptr) << "cannot load " << g_program;
    }
    void TearDown() override {
        // TearDown runs even when the assertion in SetUp has failed, and then there is no module
        // to free.
        if (module_ != nullptr)
            FreeLibrary(module_);
    }

    // Copies the resource's raw bytes, zeros included, since the length comes from SizeofResource.
    // A resource that is not found gives an empty string, which callers check before reading.
    std::string Resource(LPCSTR type, LPCSTR name) const {
        HRSRC found = FindResourceA(module_, name, type);
        if (found == nullptr)
            return {};
        const auto* data = static_cast<const char*>(LockResource(LoadResource(module_, found)));
        return {data, SizeofResource(module_, found)};
    }

    HMODULE module_ = nullptr;
};

// Empty when the file has no version resource or it cannot be read. The pointers VerQueryValueA
// gives point into this block, so it must outlive them.
std::vector<char> VersionBlock() {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(g_program.c_str(), &ignored);
    std::vector<char> block(size);
    if (size == 0 || !GetFileVersionInfoA(g_program.c_str(), 0, size, block.data()))
        block.clear();
    return block;
}

// Looks up the first language and code page listed, then the string stored under that pair. A
// failed lookup returns a text in brackets, which the caller's comparison then shows. With
// language 0x0409 and code page 0x04E4, ProductName is sought at
// \StringFileInfo\040904e4\ProductName.
std::string VersionString(std::vector<char>& block, const std::string& name) {
    struct Translation {
        WORD language, codePage;
    }* translation = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translation), &length) ||
        length < sizeof(Translation))
        return "(no translation)";
    // wsprintfA is not told this size: the fixed parts take 25 characters and the end one, which
    // leaves 102 for the name.
    char path[128];
    wsprintfA(path, "\\StringFileInfo\\%04x%04x\\%s", translation->language, translation->codePage,
              name.c_str());
    char* value = nullptr;
    if (!VerQueryValueA(block.data(), path, reinterpret_cast<void**>(&value), &length))
        return "(missing)";
    return value;
}

TEST_F(ResourcesTest, VersionShownInFileProperties) {
    auto block = VersionBlock();
    ASSERT_FALSE(block.empty());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // MAKELONG takes the low word first: version 1.2.3 gives 0x00010002 here and 0x00030000 below.
    const DWORD expectedMs = MAKELONG(TALLBRIO_VERSION_MINOR, TALLBRIO_VERSION_MAJOR);
    const DWORD expectedLs = MAKELONG(0, TALLBRIO_VERSION_PATCH);
    EXPECT_EQ(fixed->dwFileVersionMS, expectedMs);
    EXPECT_EQ(fixed->dwFileVersionLS, expectedLs);
    EXPECT_EQ(fixed->dwProductVersionMS, expectedMs);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    const struct {
        const char* name;
        std::string expected;
    } rows[] = {
        {"ProductName", "Tallbrio"},
        {"FileDescription", "Tallbrio"},
        {"FileVersion", TALLBRIO_VERSION_TEXT},
        {"ProductVersion", TALLBRIO_VERSION_TEXT},
        {"CompanyName", "The Tallbrio developers"},
        {"LegalCopyright", "Copyright \xA9 2026 The Tallbrio developers"},
        {"OriginalFilename", "Tallbrio.exe"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(VersionString(block, row.name), row.expected) << row.name;
}

TEST_F(ResourcesTest, ManifestForWindows7To11AsInvokerAndDpiAware) {
    // Id 1 is where Windows looks for a program's manifest when it starts a process.
    const std::string manifest = Resource(RT_MANIFEST, MAKEINTRESOURCEA(1));
    ASSERT_FALSE(manifest.empty()) << "no manifest with id 1";
    // Plain text search: quotes, spaces and letter case in the manifest must match these parts
    // exactly.
    for (const char* part : {
             R"(level="asInvoker")",
             "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", // 7
             "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", // 8
             "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", // 8.1
             "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", // 10 and 11
             ">true/pm</dpiAware>", // per-monitor on 8.1, the system's density on 7
             ">PerMonitorV2, PerMonitor</dpiAwareness>", // Windows 10 1703 and later
         })
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    // Classic controls: the layout is measured against their edges.
    EXPECT_EQ(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
}

// The icon group's entries (GRPICONDIRENTRY), as LookupIconIdFromDirectoryEx reads them.
#pragma pack(push, 2)
struct GroupEntry {
    // Packed to 2, an entry takes the 14 bytes it has in the resource; default alignment would pad
    // it to 16 and shift every entry after the first.
    BYTE width, height, colours, reserved;
    WORD planes, bits;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

TEST_F(ResourcesTest, IconForEachSizeTheShellShows) {
    const std::string group = Resource(RT_GROUP_ICON, "MAINICON");
    ASSERT_GE(group.size(), 6u);
    // The group starts with three WORDs, the last being the number of entries. Six entries make 6
    // + 6 * 14 = 90 bytes.
    const auto count = *reinterpret_cast<const WORD*>(group.data() + 4);
    ASSERT_EQ(group.size(), 6 + count * sizeof(GroupEntry));
    std::vector<std::string> images;
    for (WORD i = 0; i < count; ++i) {
        const auto* entry = reinterpret_cast<const GroupEntry*>(group.data() + 6) + i;
        // A byte cannot hold 256, so the format writes that width as 0.
        images.push_back(std::to_string(entry->width == 0 ? 256 : entry->width) + "x" +
                         std::to_string(entry->bits));
    }
    EXPECT_EQ(images,
              (std::vector<std::string>{"16x4", "32x4", "16x32", "32x32", "48x32", "256x32"}));

    // What the title bar, the taskbar and Alt+Tab ask for is there without scaling: on a
    // true-colour screen the 32-bit image of that size.
    for (int size : {16, 32, 48}) {
        // The result is the id of the chosen RT_ICON resource, not a position in the group.
        const int id = LookupIconIdFromDirectoryEx(
            reinterpret_cast<PBYTE>(const_cast<char*>(group.data())), TRUE, size, size, 0);
        const std::string image = Resource(RT_ICON, MAKEINTRESOURCEA(id));
        ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER)) << size;
        const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image.data());
        // The height is left out: an icon's header counts the colour image and the mask together,
        // 64 for a 32-pixel icon.
        EXPECT_EQ(header->biWidth, size);
        EXPECT_EQ(header->biBitCount, 32) << size;

        // The same choice through the call a program makes. Without LR_SHARED the icon belongs to
        // the test, which must destroy it.
        auto* icon = static_cast<HICON>(LoadImageA(module_, "MAINICON", IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info{};
        // GetIconInfo creates both bitmaps anew for the caller, so they are deleted apart from the
        // icon.
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap{};
        GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already taken its own options out of argv, so the first argument left is
    // the program's path.
    if (argc < 2) {
        std::fprintf(stderr, "usage: resources_test TALLBRIO_EXE\n");
        return 2;
    }
    g_program = argv[1];
    return RUN_ALL_TESTS();
}
