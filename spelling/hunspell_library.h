#pragma once

// Hunspell's C interface, opened at the first use of a dictionary: a start that never checks
// spelling does not load the library.

struct Hunhandle;

namespace vopralis {

struct HunspellLibrary {
    Hunhandle* (*create)(const char* affPath, const char* dicPath);
    void (*destroy)(Hunhandle*);
    int (*spell)(Hunhandle*, const char* word);
    int (*suggest)(Hunhandle*, char*** list, const char* word);
    void (*freeList)(Hunhandle*, char*** list, int count);
    int (*add)(Hunhandle*, const char* word);
    int (*remove)(Hunhandle*, const char* word);
    char* (*dictionaryEncoding)(Hunhandle*);
};

// The library's functions, or nothing when it cannot be opened. Loaded once, from any thread.
const HunspellLibrary* OpenHunspell();

}  // namespace vopralis
