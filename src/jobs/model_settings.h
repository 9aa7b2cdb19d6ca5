// The settings a Mustache template's data holds: the generator's texts and
// the date and time of one instant. The command, the preview server and
// the library's MustacheTemplate all fill them here, so a template sees the
// same texts and the same date form wherever it renders.
#pragma once

#include "mustache/data_model.h"
#include "wendro/generator_settings.h"
#include "wendro/value.h"

namespace wendro::jobs {

// database, server, author and legal from the settings; the date and time
// of `now` in ISO 8601 (2026-12-22 and 10:45:00). No types.
mustache::ModelSettings ModelSettingsOf(const GeneratorSettings& settings, Date now);

}  // namespace wendro::jobs
