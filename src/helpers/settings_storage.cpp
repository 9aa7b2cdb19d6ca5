// CMPG settings storage: the per-user settings store (LeerItem, NuevoItem,
// BorrarItem) and INI files (ReadINI, WriteINI, WriteSectionINI).
//
// Each member is one thin step over its host's storage calls; the rules for
// blanks, defaults and results are the members' own. Results come from what
// the host reports, never from a fixed buffer or from comparing a value with
// a marker: a missing key is the host's "nothing", and a write that failed
// is false.
#include "wendro/cmpg.h"
#include "wendro/locale.h"

namespace wendro {
namespace {

bool IsBlank(const Text& text) {
  return TrimSpaces(text).empty();
}

}  // namespace

Text CMPG::LeerItem(const Text& cAplicacion, const Text& cSeccion, const Text& cKey,
                    const Text& cDefault) {
  // A missing key reads as the default, which is then trimmed like any
  // stored value; a stored blank value gives the default as it was passed.
  const bool has_default = !IsBlank(cDefault);
  Text read =
      host_->GetSetting(cAplicacion, cSeccion, cKey).value_or(has_default ? cDefault : Text());
  if (!IsBlank(read)) return Text(TrimSpaces(read));
  return has_default ? cDefault : Text();
}

bool CMPG::NuevoItem(const Text& cAplicacion, const Text& cSeccion, const Text& cKey,
                     const Text& cValor) {
  // A failed save must not pass for a success because an older value reads
  // back: it goes back to the caller as a failed call.
  if (!host_->SaveSetting(cAplicacion, cSeccion, cKey, cValor)) {
    throw AutomationError(ErrorNumber::PathFileAccess,
                          u"Path/File access error: the setting could not be saved; check that "
                          u"the user's settings folder exists and can be written");
  }
  return !IsBlank(host_->GetSetting(cAplicacion, cSeccion, cKey).value_or(Text()));
}

bool CMPG::BorrarItem(const Text& cAplicacion, const Text& cSeccion) {
  try {
    return host_->DeleteSetting(cAplicacion, cSeccion);
  } catch (...) {
    return false;
  }
}

bool CMPG::WriteSectionINI(const Text& strFile, const Text& strString, const Text& strSection) {
  return host_->WritePrivateProfileSection(strSection, u";" + strString, strFile);
}

bool CMPG::WriteINI(const Text& strFile, Value& strKeySection, Text& strKeyValue,
                    const Text& strValue) {
  Text section = GeneralText(strKeySection, *host_->GetLocale());
  return host_->WritePrivateProfileString(section, strKeyValue, strValue, strFile);
}

Text CMPG::ReadINI(const Text& strFile, Value& strKeySection, Text& strKeyValue) {
  Text section = GeneralText(strKeySection, *host_->GetLocale());
  return host_->GetPrivateProfileString(section, strKeyValue, strFile).value.value_or(Text());
}

}  // namespace wendro
