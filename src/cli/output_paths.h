// The paths of the files written with --out: the --name pattern expanded
// for each object, each part of the path checked, no two objects on one
// file.
//
// Object names come from a database that anyone may have filled, and the
// pattern puts them into paths: every part of every path is held to the
// rules of file_names.h (no separator inside a name, no "..", no device
// name, nothing empty), so that no object's file can land outside the
// output folder. Two objects whose paths differ only in letter case would
// share a file on a file system that ignores case, so they collide too.
// Every path is known before anything runs.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "jobs/name_pattern.h"
#include "jobs/object_selection.h"

namespace wendro::cli {

// One relative path per object (parts joined by "/", the extension added
// to the last), or an InputError that names the object and what to do. A
// part longer than `name_limit` bytes is refused as well.
std::vector<std::string> OutputPaths(const std::vector<jobs::SelectedObject>& objects,
                                     const jobs::NamePattern& pattern, const std::string& extension,
                                     const Locale& locale, std::size_t name_limit);

// The path every object of the schema would have under the pattern,
// whether selected or not (those that make no sound path left out): a
// file of an object that still exists is never stale.
std::set<std::string> PathsOfEveryObject(const sources::Schema& schema,
                                         const jobs::NamePattern& pattern,
                                         const std::string& extension, const Locale& locale);

}  // namespace wendro::cli
