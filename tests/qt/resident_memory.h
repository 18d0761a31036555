#pragma once

#include <QFile>
#include <malloc.h>

namespace tallbrio::test {

// Under AddressSanitizer resident memory is mostly its quarantine of freed blocks; there
// LeakSanitizer, at exit, is the check for memory that is never given back.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeaningful = false;
#elif defined(__has_feature)
constexpr bool kMemoryIsMeaningful = !__has_feature(address_sanitizer);
#else
constexpr bool kMemoryIsMeaningful = true;
#endif

// Live memory rather than the allocator's high-water mark: free pages go back to the system
// before the count.
inline long ResidentKilobytes() {
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

} // namespace tallbrio::test
