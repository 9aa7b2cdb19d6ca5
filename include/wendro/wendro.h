// The Wendro library: everything a C++ host includes.
#pragma once

#include "wendro/cmpg.h"
#include "wendro/console_host.h"
#include "wendro/constraints.h"
#include "wendro/dispatch.h"
#include "wendro/dynamic_object.h"
#include "wendro/error.h"
#include "wendro/forwarding_host.h"
#include "wendro/generate.h"
#include "wendro/generator.h"
#include "wendro/generator_settings.h"
#include "wendro/host.h"
#include "wendro/locale.h"
#include "wendro/member_table.h"
#include "wendro/mustache.h"
#include "wendro/raster_screen.h"
#include "wendro/recording_host.h"
#include "wendro/schema.h"
#include "wendro/sources.h"
#include "wendro/text.h"
#include "wendro/value.h"
#include "wendro/version.h"

namespace wendro {

// Creates an object of a public class by name: "CField" or "Wendro.CField",
// letter case ignored. The object uses the given host (the default host when
// none is given). Fails with 429 for an unknown name.
ObjectRef CreateObject(TextView class_name, std::shared_ptr<Host> host = nullptr);

// The library's version, "major.minor.patch".
const char* Version();

}  // namespace wendro
