// The texts and the instant of a Mustache template's data.
#include "jobs/model_settings.h"

#include <cstdio>

namespace wendro::jobs {

// Converts the settings' texts to UTF-8, an unset one becoming empty, and formats one instant as a
// date and a time; the types are left for the caller to set.
mustache::ModelSettings ModelSettingsOf(const GeneratorSettings& settings, Date now) {
  auto utf8 = [](const std::optional<Text>& text) { return ToUtf8(text.value_or(Text())); };
  mustache::ModelSettings model;
  model.database = utf8(settings.database);
  model.server = utf8(settings.server);
  model.author = utf8(settings.author);
  model.legal = utf8(settings.legal);
  const DateParts parts = ToParts(now);
  // The remainders bound each number's width: even with minus signs the date needs 13 characters
  // and its NUL, which fit.
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.year % 10000, parts.month % 100,
                parts.day % 100);
  model.date = text;
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", parts.hour % 100, parts.minute % 100,
                parts.second % 100);
  model.time = text;
  return model;
}

}  // namespace wendro::jobs
