#pragma once
// Printing plain text to a "port", as the legacy platform's Open port For
// Output did, on Linux. A port name is one of:
//
//   cups:QUEUE   a CUPS print queue: the text goes as one raw job through
//                the CUPS client (lp -d QUEUE -o raw)
//   cups:        the default CUPS queue
//   LPT1..LPT3   the parallel ports /dev/lp0../dev/lp2
//   /dev/...     a character device (a USB printer: /dev/usb/lp0)
//   any path     a file; a relative path is taken in the user's cache folder
//
// The text is written whole or not at all: a file is written beside its
// name and renamed into place, a device or queue gets the text in one go,
// and every failure raises a RuntimeError that names the port.

#include <string>
#include <string_view>

namespace vb {

/// The user's cache folder for the module's files ($XDG_CACHE_HOME/despatch,
/// else ~/.cache/despatch), created when missing.
std::string CacheFolder();

struct PortTarget {
    enum class Kind { Device, Queue, File };
    Kind kind = Kind::File;
    /// The device or file path, or the queue name ("" for the default queue).
    std::string path;
};

/// What a port name points at (see above). RuntimeError 52 for an empty name.
PortTarget ResolvePort(std::string_view port);

/// Writes text to the port. RuntimeError 75 (path/file access error) when
/// the port cannot be opened or written, or the print queue refuses the job.
void WriteToPort(std::string_view port, std::string_view text);

}  // namespace vb
