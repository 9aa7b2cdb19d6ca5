// The templates one serve session offers, each with what its runs need.
//
// With --db or --schema there is one: the --template file (or an empty
// editor) over every table, view and procedure of the schema, or those
// --table names. With a project file there is one per [[job]]: the job's
// template over the objects the job selects, with the job's text
// options, locale and Mustache types, read as `wendro generate` reads
// them; jobs that read one source the same way share its schema. All of
// it is read at the start, so a mistake ends the command before it
// serves, and the page can switch between templates without waiting.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "jobs/object_selection.h"
#include "serve/preview.h"
#include "wendro/value.h"

namespace wendro::serve {

struct ServeJob {
  std::string template_path;  // empty: an editor not opened from a file
  std::string place;          // "wendro.toml:7" for a project's job, else empty
  Text template_text;
  std::vector<jobs::SelectedObject> objects;
  PreviewContext context;  // everything but `superseded`, which each preview sets

  // Only a template opened from a file is ever written, and only to it.
  bool Saveable() const { return !template_path.empty() && template_path != "-"; }
};

struct ServeJobs {
  std::vector<ServeJob> jobs;
  std::size_t first = 0;  // the job the page opens: the one --template names
};

// Throws cli::InputError (bad options, a project file or template that
// cannot be read), sources::SourceError or jobs::JobError.
ServeJobs ReadServeJobs(const cli::ServeOptions& options);

}  // namespace wendro::serve
