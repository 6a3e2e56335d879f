// The one way the program writes a file.
//
// The new content goes into a temporary file in the same folder; every write
// is checked, the file is synced and closed, and only then renamed over the
// old name. Until that rename the old file is not touched, so a failure at
// any step (a full disk, a removed medium, no permission) leaves the old file
// byte for byte as it was, and the temporary file is removed again: nothing
// else is left in the folder.
//
// With KeepTail, a file that is longer than the new content keeps its bytes
// beyond it: the temporary file is the new content followed by the old
// file's tail (the file is never shortened). With Replace the file becomes
// exactly the new content.
//
// A path that is a symbolic link writes the file the link names, creating it
// when it does not exist yet. An empty path is refused before anything is
// touched. A file that exists keeps its owner, group and mode, its access
// ACL and its user.* extended attributes (the system's own, security.* and
// trusted.*, are not copied); one the user may not write is refused (the
// rename alone would replace it). The mode is set after the last write, as
// an ordinary user's write clears the set-ID bits. Where the new file cannot
// take the old one's place (the user may not give it the old owner, group,
// mode or attributes, may not make a file in the folder, or may not rename
// over the file), the file is written in place instead, after reserving the
// room it needs without changing its size: a full disk still fails before
// any byte changes (where the file system cannot reserve room, a write fails
// and the old bytes are put back), and a write stopped before its first
// byte leaves the file as it was. Set-ID bits stay only where the system lets
// the writer set them again (the file's owner, root): a file written in place
// by another user loses them, and one written in place by its owner while
// not in the file's group loses its set-group-ID bit. A write in place holds
// the file locked until its last sync (FileLock.h): two writes in place of
// one file follow each other, and ReadFileStart waits for them. A write cut
// off half way (the program killed, the power lost) leaves the file part
// new, part old; with a seal (below) such a file never reads as whole. Room
// such a write reserved and never used is given back at the next write in
// place of the file.
//
// A write over the file-size limit fails like any other (EFBIG), provided
// the process ignores SIGXFSZ, as the program does.
//
// The temporary file is "<name>.~<pid>-<n>.tmp", the name cut so that the
// whole stays within 255 bytes, and its writer holds it locked (flock) from
// its making until after its rename or removal. Before writing a file the
// helper removes what an interrupted write of that same file by the same
// user left: files of exactly that naming, regular, owned by this user, with
// a single link, and which no one holds locked. The lock alone tells a live
// write from a leftover: the process id in the name means nothing for a
// write of another process namespace or machine, and a container's main
// process is process 1 each time it starts. Nothing else is removed,
// whatever its name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class SafeWriteMode { Replace, KeepTail };

// The bytes that make a written file whole, for a file written in place:
// from the first write on, the file holds standIn at offset at (bytes with
// which the caller's reader refuses the file), and the content's own bytes
// there only after every other byte is written and synced. A write stopped
// at any point then leaves the old file or one that shows the stand-in, not
// a mix of old and new that passes for whole. A file replaced by rename
// never holds the stand-in; either way the file ends byte for byte the same.
// A place beyond the content is ignored.
struct SafeWriteSeal {
    std::size_t at = 0;
    std::string_view standIn;
};

// Writes bytes as the start (KeepTail) or the whole (Replace) of the file at
// path. True when the new file is in place; false for an empty path ("no
// file name").
bool SafeWriteFile(const std::string& path, std::string_view bytes, SafeWriteMode mode,
                   std::optional<SafeWriteSeal> seal = std::nullopt);

// Why the last SafeWriteFile failed, in the words of FileErrorReason ("no
// space left on device", ...); empty after a success.
const std::string& SafeWriteLastError();

// ---- test seam --------------------------------------------------------------------

// The steps a write goes through, each of which may fail.
enum class SafeWriteStep { Create, Write, Sync, Close, Rename };

// The nth call (from 1, counted over every SafeWriteFile since the fault was
// set) of a step fails as a full disk would, or with kill the process is
// killed there (SIGKILL) before the step does anything: what a program
// stopped at that point leaves. Content is written in pieces of
// kSafeWriteChunk bytes, one Write call each, the old tail included.
struct SafeWriteFault {
    SafeWriteStep step = SafeWriteStep::Write;
    int nth = 1;
    bool kill = false;
};
inline constexpr std::size_t kSafeWriteChunk = 4096;

// Sets (or with nullopt clears) the fault and restarts the counts.
void SetSafeWriteFault(std::optional<SafeWriteFault> fault);
// How many times a step has been reached since the fault was last set.
int SafeWriteCalls(SafeWriteStep step);
