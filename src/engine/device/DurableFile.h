#pragma once
// Putting a finished file in place of an old one so that nothing is lost if the writing stops
// half-way: the new content goes to a temporary file beside the target, is forced onto the disk,
// and only then renamed over the target (a rename within one folder replaces it at once); the
// folder is forced too, so that a power cut cannot undo the rename.

#include <string>
#include <string_view>

namespace engine::device {

// The temporary file that a save of `target` writes first.
std::string TemporaryFileFor(const std::string& target);

// Writes `content` as the new `target`. The temporary file is always made afresh: whatever was
// left at its name (an older one, or a link planted to make the save write elsewhere) is removed
// first, and the new one is created exclusively, never through a link. Fails with a message naming
// the file, and then the target is as it was.
void ReplaceFileDurably(const std::string& target, std::string_view content);

} // namespace engine::device
