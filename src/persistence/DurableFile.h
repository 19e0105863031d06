#pragma once
// Putting a finished file in place of an old one so that nothing is lost if the writing stops
// half-way: the new content goes to a temporary file beside the target, is forced onto the disk,
// and only then renamed over the target (a rename within one folder replaces it at once).

#include <string>

namespace persistence {

// The temporary file that a save of `target` writes first.
std::string TemporaryFileFor(const std::string& target);

// Forces the file's content onto the disk; fails with a message naming the file.
void FlushToDisk(const std::string& filename);

// Renames `finished` over `target`; fails with a message naming both.
void ReplaceFile(const std::string& finished, const std::string& target);

} // namespace persistence
