/*
 * Prints each listed setting of the thread locale after its returned length, 0 on failure, then
 * the ANSI code page and locale id.
 */
#include <cstdio>
#include <windows.h>
int main() {
    const LCTYPE types[] = {LOCALE_SDECIMAL, LOCALE_STIME, LOCALE_S1159,        LOCALE_S2359,
                            LOCALE_ITLZERO,  LOCALE_ITIME, LOCALE_ITIMEMARKPOSN};
    for (LCTYPE t : types) {
        char b[100] = {};
        int n = GetLocaleInfoA(GetThreadLocale(), t, b, 100);
        std::printf("%d [%s]\n", n, b);
    }
    std::printf("acp %u lcid %lx\n", GetACP(), GetThreadLocale());
}
