#pragma once

#include <QHashFunctions>

namespace vopralis {

// Qt's PDF engine and its OpenDocument writer keep fonts and formats in hashes and write them in
// the hashes' order, which a random seed would change from run to run. Hashes made while this
// lives use a fixed seed, so that the same test gives the same bytes.
class FixedHashSeed {
public:
    FixedHashSeed() { QHashSeed::setDeterministicGlobalSeed(); }
    ~FixedHashSeed() { QHashSeed::resetRandomGlobalSeed(); }
    FixedHashSeed(const FixedHashSeed&) = delete;
    FixedHashSeed& operator=(const FixedHashSeed&) = delete;
};

}  // namespace vopralis
