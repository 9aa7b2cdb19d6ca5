#include "schema_description.h"

namespace wendro::test_support {
namespace {

const char* ParamName(enmTypeParam param) {
  switch (param) {
    case enmTypeParam::ParamInput:
      return " in";
    case enmTypeParam::ParamOutput:
      return " out";
    case enmTypeParam::ParamInputOutput:
      return " inout";
    case enmTypeParam::NoParam:
      break;
  }
  return "";
}

template <typename Descriptor>
std::vector<std::string> Objects(const std::vector<std::shared_ptr<Descriptor>>& objects) {
  std::vector<std::string> out;
  for (const auto& object : objects) {
    out.push_back(ToUtf8(object->Owner()) + "." + ToUtf8(object->Name()) + " " +
                  ToUtf8(object->KindText()));
  }
  return out;
}

}  // namespace

std::string DescribeField(const CField& field) {
  std::string text = ToUtf8(field.Name()) + " " + ToUtf8(field.StringType()) + " " +
                     std::to_string(field.ADOConstantValue()) + " " +
                     std::to_string(field.DefinedSize()) + " " + std::to_string(field.Precision()) +
                     " " + std::to_string(field.NumericScale());
  if (field.IsPK()) text += " pk";
  if (field.IsNull()) text += " null";
  if (field.IsIdentity()) text += " identity";
  if (field.IsParamProc()) text += ParamName(field.TypeParam());
  return text;
}

std::vector<std::string> DescribeFields(const CDescriptor& descriptor) {
  std::vector<std::string> out;
  for (std::size_t i = 1; i <= descriptor.Fields()->Size(); ++i) {
    out.push_back(DescribeField(**descriptor.Fields()->At(static_cast<int32_t>(i))));
  }
  return out;
}

std::vector<std::string> DescribeObjects(const std::vector<std::shared_ptr<CTable>>& tables) {
  return Objects(tables);
}
std::vector<std::string> DescribeObjects(const std::vector<std::shared_ptr<CView>>& views) {
  return Objects(views);
}
std::vector<std::string> DescribeObjects(const std::vector<std::shared_ptr<CProc>>& procedures) {
  return Objects(procedures);
}

}  // namespace wendro::test_support
