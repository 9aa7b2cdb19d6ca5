// INI profile files: read a key, write a key, replace a section.
//
// The three profile calls of the hosts, over IniDocument and atomic file
// updates. The files are in the locale's single-byte code page: section and
// key names and values are converted to it on the way out and back on the
// way in. The file name is a path handed to the file system as it is (as
// UTF-8), never through the code page.
//
// Names are matched without regard to case, blanks around them ignored. A
// missing file reads as empty and is created by a write; a missing folder
// is a failure. Writes refuse, leaving the file untouched, anything that
// would add or damage entries other than the one addressed:
//   - a CR, LF or NUL in a section, key, value or section entry,
//   - a "]" in a section name,
//   - a "=" in a key name, or a key name beginning with ";" or "[",
//   - a section entry beginning with "[",
//   - any text the code page cannot represent.
// A read of a name the code page cannot represent finds nothing.
//
// A value with blanks at either end, or wrapped in double quotes, is written
// inside one more pair of quotes, so that reading it back (which trims blanks
// and drops one pair of quotes) gives the value exactly.
#pragma once

#include "platform/atomic_file.h"
#include "wendro/host.h"
#include "wendro/locale.h"

namespace wendro {

Host::ProfileRead ReadProfileString(const Locale& locale, const Text& section, const Text& key,
                                    const Text& file);

bool WriteProfileString(const Locale& locale, const Text& section, const Text& key,
                        const Text& value, const Text& file,
                        const AtomicUpdateOptions& options = {});

// Replaces the lines of a section with the entries of `data`, separated by
// NUL characters; empty entries (as a NUL at the end makes) are skipped.
bool WriteProfileSection(const Locale& locale, const Text& section, const Text& data,
                         const Text& file, const AtomicUpdateOptions& options = {});

}  // namespace wendro
