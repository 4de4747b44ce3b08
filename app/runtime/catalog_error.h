#pragma once

#include <string>

namespace nimbril {

// Why a package could not be downloaded from the directory; the message is what the person reads.
struct CatalogError {
    enum class Kind {
        unavailable,         // the server did not answer with success
        tooLarge,            // the file is larger than a package may be
        notTheReviewedFile,  // the digest is not the one the directory gives
        transport,           // the request failed on the way; the client's own words
        fileSystem,          // the downloaded file could not be read or kept; the system's words
    };

    Kind kind = Kind::unavailable;
    std::string message;

    static CatalogError unavailable();
    static CatalogError tooLarge();
    static CatalogError notTheReviewedFile();

    const std::string& description() const { return message; }
    friend bool operator==(const CatalogError&, const CatalogError&) = default;
};

}  // namespace nimbril
