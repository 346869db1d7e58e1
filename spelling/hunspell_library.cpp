/*
 * Opens the Hunspell library at run time and gathers its C functions in one table. A caller gets
 * the complete table or null, as one missing function rejects the library.
 */
#include "spelling/hunspell_library.h"

#include <QLibrary>
#include <optional>

namespace vopralis {

namespace {

template <typename Function>
bool resolve(QLibrary& library, const char* name, Function*& function) {
    // The library hands back an untyped address, so the signature comes from the HunspellLibrary
    // field alone; a wrong one there would still compile.
    function = reinterpret_cast<Function*>(library.resolve(name));
    return function != nullptr;
}

std::optional<HunspellLibrary> load() {
    // The library of the installed headers, by its run-time name (libhunspell-1.7.so.0).
    static QLibrary library(QStringLiteral(VOPRALIS_HUNSPELL_LIBRARY), 0);
    HunspellLibrary api{};
    if (!library.load()) return std::nullopt;
    const bool resolved = resolve(library, "Hunspell_create", api.create) &&
                          resolve(library, "Hunspell_destroy", api.destroy) &&
                          resolve(library, "Hunspell_spell", api.spell) &&
                          resolve(library, "Hunspell_suggest", api.suggest) &&
                          resolve(library, "Hunspell_free_list", api.freeList) &&
                          resolve(library, "Hunspell_add", api.add) &&
                          resolve(library, "Hunspell_remove", api.remove) &&
                          resolve(library, "Hunspell_get_dic_encoding", api.dictionaryEncoding);
    if (!resolved) return std::nullopt;
    return api;
}

}  // namespace

const HunspellLibrary* OpenHunspell() {
    // A failure is kept too: later calls return null without another try. C++ makes threads that
    // arrive during the first load wait for it.
    static const std::optional<HunspellLibrary> api = load();
    return api ? &*api : nullptr;
}

}  // namespace vopralis
