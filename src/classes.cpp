// The table of the library's creatable classes.
#include "automation/class_registry.h"
#include "wendro/generator.h"
#include "wendro/wendro.h"

namespace wendro {
namespace {

template <class T>
ObjectRef Make(const std::shared_ptr<Host>&) {
  return T::create();
}

template <class T>
ObjectRef MakeOnHost(const std::shared_ptr<Host>& host) {
  return T::create(host);
}

// One row per line, a table to read down.
// clang-format off
const ClassEntry kClasses[] = {
    {u"CField", Make<CField>},
    {u"CFields", Make<CFields>},
    {u"CTable", Make<CTable>},
    {u"CView", Make<CView>},
    {u"CProc", Make<CProc>},
    {u"CForeignKey", Make<CForeignKey>},
    {u"CIndex", Make<CIndex>},
    {u"CCheck", Make<CCheck>},
    {u"CMPG", MakeOnHost<CMPG>},
    {u"CWendro", MakeOnHost<CWendro>},
};
// clang-format on

}  // namespace

ObjectRef CreateObject(TextView class_name, std::shared_ptr<Host> host) {
  return CreateFromTable(kClasses, class_name, host);
}

const char* Version() {
  return WENDRO_VERSION;
}

}  // namespace wendro
