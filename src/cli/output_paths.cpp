// Expanding, checking and comparing the paths of --out. Object names come
// from schemas anyone may fill: a refusal shows them with their control
// characters escaped, so a NUL does not cut the message short.
#include "cli/output_paths.h"

#include <cstdint>
#include <map>

#include "cli/file_names.h"
#include "cli/inputs.h"
#include "core/control_escapes.h"
#include "jobs/job_error.h"

namespace wendro::cli {
namespace {

std::string Described(const jobs::SelectedObject& object) {
  return std::string(jobs::KindWord(object.kind)) + " " + object.TableArgument();
}

// How to part the two objects, for the collision message: a pattern with
// the field in which they differ, else leaving one out.
std::string Separating(const jobs::SelectedObject& a, const jobs::SelectedObject& b) {
  const char* pattern = !EqualsAsciiNoCase(FromUtf8(a.owner), FromUtf8(b.owner)) ? "{owner}/{name}"
                        : a.kind != b.kind                                       ? "{kind}/{name}"
                        : a.overload != b.overload ? "{name}{overload}"
                                                   : nullptr;
  if (!pattern) return "leave one of them out with --exclude";
  return std::string("give a pattern that separates them, such as --name '") + pattern + "'";
}

std::string PathOf(const jobs::SelectedObject& object, const jobs::NamePattern& pattern,
                   const std::string& extension, const Locale& locale, std::size_t name_limit) {
  std::vector<std::string> parts = pattern.Expand(object, locale);
  std::string path;
  for (std::size_t i = 0; i < parts.size(); ++i) path += (i == 0 ? "" : "/") + parts[i];
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    auto reason = UnsafeFileNameReason(part);
    if (!reason) {
      reason = TooLongReason(i + 1 == parts.size() ? part + extension : part, name_limit);
    }
    if (!reason) continue;
    if (pattern.Text() == "{name}") {
      throw InputError(EscapeControlCharacters(
          "the name \"" + object.name + "\" cannot be a file name in --out: " + *reason +
          "; leave it out with --table, or generate it to standard output"));
    }
    throw InputError(EscapeControlCharacters(
        "--name " + pattern.Text() + " gives \"" + path + "\" for the " + Described(object) +
        ", which cannot be a path in --out: its part \"" + part + "\" cannot be a file name: " +
        *reason + "; change the pattern, or leave the object out with --exclude"));
  }
  return path + extension;
}

}  // namespace

std::vector<std::string> OutputPaths(const std::vector<jobs::SelectedObject>& objects,
                                     const jobs::NamePattern& pattern, const std::string& extension,
                                     const Locale& locale, std::size_t name_limit) {
  std::vector<std::string> paths;
  std::map<std::string, std::size_t> taken;  // lower-case path -> object
  for (std::size_t i = 0; i < objects.size(); ++i) {
    std::string path = PathOf(objects[i], pattern, extension, locale, name_limit);
    std::string key = ToUtf8(Locale::Default()->ToLower(FromUtf8(path)));
    auto [at, inserted] = taken.emplace(key, i);
    if (!inserted) {
      const jobs::SelectedObject& first = objects[at->second];
      throw InputError(EscapeControlCharacters(
          "the " + Described(first) + " and the " + Described(objects[i]) +
          " would both be written to " + path + "; " + Separating(first, objects[i])));
    }
    paths.push_back(std::move(path));
  }
  return paths;
}

std::set<std::string> PathsOfEveryObject(const sources::Schema& schema,
                                         const jobs::NamePattern& pattern,
                                         const std::string& extension, const Locale& locale) {
  jobs::SelectionRequest every;
  every.kinds.kinds = {jobs::ObjectKind::kTable, jobs::ObjectKind::kView,
                       jobs::ObjectKind::kProcedure};
  every.kinds.all = true;
  std::vector<jobs::SelectedObject> objects;
  try {
    objects = jobs::SelectObjects(schema, every);
  } catch (const jobs::JobError&) {
    return {};  // an empty schema: nothing it names
  }
  std::set<std::string> paths;
  for (const jobs::SelectedObject& object : objects) {
    try {
      paths.insert(PathOf(object, pattern, extension, locale, SIZE_MAX));
    } catch (const InputError&) {
      // makes no path, so no file of it can be listed
    }
  }
  return paths;
}

}  // namespace wendro::cli
