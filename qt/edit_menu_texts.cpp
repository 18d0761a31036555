/*
 * Answers Qt's translation lookups for line edits from a fixed English-Norwegian table, turning
 * the stored Windows-1252 bytes into a QString.
 */
#include "qt/edit_menu_texts.h"

#include <cstring>

#include "qt/qt_text.h"

namespace tallbrio {
namespace {

struct Entry {
    const char* english;   // as Qt's line edit asks for it
    const char* norwegian; // Windows-1252
};

// The escape \xF8 stops before "r" only because that is no hexadecimal digit.
constexpr Entry kEntries[] = {
    {"&Undo", "&Angre"},         {"&Redo", "&Gj\xF8r om"}, {"Cu&t", "Klipp &ut"},
    {"&Copy", "&Kopier"},        {"&Paste", "&Lim inn"},   {"Delete", "&Slett"},
    {"Select All", "&Merk alt"},
};

} // namespace

QString EditMenuTexts::translate(const char* context, const char* sourceText,
                                 const char* /*disambiguation*/, int /*n*/) const {
    if (context == nullptr || sourceText == nullptr || std::strcmp(context, "QLineEdit") != 0)
        return {};
    for (const Entry& entry : kEntries) {
        if (std::strcmp(sourceText, entry.english) == 0)
            return FromWindows1252(entry.norwegian);
    }
    // A null string sends Qt on to other translators, then to the source text.
    return {};
}

} // namespace tallbrio
