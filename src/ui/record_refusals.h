// Why a record was refused or a file could not be read or written, in the player's language:
// the records room says it in English words with numbers and names in them; these are the same
// sentences as the window's catalogues translate them.
#pragma once

#include <QString>
#include <string>

namespace tarnivel {

struct LoadedRecord;

// `reason`, one of the records' or the file calls' reasons, translated; one that is not known
// (a system's own message, which the C library gives in the user's language) as it is.
QString reasonInWords(const std::string& reason);

// What went wrong with the record at `path`, translated: "FILE: line N: why", "FILE: why" or
// "cannot read FILE: why".
QString loadErrorInWords(const LoadedRecord& loaded, const QString& path);

}  // namespace tarnivel
