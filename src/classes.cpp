// The table of the library's creatable classes.
#include "automation/class_registry.h"
#include "wendro/wendro.h"

namespace wendro {
namespace {

template <class T>
ObjectRef Make(const std::shared_ptr<Host>&) {
  return T::create();
}

const ClassEntry kClasses[] = {
    {u"CField", Make<CField>},
    {u"CFields", Make<CFields>},
    {u"CTable", Make<CTable>},
    {u"CView", Make<CView>},
    {u"CProc", Make<CProc>},
};

}  // namespace

ObjectRef CreateObject(TextView class_name, std::shared_ptr<Host> host) {
  return CreateFromTable(kClasses, class_name, host);
}

const char* Version() { return WENDRO_VERSION; }

}  // namespace wendro
