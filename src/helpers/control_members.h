// Reading the members of a host's forms and controls.
//
// The helper class reaches host objects only by member name; what comes
// back is any Value, converted here by the automation coercion rules under
// the host's locale. A missing object fails with 91, a missing member with
// 438 and a value that does not convert with 13 or 6, as late binding does.
#pragma once

#include "wendro/dispatch.h"
#include "wendro/locale.h"

namespace wendro {

inline Text ReadText(const ObjectRef& object, TextView member, const Locale& locale) {
  return GeneralText(GetProperty(object, member), locale);
}

inline double ReadDouble(const ObjectRef& object, TextView member, const Locale& locale) {
  return ToDouble(GetProperty(object, member), locale);
}

inline int32_t ReadInteger32(const ObjectRef& object, TextView member, const Locale& locale) {
  return ToInteger32(GetProperty(object, member), locale);
}

inline bool ReadBoolean(const ObjectRef& object, TextView member, const Locale& locale) {
  return ToBoolean(GetProperty(object, member), locale);
}

}  // namespace wendro
