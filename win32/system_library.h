#pragma once

#include <windows.h>

#include <string>

namespace tallbrio::win32 {

// A DLL of Windows' own, from the system folder and nowhere else: one beside the program or
// in the current folder is not Windows'. A Windows 7 without the loader update refuses the
// flag: the full path then. Null where this Windows has no such DLL.
inline HMODULE LoadSystemLibrary(const char* name) {
    if (HMODULE module = LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
        return module;
    std::string path(MAX_PATH, '\0');
    const UINT length = GetSystemDirectoryA(path.data(), static_cast<UINT>(path.size()));
    if (length == 0 || length >= path.size())
        return nullptr;
    path.resize(length);
    path += '\\';
    path += name;
    return LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

// A function of a loaded DLL, or null where this Windows has none by that name.
template <class Function> Function Lookup(HMODULE module, const char* name) {
    if (module == nullptr)
        return nullptr;
    // Through void (*)(): GetProcAddress's type says nothing of the function's own.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

} // namespace tallbrio::win32
