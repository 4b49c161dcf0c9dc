#pragma once
// FileWriter: writes a file's whole content at once, so that a write that fails part way (a full
// disk, a file-size limit, an I/O error) is reported and leaves what was there before.
//
// Rules chosen here, by what the path names:
// - Nothing yet, or a regular file: the bytes go to a new hidden file in the same folder
//   (".<name>.<pid>-<n>.part"); every write, the flush to the disk and the close are checked, and
//   only then does the new file take the path's place, in one rename. On a failure the new file is
//   removed and an existing file stays as it was. A replaced file keeps its permission bits; its
//   owner becomes the writer and other hard links to it keep the old content, as with any file
//   saved this way.
// - A symbolic link that leads to a regular file: that file is replaced, beside itself, and the
//   link stays a link.
// - Anything else that opens for writing (a device such as /dev/null or /dev/full, a pipe): it
//   cannot be replaced, so the bytes are written into it directly, every write and the close
//   checked: a device that refuses them (/dev/full) fails the write.
// - A folder, a path in a folder that does not exist, a link that leads nowhere: refused.
// Reasons name the problem, not the path (the caller names that): "the folder 'out' does not
// exist", "it is a folder", "No space left on device", ...

#include <cstdint>
#include <span>
#include <string>

namespace engine {

class FileWriter {
public:
    // Writes `bytes` as the whole content of `path`. Empty on success, else the reason. A file
    // that did not exist is made with the permission bits `newFileMode` (less the umask).
    static std::string Write(const std::string& path, std::span<const std::uint8_t> bytes,
                             unsigned newFileMode = 0666);
    // What can be known before writing: whether Write would be refused, or could not make its new
    // file or open the existing one for writing. Leaves no new file behind and changes no
    // existing one. Empty when the write can be tried, else the reason; what only the write shows
    // (the space left on the disk) it cannot foresee.
    static std::string Check(const std::string& path);
};

}  // namespace engine
