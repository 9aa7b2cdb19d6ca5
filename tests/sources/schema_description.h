// One line of text per field, so that tests compare what a source read with
// a table of expectations and a failure shows the whole field.
#pragma once

#include <string>
#include <vector>

#include "sources/schema_model.h"

namespace wendro::test_support {

// "name type ado size precision scale" then the flags that are set: "pk",
// "null", "identity", and for a parameter "in", "out" or "inout".
std::string DescribeField(const CField& field);
std::vector<std::string> DescribeFields(const CDescriptor& descriptor);
// "owner.name KIND", one per object.
std::vector<std::string> DescribeObjects(const std::vector<std::shared_ptr<CTable>>& tables);
std::vector<std::string> DescribeObjects(const std::vector<std::shared_ptr<CView>>& views);
std::vector<std::string> DescribeObjects(const std::vector<std::shared_ptr<CProc>>& procedures);

}  // namespace wendro::test_support
